#!/usr/bin/env bash
# A new lookAndFeel shows at once in an open window (run by
# tests/run_xvfb.sh): a click on the card sets it, and the window's
# pixels, taken from outside with xwd, change without the window being
# exposed; set back, they are what they were.
#
#   look_redraw.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on mouseUp
  if the lookAndFeel is "Motif" then set the lookAndFeel to "Macintosh"
  else set the lookAndFeel to "Motif"
  put the lookAndFeel & "," after url "file:$out"
end mouseUp
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Look Case"
  set the defaultStack to "Look Case"
  set the rect of this stack to "100,100,300,200"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  create button "Press"
  set the rect of button "Press" to 20,20,120,44
  create scrollbar "Bar"
  set the rect of scrollbar "Bar" to 20,60,180,76
  save stack "Look Case" as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Look Case"
status=0
shot() { xwd -silent -id "$id" | xwdtopnm 2> /dev/null | md5sum; }
# The window's picture once it holds still (two shots a moment apart agree).
settled() {
  local first
  first=$(shot)
  sleep 0.2
  [ "$(shot)" = "$first" ] && echo "$first" > "$work/shot"
}
wait_for 20 settled || { echo "the window did not hold still"; exit 1; }
before=$(cat "$work/shot")
shows_other() { [ "$(shot)" != "$before" ]; }
shows_before() { [ "$(shot)" = "$before" ]; }
click_in_window 150 90
wait_for 10 file_holds "$out" "Motif," || echo "the first click was not heard"
wait_for 10 shows_other || { echo "the window still shows the old look"; status=1; }
click_in_window 150 90
wait_for 10 file_holds "$out" "Macintosh," || echo "the second click was not heard"
wait_for 10 shows_before || { echo "set back, the window differs from before"; status=1; }
expect_file "$out" "Motif,Macintosh,"
exit $status
