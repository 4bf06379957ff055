#!/usr/bin/env bash
# Relay benchmarks on a private MariaDB server: the relay lists over a long run of holidays, and the relay
# send of a 100,000-row file against a bare INSERT ... SELECT of the same rows, in interleaved pairs.
# Figures go to stdout.
#   bench/relay.sh [BUILD_DIR]      (RUNS=N interleaved pairs, default 7; NORVA_BENCH_RELAY_DB_PORT, default 33924)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench-database.sh"
build=${1:-$root/build}
work=$build/bench-relay
port=${NORVA_BENCH_RELAY_DB_PORT:-33924}

cmake --build "$build" --target bench_relay -j"$(nproc)" >/dev/null
start_bench_database "$root" "$work" "$port"
"$build/bin/bench_relay" --socket "$work/mariadb/mysqld.sock" --runs "${RUNS:-7}"
