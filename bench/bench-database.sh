# Sourced by the benchmark scripts: a private MariaDB server for one benchmark, stopped when the script ends.
#   start_bench_database ROOT WORK_DIR PORT [--reload | --load-if-new]
start_bench_database() {
  local root=$1 work=$2 port=$3 load=${4:---reload}
  "$root/scripts/mariadb-server.sh" start "$work/mariadb" "$port" "$load" >/dev/null
  # shellcheck disable=SC2064  # the folder is fixed now, when the trap is set
  trap "\"$root/scripts/mariadb-server.sh\" stop \"$work/mariadb\"" EXIT
}
