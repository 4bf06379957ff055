#!/usr/bin/env bash
# The relay forwarder stand-in of the demo: it polls the demo database (listens on nothing) and judges the
# files that the relay window sends, so the window's waiting ends with a verdict. Its pid file and log
# stay in the demo folder; starting it again while it runs does nothing.
#   relay-standin.sh start BUILD_DIR DEMO_DIR
#   relay-standin.sh stop DEMO_DIR
set -euo pipefail

action=${1:?action}
case "$action" in
start) build=${2:?build folder} demo=${3:?demo folder} ;;
stop) demo=${2:?demo folder} ;;
*) echo "usage: $0 start BUILD_DIR DEMO_DIR | stop DEMO_DIR" >&2; exit 2 ;;
esac
pid_file=$demo/relay-standin.pid

# The pid of the running stand-in, if the pid file names one (a reused pid of another program does not count).
running_pid() {
  [ -f "$pid_file" ] || return 1
  local pid
  pid=$(cat "$pid_file")
  [[ "$pid" =~ ^[0-9]+$ ]] && grep -qa relay-standin "/proc/$pid/cmdline" 2>/dev/null && echo "$pid"
}

if [ "$action" = stop ]; then
  if pid=$(running_pid); then kill "$pid"; fi
  rm -f "$pid_file"
  exit 0
fi

if pid=$(running_pid); then
  echo "Relay stand-in already running (pid $pid)"
  exit 0
fi
"$build/bin/relay-standin" --app-folder "$demo/app" --interval-ms 3000 </dev/null >>"$demo/relay-standin.log" 2>&1 &
echo $! >"$pid_file"
echo "Relay stand-in started (pid $!, log $demo/relay-standin.log; stop: $0 stop $demo)"
