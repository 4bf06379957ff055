#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole suite with ctest: every suite
# once, and the logic suites once more against twins of what they test built with AddressSanitizer and
# UndefinedBehaviorSanitizer (label sanitized; NORVA_SKIP_SANITIZE=1 leaves that pass out of the build and the
# run). The suites start and stop their own servers (a private MariaDB on loopback) through CTest fixtures.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build}
jobs=$(nproc)
sanitized=ON
[ "${NORVA_SKIP_SANITIZE:-0}" != 1 ] || sanitized=OFF

"$root/scripts/setup-deps.sh"
"$root/scripts/configure.sh" "$build" -DNORVA_SANITIZED_SUITES=$sanitized
cmake --build "$build" -j"$jobs"
(cd "$build" && ctest --output-on-failure -j2 "$@")
