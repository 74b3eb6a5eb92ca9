#!/usr/bin/env bash
# The card of the HyperCard stack TestBitmap, opened in a window, shows
# what HyperCard showed for it (its reference picture), pixel for pixel:
# in particular the background's group, which holds only a hidden picture,
# draws nothing.
#
#   hypercard_bitmap_card.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
data="$(cd "$(dirname "$0")/../data/hypercard" && pwd)"
cp "$data/TestBitmap.stack" "$work/"
start_case_stack "$work/TestBitmap.stack"
id=$(timeout 20 xdotool search --sync --onlyvisible --name "^TestBitmap" | head -1)
[ -n "$id" ] || { echo "no window"; exit 1; }
sleep 1
xwd -id "$id" -silent | xwdtopnm 2> /dev/null | pnmcut 0 0 512 342 | ppmtopgm > "$work/shown.pgm"
giftopnm "$data/TestBitmap-reference.gif" | ppmtopgm > "$work/ref.pgm"
PYTHONPATH="$(dirname "$0")/../support" python3 - "$work/shown.pgm" "$work/ref.pgm" <<'PY'
import sys
from pnm import read
def dark(path):
    _, w, h, px = read(path)
    return (w, h), [b < 128 for b in px[:w * h]]
(size, a), (ref_size, b) = dark(sys.argv[1]), dark(sys.argv[2])
differ = sum(x != y for x, y in zip(a, b))
if size != ref_size or differ:
    print(size, ref_size, differ, "pixels differ from the reference picture")
    sys.exit(1)
PY
