#!/usr/bin/env bash
# Ends the local servers that scripts/demo.sh started for a demo folder ($NORVA_DEMO_DIR, default ./demo-env):
# each by the pid its pid file names, and only when that pid is still the server it started.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
demo=${NORVA_DEMO_DIR:-$root/demo-env}
[ -d "$demo" ] || { echo "No demo folder at $demo"; exit 0; }

stop_by_pidfile() {
  local pidfile=$1 program=$2 pid
  [ -f "$pidfile" ] || return 0
  pid=$(cat "$pidfile")
  if [[ "$pid" =~ ^[0-9]+$ ]] && grep -qa "$program" "/proc/$pid/cmdline" 2>/dev/null; then
    kill "$pid"
    echo "Stopped $program (pid $pid)"
  fi
  rm -f "$pidfile"
}

"$root/scripts/relay-standin.sh" stop "$demo"
stop_by_pidfile "$demo/notice-board.pid" notice-board.py
stop_by_pidfile "$demo/ftp/server.pid" ftp-server.py
"$root/scripts/mariadb-server.sh" stop "$demo/mariadb"
echo "Demo servers stopped; the demo folder $demo keeps its data."
