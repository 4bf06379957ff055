#!/usr/bin/env bash
# Makes the Debian packages of a build with the README's command and unpacks them as an installation would
# lay them out: both into one root, each package's control files into a folder of its own. The package
# tests read what this leaves.
# Usage: make-package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2

rm -rf "$out"
mkdir -p "$out/debs" "$out/root"
# The package step packages what was built and builds nothing: it must not stand on `all` (the test suites).
if [ -f "$build/build.ninja" ] && ninja -C "$build" -t inputs package | grep -qx all; then
  echo "the package target builds everything first" >&2
  exit 1
fi
rm -f "$build"/norvafilemanager*_*.deb
cmake --build "$build" --target package >"$out/package.log" 2>&1 || { cat "$out/package.log" >&2; exit 1; }
mv "$build"/norvafilemanager*_*.deb "$out/debs/"
for deb in "$out"/debs/*.deb; do
  package=$(dpkg-deb -f "$deb" Package)
  dpkg-deb -x "$deb" "$out/root"
  dpkg-deb -e "$deb" "$out/control-$package"
done
# An installed program is run by users other than the one who built it.
chmod -R a+rX "$out"
ls "$out/debs"
