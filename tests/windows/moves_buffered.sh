#!/usr/bin/env bash
# A move draws through the stack's offscreen buffer (run by
# tests/run_xvfb.sh): a stack without alwaysBuffer draws straight into its
# window (its pixmapId is its windowId) until a move starts, which gives it
# a buffer that pixmapId then names; the button moved shows at its end on
# the screen, the card where it started.
#
#   moves_buffered.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

buffer_report_script "$out" > "$work/card.lrs"
cat >> "$work/card.lrs" <<LRS
on mouseUp
  move button "b" to 250,150 in 500 milliseconds without waiting
  put ids() & "," & the number of lines of the movingControls & "," after url "file:$out"
end mouseUp
on moveStopped
  put ids() & "," & the loc of button "b" after url "file:$out"
end moveStopped
LRS
red_button_stack "Moving"
make_case_stack
open_case_window "^Moving"
status=0
expect_file "$out" "window,"
expect_pixel 140 140 "255 0 0" "the button shows where it starts"
click_in_window 200 150
expect_file "$out" "window,buffer,1,buffer,250,150"
expect_pixel 350 250 "255 0 0" "the button shows where it ends"
expect_pixel 140 140 "255 255 255" "the card shows where the button was"
exit $status
