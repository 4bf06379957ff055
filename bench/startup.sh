#!/usr/bin/env bash
# Time from launch to the login window shown with its notices, against a local server, and the memory at
# that point: the median of RUNS launches (default 7) on the offscreen platform.
#   bench/startup.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench-database.sh"
build=${1:-$root/build}
runs=${RUNS:-7}
work=$build/bench-startup
port=${NORVA_BENCH_DB_PORT:-33907}

cmake --build "$build" --target bench_startup -j"$(nproc)" >/dev/null
start_bench_database "$root" "$work" "$port" --load-if-new
"$root/scripts/demo-settings.sh" "$root" "$work" "$port"

export NORVA_APP_FOLDER=$work/app NORVA_DATA_ROOT=$work/drive
export NORVA_CONFIG_HOME=$work/user-config NORVA_MACHINE_CONFIG=$work/machine-config
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

results=()
for _ in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  line=$("$build/bin/bench_startup" | grep '^ready_ns=')
  ready=${line#ready_ns=}; ready=${ready%% *}
  rss=${line##*rss_kb=}
  results+=("$(( (ready - start) / 1000000 )) $rss")
done
printf '%s\n' "${results[@]}" | sort -n | awk -v n="$runs" '
  { ms[NR] = $1; kb[NR] = $2 }
  END { m = int((n + 1) / 2); printf "launch to login window with notices: median %d ms (min %d, max %d) over %d runs; memory at that point: %.1f MB resident\n", ms[m], ms[1], ms[n], n, kb[m] / 1024 }'
