#!/usr/bin/env bash
# shellcheck disable=SC2016  # backquotes in single-quoted formats are SQL identifier quotes
# Load the central database of NorvaFileManager into a MariaDB/MySQL server.
#
#   dbschema/load.sh --socket PATH [--demo] [--kam N]... [--config FILE]
#
#   --socket PATH  the server's Unix socket; the loader connects as root (no password)
#   --demo         load the demo baseline: accounts, notices, organisation data,
#                  relay runs, and a kam_<n> for every head office (admin_company.inx)
#   --kam N        also create an empty organisation database kam_N (repeatable)
#   --config FILE  the settings file with the service accounts
#                  (default: config/service.ini beside this folder)
#
# Drops and recreates everything it owns (orusystem, rlay, user_norvasms, every
# kam_<digits> database, the accounts of [CentralDb] and [NoticeBoard]): running it
# twice gives the same state. Without --demo it loads the schema, the code tables,
# the holidays and the accounts only.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
socket=""
demo=0
config="$here/../config/service.ini"
kams=()

usage() {
  echo "usage: $0 --socket PATH [--demo] [--kam N]... [--config FILE]" >&2
  exit "${1:-2}"
}
die() { echo "load.sh: $*" >&2; exit 1; }

while [ $# -gt 0 ]; do
  case "$1" in
    --socket)   [ $# -ge 2 ] || usage; socket="$2"; shift 2 ;;
    --socket=*) socket="${1#*=}"; shift ;;
    --demo)     demo=1; shift ;;
    --kam)      [ $# -ge 2 ] || usage; kams+=("$2"); shift 2 ;;
    --kam=*)    kams+=("${1#*=}"); shift ;;
    --config)   [ $# -ge 2 ] || usage; config="$2"; shift 2 ;;
    --config=*) config="${1#*=}"; shift ;;
    -h|--help)  usage 0 ;;
    *)          usage ;;
  esac
done
[ -n "$socket" ] || usage
[ -S "$socket" ] || die "no server socket at $socket"
[ -r "$config" ] || die "cannot read the settings file $config"
for n in "${kams[@]+"${kams[@]}"}"; do
  [[ "$n" =~ ^[0-9]+$ ]] || die "--kam wants a number, not '$n'"
done

