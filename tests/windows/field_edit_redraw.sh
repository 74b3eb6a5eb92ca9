#!/usr/bin/env bash
# Chunk edits of a long open field draw only what they change on the
# screen (run by tests/run_xvfb.sh): a handler edits lines above, inside
# and below the shown part of a scrolled field, with the text's height
# kept and changed, with the field focused and not, then gives a second
# field the same text and scroll at once (the focus gone to a third),
# plain fields and lists with hilited lines. The two fields' pixels, taken
# from outside with xwd, are the same, and so are their measures.
#
#   field_edit_redraw.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  send "edits" to me in 2 ticks
end openCard
on edits
  repeat with i = 1 to 300
    put "line " & i & " of the text" & return after t
  end repeat
  put t into field "A"
  if the listBehavior of field "A" then set the hilitedLines of field "A" to "101,104,108,115"
  set the vScroll of field "A" to 1500
  put "the edited line that is the widest of the field, below" into line 150 of field "A"
  focus on field "A"
  repeat for each item k in "3,104,110,260"
    put "focused " & k into line k of field "A"
    put "a wrapped line again, long enough to go on below in the field" after line k + 1 of field "A"
    delete line k + 3 of field "A"
  end repeat
  focus on field "C"
  repeat for each item k in "1,2,101,102,103,200,250,299"
    put "edited " & k into line k of field "A"
    put "x" after line k + 1 of field "A"
    put "a line long enough to wrap in the narrow field at least once" into line k + 2 of field "A"
  end repeat
  put "tail" & return after field "A"
  put "head" & return before field "A"
  put field "A" into field "B"
  if the listBehavior of field "A" then set the hilitedLines of field "B" to the hilitedLines of field "A"
  set the vScroll of field "B" to the vScroll of field "A"
  put the vScroll of field "A" && the formattedHeight of field "A" && the vScroll of field "B" && the formattedHeight of field "B" into url "file:$out"
end edits
LRS
status=0
for list in false true; do
  cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Edit Redraw"
  set the defaultStack to "Edit Redraw"
  set the rect of this stack to "40,60,500,400"
  repeat for each item f in "A,B,C"
    create field f
    set the textFont of field f to "DejaVu Sans"
    set the textSize of field f to 12
    set the vScrollbar of field f to true
    set the listBehavior of field f to $list
  end repeat
  set the rect of field "A" to "10,10,220,330"
  set the rect of field "B" to "240,10,450,330"
  set the rect of field "C" to "10,332,40,338"
  set the script of card 1 of this stack to url "binfile:$work/card.lrs"
  save stack "Edit Redraw" as "$work/case.lr"
end startUp
LRS
  make_case_stack
  open_case_window "^Edit Redraw"
  wait_for 30 test -s "$out" || { echo "the edits did not finish (list $list)"; exit 1; }
  read -r scrollA heightA scrollB heightB < "$out"
  [ "$scrollA $heightA" = "$scrollB $heightB" ] || { echo "measures differ (list $list): $(cat "$out")"; status=1; }

  # The two fields side by side, each taken whole with its bar.
  if ! wait_for 10 card_areas_match 340 10 240 210 320 10; then
    echo "the edited field's pixels differ from those of the field given its text at once (list $list)"
    status=1
  fi
  kill "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  rm -f "$out"
done
exit $status
