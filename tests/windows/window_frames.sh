#!/usr/bin/env bash
# The frames a window manager (openbox) gives the stacks' windows (run by
# tests/run_xvfb.sh): a palette, a modal dialog, a sheet and a toplevel
# stack whose decorations leave out minimise and maximise may be neither
# minimised nor maximised (_NET_WM_ALLOWED_ACTIONS), while toplevel and
# modeless stacks may be both; the engine's ask dialog as a sheet, framed
# so, still takes the keys typed into it.
#
#   window_frames.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
start_window_manager

cat > "$work/card.lrs" <<LRS
on openCard
  send "build" to me in 1 tick
end openCard
on build
  repeat for each item s in "Pal,Free,Top,Plain,Dlg"
    create stack s
    set the defaultStack to "Frames"
  end repeat
  set the rect of stack "Pal" to 600,100,700,150
  palette stack "Pal"
  set the rect of stack "Free" to 600,250,700,300
  modeless stack "Free"
  set the rect of stack "Top" to 600,400,700,450
  toplevel stack "Top"
  set the decorations of stack "Plain" to "title,close"
  set the rect of stack "Plain" to 800,400,900,450
  toplevel stack "Plain"
  set the rect of stack "Dlg" to 0,0,200,100
  set the script of card 1 of stack "Dlg" to "on mouseUp" & return & "close this stack" & return & "end mouseUp"
  modal stack "Dlg"
  ask "Name?" titled "Asked" as sheet
  put it into url "file:$out"
end build
LRS
make_card_stack "Frames" "100,100,400,300" card.lrs
open_case_window "^Frames"
status=0

# Whether the window may be minimised ("minimise") and maximised
# ("maximise") as the window manager says, once it has taken the window.
frame_of() {
  local w actions
  w=$(find_window "^$1( \\*)?\$" 20) || { echo "no window"; return; }
  wait_for 20 window_managed "$w" || { echo "unmanaged"; return; }
  actions=$(xprop -id "$w" _NET_WM_ALLOWED_ACTIONS)
  echo "$actions" | grep -q _NET_WM_ACTION_MINIMIZE && echo -n "minimise "
  echo "$actions" | grep -q _NET_WM_ACTION_MAXIMIZE_HORZ && echo -n "maximise"
  echo
}
expect_frame() {
  local got
  got=$(frame_of "$1")
  [ "$got" = "$2" ] || { echo "$1: '$got', not '$2'"; status=1; }
}
expect_frame Pal ""
expect_frame Free "minimise maximise"
expect_frame Top "minimise maximise"
expect_frame Plain ""
expect_frame Dlg ""
dialog=$(find_window "^Dlg" 10)
xdotool mousemove --window "$dialog" 50 50 click 1
expect_frame Asked ""
asked=$(find_window "^Asked" 10)
xdotool windowactivate --sync "$asked" 2> /dev/null || true
xdotool type --delay 50 "Ann"
xdotool key Return
expect_file "$out" "Ann"
exit $status
