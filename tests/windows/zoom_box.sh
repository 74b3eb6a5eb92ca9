#!/usr/bin/env bash
# The zoom box under a window manager (run by tests/run_xvfb.sh): the
# window manager's maximise (a double click on the title bar) zooms the
# window out to its standard state, the stack's maximum size at its place
# when that fits on the screen, and the next one zooms it back in to
# where the user had it; each sends "resizeStack" and the rect follows.
# A stack too large for the screen is zoomed to the screen less its
# margins, moved near the screen's corner.
#
#   zoom_box.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
start_window_manager

cat > "$work/stack.lrs" <<LRS
on resizeStack
  put "resized" && the rect of this stack & ";" after url "file:$out"
end resizeStack
on moveStack
  put "moved" && the rect of this stack & ";" after url "file:$out"
end moveStack
on mouseUp
  set the maxWidth of this stack to 65535
  set the maxHeight of this stack to 65535
  put "big;" after url "file:$out"
end mouseUp
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "Zoomer"
  set the resizable of this stack to true
  set the rect of this stack to "100,100,400,300"
  set the maxWidth of this stack to 500
  set the maxHeight of this stack to 350
  set the script of card 1 of this stack to url "file:$work/stack.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Zoomer"

# A double click on the title bar, just above the content.
zoom_box() {
  local x y
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print $4 }')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ { print $4 }')
  xdotool mousemove $((x + 60)) $((y - 8))
  xdotool click --repeat 2 --delay 80 1
}
# The window manager's own placing can cross the engine's sizing: a zoom
# may report the maximised place or the size the window had before its
# own, and then move the window back where the engine put it ("moveStack"
# without "resizeStack"). What counts is the rect each zoom leaves, and the
# size its last "resizeStack" reported.
entries() {
  tr ';' '\n' < "$out" 2> /dev/null | grep -v '^$'
}
last_rect() {
  entries | tail -n 1 | sed 's/^[a-z]* //'
}
last_resized_size() {
  entries | sed -n 's/^resized //p' | tail -n 1 | awk -F, '{ print $3 - $1 "x" $4 - $2 }'
}
size_of() {
  echo "$1" | awk -F, '{ print $3 - $1 "x" $4 - $2 }'
}
left_rect() {
  [ "$(last_rect)" = "$1" ] && [ "$(last_resized_size)" = "$(size_of "$1")" ]
}
# Waits for the zoom to leave the rect; the window stands where the window
# manager put it, so the next zoom starts from there.
expect_last() {
  wait_for 10 left_rect "$1" && return
  echo "last rect: '$(last_rect)', last resized to $(last_resized_size)"
  echo "expected: '$1'"
  echo "heard: '$(cat "$out")'"
  status=1
}
status=0
zoom_box
expect_last "100,100,600,450"
zoom_box
expect_last "100,100,400,300"
: > "$out"
click_in_window 50 50
wait_for 10 file_holds "$out" "big;" || { echo "the click was not heard"; status=1; }
zoom_box
# The zoom to the screen, 1280 by 1024 less the margins: 10 from the left,
# 20 narrower, below the title bar with 6 more, to 10 above the bottom.
zoomed_to_screen() {
  [[ "$(head -c 4 "$out")" = "big;" && "$(last_rect)" =~ ^10,([0-9]+),1270,1014$ ]] &&
    [ "${BASH_REMATCH[1]}" -gt 6 ] && [ "$(last_resized_size)" = "$(size_of "$(last_rect)")" ]
}
if ! wait_for 10 zoomed_to_screen; then
  echo "heard: '$(cat "$out")'"
  echo "expected: 'big;' then 10,<title bar + 6>,1270,1014 last, its size from resizeStack"
  status=1
fi
xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > /tmp/zoom_shot.png 2> /dev/null
exit $status
