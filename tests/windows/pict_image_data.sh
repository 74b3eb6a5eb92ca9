#!/usr/bin/env bash
# The imageData of an imported PICT picture (netpbm's ppmtopict) is the
# picture it shows: in a window, where it must match the screen pixel for
# pixel, and from a script file without an interface, both the colours of
# the picture's source.
#
#   pict_image_data.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
support=$(cd "$(dirname "$0")/../support" && pwd)
command -v ppmtopict > /dev/null || { echo "ppmtopict is missing (tools/install-deps.sh installs netpbm)"; exit 1; }

# A 40 x 20 picture of stripes and a diagonal in a few colours.
python3 - "$work/in.ppm" <<'PY'
import sys
w, h = 40, 20
colours = [(255, 0, 0), (0, 160, 0), (0, 0, 255), (255, 255, 0), (255, 255, 255), (0, 0, 0)]
px = bytearray()
for y in range(h):
    for x in range(w):
        px += bytes(colours[5] if x == 2 * y else colours[(x // 7 + y // 5) % 5])
open(sys.argv[1], 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + px)
PY
ppmtopict "$work/in.ppm" > "$work/in.pict" 2> /dev/null || { echo "ppmtopict failed"; exit 1; }

# Imports the picture into the default stack and writes its rect and its
# imageData into the folder $1.
importing() {
  cat <<LRS
  import paint from file "$work/in.pict"
  put the rect of image 1 into url "file:$1/rect"
  put the imageData of image 1 into url "binfile:$1/data"
LRS
}
mkdir "$work/headless" "$work/window"
cat > "$work/headless.lrs" <<LRS
on startUp
  create stack "Pict Data"
  set the defaultStack to "Pict Data"
$(importing "$work/headless")
end startUp
LRS
"$engine" "$work/headless.lrs"
cat > "$work/card.script" <<LRS
on openCard
$(importing "$work/window")
end openCard
LRS
make_card_stack "Pict Data" "100,100,300,200" card.script
open_case_window "^Pict Data"

# Whether the imageData in the folder $1 is the source's pixels (and, with
# a screenshot $2 whose card lies at its bottom, what the screen shows).
matches() {
  PYTHONPATH="$support" python3 - "$work/in.ppm" "$@" <<'PY'
import sys
from pnm import read
_, w, h, source = read(sys.argv[1])
folder = sys.argv[2]
data = open(folder + '/data', 'rb').read()
if len(data) != w * h * 4:
    print('imageData holds', len(data), 'bytes')
    sys.exit(1)
shown = bytes(b for i in range(w * h) for b in data[4 * i + 1:4 * i + 4])
if shown != source[:w * h * 3]:
    wrong = next(i for i in range(w * h) if shown[3 * i:3 * i + 3] != source[3 * i:3 * i + 3])
    print('imageData at', wrong % w, wrong // w, 'is', tuple(shown[3 * wrong:3 * wrong + 3]),
          'not', tuple(source[3 * wrong:3 * wrong + 3]))
    sys.exit(1)
if len(sys.argv) > 3:
    left, top = map(int, open(folder + '/rect').read().split(',')[:2])
    _, sw, sh, screen = read(sys.argv[3])
    top += sh - 100
    for y in range(h):
        row = screen[3 * ((top + y) * sw + left):3 * ((top + y) * sw + left + w)]
        if row != shown[3 * y * w:3 * (y + 1) * w]:
            print('the screen differs from the imageData in row', y)
            sys.exit(1)
PY
}
status=0
matches "$work/headless" || { echo "(without an interface)"; status=1; }
wait_for 20 test -s "$work/window/data" || { echo "the window did not write the imageData"; exit 1; }
shown() {
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null > "$work/window.ppm"
  matches "$work/window" "$work/window.ppm" > "$work/window.txt"
}
wait_for 20 shown || { cat "$work/window.txt"; echo "(in a window)"; status=1; }
exit $status
