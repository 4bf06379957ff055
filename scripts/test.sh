#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole suite with ctest; meanwhile
# builds the logic suites with AddressSanitizer and UndefinedBehaviorSanitizer, and then runs them once more
# (NORVA_SKIP_SANITIZE=1 skips that pass). The suites start and stop their own servers (a private MariaDB on
# loopback) through CTest fixtures.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/setup-deps.sh"
"$root/scripts/configure.sh" "$build"
cmake --build "$build" -j"$jobs"

# The sanitizer build runs beside the first pass at the lowest priority: it takes the processor time the
# suites leave while they wait on their servers, and leaves the suites theirs. Its own process group, so that
# a first pass that fails ends it too.
sanitize=${NORVA_SKIP_SANITIZE:-0}
sanitized=$build-sanitize
if [ "$sanitize" != 1 ]; then
  setsid nice -n 19 bash -c '"$1/scripts/configure.sh" "$2" -DNORVA_SANITIZE=ON &&
                             cmake --build "$2" --target norva_logic_tests -j"$3"' \
    sanitizer-build "$root" "$sanitized" "$jobs" >"$sanitized.log" 2>&1 &
  sanitize_build=$!
  trap 'kill -TERM -- "-$sanitize_build" 2>/dev/null || true' EXIT
fi

(cd "$build" && ctest --output-on-failure -j2 "$@")

if [ "$sanitize" != 1 ]; then
  if ! wait "$sanitize_build"; then
    cat "$sanitized.log" >&2
    echo "The sanitizer build failed (log: $sanitized.log)." >&2
    exit 1
  fi
  trap - EXIT
  tail -n 1 "$sanitized.log"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd "$sanitized" && ctest --output-on-failure -j2 -L logic "$@")
fi
