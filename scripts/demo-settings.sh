#!/usr/bin/env bash
# Writes the demo's program folder: the shipped service.ini pointed at the demo's loopback services and a
# Login.ini naming the demo database. An existing Login.ini is kept (the program writes to it).
#   demo-settings.sh SOURCE_ROOT DEMO_DIR DB_PORT [WEB_PORT] [KFTC_MODULE]
#   (WEB_PORT: the notice pages' and the price page's server; KFTC_MODULE: the KFTC module library, here the test centre)
set -euo pipefail

root=$1 demo=$2 db_port=$3 web_port=${4:-} kftc_module=${5:-}
app=$demo/app
mkdir -p "$app" "$demo/drive" "$demo/user-config" "$demo/machine-config"

sed -e "/^\[CentralDb\]/,/^\[/ s/^DefaultHost=127.0.0.1\$/DefaultHost=127.0.0.1:$db_port/" \
    -e "/^\[NoticeBoard\]/,/^\[/ s/^Host=127.0.0.1\$/Host=127.0.0.1:$db_port/" \
    "$root/config/service.ini" >"$app/service.ini"
if [ -n "$web_port" ]; then
  sed -i "/^\[NoticeBoard\]/,/^\[/ s|^WebHost=.*\$|WebHost=http://127.0.0.1:$web_port|" "$app/service.ini"
  sed -i "/^\[Web\]/,/^\[/ s|^PricePageUrl=.*\$|PricePageUrl=http://127.0.0.1:$web_port/price.html|" "$app/service.ini"
fi

if [ -n "$kftc_module" ]; then
  sed -i "/^\[Kftc\]/,/^\[/ s|^ModulePath=.*\$|ModulePath=$kftc_module|" "$app/service.ini"
fi

if [ ! -f "$app/Login.ini" ]; then
  printf '[SYSTEM]\r\nDBCONNIP=127.0.0.1:%s\r\n' "$db_port" >"$app/Login.ini"
fi
