#!/usr/bin/env bash
# Makes the Debian package of a build, unpacks it into a temporary root and checks what it installs.
# Usage: package-contents.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
root=$work/root

for program in norvafilemanager norvacms kftc-centre; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program missing or not executable"
done
library=$root/usr/lib/norvafilemanager/libkftctestcentre.so
[ -f "$library" ] || fail "libkftctestcentre.so missing"
[ -f "$root/usr/lib/norvafilemanager/libnorva_webengine.so" ] || fail "the web engine module is missing"
nm -D --defined-only "$library" | grep -q ' CP_SendCMSFile$' || fail "the test centre library exports no CP_SendCMSFile"

cmp -s "$root/etc/norvafilemanager/service.ini" "$source/config/service.ini" || fail "etc/norvafilemanager/service.ini differs from config/service.ini"
grep -qx /etc/norvafilemanager/service.ini "$work/control/conffiles" || fail "service.ini is not a conffile"

desktop=$root/usr/share/applications/norvafilemanager.desktop
[ -f "$desktop" ] || fail "desktop entry missing"
grep -qx 'Name\[ko\]=노르바 CMS 자동이체 파일관리' "$desktop" || fail "desktop entry without its Korean name"
grep -qx 'Exec=norvafilemanager' "$desktop" || fail "desktop entry does not start the program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "icon $icon missing"

for unit in norvacms-receive.service norvacms-receive.timer; do
  cmp -s "$root/usr/lib/systemd/user/$unit" "$source/packaging/systemd/$unit" || fail "usr/lib/systemd/user/$unit differs or is missing"
done
# Installed disabled: no unit is linked into a target, and no maintainer script enables one.
[ -z "$(find "$root" -path '*.wants*' -print -quit)" ] || fail "the package enables a unit"
! grep -qs 'systemctl\|deb-systemd' "$work/control/postinst" || fail "postinst enables a unit"

grep -q '^Depends:.*libqt6core6' "$work/control/control" || fail "the package does not depend on Qt"
# The unpacked companion runs from the temporary root.
"$root/usr/bin/norvacms" --help | grep -q '^사용법:' || fail "norvacms --help from the package"
echo "package contents: ok ($(basename "$deb"))"
