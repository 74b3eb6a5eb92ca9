#!/usr/bin/env bash
# The picture of a drag while the engine still carries it over its own
# window (run by tests/run_xvfb.sh): pressing on the selected words of a
# field and dragging them across the card shows their picture beside the
# pointer, below it on the right, where the window system's drag shows it
# once the drag leaves the window; it follows the pointer and goes when
# the words are dropped. The picture is compared with its reviewed one
# (tests/windows/pictures/); with LR_UPDATE_PICTURES=1 it is written again
# (look at it before committing it).
#
#   drag_picture.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
pictures=$(cd "$(dirname "$0")" && pwd)/pictures
picture="$pictures/drag-picture.png"
support=$(cd "$(dirname "$0")/../support" && pwd)

cat > "$work/card.lrs" <<LRS
on openCard
  select word 1 to 2 of field "f"
  put "open" into url "file:$work/open.txt"
end openCard
on dragDrop
  put "dropped" into url "file:$work/dropped.txt"
  pass dragDrop
end dragDrop
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Drag Picture"
  set the defaultStack to "Drag Picture"
  set the rect of this stack to "100,100,500,400"
  create field "f"
  set the rect of field "f" to "10,10,390,60"
  set the textSize of field "f" to 24
  put "dragged words" into field "f"
  create field "g"
  set the rect of field "g" to "10,230,390,290"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Drag Picture"
status=0
expect_file "$work/open.txt" "open"

# Whether the screen's area $3 x $4 at $1,$2 is the picture $5 (a PNG
# file); the area is kept in $work/area.ppm.
area_shows() {
  xwd -root -silent | xwdtopnm 2> /dev/null | pamcut "$1" "$2" "$3" "$4" | pamdepth 255 > "$work/area.ppm" 2> /dev/null
  pngtopnm "$5" 2> /dev/null | ppmtoppm > "$work/expected.ppm" 2> /dev/null || return 1
  PYTHONPATH="$support" python3 - "$work/area.ppm" "$work/expected.ppm" <<'PY'
import sys
from pnm import read
_, w, h, shot = read(sys.argv[1])
_, rw, rh, ref = read(sys.argv[2])
sys.exit(0 if (w, h) == (rw, rh) and shot[:3 * w * h] == ref[:3 * w * h] else 1)
PY
}

# The card's corner point in screen coordinates: the window's content
# starts at the stack's rect.
xdotool mousemove --window "$id" 30 30
wait_for 10 pixel_is 142 142 "255 255 255" || true
xdotool mousedown 1
for x in 40 60 90 120 150; do
  xdotool mousemove --window "$id" "$x" 150
  sleep 0.05
done
# The picture's corner is 12 pixels right of and below the pointer
# (100 + 150 + 12, 100 + 150 + 12): its grey frame.
expect_pixel 262 262 "128 128 128" "the picture's frame beside the pointer"
if [ -n "${LR_UPDATE_PICTURES:-}" ]; then
  sleep 1
  area_shows 262 262 120 30 /nonexistent
  mkdir -p "$pictures"
  pnmtopng "$work/area.ppm" > "$picture"
elif ! wait_for 10 area_shows 262 262 120 30 "$picture"; then
  actual="${TMPDIR:-/tmp}/drag-picture.actual.png"
  pnmtopng "$work/area.ppm" > "$actual"
  echo "the drag's picture differs from $picture (what it shows: $actual)"
  status=1
fi
# It follows the pointer.
xdotool mousemove --window "$id" 200 200
expect_pixel 312 312 "128 128 128" "the picture's frame where the pointer went"
expect_pixel 262 262 "255 255 255" "the card where the picture was"
# Dropped into the second field, the words move there.
xdotool mousemove --window "$id" 100 260
expect_pixel 212 372 "128 128 128" "the picture's frame over the second field"
xdotool mouseup 1
expect_file "$work/dropped.txt" "dropped"
expect_pixel 212 372 "255 255 255" "the field once the words are dropped"
exit $status
