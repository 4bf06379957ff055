#!/usr/bin/env bash
# The demo's update server: a private FTP server on 127.0.0.1 whose update folder offers the stamp of the
# installed program, so that the update check at start-up finds nothing to download. Points the demo's
# service.ini at it. A running server is reused; when it cannot start, the check finds a closed port and
# start-up goes on at once.
#   demo-update-server.sh DEMO_DIR FTP_PORT PASSIVE_FROM-TO
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
demo=$1 port=$2 passive=$3
app=$demo/app
ftp=$demo/ftp

# INI_FILE SECTION KEY: the value, from CRLF or LF files alike.
ini_value() {
  [ -f "$1" ] || return 0
  awk -v section="[$2]" -v key="$3" '
    { sub(/\r$/, "") }
    /^\[/ { inside = ($0 == section); next }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}

remote=$(ini_value "$app/service.ini" Update RemoteFolder)
stamp=$(ini_value "$app/Login.ini" SYSTEM MEUPDATE)
folder=$ftp/root/${remote#/}
mkdir -p "$folder"
printf '[SYSTEM]\r\nLASTUPDATETIME=%s\r\n' "${stamp:-2004090601}" >"$folder/norvafilemanager.ini"

sed -i "/^\[Update\]/,/^\[/ s/^DefaultHost=.*\$/DefaultHost=127.0.0.1:$port/" "$app/service.ini"

pidfile=$ftp/server.pid
running() {
  [ -f "$pidfile" ] && grep -qs ftp-server.py "/proc/$(cat "$pidfile")/cmdline"
}
if ! running; then
  NORVA_FTP_USER=$(ini_value "$app/service.ini" Update User) \
  NORVA_FTP_PASSWORD=$(ini_value "$app/service.ini" Update Password) \
    /usr/bin/python3 "$here/ftp-server.py" --root "$ftp/root" --port "$port" --passive "$passive" \
    </dev/null >"$ftp/server.log" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 1 50); do
    grep -qs ready "$ftp/server.log" && break
    sleep 0.1
  done
  grep -qs ready "$ftp/server.log" ||
    echo "The demo's update server did not start (see $ftp/server.log); the update check will go on without it." >&2
fi
