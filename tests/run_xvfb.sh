#!/usr/bin/env bash
# Runs a program with its windows on an X server of its own: Xvfb on a free
# display number, ended when the program ends. The program gets at most
# 100 seconds. A sanitizer's report in what the run prints (the engine
# built under the sanitizers reports on standard error, also from the
# engines a window case starts in the background) fails the run.
#
# Runs started side by side choose their display numbers one at a time
# (under a lock, each taking the first number from 100 with no server), and
# the server says its number once it takes connections (-displayfd), so
# that two runs never share a number and a program never starts before its
# server.
#
# The server does not reset when its last client leaves (-noreset): a reset
# closes the connections still being set up (a program starting just as a
# short one such as xprop ends found its display closed), and it undoes
# what a case set up on the server for the engine to come (xmodmap's keys).
set -u
if ! command -v Xvfb > /dev/null; then
  echo "Xvfb is missing (tools/install-deps.sh installs xvfb)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
log=$(mktemp)
number=$(mktemp)
ended=$(mktemp)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2> /dev/null && wait "$server" 2> /dev/null
  rm -f "$log" "$number" "$ended"
}
trap cleanup EXIT
trap "exit 143" TERM INT HUP
exec 9> "${TMPDIR:-/tmp}/lr-xvfb-choice.lock"
flock 9
display=100
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3> "$number" 9>&- 2> /dev/null &
server=$!
for ((tries = 0; tries < 600; tries++)); do
  [ -s "$number" ] && grep -q '^[0-9][0-9]*$' "$number" && break
  if ! kill -0 "$server" 2> /dev/null; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if ! grep -q '^[0-9][0-9]*$' "$number"; then
  echo "Xvfb did not say its display within 30 seconds" >&2
  exit 1
fi
flock -u 9
exec 9>&-
export DISPLAY=":$(cat "$number")"
# The server goes as soon as the program ends, so that what the program
# left behind on it (xclip holding a selection) ends too and lets go of
# the output.
(
  timeout 100 "$@"
  echo $? > "$ended"
  kill "$server" 2> /dev/null
) 2>&1 | tee "$log"
status=$(cat "$ended")
if grep -q -E '^==[0-9]+==ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
  echo "a sanitizer reported a fault"
  exit 1
fi
exit "$status"
