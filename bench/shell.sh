#!/usr/bin/env bash
# Login benchmarks on a private MariaDB server with the demo data: the account check and the workspace
# set-up after it. Figures go to stdout.
#   bench/shell.sh [BUILD_DIR]      (RUNS=N repetitions, default 21; NORVA_BENCH_SHELL_DB_PORT, default 33923)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench-database.sh"
build=${1:-$root/build}
work=$build/bench-shell
port=${NORVA_BENCH_SHELL_DB_PORT:-33923}

cmake --build "$build" --target bench_shell -j"$(nproc)" >/dev/null
start_bench_database "$root" "$work" "$port"
"$build/bin/bench_shell" --socket "$work/mariadb/mysqld.sock" --runs "${RUNS:-21}"
