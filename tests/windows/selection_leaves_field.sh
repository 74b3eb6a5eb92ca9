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
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null | pnmcut 10 10 280 50 > "$1"
}
# Whether the field shows its text (more than one colour), the same in two
# pictures one after the other: the window has been drawn.
drawn() {
  field_a "$work/before.ppm"
  [ "$(ppmhist -noheader "$work/before.ppm" 2> /dev/null | wc -l)" -gt 1 ] || return
  field_a "$work/again.ppm"
  cmp -s "$work/before.ppm" "$work/again.ppm"
}
# Whether the field looks as it did before the selection.
as_before() {
  field_a "$work/now.ppm"
  cmp -s "$work/before.ppm" "$work/now.ppm"
}
selection_drawn() {
  ! as_before
}
select_in_a() {
  xdotool mousemove --window "$id" 20 24 mousedown 1
  sleep 0.2
  xdotool mousemove --window "$id" 60 24
  sleep 0.2
  xdotool mouseup 1
}
status=0
# The look to come back to: the other field has the focus, as after the
# click below.
click_in_window 100 100
wait_for 10 drawn || { echo "the field was not drawn"; exit 1; }
select_in_a
wait_for 10 selection_drawn || { echo "no selection drawn"; status=1; }
click_in_window 100 100
wait_for 10 as_before || { echo "still drawn after a click in the other field"; status=1; }
select_in_a
wait_for 10 selection_drawn || { echo "no selection drawn the second time"; status=1; }
xdotool key Tab
wait_for 10 as_before || { echo "still drawn after Tab"; status=1; }
exit $status
