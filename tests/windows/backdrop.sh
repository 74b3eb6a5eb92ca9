#!/usr/bin/env bash
# The backdrop (run by tests/run_xvfb.sh): set to a colour it covers the
# screen behind the stack's window; clicks in it reach the card as
# "mouseDownInBackdrop" and "mouseUpInBackdrop"; "none" takes it away.
#
#   backdrop.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  set the backdrop to "red"
end openCard
on mouseDownInBackdrop b
  put "mouseDownInBackdrop" && b & "," after url "file:$out"
end mouseDownInBackdrop
on mouseUpInBackdrop b
  put "mouseUpInBackdrop" && b & "," after url "file:$out"
  set the backdrop to "none"
end mouseUpInBackdrop
LRS
make_card_stack "Backdrop Case" "100,100,300,200" card.lrs
open_case_window "^Backdrop Case"
status=0
expect_pixel 800 600 "255 0 0" "the screen behind the window"
expect_pixel 150 150 "255 255 255" "the card"
xdotool mousemove 800 600 click 1
expect_file "$out" "mouseDownInBackdrop 1,mouseUpInBackdrop 1,"
backdrop_gone() {
  ! pixel_is 800 600 "255 0 0"
}
wait_for 10 backdrop_gone || { echo "the backdrop stayed after none"; status=1; }
exit $status
