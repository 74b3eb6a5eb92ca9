#!/usr/bin/env bash
# A pulldown, popup or option menu that a quick click left open hears the
# mouse over its own window: pressed on its first item and held while the
# pointer goes down to the second, the item under the pointer is hilited,
# and the release there chooses it.
#
#   menu_hilite.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/picked.txt"

cat > "$work/card.script" <<LRS
on menuPick pick
  put the short name of the target & ":" & pick & "," after url "file:$out"
end menuPick
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Hilite Case"
  set the defaultStack to "Hilite Case"
  set the rect of this stack to "100,100,500,400"
  repeat for each item m in "pulldown,popup,option"
    create button m
    set the style of it to "menu"
    set the menuMode of it to m
    set the text of it to "Sepal" & return & "Petal" & return & "Stamen"
  end repeat
  set the rect of button "pulldown" to 10,10,110,30
  set the rect of button "popup" to 140,10,240,30
  set the rect of button "option" to 270,10,370,30
  set the script of card 1 to url "file:$work/card.script"
  save stack "Hilite Case" as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Hilite Case"

# The open menu window of the engine: its id and geometry in WINDOW, X, Y,
# WIDTH and HEIGHT.
menu_window() {
  local w
  for w in $(xdotool search --onlyvisible --class lumorand 2> /dev/null); do
    xwininfo -id "$w" 2> /dev/null | grep -q 'Override Redirect State: yes' || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    return 0
  done
  return 1
}
# Whether the menu window's pixel at $1,$2 (its own coordinates) is the
# menus' hilite colour (#204CA0).
menu_hilited_at() {
  [ "$(xwd -silent -id "$WINDOW" 2> /dev/null | xwdtopnm 2> /dev/null | pamcut "$1" "$2" 1 1 |
       pamdepth 255 | pnmtoplainpnm | tail -1 | xargs)" = "32 76 160" ]
}

status=0
for button in "pulldown 60" "popup 190" "option 320"; do
  set -- $button
  xdotool windowfocus --sync "$id" 2> /dev/null || true
  xdotool mousemove --window "$id" "$2" 20 click 1
  await_menu
  menu_window || { echo "$1: no menu window"; status=1; continue; }
  # Three items: the first at a sixth of the height, the second at half.
  # A hand presses again later than a release that still belongs to the
  # opening click (a quarter of a second for option menus).
  sleep 0.3
  xdotool mousemove "$((X + 3))" "$((Y + HEIGHT / 6))" mousedown 1
  xdotool mousemove "$((X + 3))" "$((Y + HEIGHT / 2 - 2))" mousemove "$((X + 3))" "$((Y + HEIGHT / 2))"
  wait_for 10 menu_hilited_at 3 "$((HEIGHT / 2))" ||
    { echo "$1: the item under the held mouse is not hilited"; status=1; }
  xdotool mouseup 1
  await_menu closed
  if [ -n "$(menu_window && echo open)" ]; then
    xdotool key Escape
    await_menu closed
  fi
done
expect_file "$out" "pulldown:Petal,popup:Petal,option:Petal,"
exit $status
