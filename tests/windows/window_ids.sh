#!/usr/bin/env bash
# Window ids under a window manager (run by tests/run_xvfb.sh): a stack's
# windowId is its X window's id; another stack goes into that window by
# the id; a snapshot of a window is taken by its id, one of an unknown id
# fails; set the iconic collapses the window with "iconifyStack", and
# the window shown again by the window manager sends "uniconifyStack".
#
#   window_ids.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
start_window_manager

cat > "$work/card.lrs" <<LRS
on mouseUp
  put the windowId of this stack & "," after url "file:$out"
  create stack "Guest"
  set the rect of stack "Guest" to 400,100,520,190
  toplevel stack "Guest"
  set the defaultStack to "Ids"
  put the windowId of stack "Guest" into guest
  import snapshot from rect "10,10,50,40" of window guest
  put the width of last image & "x" & the height of last image & "," after url "file:$out"
  put the number of images into imagesBefore
  import snapshot from rect "10,10,50,40" of window 12345
  put the number of images into now
  put now - imagesBefore & "," after url "file:$out"
  create stack "Third"
  go to stack "Third" in window guest
  put (the windowId of stack "Third" is guest) & "," after url "file:$out"
  set the iconic of stack "Ids" to true
end mouseUp
on iconifyStack
  put "iconifyStack," after url "file:$out"
end iconifyStack
on uniconifyStack
  put "uniconifyStack" after url "file:$out"
end uniconifyStack
LRS
make_card_stack "Ids" "100,100,300,250" card.lrs
open_case_window "^Ids \\*$"
status=0
click_in_window 20 20
wait_for 20 file_holds "$out" iconifyStack
# Once the window manager shows the window iconified, nothing more is
# heard until the window comes back.
window_iconic() {
  xprop -id "$id" WM_STATE 2> /dev/null | grep -q Iconic
}
wait_for 20 window_iconic || { echo "the window was not iconified"; status=1; }
expected="$id,40x30,0,true,iconifyStack,"
expect_file "$out" "$expected"
xdotool windowactivate "$id" 2> /dev/null
wait_for 20 file_holds "$out" uniconifyStack
expect_file "$out" "$expected""uniconifyStack"
# The title names the stack in the guest's window now.
find_window "^Third \\*$" 10 > /dev/null || { echo "no window titled Third"; status=1; }
exit $status
