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
# The screen's pixel at a point, as "r g b".
pixel() {
  xwd -silent -root | xwdtopnm 2> /dev/null | pamcut "$1" "$2" 1 1 | pnmtoplainpnm | tail -1 | xargs
}
sleep 0.5
[ "$(pixel 800 600)" = "255 0 0" ] || { echo "the screen behind is $(pixel 800 600), not red"; status=1; }
[ "$(pixel 150 150)" = "255 255 255" ] || { echo "the card shows $(pixel 150 150), not white"; status=1; }
xdotool mousemove 800 600 click 1
for _ in $(seq 200); do grep -q mouseUp "$out" 2> /dev/null && break; sleep 0.1; done
expect_file "$out" "mouseDownInBackdrop 1,mouseUpInBackdrop 1,"
sleep 0.5
[ "$(pixel 800 600)" != "255 0 0" ] || { echo "the backdrop stayed after none"; status=1; }
exit $status
