#!/bin/sh
# Started by the launch case: marks its document, then stays a while.
[ -n "$1" ] && : > "$1"
sleep 3
