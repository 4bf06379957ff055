#!/usr/bin/env bash
# Checks the packages that make-package.sh made and unpacked: what they install and where, their control
# data, stripped and hardened binaries, manual pages, documentation, and lintian's verdict. The unpacked
# tools are run from the unpacked root as a user would run them.
# Usage: package-contents.sh PACKAGE_DIR SOURCE_DIR
set -euo pipefail
out=$1 source=$2
root=$out/root
main=$out/control-norvafilemanager
centre=$out/control-norvafilemanager-testcentre
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -d "$main" ] && [ -d "$centre" ] || fail "expected the packages norvafilemanager and norvafilemanager-testcentre: $(ls "$out/debs")"
libdir=$(cd "$root" && echo usr/lib/*/norvafilemanager)
[ -d "$root/$libdir" ] || fail "no private library folder under usr/lib/<triplet>/norvafilemanager"

# What goes where, and into which package.
owned() { sed -n 's|^[^ ]* *[^ ]* *[^ ]* *[^ ]* *[^ ]* *\.\(/[^ ]*\).*|\1|p' <(dpkg-deb -c "$1"); }
owned "$out"/debs/norvafilemanager_*.deb >"$work/main.list"
owned "$out"/debs/norvafilemanager-testcentre_*.deb >"$work/centre.list"
for path in /usr/bin/norvafilemanager /usr/bin/norvacms "/$libdir/libnorva_webengine.so" "/$libdir/libnorva_ftp.so" \
            "/$libdir/libnorva_charts.so" /etc/norvafilemanager/service.ini \
            /usr/share/applications/norvafilemanager.desktop /usr/share/icons/hicolor/scalable/apps/norvafilemanager.svg \
            /usr/share/man/man1/norvafilemanager.1.gz /usr/share/man/man1/norvacms.1.gz \
            /usr/share/doc/norvafilemanager/copyright /usr/share/doc/norvafilemanager/changelog.gz; do
  grep -qx "$path" "$work/main.list" || fail "norvafilemanager does not install $path"
done
for path in /usr/bin/kftc-centre "/$libdir/libkftctestcentre.so" /etc/norvafilemanager/kftc-test-centre.ini \
            "/$libdir/service.ini.d/testcentre.ini" /usr/share/man/man1/kftc-centre.1.gz \
            /usr/share/doc/norvafilemanager-testcentre/copyright /usr/share/doc/norvafilemanager-testcentre/changelog.gz; do
  grep -qx "$path" "$work/centre.list" || fail "norvafilemanager-testcentre does not install $path"
done
grep -q 'centre' "$work/main.list" && fail "the test centre is in the main package: $(grep centre "$work/main.list")"

# Configuration files: kept across upgrades. The test centre's addition points the KFTC window at its library
# and is no configuration file, so that removing the package takes it along.
cmp -s "$root/etc/norvafilemanager/service.ini" "$source/config/service.ini" || fail "etc/norvafilemanager/service.ini differs from config/service.ini"
[ "$(cat "$main/conffiles")" = /etc/norvafilemanager/service.ini ] || fail "main conffiles: $(cat "$main/conffiles")"
[ "$(cat "$centre/conffiles")" = /etc/norvafilemanager/kftc-test-centre.ini ] ||
  fail "test centre conffiles: $(cat "$centre/conffiles")"
grep -qx "ModulePath=/$libdir/libkftctestcentre.so" "$root/$libdir/service.ini.d/testcentre.ini" ||
  fail "the test centre's service.ini addition does not name its library"
grep -qx 'VersionManager=/usr/bin/true' "$root/$libdir/service.ini.d/testcentre.ini" ||
  fail "the test centre's service.ini addition names no version manager"
nm -D --defined-only "$root/$libdir/libkftctestcentre.so" | grep -q ' CP_SendCMSFile$' || fail "the test centre library exports no CP_SendCMSFile"

# Control data.
field() { sed -n "s/^$2: //p" "$1/control"; }
grep -q 'libqt6core6' <<<"$(field "$main" Depends)" || fail "norvafilemanager does not depend on Qt"
grep -q 'fonts-nanum' <<<"$(field "$main" Depends)" || fail "norvafilemanager does not depend on a Korean font"
grep -q 'norvafilemanager (= ' <<<"$(field "$centre" Depends)" || fail "the test centre does not depend on its program's version"
for control in "$main" "$centre"; do
  [ -z "$(ls "$control" | grep -Ev '^(control|conffiles|md5sums)$')" ] || fail "maintainer scripts in $(basename "$control"): $(ls "$control")"
done

# Binaries: stripped, relocations read-only from the start (lintian checks the other hardening below).
for binary in usr/bin/norvafilemanager usr/bin/norvacms usr/bin/kftc-centre "$libdir/libnorva_webengine.so" \
              "$libdir/libnorva_ftp.so" "$libdir/libnorva_charts.so" "$libdir/libkftctestcentre.so"; do
  readelf -S "$root/$binary" | grep -q ' \.symtab' && fail "$binary is not stripped"
  readelf -d "$root/$binary" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "$binary is linked without -z now"
done
# What the modules bring is loaded when a feature first needs it, never at start-up.
readelf -d "$root/usr/bin/norvafilemanager" | grep -E 'NEEDED.*(libQt6WebEngine|libQt6Charts|libcurl)' &&
  fail "the program links a library that only one of its modules needs"

# Documentation, desktop entry, manual pages.
grep -q 'All rights reserved' "$root/usr/share/doc/norvafilemanager/copyright" || fail "copyright does not say all rights are reserved"
zcat "$root/usr/share/doc/norvafilemanager/changelog.gz" | head -1 | grep -q "^norvafilemanager ($(field "$main" Version))" ||
  fail "the changelog does not start with this version"
desktop=$root/usr/share/applications/norvafilemanager.desktop
grep -qx 'Name\[ko\]=노르바 CMS 자동이체 파일관리' "$desktop" || fail "desktop entry without its Korean name"
grep -qx 'Exec=norvafilemanager' "$desktop" || fail "desktop entry does not start the program"
grep -q '^Keywords\[ko\]=.*자동이체' "$desktop" || fail "desktop entry without Korean keywords"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "icon $icon missing"

# norvacms's scheduled receive: user units, installed disabled (no unit linked into a target; and the
# packages have no maintainer scripts at all, checked above).
for unit in norvacms-receive.service norvacms-receive.timer; do
  grep -qx "/usr/lib/systemd/user/$unit" "$work/main.list" || fail "norvafilemanager does not install $unit"
  cmp -s "$root/usr/lib/systemd/user/$unit" "$source/packaging/systemd/$unit" || fail "usr/lib/systemd/user/$unit differs"
done
[ -z "$(find "$root" -path '*.wants*' -print -quit)" ] || fail "the package enables a unit"
for program in "$root"/usr/bin/*; do
  man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/$(basename "$program").1.gz" 2>&1 >/dev/null |
    grep . && fail "manual page of $(basename "$program") has warnings"
done

# The unpacked programs find their package's folders from where they lie.
"$root/usr/bin/norvacms" --help | grep -q '^사용법:' || fail "norvacms --help from the package"
home=$work/home
mkdir -p "$home"
HOME=$home XDG_DATA_HOME= NORVA_KFTC_CENTRE_INI= "$root/usr/bin/kftc-centre" notice "안내" ||
  fail "kftc-centre without settings"
[ -f "$home/.local/share/NorvaFileManager/kftc-centre/notices.txt" ] || fail "the test centre folder is not the user's own by default"
sed -i 's|^; Folder=.*|Folder=~/centre|' "$root/etc/norvafilemanager/kftc-test-centre.ini"
HOME=$home XDG_DATA_HOME= NORVA_KFTC_CENTRE_INI= "$root/usr/bin/kftc-centre" notice "안내" || fail "kftc-centre with the package's settings"
cp "$source/packaging/testcentre/kftc-test-centre.ini" "$root/etc/norvafilemanager/kftc-test-centre.ini"
[ -f "$home/centre/notices.txt" ] || fail "the test centre does not read /etc/norvafilemanager/kftc-test-centre.ini"

# Debian's own checks: no error or warning, and none of the hardening tags (which lintian counts as
# information only).
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$out"/debs/*.deb >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian"; }
grep -v '^running with root privileges' "$work/lintian.log" || true
grep -q 'hardening-' "$work/lintian.log" && fail "lintian: binaries without Debian's hardening"
echo "package contents: ok ($(ls "$out/debs" | tr '\n' ' '))"
