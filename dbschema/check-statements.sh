#!/usr/bin/env bash
# Check the schema against every SQL statement the program sends.
#
#   dbschema/check-statements.sh [--port N] [-v]
#       starts a private MariaDB server (temporary folder, 127.0.0.1:N; default: the
#       first free port from 3391 on),
#       loads it with "load.sh --demo", runs the checks and stops the server again.
#   dbschema/check-statements.sh --socket PATH --port N [-v]
#       uses a server that is already running (socket for root, TCP port for the
#       service accounts). Its databases are RELOADED with the demo baseline.
#
# The checks:
#   1. every line of statements.sql, sent as the program sends it: EUC-KR text,
#      as the service account of its "-- @connect" section, over TCP 127.0.0.1;
#   2. result checks: logins, Korean round trips (EUC-KR bytes), notices, grants,
#      relay records (128 characters, CR LF), relay lists, triggers;
#   3. the eight CASE fragments of the code tables, built from the code tables as
#      LoadCodeCases builds them, spliced into one select over member_user.
# Exits 0 when everything passed, 1 otherwise.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
config="$here/../config/service.ini"
port=""
socket=""
verbose=0

usage() { echo "usage: $0 [--socket PATH] [--port N] [--config FILE] [-v]" >&2; exit "${1:-2}"; }
while [ $# -gt 0 ]; do
  case "$1" in
    --socket) [ $# -ge 2 ] || usage; socket="$2"; shift 2 ;;
    --port)   [ $# -ge 2 ] || usage; port="$2"; shift 2 ;;
    --config) [ $# -ge 2 ] || usage; config="$2"; shift 2 ;;
    -v|--verbose) verbose=1; shift ;;
    -h|--help) usage 0 ;;
    *) usage ;;
  esac
done
if [ -n "$socket" ] && [ -z "$port" ]; then echo "check-statements.sh: --socket needs --port" >&2; usage; fi
if [ -z "$port" ]; then
  # The first port from 3391 on where nothing listens.
  for p in $(seq 3391 3499); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; break; fi
  done
fi
[[ "$port" =~ ^[0-9]+$ ]] || usage

