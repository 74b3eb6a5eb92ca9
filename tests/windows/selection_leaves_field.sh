#!/usr/bin/env bash
# A selection made in one field is no longer drawn once another field takes
# the focus, by a click or by Tab: the first field then looks as it did
# before the selection.
#
#   selection_leaves_field.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Two Fields"
  set the defaultStack to "Two Fields"
  set the rect of this stack to "50,60,350,260"
  create field "a"
  set the rect of field "a" to "10,10,290,60"
  put "first field text" into field "a"
  create field "b"
  set the rect of field "b" to "10,80,290,130"
  put "second field text" into field "b"
  save stack "Two Fields" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Two Fields"
xdotool windowfocus --sync "$id" 2> /dev/null || true
# The first field's area of the window, as a picture.
field_a() {
  sleep 0.4
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null | pnmcut 10 10 280 50 > "$1"
}
select_in_a() {
  xdotool mousemove --window "$id" 20 24 mousedown 1
  sleep 0.2
  xdotool mousemove --window "$id" 60 24
  sleep 0.2
  xdotool mouseup 1
}
field_a "$work/before.ppm"
status=0
select_in_a
field_a "$work/selected.ppm"
cmp -s "$work/before.ppm" "$work/selected.ppm" && { echo "no selection drawn"; status=1; }
click_in_window 100 100
field_a "$work/clicked.ppm"
cmp -s "$work/before.ppm" "$work/clicked.ppm" || { echo "still drawn after a click in the other field"; status=1; }
select_in_a
xdotool key Tab
field_a "$work/tabbed.ppm"
cmp -s "$work/before.ppm" "$work/tabbed.ppm" || { echo "still drawn after Tab"; status=1; }
exit $status
