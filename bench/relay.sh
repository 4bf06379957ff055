#!/usr/bin/env bash
# Relay benchmarks on a private MariaDB server: the relay lists over a long run of holidays, and the relay
# send of a 100,000-row file against a bare INSERT ... SELECT of the same rows, in interleaved pairs.
# Figures go to stdout. With GALERA=1 the same runs go through node 1 of a private three-node Galera cluster
# (scripts/galera-cluster.sh, ports NORVA_BENCH_RELAY_GALERA_BASE+1 to +33, base 33970 by default).
#   bench/relay.sh [BUILD_DIR]      (RUNS=N interleaved pairs, default 7; NORVA_BENCH_RELAY_DB_PORT, default 33924)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench-database.sh"
build=${1:-$root/build}
work=$build/bench-relay
port=${NORVA_BENCH_RELAY_DB_PORT:-33924}

cmake --build "$build" --target bench_relay -j"$(nproc)" >/dev/null
if [ "${GALERA:-0}" = 1 ]; then
  "$root/scripts/galera-cluster.sh" start "$work/galera" "${NORVA_BENCH_RELAY_GALERA_BASE:-33970}" >/dev/null
  # shellcheck disable=SC2064  # the folder is fixed now, when the trap is set
  trap "\"$root/scripts/galera-cluster.sh\" stop \"$work/galera\"" EXIT
  socket=$work/galera/n1/mysqld.sock
else
  start_bench_database "$root" "$work" "$port"
  socket=$work/mariadb/mysqld.sock
fi
"$build/bin/bench_relay" --socket "$socket" --runs "${RUNS:-7}"
