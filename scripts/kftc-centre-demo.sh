#!/usr/bin/env bash
# Prepares the demo's KFTC test centre once, and puts a stand-in for the KFTC module's version manager in
# the program folder (the transmission menu starts it before the transmission window opens). The centre
# gets files of the demo head office (institution 9912345678) waiting to be received (an EB22 with its
# deposit notice), an expired EB11, a notice, an account for the additional service, earlier sends (one
# still cancellable, one the centre failed), and an EB13 request in the head office's working folder ready
# to be sent. A second run leaves everything as it is, so a rehearsal in progress is kept. DEMO_DIR may be
# a folder that does not exist yet.
#   kftc-centre-demo.sh BUILD_DIR DEMO_DIR
# Writes DEMO_DIR/kftc-test-centre.ini, the centre's settings ($NORVA_KFTC_CENTRE_INI).
set -euo pipefail

build=$1 demo=$2
centre=$demo/kftc-centre
settings=$demo/kftc-test-centre.ini
tool=$build/bin/kftc-centre
org=9912345678

mkdir -p "$demo/app"
printf '[Centre]\r\nFolder=%s\r\n' "$centre" >"$settings"
printf '#!/bin/sh\n# Stand-in for the KFTC module version manager: the test centre needs no update.\nexit 0\n' \
  >"$demo/app/CMSVerManager.exe"
chmod +x "$demo/app/CMSVerManager.exe"
[ -f "$centre/.demo-prepared" ] && exit 0

day() { date -d "$1 day" +%Y%m%d; }
mmdd() { date -d "$1 day" +%m%d; }

"$tool" --centre "$centre" prepare
"$tool" --centre "$centre" sample "EB11$(mmdd -1)" "$(day -1)" "$org" 3
"$tool" --centre "$centre" sample "EB14$(mmdd -2)" "$(day -2)" "$org" 2
"$tool" --centre "$centre" sample "EB22$(mmdd -3)" "$(day -3)" "$org" 4
"$tool" --centre "$centre" sample "EB11$(mmdd -9)" "$(day -9)" "$org" 2 09
"$tool" --centre "$centre" notice "[안내] 금결원 테스트센터입니다. 이 화면의 송수신은 실제 금결원으로 전송되지 않습니다."
"$tool" --centre "$centre" account 004 1234567890 홍길동 0000
# Sent earlier: tomorrow's EB13 can still be cancelled; the EB21 of two days ago failed at the centre.
"$tool" --centre "$centre" sent "EB13$(mmdd 1)" "$(day 1)" "$org" 2
"$tool" --centre "$centre" sent "EB21$(mmdd -2)" "$(day -2)" "$org" 3
"$tool" --centre "$centre" status "EB21$(mmdd -2)" 5 센터 장애로 처리되지 않았습니다. 다시 송신해 주십시오.

# The demo head office's registration request of 2026-12-11 still waits to be sent (kam_1.ea13).
working=$demo/drive/fenwacms/demo/EB13
mkdir -p "$working"
[ -f "$working/EB131211" ] || "$tool" --centre "$centre" build EB131211 20261211 "$org" 3 "$working/EB131211"
touch "$centre/.demo-prepared"
