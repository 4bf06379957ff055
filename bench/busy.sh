#!/usr/bin/env bash
# How soon a waiting window repaints: another thread exposes the window in the middle of a 500 ms wait and
# the time until the window's thread has handled it is taken; the program's wait (an event loop with a
# timer) interleaved with the sleep in 500 ms steps it replaced, and a KFTC module call that takes 500 ms on the
# module's own thread interleaved with the same call on the window's thread. Medians and worst of RUNS
# (default 15), on the offscreen platform and on Xvfb with the xcb platform (there also the X server's own
# Expose). Goal: during the program's wait and during a module call the window handles an expose within 50 ms.
#   bench/busy.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${RUNS:-15}
cmake --build "$build" --target bench_wait -j2 >/dev/null
echo "build: $(cat "$build/bench-build.txt")"
export XDG_RUNTIME_DIR=$build/bench-busy-runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen "$build/bin/bench_wait" "$runs"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/bench_wait" "$runs"
