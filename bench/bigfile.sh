#!/usr/bin/env bash
# norvacms on big CMS files in an optimised build: wall time and peak resident memory (/usr/bin/time) of
#   - validate of a 2 GB file that is no CMS file (NUL bytes, sparse): its first record settles the verdict;
#   - validate and inspect of a 2 GB registration file with a sound header and trailer around NUL data records
#     (sparse): validate stops once its list of problems is full, inspect seeks to the trailer;
#   - validate of a sound 2 GB debit file read to its end, as a file and through a pipe on standard input,
#     each in interleaved pairs with `cat` of the same file (this machine's limit for reading it), and the
#     median of validate's time over cat's, pair by pair (the goal: at most 2).
# Medians of RUNS runs (default 3). The files live in the build folder and are removed at the end.
#   bench/bigfile.sh [BUILD_DIR]   (default build-release; BIG_MB sets the size, default 2048)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
runs=${RUNS:-3}
megabytes=${BIG_MB:-2048}
work=$build/bench-bigfile

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNORVA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target norvacms -j2 >/dev/null
norvacms=$build/bin/norvacms
echo "build: $(cat "$build/bench-build.txt")"

rm -rf "$work"
mkdir -p "$work/none" "$work/hollow" "$work/sound"
trap 'rm -rf "$work"' EXIT
records=$((megabytes * 1024 * 1024 / 150))
echo "files: $megabytes MB; the debit files $records records of 150 bytes"

# A debit file of `records` records: header, data records asking 10,000 won each, trailer. Only a sound
# file makes validate read to the end. And a registration file of the same size whose data records are NUL
# bytes (a fault in KFTC's own fields of every record).
/usr/bin/python3 - "$megabytes" "$work/sound/EB210609" "$work/hollow/EB130609" <<'EOF'
import sys
size, sound_path, hollow_path = int(sys.argv[1]) * 1024 * 1024, sys.argv[2], sys.argv[3]
org, date = b"9912345678", b"270609"
records = size // 150
data_records = records - 2
header = (b"H" + b"0" * 8 + org + b"EB210609" + date).ljust(150)
trailer = (b"T" + b"0" * 8 + org + b" " * 8 + b"%08d" % data_records + b"%08d" % data_records
           + b"%013d" % (data_records * 10000) + b"0" * 8 + b"0" * 13).ljust(150)
prefix = b"R%08d" + org + date + b" " + b"%020d" + b"0040000" + b"1234567890123456" + b"8001011234567   "
suffix = b"%013d" % 10000 + b" " * 52
with open(sound_path, "wb") as out:
    out.write(header)
    chunk = []
    for serial in range(1, data_records + 1):
        chunk.append(prefix % (serial, serial) + suffix)
        if len(chunk) == 10000:
            out.write(b"".join(chunk))
            chunk = []
    out.write(b"".join(chunk))
    out.write(trailer)
records = size // 120
with open(hollow_path, "wb") as out:
    out.write((b"H" + b"0" * 8 + org + b"EB130609" + date).ljust(120))
    out.seek((records - 1) * 120)
    out.write((b"T" + b"0" * 8 + org + b" " * 8 + b"%08d" % (records - 2) * 2 + b"0" * 24).ljust(120))
EOF
truncate -s $((records * 150)) "$work/none/EB210609"

# "seconds peakKB" of one run of the command; its output is thrown away.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time"  # after the line that names a failing status
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs each labelled command RUNS times, interleaved, and prints the medians of time and peak memory; with
# --ratio first, also the median of the first command's time over the second's in the same run.
compare() {
  local labels=() commands=() i run ratio=false
  [ "$1" = --ratio ] && { ratio=true; shift; }
  while [ $# -gt 0 ]; do labels+=("$1"); commands+=("$2"); shift 2; done
  for ((run = 0; run < runs; run++)); do
    for i in "${!commands[@]}"; do
      measure bash -c "${commands[$i]}" >>"$work/result-$i"
    done
  done
  for i in "${!labels[@]}"; do
    printf '  %-46s %8s s  %8s KB peak\n' "${labels[$i]}" "$(cut -d' ' -f1 "$work/result-$i" | median)" \
      "$(cut -d' ' -f2 "$work/result-$i" | median)"
  done
  if $ratio; then
    printf '  %-46s %8s\n' "${labels[0]} / ${labels[1]}" \
      "$(paste -d' ' "$work/result-0" "$work/result-1" | awk '{ printf "%.2f\n", $1 / $3 }' | median)"
  fi
  rm -f "$work"/result-*
}

echo "== no CMS file (first record)"
compare "validate" "'$norvacms' validate '$work/none/EB210609'" \
        "norvacms --version (start-up alone)" "'$norvacms' --version"
echo "== header and trailer around NUL records"
compare "validate (stops at 1,000 problems)" "'$norvacms' validate '$work/hollow/EB130609'" \
        "inspect (seeks to the trailer)" "'$norvacms' inspect '$work/hollow/EB130609'"
echo "== sound debit file, read to its end"
compare --ratio "validate FILE" "'$norvacms' validate '$work/sound/EB210609'" \
        "cat FILE (reading limit)" "cat '$work/sound/EB210609'" \
        "cat FILE | validate -" "cat '$work/sound/EB210609' | '$norvacms' validate -" \
        "cat FILE | cat (pipe limit)" "cat '$work/sound/EB210609' | cat"
