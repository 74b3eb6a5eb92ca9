#!/usr/bin/env bash
# Ctrl+Home in a long field (run by tests/run_xvfb.sh): in a field of
# 3,000 lines, Ctrl+End scrolls to the end and Ctrl+Home back to the very
# top (vScroll 0), where the first line shows with its margin above it.
#
#   field_text_start.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  create field "f"
  set the rect of field "f" to "10,10,290,290"
  repeat with i = 1 to 3000
    put "line" && i & return after t
  end repeat
  put t into field "f"
  select after text of field "f"
end openCard
on functionKey n
  put (the vScroll of field "f" is 0) && the selectedLine & linefeed after url "binfile:$out"
  if n is 12 then quit
end functionKey
LRS
make_card_stack "Text Start" "100,100,400,400" card.lrs
open_case_window "^Text Start"
status=0
click_in_window 100 100
xdotool key ctrl+End F1 ctrl+Home F12
wait_for_quit
expect_file "$out" "false line 3001 of field 1
true line 1 of field 1"
exit $status
