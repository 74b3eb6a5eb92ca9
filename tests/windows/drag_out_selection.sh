#!/usr/bin/env bash
# Selected text of a field dragged out of it, on an X server (run by
# tests/run_xvfb.sh), driven by xdotool: dropped on the card (which takes
# it: "dragDrop"), and dropped outside the window (where nothing takes it), it stays in the field,
# selected, and the field shows the selection alone, as a fresh selection
# of the same text (no drop caret is left where the drag crossed the
# text).
#
#   drag_out_selection.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
log="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  select line 1 of field "f"
  put "selected," after url "file:$log"
end openCard
on functionKey
  select line 1 of field "f"
  put "selected," after url "file:$log"
end functionKey
on mouseMove
  if the target is me then set the acceptDrop to true
end mouseMove
on dragDrop
  put "dragDrop," after url "file:$log"
end dragDrop
on dragEnd
  put "dragEnd" && the selectedChunk & "," after url "file:$log"
end dragEnd
LRS
dragged_words_stack "Drag Out" "10,10,290,100"
make_case_stack
open_case_window "^Drag Out"
status=0
expect_file "$log" "selected,"

# The field's area of the window, as a picture in the file $1.
field_picture() {
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null | pamcut 10 10 280 90 > "$1"
}
# Whether the field looks the same in two pictures one after the other:
# the window has been drawn.
settled() {
  field_picture "$work/$1.ppm"
  field_picture "$work/again.ppm"
  cmp -s "$work/$1.ppm" "$work/again.ppm"
}
# Whether the field now looks as in the picture $1.
looks_as() {
  field_picture "$work/now.ppm"
  cmp -s "$work/$1.ppm" "$work/now.ppm"
}
# Presses on the selected words and drags them over the field's text to
# the points given (in the window), then releases there.
drag_out() {
  xdotool mousemove --window "$id" 40 26
  sleep 0.2
  xdotool mousedown 1
  for x in 60 100 140 180; do
    xdotool mousemove --window "$id" "$x" 60
    sleep 0.1
  done
  while [ $# -gt 1 ]; do
    xdotool mousemove --window "$id" "$1" "$2"
    sleep 0.1
    shift 2
  done
  xdotool mouseup 1
}

# Dropped on the card below the field.
wait_for 10 settled fresh || { echo "the field was not drawn"; exit 1; }
drag_out 150 130 150 170
expect_file "$log" "selected,dragEnd char 1 to 13 of field 1,dragDrop,"
wait_for 10 looks_as fresh || { echo "the field shows more than its selection after a drop on the card"; status=1; }

# Dropped outside the window, where nothing takes it.
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key F1
expect_file "$log" "selected,dragEnd char 1 to 13 of field 1,dragDrop,selected,"
drag_out 150 130 250 180 320 180 400 180 500 180
expect_file "$log" "selected,dragEnd char 1 to 13 of field 1,dragDrop,selected,dragEnd char 1 to 13 of field 1,"
wait_for 10 looks_as fresh || { echo "the field shows more than its selection after a drop outside the window"; status=1; }
exit $status
