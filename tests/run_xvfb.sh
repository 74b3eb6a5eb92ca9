#!/usr/bin/env bash
# Runs a program with its windows on an X server of its own: Xvfb on a free
# display number, ended when the program ends. The program gets at most
# 100 seconds.
set -u
if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is missing (tools/install-deps.sh installs xvfb)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" timeout 100 "$@"
