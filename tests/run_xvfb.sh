#!/usr/bin/env bash
# Runs a program with its windows on an X server of its own: Xvfb on a free
# display number, ended when the program ends. The program gets at most
# 100 seconds. A sanitizer's report in what the run prints (the engine
# built under the sanitizers reports on standard error, also from the
# engines a window case starts in the background) fails the run.
set -u
if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is missing (tools/install-deps.sh installs xvfb)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
log=$(mktemp)
trap 'rm -f "$log"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" timeout 100 "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if grep -q -E '^==[0-9]+==ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
  echo "a sanitizer reported a fault"
  exit 1
fi
exit "$status"
