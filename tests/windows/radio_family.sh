#!/usr/bin/env bash
# Radio buttons in a group act as one family in a window: clicking one
# unhilites the others, the group's hilitedButton names the one clicked,
# and a click on the hilited one leaves it hilited.
#
#   radio_family.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Radio Case"
  set the defaultStack to "Radio Case"
  set the rect of this stack to "50,60,250,210"
  create group "choice"
  put 0 into i
  repeat for each item n in "One,Two,Three"
    add 1 to i
    create button n in group "choice"
    set the style of button n to "radioButton"
    set the rect of button n to 20, 30 * i - 20, 150, 30 * i
  end repeat
  set the hilite of button "One" to true
  put "on mouseUp" & return & "put the hilitedButton of me & " & quote & ":" & quote & " & the hilite of button 1 of me & the hilite of button 2 of me & the hilite of button 3 of me & " & quote & "," & quote & " after url " & quote & "file:$out" & quote & return & "end mouseUp" & return into s
  set the script of group "choice" to s
  set the script of card 1 to "on rawKeyDown k" & return & "if k is 65293 then quit" & return & "pass rawKeyDown" & return & "end rawKeyDown"
  save stack "Radio Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Radio Case"
click_in_window 40 80
click_in_window 40 50
click_in_window 40 50
shot=${LR_SHOT:-}
[ -n "$shot" ] && xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > "$shot"
xdotool key Return
status=0
wait_for_quit
expect_file "$out" "3:falsefalsetrue,2:falsetruefalse,2:falsetruefalse,"
exit $status
