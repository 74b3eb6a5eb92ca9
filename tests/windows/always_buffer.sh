#!/usr/bin/env bash
# A stack's offscreen buffer in a window session (run by tests/run_xvfb.sh):
# a stack saved with alwaysBuffer opens with a buffer, which pixmapId names
# (the window's id when the stack has none); the card drawn into it shows
# in the window, also after the window grew; alwaysBuffer cleared and set
# again on the open stack takes the buffer away and makes it again.
#
#   always_buffer.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

buffer_report_script "$out" > "$work/card.lrs"
cat >> "$work/card.lrs" <<LRS
on mouseUp
  set the alwaysBuffer of this stack to false
  put ids() & "," after url "file:$out"
  set the alwaysBuffer of this stack to true
  put ids() & "," after url "file:$out"
  set the rect of this stack to "100,100,500,400"
  set the backColor of this card to "0,0,255"
  put ids() after url "file:$out"
end mouseUp
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "Buffered"
  set the rect of this stack to "100,100,400,300"
  set the alwaysBuffer of this stack to true
  set the backColor of card 1 of this stack to "255,0,0"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Buffered"
status=0
expect_file "$out" "buffer,"
expect_pixel 250 200 "255 0 0" "the card shows"
click_in_window 50 50
expect_file "$out" "buffer,window,buffer,buffer"
# The grown window's new part and its old one show the card's new colour.
expect_pixel 450 350 "0 0 255" "the grown window's new part shows"
expect_pixel 150 150 "0 0 255" "the grown window's old part shows"
xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > /tmp/buffer_shot.png 2> /dev/null
exit $status
