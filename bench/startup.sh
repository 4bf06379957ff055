#!/usr/bin/env bash
# Time from launch to the login window shown with its notices, against a local server, and the resident
# memory at that point; interleaved with launches of a bare Qt Widgets window (the least a window takes on
# the same display). Medians of RUNS pairs (default 9), on the offscreen platform and on a real display
# (Xvfb with the xcb platform), and where the memory goes on the display. Goal on the display: at most 1.2
# times the bare window's time, and 35 MB.
#   bench/startup.sh [BUILD_DIR]
set -euo pipefail

# Where the difference in resident memory lies: one launch of each program, its mappings at the ready
# moment summed by file (anonymous memory as [heap], [anon], [stack]), the largest differences first.
if [ "${1:-}" = --breakdown ]; then
  program=$2 bare=$3 folder=$4
  NORVA_BENCH_SMAPS=$folder/program.smaps "$program" >/dev/null
  NORVA_BENCH_SMAPS=$folder/bare.smaps "$bare" >/dev/null
  resident() {  # FILE -> "name kb" lines
    awk '$1 ~ /^[0-9a-f]+-[0-9a-f]+$/ { n = split($6, part, "/"); name = NF >= 6 ? part[n] : "[anon]" }
         $1 == "Rss:" { kb[name] += $2 }
         END { for (name in kb) print name, kb[name] }' "$1"
  }
  echo "where the login window's resident memory differs from the bare window's (KB, 100 KB or more):"
  { resident "$folder/program.smaps" | sed 's/^/program /'; resident "$folder/bare.smaps" | sed 's/^/bare /'; } |
    awk '{ kb[$2] += ($1 == "program" ? $3 : -$3) }
         END { for (name in kb) if (kb[name] >= 100 || kb[name] <= -100) printf "%7d  %s\n", kb[name], name }' |
    sort -rn
  exit 0
fi

# One platform's pairs; runs inside the display when there is one.
if [ "${1:-}" = --measure ]; then
  program=$2 bare=$3 runs=$4 platform=$5
  launch() {  # prints "ms kb"
    local start line ready
    start=$(date +%s%N)
    line=$("$1" | grep '^ready_ns=')
    ready=${line#ready_ns=}; ready=${ready%% *}
    echo "$(( (ready - start) / 1000000 )) ${line##*rss_kb=}"
  }
  for _ in $(seq 1 "$runs"); do
    echo "program $(launch "$program")"
    echo "bare $(launch "$bare")"
  done | awk -v n="$runs" -v platform="$platform" '
    { ms[$1, ++count[$1]] = $2; kb[$1, count[$1]] = $3 }
    function median(kind, field,   i, j, v, t) {
      for (i = 1; i <= n; i++) v[i] = (field == "ms" ? ms[kind, i] : kb[kind, i])
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return v[int((n + 1) / 2)]
    }
    END {
      p = median("program", "ms"); b = median("bare", "ms")
      printf "%s: login window with notices: median %d ms, %.1f MB resident; bare window: median %d ms, %.1f MB; ratio %.2f (%d interleaved pairs)\n",
        platform, p, median("program", "kb") / 1024, b, median("bare", "kb") / 1024, p / b, n }'
  exit 0
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)  # absolute: the program changes its folder at start-up
runs=${RUNS:-9}
work=$build/bench-startup

source "$root/bench/bench-database.sh"
port=${NORVA_BENCH_DB_PORT:-33907}
cmake --build "$build" --target bench_startup bench_bare_window norva_webengine -j2 >/dev/null
echo "build: $(cat "$build/bench-build.txt")"
start_bench_database "$root" "$work" "$port" --load-if-new
"$root/scripts/demo-settings.sh" "$root" "$work" "$port"

export NORVA_APP_FOLDER=$work/app NORVA_DATA_ROOT=$work/drive
export NORVA_CONFIG_HOME=$work/user-config NORVA_MACHINE_CONFIG=$work/machine-config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The program refuses a root start while the web engine's sandbox is on.
export QTWEBENGINE_DISABLE_SANDBOX=1

bins=("$build/bin/bench_startup" "$build/bin/bench_bare_window")
QT_QPA_PLATFORM=offscreen "$0" --measure "${bins[@]}" "$runs" offscreen
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$0" --measure "${bins[@]}" "$runs" "Xvfb (xcb)"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --breakdown "${bins[@]}" "$work"
