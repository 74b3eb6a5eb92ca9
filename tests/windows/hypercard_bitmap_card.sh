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
id=$(find_window "^TestBitmap" 20)
[ -n "$id" ] || { echo "no window"; exit 1; }
giftopnm "$data/TestBitmap-reference.gif" | ppmtopgm > "$work/ref.pgm"
# Compares what the window shows with the reference picture; quiet unless
# $1 is set.
compare_shown() {
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null | pnmcut 0 0 512 342 | ppmtopgm > "$work/shown.pgm"
  PYTHONPATH="$(dirname "$0")/../support" python3 - "$work/shown.pgm" "$work/ref.pgm" "${1:-}" <<'PY'
import sys
from pnm import read
def dark(path):
    _, w, h, px = read(path)
    return (w, h), [b < 128 for b in px[:w * h]]
(size, a), (ref_size, b) = dark(sys.argv[1]), dark(sys.argv[2])
differ = sum(x != y for x, y in zip(a, b))
if size != ref_size or differ:
    if sys.argv[3]:
        print(size, ref_size, differ, "pixels differ from the reference picture")
    sys.exit(1)
PY
}
# The card is drawn once the engine gets to it: the picture is taken until
# it shows the card or the time is up.
wait_for 10 compare_shown || compare_shown report
