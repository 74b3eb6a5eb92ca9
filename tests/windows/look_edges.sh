#!/usr/bin/env bash
# The Motif and Windows 95 looks in a real window, at their real size:
# push buttons, check boxes, radio buttons and a scrollbar on a card of
# the looks' own grey, against which the white light edges of the bevels
# show, and a Motif radio button that reads as a diamond. Each window is
# compared with its reviewed picture (tests/windows/pictures/); with
# LR_UPDATE_PICTURES=1 the pictures are written again (look at them
# before committing them).
#
#   look_edges.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
support=$(cd "$(dirname "$0")/../support" && pwd)
pictures=$(cd "$(dirname "$0")" && pwd)/pictures

cat > "$work/make.lrs" <<'LRS'
on control n, s, r, h
  create button n
  set the style of it to s
  set the rect of it to r
  set the hilite of it to h is "hilited"
end control
on startUp
  repeat for each item look in "Motif,Windows 95"
    put look && "Edges" into s
    create stack s
    set the defaultStack to s
    set the rect of this stack to "100,100,320,220"
    control "Plain", "standard", "10,10,100,35"
    control "Hilited", "standard", "110,10,200,35", "hilited"
    control "Check", "checkbox", "10,45,100,65"
    control "Checked", "checkbox", "10,70,100,90", "hilited"
    control "Radio", "radioButton", "110,45,200,65"
    control "Chosen", "radioButton", "110,70,200,90", "hilited"
    create scrollbar "Bar"
    set the rect of it to "10,96,200,112"
    set the script of card 1 to "on openCard" & return & "set the lookAndFeel to" && quote & look & quote & return & "end openCard"
    save stack s as the defaultFolder & "/" & word 1 of look & ".lr"
  end repeat
end startUp
LRS
(cd "$work" && "$engine" make.lrs) || { echo "the stacks were not saved"; exit 1; }

# Whether the window's card (its bottom 120 rows) is the picture $1 (a
# PNG file).
shows() {
  pngtopnm "$1" 2> /dev/null | ppmtoppm > "$work/expected.ppm" 2> /dev/null || rm -f "$work/expected.ppm"
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null > "$work/shot.ppm"
  PYTHONPATH="$support" python3 - "$work/shot.ppm" "$work/expected.ppm" "$work/card.ppm" <<'PY'
import os, sys
from pnm import read
_, w, h, data = read(sys.argv[1])
top = h - 120
card = data[3 * top * w:3 * h * w]
open(sys.argv[3], 'wb').write(b'P6\n%d 120\n255\n' % w + card)
if not os.path.exists(sys.argv[2]):
    sys.exit(1)
_, rw, rh, ref = read(sys.argv[2])
sys.exit(0 if (rw, rh) == (w, 120) and ref[:len(card)] == card else 1)
PY
}

status=0
for look in Motif Windows; do
  picture="$pictures/looks-$(echo "$look" | tr A-Z a-z).png"
  open_case_window "^$look.*Edges" "$work/$look.lr"
  if [ -n "${LR_UPDATE_PICTURES:-}" ]; then
    sleep 2
    shows /nonexistent
    mkdir -p "$pictures"
    pnmtopng "$work/card.ppm" > "$picture"
  elif ! wait_for 20 shows "$picture"; then
    actual="${TMPDIR:-/tmp}/look-$look.actual.png"
    pnmtopng "$work/card.ppm" > "$actual"
    echo "the $look window differs from $picture (what it shows: $actual)"
    status=1
  fi
  kill "$pid"
  wait "$pid" 2> /dev/null
done
exit $status
