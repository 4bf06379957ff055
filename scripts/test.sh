#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole suite with ctest; then builds
# the logic suites with AddressSanitizer and UndefinedBehaviorSanitizer and runs them once more
# (NORVA_SKIP_SANITIZE=1 skips that pass). The suites start and stop their own servers (a private MariaDB on
# loopback) through CTest fixtures.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/setup-deps.sh"
"$root/scripts/configure.sh" "$build"
cmake --build "$build" -j"$jobs"
(cd "$build" && ctest --output-on-failure -j2 "$@")

if [ "${NORVA_SKIP_SANITIZE:-0}" != 1 ]; then
  sanitized=$build-sanitize
  "$root/scripts/configure.sh" "$sanitized" -DNORVA_SANITIZE=ON
  cmake --build "$sanitized" --target norva_logic_tests -j"$jobs"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd "$sanitized" && ctest --output-on-failure -j2 -L logic "$@")
fi
