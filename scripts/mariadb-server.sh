#!/usr/bin/env bash
# A private MariaDB server on loopback, kept entirely inside one folder.
#   mariadb-server.sh start DIR PORT [--reload | --load-if-new [SERVER-OPTION...]]
#   mariadb-server.sh stop DIR
# --reload loads the schema and demo data every time; --load-if-new only when the data folder is created.
# Further options go to the server as they are (a server that numbers rows otherwise, say).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
action=${1:?action}
dir=${2:?folder}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
socket=$dir/mysqld.sock

ping() { mariadb-admin --no-defaults --socket="$socket" -uroot ping >/dev/null 2>&1; }

case "$action" in
start)
  port=${3:?port}
  load=${4:-}
  server_options=("${@:5}")
  fresh=no
  if ! ping; then
    # Temporary tables too stay in the folder: servers starting side by side share nothing in /tmp.
    mkdir -p "$dir/tmp"
    if [ ! -d "$dir/data/mysql" ]; then
      rm -rf "$dir/data"
      mariadb-install-db --no-defaults --user=root --datadir="$dir/data" --tmpdir="$dir/tmp" \
        --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 ||
        { rm -rf "$dir/data"; echo "MariaDB could not set up its data folder; see $dir/install.log" >&2; exit 1; }
      fresh=yes
    fi
    mariadbd --no-defaults --user=root --datadir="$dir/data" --tmpdir="$dir/tmp" --bind-address=127.0.0.1 --port="$port" \
      --socket="$socket" --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" --skip-name-resolve \
      --innodb-buffer-pool-size=64M --character-set-server=euckr --collation-server=euckr_korean_ci \
      "${server_options[@]}" </dev/null >"$dir/stdout.log" 2>&1 &
    for _ in $(seq 1 300); do ping && break; sleep 0.1; done
    ping || { echo "MariaDB did not start; see $dir/error.log" >&2; exit 1; }
  fi
  if [ "$load" = "--reload" ] || { [ "$load" = "--load-if-new" ] && [ "$fresh" = yes ]; }; then
    "$here/../dbschema/load.sh" --socket "$socket" --demo
  fi
  ;;
stop)
  if ping; then
    mariadb-admin --no-defaults --socket="$socket" -uroot shutdown
  fi
  ;;
*)
  echo "usage: $0 start DIR PORT [--reload|--load-if-new [SERVER-OPTION...]] | stop DIR" >&2
  exit 2
  ;;
esac
