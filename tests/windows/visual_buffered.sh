#!/usr/bin/env bash
# A visual effect plays through the stack's offscreen buffer (run by
# tests/run_xvfb.sh): a stack without alwaysBuffer draws straight into its
# window (its pixmapId is its windowId) until a control is hidden or shown
# with a visual effect, which gives it a buffer that pixmapId then names;
# the screen shows the button gone, then back.
#
#   visual_buffered.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

buffer_report_script "$out" > "$work/card.lrs"
cat >> "$work/card.lrs" <<LRS
on mouseUp
  if the visible of button "b" then
    hide button "b" with visual dissolve very fast
  else
    show button "b" with visual dissolve very fast
  end if
  put ids() & "," & the visible of button "b" & "," after url "file:$out"
end mouseUp
LRS
red_button_stack "Effects"
make_case_stack
open_case_window "^Effects"
status=0
expect_file "$out" "window,"
expect_pixel 140 140 "255 0 0" "the button shows before the effect"
click_in_window 200 150
expect_file "$out" "window,buffer,false,"
expect_pixel 140 140 "255 255 255" "the card shows where the button was"
click_in_window 200 150
expect_file "$out" "window,buffer,false,buffer,true,"
expect_pixel 140 140 "255 0 0" "the button shows again"
exit $status
