#!/usr/bin/env bash
# A field's selected text dragged within the field, on an X server (run by
# tests/run_xvfb.sh), driven by xdotool, where the drop fails: the field
# keeps its text.
# - Its text locked by a timer while the drag goes on: the field cannot
#   take the moved text, so it does not give it up either.
# - Carried out of the window by the window system and back over the field,
#   with the drop refused there at the last moment (a timer sets
#   acceptDrop to false once the field has taken the drag back).
# And a drop that succeeds for all that: the second line dragged to the
# start of the first moves there.
#
#   drag_failed_drop.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
log="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  select line 1 of field "f"
  put "selected," after url "file:$log"
end openCard
on functionKey n
  set the lockText of field "f" to false
  select line n of field "f"
  put "selected," after url "file:$log"
end functionKey
on dragEnter
  put "dragEnter," after url "file:$log"
  if the number of items of url "file:$log" is 2 then send "lockIt" to me in 300 milliseconds
  if the number of items of url "file:$log" is 9 then send "refuse" to me in 300 milliseconds
  pass dragEnter
end dragEnter
on lockIt
  set the lockText of field "f" to true
  put "locked," after url "file:$log"
end lockIt
on refuse
  set the acceptDrop to false
  put "refused," after url "file:$log"
end refuse
on dragDrop
  put "dragDrop," after url "file:$log"
  pass dragDrop
end dragDrop
on dragEnd
  put "dragEnd," after url "file:$log"
  send "report" to me in 100 milliseconds
  pass dragEnd
end dragEnd
on report
  put "[" & field "f" & "]," after url "file:$log"
end report
LRS
dragged_words_stack "Failed Drops" "10,10,290,150"
make_case_stack
open_case_window "^Failed Drops"
status=0
expect_file "$log" "selected,"
# Presses on the selected words and drags them through the points given
# (in the window, at 55 down: the second line), then to the end of the
# second line, and waits for the log to hold $1 before the release.
drag_through() {
  local awaited=$1
  shift
  xdotool mousemove --window "$id" 40 26
  sleep 0.2
  xdotool mousedown 1
  for x in "$@"; do
    xdotool mousemove --window "$id" "$x" 55
    sleep 0.1
  done
  xdotool mousemove --window "$id" 100 55
  wait_for 20 file_holds "$log" "$awaited" || echo "the log did not come to hold $awaited: $(cat "$log")"
  xdotool mouseup 1
}
kept='[dragged words\nstays],'
drag_through "locked," 50 100
expect_file "$log" "$(printf "selected,dragEnter,locked,dragEnd,dragDrop,$kept")"
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key F1
drag_through "refused," 50 100 200 320 360 250 120
expect_file "$log" "$(printf "selected,dragEnter,locked,dragEnd,dragDrop,${kept}selected,dragEnter,dragEnter,refused,dragEnd,$kept")"
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key F2
expect_file "$log" "$(printf "selected,dragEnter,locked,dragEnd,dragDrop,${kept}selected,dragEnter,dragEnter,refused,dragEnd,${kept}selected,")"
xdotool mousemove --window "$id" 30 55
sleep 0.2
xdotool mousedown 1
for y in 50 40 30 26; do
  xdotool mousemove --window "$id" 12 "$y"
  sleep 0.1
done
xdotool mouseup 1
expect_file "$log" "$(printf "selected,dragEnter,locked,dragEnd,dragDrop,${kept}selected,dragEnter,dragEnter,refused,dragEnd,${kept}selected,dragEnter,dragEnd,dragDrop,[staysdragged words\n],")"
exit $status
