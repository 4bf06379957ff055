#!/usr/bin/env bash
# Starts the unpacked, installed program as an ordinary user on a virtual display against the test database:
# the administrator has named the database in /etc/norvafilemanager/service.ini, the user logs in with the
# start code, changes the Excel folder in the settings window, and the test reads the Login.ini the program
# wrote in the user's config folder. Nothing may be written where the package lies.
# Usage: installed-program.sh PACKAGE_DIR DB_PORT
set -euo pipefail
out=$1 port=$2
root=$out/root
user=nobody
[ "$(id -u)" -eq 0 ] || { echo "SKIP: running the program as another user needs root"; exit 77; }

work=$(mktemp -d)
chmod 755 "$work"
home=$work/home
service=$root/etc/norvafilemanager/service.ini
cp -p "$service" "$work/service.ini"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  cp -p "$work/service.ini" "$service"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$out/installed-program.png" 2>/dev/null &&
    echo "screen: $out/installed-program.png" >&2
  cat "$work/program.log" >&2 2>/dev/null || true
  exit 1
}
# Waits up to 30 s for a shown window whose title matches; prints its id.
window() {
  local id
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# The administrator's part: the service company's database (here the test server).
sed -i -e "/^\[CentralDb\]/,/^\[/ s/^DefaultHost=.*/DefaultHost=127.0.0.1:$port/" \
       -e "/^\[NoticeBoard\]/,/^\[/ s/^Host=.*/Host=127.0.0.1:$port/" "$service"
start_code=$(sed -n 's/^StartCode=//p' "$service" | tr -d '\r')

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

install -d -o "$user" -m 700 "$home" "$home/runtime"
touch "$work/before-start"
sleep 1
setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups -- \
  env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" \
  "$root/usr/bin/norvafilemanager" "${start_code}demo/demo1234" >"$work/program.log" 2>&1 &
pids+=($!)
program=$!

# The newest notice comes up over the main window; closing it leaves the settings window, which the main
# window opens first.
# Keys go to the window that has the focus (there is no window manager on the virtual display).
keys() { xdotool windowfocus --sync "$1"; shift; xdotool "$@"; }
board=$(window '^공지사항$') || fail "no notice window after the login"
keys "$board" key Escape
main=$(window "NorvaFileManager VER.*/ demo]") || fail "no main window"
sleep 1
keys "$main" key Tab space
dialog=$(window '대상 폴더를 선택 하십시오.') || fail "the folder chooser did not open"
target=$home/excel-out
setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups -- mkdir "$target"
keys "$dialog" type --delay 20 "$target"
keys "$dialog" key Return

login_ini=$home/.config/NorvaFileManager/Login.ini
expected=$(printf '[FILEFOLDER]\r\nEXCEL=%s\r' "$target" | iconv -f UTF-8 -t CP949)
for _ in $(seq 100); do grep -qaF "EXCEL=" "$login_ini" 2>/dev/null && break; sleep 0.1; done
grep -qaF "$expected" "$login_ini" || fail "Login.ini of the user: $(iconv -f CP949 -t UTF-8 "$login_ini" 2>&1)"
[ "$(stat -c %U "$login_ini")" = "$user" ] || fail "Login.ini is not the user's"
[ -d "$home/.local/share/NorvaFileManager/orusystem/fileback" ] || fail "no backup tree in the user's data folder"
grep -qa 'ODBCINST.INI' "$home/.config/NorvaFileManager/HKEY_LOCAL_MACHINE.ini" || fail "no machine store in the user's config folder"
written=$(find "$root" -newer "$work/before-start")
[ -z "$written" ] || fail "written where the package lies: $written"
kill -0 "$program" 2>/dev/null || fail "the program ended"
# The update at start-up and the notice page ran through the program's modules, found in the package.
grep -a 'module:' "$work/program.log" && fail "a module was not loaded"
echo "installed program: ok (Login.ini in $login_ini)"
