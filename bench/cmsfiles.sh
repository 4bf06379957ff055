#!/usr/bin/env bash
# CMS file benchmarks in an optimised build: ReadTrailerTotals on a small and a 200 MB file, the month's figures
# (CollectMonthlyResults) of a month and of a year of result files against opening and reading their last
# records, the EB11 workbook export of 1,000,000 records against iconv of the same file (WORKBOOK_RECORDS,
# WORKBOOK_PAIRS), and RefreshSendList over 1,000 working files against a private MariaDB server on loopback.
#   bench/cmsfiles.sh [BUILD_DIR]   (default build-release; the server uses NORVA_BENCH_DB_PORT, default 33922)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench-database.sh"
build=${1:-$root/build-release}
port=${NORVA_BENCH_DB_PORT:-33922}
work=$build/bench-cmsfiles

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNORVA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_trailer bench_monthly bench_workbook bench_sendlist -j2 >/dev/null

echo "== ReadTrailerTotals"
"$build/bin/bench_trailer"
echo "== CollectMonthlyResults"
"$build/bin/bench_monthly"
echo "== ExportEb11Workbook"
"$build/bin/bench_workbook" --records "${WORKBOOK_RECORDS:-1000000}" --pairs "${WORKBOOK_PAIRS:-7}"

echo "== RefreshSendList"
start_bench_database "$root" "$work" "$port"
"$build/bin/bench_sendlist" "$port" "$work/mariadb/mysqld.sock" "$root"
