#!/usr/bin/env bash
# Pictures on the system clipboard shared with xclip on an X server (run by
# tests/run_xvfb.sh): a PNG another program copied reads in the engine as
# the same PNG; a GIF the engine copies is offered as image/png, which
# pngcheck accepts.
#
#   clipboard_image.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
gif="R0lGODlhAgABAIAAAP8AAAAA/ywAAAAAAgABAAACAkQKADs="

cat > "$work/make.lrs" <<LRS
on startUp
  set the clipboardData["image"] to base64Decode("$gif")
  put the clipboardData["image"] into url "binfile:$work/in.png"
  set the name of this stack to "Picture Case"
  put "on openStack" & return & \
      "put the clipboardData[" & quote & "image" & quote & "] into url " & quote & "binfile:$work/read.png" & quote & return & \
      "set the clipboardData[" & quote & "image" & quote & "] to base64Decode(" & quote & "$gif" & quote & ")" & return & \
      "put empty into url " & quote & "file:$work/copied.txt" & quote & return & \
      "send " & quote & "poll" & quote & " to me in 100 milliseconds" & return & \
      "end openStack" & return into s
  put "on poll" & return & \
      "if there is a file " & quote & "$work/done.txt" & quote & " then quit" & return & \
      "send " & quote & "poll" & quote & " to me in 100 milliseconds" & return & \
      "end poll" & return after s
  set the script of card 1 of this stack to s
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
pngcheck -q "$work/in.png" > /dev/null || { echo "the engine wrote no PNG"; exit 1; }

xclip -selection clipboard -t image/png -i "$work/in.png"
start_case_stack
for _ in $(seq 100); do [ -e "$work/copied.txt" ] && break; sleep 0.1; done
status=0
[ -e "$work/copied.txt" ] || { echo "the engine did not copy"; exit 1; }
cmp -s "$work/in.png" "$work/read.png" || { echo "the engine read another picture"; status=1; }
targets=$(timeout 10 xclip -selection clipboard -t TARGETS -o)
case "$targets" in *image/png*) ;; *) echo "offered: $targets"; status=1 ;; esac
timeout 10 xclip -selection clipboard -t image/png -o > "$work/out.png"
pngcheck -q "$work/out.png" > /dev/null || { echo "xclip read no PNG"; status=1; }
touch "$work/done.txt"
wait_for_quit
exit $status
