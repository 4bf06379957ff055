#!/usr/bin/env bash
# Makes the Debian packages of a build and unpacks them as an installation would lay them out: both into one
# root, each package's control files into a folder of its own. The package tests read what this leaves.
# Usage: make-package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2

rm -rf "$out"
mkdir -p "$out/debs" "$out/root"
cpack --config "$build/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
mv "$out"/cpack/*.deb "$out/debs/"
rm -rf "$out/cpack"
for deb in "$out"/debs/*.deb; do
  package=$(dpkg-deb -f "$deb" Package)
  dpkg-deb -x "$deb" "$out/root"
  dpkg-deb -e "$deb" "$out/control-$package"
done
# An installed program is run by users other than the one who built it.
chmod -R a+rX "$out"
ls "$out/debs"
