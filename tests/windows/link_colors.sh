#!/usr/bin/env bash
# Link text in a field is drawn in the link colours of its stack: first
# the engine's defaults (blue, underlined), then, after the stack sets its
# linkColor to red and underlineLinks to false, red without an underline.
#
#   link_colors.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

cat > "$work/card.script" <<SCRIPT
on escapeKey
  set the linkColor of this stack to "red"
  set the underlineLinks of this stack to false
end escapeKey
SCRIPT
cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Link Case"
  set the defaultStack to "Link Case"
  set the rect of this stack to "50,60,350,200"
  create field "a"
  set the rect of field "a" to "10,10,290,50"
  set the lockText of field "a" to true
  set the htmlText of field "a" to "<a href=" & quote & "x" & quote & ">linked words</a>"
  set the script of card 1 to url "file:$work/card.script"
  save stack "Link Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Link Case"
shoot() {
  sleep 0.5
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null | pnmcut 12 12 276 36 > "$1"
}
# What the link text is drawn in: "blue" or "red" (the most common
# coloured pixels), and whether one row is coloured across most of the
# text's width (an underline).
look() {
  PYTHONPATH="$(dirname "$0")/../support" python3 - "$1" <<'PY'
import sys
from pnm import read
_, w, h, data = read(sys.argv[1])
px = [tuple(data[3 * i:3 * i + 3]) for i in range(w * h)]
def kind(p):
    r, g, b = p
    if b > 150 and r < 100 and g < 100:
        return 'blue'
    if r > 150 and g < 100 and b < 100:
        return 'red'
    return None
counts = {'blue': 0, 'red': 0}
columns = set()
for i, p in enumerate(px):
    k = kind(p)
    if k:
        counts[k] += 1
        columns.add(i % w)
colour = max(counts, key=counts.get) if max(counts.values()) > 20 else 'none'
span = (max(columns) - min(columns) + 1) if columns else 0
underlined = any(sum(1 for x in range(w) if kind(px[y * w + x])) > 0.8 * span for y in range(h)) if span else False
print(colour, 'underlined' if underlined else 'plain')
PY
}
status=0
shoot "$work/default.ppm"
got=$(look "$work/default.ppm")
[ "$got" = "blue underlined" ] || { echo "default link colours: $got"; status=1; }
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key Escape
shoot "$work/own.ppm"
got=$(look "$work/own.ppm")
[ "$got" = "red plain" ] || { echo "the stack's link colours: $got"; status=1; }
exit $status
