#!/usr/bin/env bash
# A PICT picture drawn with colour patterns, a blended copy, a highlight
# and text in a named font (tests/support/make_pict.py), imported into a
# card at odd coordinates: the window shows exactly its imageData, and
# that imageData is the one read without an interface, the patterns lined
# up with the image wherever it lies.
#
#   pict_colours.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
support=$(cd "$(dirname "$0")/../support" && pwd)
python3 "$support/make_pict.py" "$work/in.pict" 300 "DejaVu Sans Mono" || { echo "no picture made"; exit 1; }

# Imports the picture into the default stack at 13,7 and writes its rect
# and its imageData into the folder $1.
importing() {
  cat <<LRS
  import paint from file "$work/in.pict"
  set the topLeft of image 1 to 13,7
  put the rect of image 1 into url "file:$1/rect"
  put the imageData of image 1 into url "binfile:$1/data"
LRS
}
mkdir "$work/headless" "$work/window"
cat > "$work/headless.lrs" <<LRS
on startUp
  create stack "Pict Colours"
  set the defaultStack to "Pict Colours"
$(importing "$work/headless")
end startUp
LRS
"$engine" "$work/headless.lrs"
cat > "$work/card.script" <<LRS
on openCard
$(importing "$work/window")
end openCard
LRS
make_card_stack "Pict Colours" "100,100,300,200" card.script
open_case_window "^Pict Colours"

status=0
wait_for 20 test -s "$work/window/data" || { echo "the window did not write the imageData"; exit 1; }
cmp -s "$work/headless/data" "$work/window/data" || { echo "the imageData differs with and without an interface"; status=1; }
# Whether the screenshot $1, whose card lies at its bottom, shows the
# imageData at the image's rect.
matches() {
  PYTHONPATH="$support" python3 - "$work/window" "$1" <<'PY'
import sys
from pnm import read
folder = sys.argv[1]
data = open(folder + '/data', 'rb').read()
left, top, right, bottom = map(int, open(folder + '/rect').read().split(','))
w, h = right - left, bottom - top
if (w, h) != (64, 48) or len(data) != w * h * 4:
    print('the image is', w, 'x', h, 'with', len(data), 'bytes of imageData')
    sys.exit(1)
shown = bytes(b for i in range(w * h) for b in data[4 * i + 1:4 * i + 4])
# The pattern's first pixel is red, the blended copy #484038.
if shown[:3] != b'\xff\x00\x00' or shown[3 * (16 * w + 40):3 * (16 * w + 40) + 3] != b'\x48\x40\x38':
    print('the imageData is not the picture')
    sys.exit(1)
_, sw, sh, screen = read(sys.argv[2])
top += sh - 100
for y in range(h):
    row = screen[3 * ((top + y) * sw + left):3 * ((top + y) * sw + left + w)]
    if row != shown[3 * y * w:3 * (y + 1) * w]:
        x = next(i for i in range(w) if row[3 * i:3 * i + 3] != shown[3 * y * w + 3 * i:3 * y * w + 3 * i + 3])
        print('the screen differs from the imageData at', x, y)
        sys.exit(1)
PY
}
shown() {
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null > "$work/window.ppm"
  matches "$work/window.ppm" > "$work/window.txt"
}
wait_for 20 shown || { cat "$work/window.txt"; echo "(in a window)"; status=1; }
exit $status
