#!/usr/bin/env bash
# A private three-node MariaDB Galera cluster on loopback, kept inside one folder, loaded with the schema and
# demo data. Node n (1 to 3) listens for SQL on BASE+n, for the cluster on BASE+10+n, for incremental state
# transfer on BASE+20+n and for full state transfer (rsync) on BASE+30+n; its socket is DIR/nN/mysqld.sock.
#   galera-cluster.sh start DIR BASE     start the nodes that are down (a new cluster when none is up), load
#   galera-cluster.sh stop DIR           shut every node down
#   galera-cluster.sh kill DIR N         SIGKILL node N, as a crash does
#   galera-cluster.sh rejoin DIR BASE N  start node N again into the running cluster
# The nodes run as the mysql user (rsync writes the transferred state as that user), so DIR must be
# reachable by it.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
action=${1:?action}
dir=${2:?folder}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
nodes=(1 2 3)

socket_of() { echo "$dir/n$1/mysqld.sock"; }
admin() { mariadb --no-defaults --socket="$(socket_of "$1")" -uroot --batch --skip-column-names -e "$2" 2>/dev/null; }
state_of() { admin "$1" "show status like 'wsrep_local_state_comment'" | cut -f2; }
is_up() { mariadb-admin --no-defaults --socket="$(socket_of "$1")" -uroot ping >/dev/null 2>&1; }

# start_node BASE N [--wsrep-new-cluster]: starts node N in the background; returns at once.
start_node() {
  local base=$1 n=$2 node=$dir/n$2
  shift 2
  local cluster=""
  for m in "${nodes[@]}"; do cluster+="${cluster:+,}127.0.0.1:$((base + 10 + m))"; done
  mkdir -p "$node/data" "$node/tmp"
  chown -R mysql:mysql "$node"
  rm -f "$node/mysqld.sock" "$node/mysqld.pid"
  mariadbd --no-defaults --user=mysql --datadir="$node/data" --tmpdir="$node/tmp" --bind-address=127.0.0.1 \
    --port=$((base + n)) --socket="$node/mysqld.sock" --pid-file="$node/mysqld.pid" --log-error="$node/error.log" \
    --skip-name-resolve --innodb-buffer-pool-size=64M --innodb-log-file-size=48M \
    --character-set-server=euckr --collation-server=euckr_korean_ci \
    --wsrep-on=ON --wsrep-provider=/usr/lib/galera/libgalera_smm.so --wsrep-cluster-name=norva_test \
    --wsrep-cluster-address="gcomm://$cluster" --wsrep-node-address="127.0.0.1:$((base + 10 + n))" \
    --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$((base + 10 + n));ist.recv_addr=127.0.0.1:$((base + 20 + n));gcache.size=64M" \
    --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$((base + 30 + n))" \
    --binlog-format=ROW --innodb-autoinc-lock-mode=2 "$@" </dev/null >"$node/stdout.log" 2>&1 &
}

# wait_synced N: until node N takes statements as a synced member (at most three minutes).
wait_synced() {
  for _ in $(seq 1 1800); do
    [ "$(state_of "$1" || true)" = Synced ] && return 0
    sleep 0.1
  done
  echo "Galera node $1 did not become synced; see $dir/n$1/error.log" >&2
  return 1
}

case "$action" in
start)
  base=${3:?base port}
  up=()
  for n in "${nodes[@]}"; do if is_up "$n"; then up+=("$n"); fi; done
  if [ ${#up[@]} -eq 0 ]; then
    rm -rf "$dir"/n1 "$dir"/n2 "$dir"/n3
    mkdir -p "$dir/n1/tmp"
    chown -R mysql:mysql "$dir/n1"
    mariadb-install-db --no-defaults --user=mysql --datadir="$dir/n1/data" --tmpdir="$dir/n1/tmp" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 ||
      { echo "MariaDB could not set up its data folder; see $dir/install.log" >&2; exit 1; }
    start_node "$base" 1 --wsrep-new-cluster
    wait_synced 1
  fi
  for n in "${nodes[@]}"; do
    if ! is_up "$n"; then
      start_node "$base" "$n"
      wait_synced "$n"
    fi
  done
  "$here/../dbschema/load.sh" --socket "$(socket_of 1)" --demo
  ;;
stop)
  for n in 3 2 1; do
    if is_up "$n"; then mariadb-admin --no-defaults --socket="$(socket_of "$n")" -uroot shutdown || true; fi
  done
  ;;
kill)
  n=${3:?node}
  pid=$(cat "$dir/n$n/mysqld.pid")
  kill -9 "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  ;;
rejoin)
  base=${3:?base port}
  n=${4:?node}
  start_node "$base" "$n"
  wait_synced "$n"
  ;;
*)
  echo "usage: $0 start DIR BASE | stop DIR | kill DIR N | rejoin DIR BASE N" >&2
  exit 2
  ;;
esac