ini_get() {
  awk -v sec="$2" -v key="$3" '
    { sub(/\r$/, "") }
    /^[ \t]*[;#]/ { next }
    /^[ \t]*\[/ { s = $0; sub(/^[ \t]*\[/, "", s); sub(/\][ \t]*$/, "", s); insec = (tolower(s) == tolower(sec)); next }
    insec { i = index($0, "="); if (i == 0) next
            k = substr($0, 1, i - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
            if (tolower(k) == tolower(key)) { v = substr($0, i + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; found = 1; exit } }
    END { exit !found }' "$1"
}
central_user=$(ini_get "$config" CentralDb User)
central_pass=$(ini_get "$config" CentralDb Password)
notice_user=$(ini_get "$config" NoticeBoard User)
notice_pass=$(ini_get "$config" NoticeBoard Password)

work=$(mktemp -d /tmp/norva-dbcheck.XXXXXX)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    mariadb-admin --no-defaults --socket="$socket" -uroot shutdown >/dev/null 2>&1 || true
    for _ in $(seq 100); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$server_pid" 2>/dev/null; then kill "$server_pid" 2>/dev/null || true; fi
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- the server
if [ -z "$socket" ]; then
  mariadbd=$(command -v mariadbd || echo /usr/sbin/mariadbd)
  [ -x "$mariadbd" ] || { echo "check-statements.sh: mariadbd not found (apt-get install mariadb-server)" >&2; exit 1; }
  socket="$work/mysqld.sock"
  mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$work/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; exit 1; }
  "$mariadbd" --no-defaults --user="$(id -un)" --datadir="$work/data" --bind-address=127.0.0.1 --port="$port" \
    --socket="$socket" --pid-file="$work/mysqld.pid" --log-error="$work/error.log" --skip-name-resolve \
    --innodb-buffer-pool-size=64M </dev/null >"$work/stdout.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 300); do
    mariadb-admin --no-defaults --socket="$socket" -uroot ping >/dev/null 2>&1 && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/error.log" >&2; exit 1; }
    sleep 0.1
  done
  mariadb-admin --no-defaults --socket="$socket" -uroot ping >/dev/null 2>&1 \
    || { echo "check-statements.sh: the server did not start" >&2; cat "$work/error.log" >&2; exit 1; }
fi

start=$(date +%s.%N)
"$here/load.sh" --socket "$socket" --demo --config "$config" >/dev/null
end=$(date +%s.%N)
echo "load.sh --demo took $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') s"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Clients as the program connects: TCP to 127.0.0.1, EUC-KR, the service accounts.
run_as() { # central|notice, then mariadb options; reads SQL (EUC-KR) on stdin
  local who="$1"; shift
  if [ "$who" = notice ]; then
    MYSQL_PWD="$notice_pass" mariadb --no-defaults --protocol=TCP -h 127.0.0.1 -P "$port" -u "$notice_user" \
      --default-character-set=euckr --batch -D user_norvasms "$@"
  else
    MYSQL_PWD="$central_pass" mariadb --no-defaults --protocol=TCP -h 127.0.0.1 -P "$port" -u "$central_user" \
      --default-character-set=euckr --batch -D orusystem "$@"
  fi
}
# q WHO SQL: run one UTF-8 statement, print the rows (UTF-8, tab-separated, no header).
q() {
  printf 'set CHARACTER set euckr;\n%s;\n' "$2" | iconv -f UTF-8 -t CP949 \
    | run_as "$1" --skip-column-names | iconv -f CP949 -t UTF-8
}
expect() { # description, actual, expected
  if [ "$2" == "$3" ]; then
    [ "$verbose" = 1 ] && echo "ok: $1"
    return 0
  fi
  fail "$1"; echo "  expected: [$3]"; echo "  actual:   [$2]"
}

# --- 1. statements.sql, section by section, one session per section
mapfile -t lines < "$here/statements.sql"
total=${#lines[@]}
who=central
sections=()      # "who first last" (1-based, inclusive)
first=1
for ((i = 0; i < total; i++)); do
  if [[ "${lines[i]}" =~ ^--[[:space:]]*@connect[[:space:]]+(central|notice) ]]; then
    [ $i -ge $first ] && sections+=("$who $first $i")
    who=${BASH_REMATCH[1]}; first=$((i + 2))
  fi
done
sections+=("$who $first $total")

sent=0
for s in "${sections[@]}"; do
  read -r who from to <<<"$s"
  seg="$work/segment.sql"
  : > "$seg"
  # Keep the file's line numbers: lines of other sections, comments and empty lines stay empty.
  for ((i = 1; i <= total; i++)); do
    l=${lines[i-1]}
    if [ $i -lt "$from" ] || [ $i -gt "$to" ] || [[ "$l" =~ ^[[:space:]]*(--.*)?$ ]]; then
      echo >> "$seg"
    else
      sent=$((sent + 1))
      if [[ "$l" =~ \;[[:space:]]*$ ]]; then printf '%s\n' "$l" >> "$seg"; else printf '%s;\n' "$l" >> "$seg"; fi
    fi
  done
  iconv -f UTF-8 -t CP949 "$seg" > "$seg.euckr" || { fail "statements.sql is not convertible to CP949"; continue; }
  set +e
  run_as "$who" --force --table < "$seg.euckr" > "$work/out.euckr" 2> "$work/err.euckr"
  set -e
  iconv -f CP949 -t UTF-8 -c "$work/out.euckr" > "$work/out.txt" || true
  iconv -f CP949 -t UTF-8 -c "$work/err.euckr" > "$work/err.txt" || true
  [ "$verbose" = 1 ] && { echo "--- statements.sql lines $from-$to as $who"; cat "$work/out.txt"; }
  while IFS= read -r e; do
    [[ "$e" == ERROR* ]] || continue
    fail "statements.sql as $who: $e"
    if [[ "$e" =~ at\ line\ ([0-9]+) ]]; then echo "  statement: ${lines[BASH_REMATCH[1]-1]}"; fi
  done < "$work/err.txt"
done
echo "statements.sql: $sent statements sent"

# --- 2. results
expect "head-office login count" \
  "$(q central "select count(id) from orusystem.admin_company where id='demo' and  pw_org='demo1234' ")" "1"
expect "addinpwd padded to 8 characters" \
  "$(q central "select concat('[',mid(concat(trim(admin_company.add_info6),'        '),1,8),']') from orusystem.admin_company where id='demotest'")" "[pw12    ]"
expect "branch login fields" \
  "$(q central "select admin_company.usetag,admin_company.stat_company,company_branch.usetag,company_branch.perinx,company_branch.brinx,company_branch.company,cmsrunprg,LEDRA_abled from orusystem.company_branch left join orusystem.admin_company on (company_branch.perinx=admin_company.inx) where company_branch.id='branch'")" \
  "$(printf 'Y\t1\tY\t1\t1\t노르바상사 강남지점\t1\t1')"

want_hex=$(printf '(주)노르바상사' | iconv -f UTF-8 -t CP949 | od -An -tx1 | tr -d ' \n' | tr a-f A-F)
expect "company stored as EUC-KR bytes" \
  "$(q central "select hex(company) from orusystem.admin_company where inx=1")" "$want_hex"
expect "company read back through an euckr session" \
  "$(q central "select company from orusystem.admin_company where inx=1")" "(주)노르바상사"
expect "Korean literal compared in an euckr session" \
  "$(q central "select count(*) from orusystem.comboload where combodivide='bank' and combotext='국민은행' and combodata=4")" "1"
q central "insert into kam_1.pross_log (regdate,prosnum,prostxt) values (0,0,'똠방각하')" >/dev/null \
  || fail "a CP949-only syllable cannot be stored"
expect "CP949-only syllable round trip" \
  "$(q central "select concat(hex(prostxt),' ',prostxt) from kam_1.pross_log where regdate=0 and prosnum=0 and prostxt like '%각하'")" \
  "$(printf '똠방각하' | iconv -f UTF-8 -t CP949 | od -An -tx1 | tr -d ' \n' | tr a-f A-F) 똠방각하"

notices=$(q notice "SELECT \`no\`,\`subject\`,from_unixtime(\`signdate\`,'%y-%m-%d') regdate FROM orusystem.oruboard1 ORDER BY no desc limit 6")
expect "notice list has 6 rows" "$(printf '%s\n' "$notices" | wc -l | tr -d ' ')" "6"
expect "newest notice" "$(printf '%s\n' "$notices" | head -n1)" \
  "$(printf '7\t<b><font color=red>[긴급]</font></b> 연말 파일송신 마감시간 안내\t26-12-10')"
if q notice "select count(*) from orusystem.admin_company" >/dev/null 2>&1; then
  fail "the notice account can read orusystem.admin_company"
fi
if q central "create table orusystem.t_forbidden (a int)" >/dev/null 2>&1; then
  fail "the central account can create tables"
fi
expect "show databases lists the organisation databases" \
  "$(q central " show databases " | grep -E '^kam_[0-9]+$' | tr '\n' ' ')" "kam_1 kam_2 kam_3 "

expect "relay runs written by statements.sql" \
  "$(q central "select group_concat(concat(inx,':',filename,':',stat) order by inx) from rlay.filerun")" \
  "1:13270210:3,2:21270225:9,3:21270310:4,4:13270305:5,6:21270120:1,7:13270115:1"
expect "relay records per run (run 5 deleted by the re-send, its records kept)" \
  "$(q central "select group_concat(concat(u_inx,'=',n) order by u_inx) from (select u_inx, count(*) n from rlay.filedetail group by u_inx) x")" \
  "5=6,6=6,7=6"
expect "every relay record is 128 characters" \
  "$(q central "select count(*) from rlay.filedetail where char_length(u_detail)<>128")" "0"
expect "u_rtn and u_end of closed runs" \
  "$(q central "select count(*) from rlay.filedetail where u_rtn<>space(35) or hex(u_end)<>concat(hex(left(concat(d_inx,space(10)),10)),'0D0A')")" "0"
expect "type 13 detail records" \
  "$(q central "select group_concat(concat('[',u_seq,']',mid(u_detail,10,1),mid(u_detail,71,2),'|',mid(u_detail,88,20),'|',mid(u_detail,51,20)) order by d_inx separator ';') from rlay.filedetail where u_inx=7 and left(u_detail,1)='D'")" \
  "[1         ]N04|김민준                 |                    ;[2         ]N88|이서연                 |                    ;[3         ]D  |                    |                    "
expect "type 21 detail record" \
  "$(q central "select concat('[',u_seq,']',mid(u_detail,51,6),'|',mid(u_detail,63,12),'|') from rlay.filedetail where u_inx=6 and left(u_detail,1)='D' order by d_inx limit 1")" \
  "[1         ]000001|50000       |"
expect "relay start, header and trailer records" \
  "$(q central "select group_concat(concat(left(u_detail,1),'=',trim(u_detail)) order by d_inx separator ';') from rlay.filedetail where u_inx=6 and left(u_detail,1)<>'D'")" \
  "S=Shv123456rl0pw123qelvor07qelvor07PAYA20270120;H=Hhv1234563     150000;T=Thv123456"

ea13_ok="select ea13.filename from kam_3.ea13 left join rlay.filerun on (mid(ea13.filename,3,8)=filerun.filename and filerun.id='hv123456') where ea13.pross_stat='0' and ifnull(filerun.stat,0)=0 order by ea13.pross_stat asc, ea13.makedate desc"
expect "relay list: sendable registration files after the sends" "$(q central "$ea13_ok" | tr '\n' ' ')" "EB13261120 "
expect "relay list: refused debit files" \
  "$(q central "select concat(ea21.filename,' ',CASE ifnull(filerun.stat,0) WHEN 3 THEN '전송오류' WHEN 9 THEN '전송불가' WHEN 4 THEN '전송불가' ELSE '기타' END) from kam_3.ea21 left join rlay.filerun on (mid(ea21.filename,3,8)=filerun.filename and filerun.id='hv123456') where ea21.pross_stat='0'  and ifnull(filerun.stat,0) in (9,3,4) order by ea21.pross_stat asc, ea21.makedate desc" | tr '\n' ';')" \
  "EB21270310 전송불가;EB21270225 전송불가;"

expect "member updates of the additional service and the status-text trigger" \
  "$(q central "select group_concat(concat(member_inx,':',remove,':',cms_status,':',cms_status_str) order by member_inx) from kam_1.member_user where member_inx<=6")" \
  "1:2:13:해지완료,2:1:3:신규신청완료,3:2:14:해지불능,4:1:2:신규신청불능,5:2:13:해지완료,6:1:3:신규신청완료"
expect "history rows" "$(q central "select count(*) from kam_1.iltable")" "5"

# --- 3. the CASE fragments of the code tables, built as LoadCodeCases builds them
arms() { # SQL returning code<TAB>text rows -> "WHEN code THEN 'text' " ...
  local out code text
  out=$(q central "$1") || { fail "fragment query: $1"; return; }
  while IFS=$'\t' read -r code text; do
    [ -n "$code" ] && printf "WHEN %s THEN '%s' " "$code" "$text"
  done <<<"$out"
}
f0=" CASE member_user.branch_inx WHEN 0 THEN '본사' $(arms "select brinx,company from orusystem.company_branch where perinx=1") END "
f1=" CASE member_user.agency_inx WHEN 0 THEN '지사' $(arms "select aginx,company from orusystem.company_agency where rootinx=1") END "
f2=" CASE settle_accounts  $(arms "select combodata,combotext from kam_1.comboload where combodivide='settleacnt'") END "
A=" CASE member_user.cms_status WHEN -1 THEN ''$(arms "select combodata,combotext from orusystem.comboload where combodivide='cmsstat'")"
f3="if(member_user.settle_accounts=4,${A//출금/출금승인} END ,"$'\r\n'"$A END )"
f4=" CASE account_divide WHEN 1 THEN '월매출' WHEN 2 THEN '수시매출' WHEN 3 THEN '할부매출' WHEN 4 THEN '기간매출' END "
f5=" CASE p_tax $(arms "select combodata,combotext from kam_1.comboload where combodivide='tallysheet'") END "
f6=" CASE mid(member_user.bank_code,1,3) WHEN -1 THEN '' $(arms "select combodata,combotext from orusystem.comboload where combodivide='bank'") END "
f7=" CASE member_user.bank_code WHEN -1 THEN '' $(arms "select combodata,combotext from orusystem.comboload where combodivide='creditcard'") END "
frag_sql="select member_inx,$f0 b0,$f1 b1,$f2 b2,$f3 b3,$f4 b4,$f5 b5,$f6 b6,$f7 b7 from kam_1.member_user order by member_inx"
if rows=$(q central "$frag_sql" 2>"$work/frag.err"); then
  expect "CASE fragments over member_user" "$(printf '%s\n' "$rows" | sed -n '3p;7p')" \
    "$(printf '3\t노르바상사 강남지점\t노르바상사 역삼대리점\tCMS자동이체\t해지불능\t수시매출\t미발행\t우리은행\tNULL\n7\t노르바상사 강남지점\t노르바상사 역삼대리점\t신용카드\t신규\t월매출\t미발행\t국민은행\t삼성카드')"
  expect "settlement kind 4 reads 출금승인, other kinds 출금" \
    "$(q central "select concat(${A//출금/출금승인} END ,'/',$A END ) from (select 8 cms_status) member_user")" "출금승인완료/출금완료"
else
  fail "CASE fragments over member_user"; iconv -f CP949 -t UTF-8 -c "$work/frag.err" || cat "$work/frag.err"
fi

if [ "$failures" -gt 0 ]; then
  echo "check-statements.sh: $failures failure(s)"
  exit 1
fi
echo "check-statements.sh: all checks passed"
