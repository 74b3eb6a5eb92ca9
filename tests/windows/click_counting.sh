#!/usr/bin/env bash
# Double and triple clicks made by xdotool at a user's speed on an X server
# (run by tests/run_xvfb.sh): the engine counts them itself from the
# doubleClickInterval (counted from the last release) and the
# doubleClickDelta, whatever the window system made of them. Clicks 30 and
# 100 ms apart are double clicks, 300 ms apart (over the interval of 250)
# or 10 pixels apart are single ones; on the card and a button the second
# click is mouseDoubleDown and mouseDoubleUp; in a field a double click
# selects a word and a triple click the line (each step tells of the
# selection it made); a locked field hears the double messages.
#
#   click_counting.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.txt" <<LRS
on openStack
  set the doubleClickInterval to 250
  set the doubleClickDelta to 4
end openStack
on mouseDown b
  heard "mouseDown" && b
end mouseDown
on mouseUp b
  heard "mouseUp" && b
end mouseUp
on mouseDoubleDown b
  heard "mouseDoubleDown" && b
end mouseDoubleDown
on mouseDoubleUp b
  heard "mouseDoubleUp" && b
end mouseDoubleUp
on selectionChanged
  heard "selectionChanged" && the selectedText
end selectionChanged
on heard what
  put the short name of the target & ":" && what & return after url "binfile:$out"
end heard
on rawKeyDown k
  if k is 65307 then quit
  pass rawKeyDown
end rawKeyDown
LRS

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Click Case"
  set the defaultStack to "Click Case"
  set the rect of this stack to "50,60,350,260"
  set the name of card 1 of this stack to "board"
  create field "words"
  set the rect of field "words" to "10,10,290,60"
  put "alpha beta gamma" & return & "second line here" into field "words"
  create field "fixed"
  set the rect of field "fixed" to "10,70,290,100"
  set the lockText of field "fixed" to true
  put "locked text" into field "fixed"
  create button "press"
  set the rect of button "press" to "10,110,110,140"
  set the script of card 1 of this stack to url "binfile:$work/card.txt"
  save stack "Click Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Click Case"
xdotool windowfocus --sync "$id" 2> /dev/null || true
expected=$(cat <<'EOF'
-- card 30 ms
board: mouseDown 1
board: mouseUp 1
board: mouseDoubleDown 1
board: mouseDoubleUp 1
-- card 100 ms
board: mouseDown 1
board: mouseUp 1
board: mouseDoubleDown 1
board: mouseDoubleUp 1
-- card 300 ms
board: mouseDown 1
board: mouseUp 1
board: mouseDown 1
board: mouseUp 1
-- card 10 pixels
board: mouseDown 1
board: mouseUp 1
board: mouseDown 1
board: mouseUp 1
-- card triple
board: mouseDown 1
board: mouseUp 1
board: mouseDoubleDown 1
board: mouseDoubleUp 1
board: mouseDown 1
board: mouseUp 1
-- button
press: mouseDown 1
press: mouseUp 1
press: mouseDoubleDown 1
press: mouseDoubleUp 1
-- locked field
fixed: mouseDown 1
fixed: selectionChanged 
fixed: mouseUp 1
fixed: mouseDoubleDown 1
fixed: mouseDoubleUp 1
-- field double
words: selectionChanged 
words: selectionChanged beta
-- field triple
words: selectionChanged 
words: selectionChanged second
words: selectionChanged second line here
-- end
EOF
)
# Marks are written by the shell between the engine's writes, half a
# second after a step's clicks (so that the next step's are apart from
# them) and once the engine has written the lines that come before the
# mark.
lines_heard() {
  [ "$({ wc -l < "$out"; } 2> /dev/null || echo 0)" -ge "$1" ]
}
mark() {
  local at
  at=$(grep -n -x -F -- "-- $1" <<< "$expected" | cut -d: -f1)
  sleep 0.5
  wait_for 10 lines_heard $((at - 1)) || echo "the clicks before '$1' were not all heard"
  echo "-- $1" >> "$out"
}
clicks() { # at x y, count, delay between the clicks
  xdotool mousemove --window "$id" "$1" "$2"
  sleep 0.2
  xdotool click --repeat "$3" --delay "$4" 1
}
mark "card 30 ms"
clicks 200 180 2 30
mark "card 100 ms"
clicks 200 180 2 100
mark "card 300 ms"
clicks 200 180 2 300
mark "card 10 pixels"
xdotool click 1 mousemove_relative 10 0 click 1
mark "card triple"
clicks 200 180 3 60
mark "button"
clicks 40 125 2 60
mark "locked field"
clicks 40 85 2 60
mark "field double"
clicks 60 20 2 60
mark "field triple"
clicks 60 42 3 60
mark "end"
xdotool key Escape
status=0
wait_for_quit
expect_file "$out" "$expected"
exit $status
