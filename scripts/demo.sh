#!/usr/bin/env bash
# Opens the program on a local demo environment. Everything it makes (database files, the folder that
# stands for the system drive, settings) stays under one folder: $NORVA_DEMO_DIR, default ./demo-env.
# Running it again reuses the running server and the data already there.
# Without a display it runs the program under a virtual display, saves a screenshot of the login window
# to $NORVA_DEMO_DIR/login-window.png and ends.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVA_BUILD_DIR:-$root/build}
demo=${NORVA_DEMO_DIR:-$root/demo-env}
db_port=${NORVA_DEMO_DB_PORT:-33906}
web_port=${NORVA_DEMO_WEB_PORT:-33909}
ftp_port=${NORVA_DEMO_FTP_PORT:-33908}
ftp_passive=${NORVA_DEMO_FTP_PASSIVE:-33911-33914}

"$root/scripts/setup-deps.sh"
# Configured as the test command configures it, so that scripts/test.sh afterwards builds only what is left.
"$root/scripts/configure.sh" "$build" >/dev/null
# Only what the demo runs: the program with its web engine module, the test centre and the relay stand-in.
cmake --build "$build" -j"$(nproc)" --target norvafilemanager norva_webengine kftctestcentre kftc-centre relay-standin

mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
"$root/scripts/mariadb-server.sh" start "$demo/mariadb" "$db_port" --load-if-new
"$root/scripts/demo-settings.sh" "$root" "$demo" "$db_port" "$web_port" "$build/lib/libkftctestcentre.so"
"$root/scripts/kftc-centre-demo.sh" "$build" "$demo"
"$root/scripts/notice-board.sh" "$demo" "$web_port"
"$root/scripts/demo-update-server.sh" "$demo" "$ftp_port" "$ftp_passive"
"$root/scripts/relay-standin.sh" start "$build" "$demo"

export NORVA_APP_FOLDER=$demo/app
export NORVA_DATA_ROOT=$demo/drive
export NORVA_CONFIG_HOME=$demo/user-config
export NORVA_MACHINE_CONFIG=$demo/machine-config
export NORVA_KFTC_CENTRE_INI=$demo/kftc-test-centre.ini
export XDG_RUNTIME_DIR=$demo/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QTWEBENGINE_DISABLE_SANDBOX=1
export LANG=${LANG:-C.UTF-8}

echo "Demo folder: $demo (logins are listed in dbschema/README.md)"
program=$build/bin/norvafilemanager
if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

shot=$demo/login-window.png
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  sleep 4
  import -window root "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true' _ "$program" "$shot"
echo "No display: the login window was shown on a virtual display; screenshot saved to $shot"
