#!/usr/bin/env bash
# Configures a build folder as the demo and the test command do: warnings as errors, and Ninja for a new
# folder (it compiles the targets of one library and the suites built on it side by side; make waits for
# each library first). A folder configured before keeps its generator.
#   scripts/configure.sh BUILD_DIR [cmake options...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DNORVA_WERROR=ON "$@"
