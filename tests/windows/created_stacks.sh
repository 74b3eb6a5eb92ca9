#!/usr/bin/env bash
# Stacks made by a script in a window session (run by tests/run_xvfb.sh):
# each opens a window of its own when asked for a mode (toplevel, go,
# modeless, palette), a modal one is centred on the default stack's
# window, and a stack titled with one blank is an untitled window.
#
#   created_stacks.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  send "build" to me in 1 tick
end openCard
on build
  repeat for each item s in "Made,Went,Free,Pal"
    create stack s
    set the defaultStack to "Creator"
  end repeat
  set the rect of stack "Made" to 600,100,700,150
  toplevel stack "Made"
  set the rect of stack "Went" to 600,200,700,250
  go stack "Went"
  set the rect of stack "Free" to 600,300,700,350
  modeless stack "Free"
  set the rect of stack "Pal" to 600,400,700,450
  palette stack "Pal"
  put the mode of stack "Made", the mode of stack "Went", the mode of stack "Free", the mode of stack "Pal" & "," after url "file:$out"
  create stack "Dialog"
  set the rect of stack "Dialog" to 0,0,200,100
  set the script of card 1 of stack "Dialog" to "on mouseUp" & return & "close this stack" & return & "end mouseUp"
  create stack "Blank"
  set the label of stack "Blank" to " "
  set the rect of stack "Blank" to 800,100,900,150
  set the defaultStack to "Creator"
  modal stack "Dialog"
  put "closed" after url "file:$out"
  toplevel stack "Blank"
end build
LRS
make_card_stack "Creator" "100,100,500,400" card.lrs
open_case_window "^Creator \\*$"
status=0
for title in Made Went Free Pal; do
  find_window "^$title( \\*)?$" 10 > /dev/null ||
    { echo "no window for the stack $title"; status=1; }
done
# The modal is centred on the creator's window (400 by 300 at 100,100).
dialog=$(find_window "^Dialog" 10)
if [ -z "$dialog" ]; then
  echo "no modal window"
  exit 1
fi
where=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
[ "$where" = "200,200" ] || { echo "the modal is at $where, not 200,200"; status=1; }
xdotool mousemove --window "$dialog" 50 50 click 1
wait_for 20 file_holds "$out" closed
expect_file "$out" "1,1,3,4,closed"
# The blank label: a window whose title is empty, not the program's name.
# It comes after the modal closed.
blank=""
find_blank() {
  local w g
  for w in $(xdotool search --onlyvisible --pid "$pid" --name '.*' 2> /dev/null) $(xdotool search --onlyvisible --pid "$pid" --name '^$' 2> /dev/null); do
    g=$(xdotool getwindowgeometry "$w" 2> /dev/null | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
    [ "$g" = "800,100" ] && { blank=$w; return 0; }
  done
  return 1
}
wait_for 10 find_blank
if [ -z "$blank" ]; then
  echo "no window for the blank-titled stack"
  status=1
else
  name=$(xprop -id "$blank" _NET_WM_NAME WM_NAME)
  case "$name" in
    *lumorand* | *lr\"*) echo "the blank-titled window is named: $name"; status=1 ;;
  esac
fi
exit $status
