#!/usr/bin/env bash
# Serves the demo's notice pages on 127.0.0.1: exports the notices from the demo database and starts the
# page server once (its pid file in the demo folder); a running one is kept.
#   notice-board.sh DEMO_DIR WEB_PORT
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
demo=$1 port=$2
notices=$demo/notices.tsv
pidfile=$demo/notice-board.pid

mariadb --no-defaults --socket="$demo/mariadb/mysqld.sock" -uroot --default-character-set=utf8mb4 -B -N -e \
  "select no, subject, from_unixtime(signdate, '%Y-%m-%d'), name,
          replace(replace(replace(ifnull(content, ''), '\t', ' '), '\r', ''), '\n', ' ')
   from orusystem.oruboard1" >"$notices"

if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null &&
   grep -q notice-board.py "/proc/$(cat "$pidfile")/cmdline" 2>/dev/null; then
  exit 0
fi
/usr/bin/python3 "$here/notice-board.py" --port "$port" --notices "$notices" \
  </dev/null >"$demo/notice-board.log" 2>&1 &
echo $! >"$pidfile"
for _ in $(seq 1 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && exit 0
  sleep 0.1
done
echo "The notice board did not start; see $demo/notice-board.log" >&2
exit 1