# ini_get FILE SECTION KEY: the value of KEY in [SECTION], blanks around it removed
# (as the Windows private-profile reader does). Fails when the key is missing.
ini_get() {
  awk -v sec="$2" -v key="$3" '
    { sub(/\r$/, "") }
    /^[ \t]*[;#]/ { next }
    /^[ \t]*\[/ {
      s = $0; sub(/^[ \t]*\[/, "", s); sub(/\][ \t]*$/, "", s)
      insec = (tolower(s) == tolower(sec)); next
    }
    insec {
      i = index($0, "="); if (i == 0) next
      k = substr($0, 1, i - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == tolower(key)) {
        v = substr($0, i + 1); gsub(/^[ \t]+|[ \t]+$/, "", v)
        print v; found = 1; exit
      }
    }
    END { exit !found }' "$1"
}

# sql_str TEXT: TEXT as a quoted SQL string literal.
sql_str() {
  local s=${1//\\/\\\\}
  s=${s//\'/\\\'}
  printf "'%s'" "$s"
}

central_user=$(ini_get "$config" CentralDb User) || die "[CentralDb] User missing in $config"
central_pass=$(ini_get "$config" CentralDb Password) || die "[CentralDb] Password missing in $config"
notice_user=$(ini_get "$config" NoticeBoard User) || die "[NoticeBoard] User missing in $config"
notice_pass=$(ini_get "$config" NoticeBoard Password) || die "[NoticeBoard] Password missing in $config"
for u in "$central_user" "$notice_user"; do
  [[ "$u" =~ ^[A-Za-z0-9_]+$ ]] || die "unexpected account name '$u' in $config"
done

client=(mariadb --no-defaults --default-character-set=utf8mb4 --socket="$socket" -uroot
        --batch --skip-column-names)

# run_file DB FILE: load FILE (relative to this folder) into database DB; the client
# reports an error with the file's own line number, and the load stops there.
run_file() {
  "${client[@]}" -D "$1" < "$here/$2" || die "loading $2 into $1 failed"
}

create_db() { printf 'CREATE DATABASE `%s` DEFAULT CHARACTER SET euckr COLLATE euckr_korean_ci;\n' "$1"; }

hosts=("127.0.0.1" "localhost")

# --- pass 1: drop everything, then the central schema, relay and notice-board databases
old_kams=$("${client[@]}" -e "SELECT schema_name FROM information_schema.schemata WHERE schema_name REGEXP '^kam_[0-9]+\$'") \
  || die "cannot connect to the server at $socket as root"
# The service accounts at every host (a stray 'norvacms'@'%' would otherwise survive).
old_users=$("${client[@]}" -e "SELECT concat(quote(user),'@',quote(host)) FROM mysql.user WHERE user IN ($(sql_str "$central_user"), $(sql_str "$notice_user"))")

{
  while IFS= read -r u; do
    if [ -n "$u" ]; then printf 'DROP USER IF EXISTS %s;\n' "$u"; fi
  done <<<"$old_users"
  for db in $old_kams; do printf 'DROP DATABASE IF EXISTS `%s`;\n' "$db"; done
  printf 'DROP DATABASE IF EXISTS orusystem;\nDROP DATABASE IF EXISTS rlay;\nDROP DATABASE IF EXISTS user_norvasms;\n'
  create_db orusystem
  create_db rlay
  # The notice-board database: the notice connection opens it as its default database
  # and reads orusystem.oruboard1 (start-up). It holds no tables of its own.
  create_db user_norvasms
} | "${client[@]}" || die "dropping and creating the databases failed"

run_file orusystem orusystem.sql
run_file orusystem codes.sql
run_file orusystem holidays.sql
run_file rlay rlay.sql
if [ "$demo" = 1 ]; then
  run_file orusystem demo/orusystem.sql
  run_file rlay demo/rlay.sql
fi

# --- pass 2: one organisation database per head office of the demo, plus --kam
if [ "$demo" = 1 ]; then
  mapfile -t -O "${#kams[@]}" kams < <("${client[@]}" -e "SELECT inx FROM orusystem.admin_company ORDER BY inx")
fi
mapfile -t kams < <(printf '%s\n' "${kams[@]+"${kams[@]}"}" | sed '/^$/d' | sort -n -u)

for n in "${kams[@]+"${kams[@]}"}"; do
  create_db "kam_$n" | "${client[@]}" || die "creating kam_$n failed"
  run_file "kam_$n" kam_template.sql
  if [ "$demo" = 1 ] && [ -f "$here/demo/kam_$n.sql" ]; then run_file "kam_$n" "demo/kam_$n.sql"; fi
done

# Service accounts (passwords from the settings file, never written in this folder).
for h in "${hosts[@]}"; do
  cu="$(sql_str "$central_user")@$(sql_str "$h")"
  nu="$(sql_str "$notice_user")@$(sql_str "$h")"
  printf 'CREATE USER %s IDENTIFIED BY %s;\n' "$cu" "$(sql_str "$central_pass")"
  printf 'GRANT SELECT, INSERT, UPDATE, DELETE ON `orusystem`.* TO %s;\n' "$cu"
  printf 'GRANT SELECT, INSERT, UPDATE, DELETE ON `kam\\_%%`.* TO %s;\n' "$cu"
  printf 'GRANT SELECT, INSERT, UPDATE, DELETE ON `rlay`.* TO %s;\n' "$cu"
  printf 'GRANT SHOW DATABASES ON *.* TO %s;\n' "$cu"
  printf 'CREATE USER %s IDENTIFIED BY %s;\n' "$nu" "$(sql_str "$notice_pass")"
  printf 'GRANT SELECT ON `orusystem`.`oruboard1` TO %s;\n' "$nu"
  printf 'GRANT SELECT ON `user_norvasms`.* TO %s;\n' "$nu"
done | "${client[@]}" || die "creating the service accounts failed"

loaded="orusystem rlay user_norvasms"
for n in "${kams[@]+"${kams[@]}"}"; do loaded+=" kam_$n"; done
echo "load.sh: loaded $loaded$([ "$demo" = 1 ] && echo ' (with demo data)')"
