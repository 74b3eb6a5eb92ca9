#!/usr/bin/env bash
# The htmlText of a field of about 1 MB of styled text (bold, italic,
# coloured and sized runs, links, entities), written out and read back in
# by the engine, against python3's html.parser reading the same HTML (its
# tags, attributes and character references; no document built). The
# engine times itself with its own clock; python3 times the parse alone.
# Aim: the engine's out-and-in within 1.5 times python's read.
#
#   bench/html.sh [ENGINE]     ENGINE defaults to build/lr
set -eu
engine=$(cd "$(dirname "${1:-build/lr}")" && pwd)/$(basename "${1:-build/lr}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > html.lrs <<'LRS'
on startUp
  create field "f"
  put "<p>Quercus <b>robur</b> station <i>12</i>, <font color=" & quote & "#AA3300" & quote & ">" into p
  put "s&eacute;rie</font> <font size=" & quote & "18" & quote & ">grand</font> <a href=" & quote after p
  put "http://x/?a&amp;b" & quote & ">lien</a> &amp; <u>fin</u> de ligne &lt;tag&gt;</p>" & return after p
  put empty into h
  repeat 7800
    put p after h
  end repeat
  delete last char of h
  set the htmlText of field "f" to h
  put the htmlText of field "f" into h
  put h into url "binfile:page.html"
  put 0 into best
  repeat 3
    put the long milliseconds into m
    put the htmlText of field "f" into h
    set the htmlText of field "f" to h
    put the long milliseconds - m into t
    if best is 0 or t < best then put t into best
  end repeat
  put (the number of lines of field "f") && the length of h && best
end startUp
LRS
cat > parse.py <<'PY'
import time
from html.parser import HTMLParser
class Counter(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = 0
        self.chars = 0
    def handle_starttag(self, tag, attrs):
        self.tags += 1
    def handle_data(self, data):
        self.chars += len(data)
text = open("page.html", encoding="ascii").read()
best = None
for _ in range(3):
    start = time.perf_counter()
    c = Counter()
    c.feed(text)
    c.close()
    t = (time.perf_counter() - start) * 1000
    best = t if best is None or t < best else best
print(c.tags, c.chars, round(best))
PY
read -r lines bytes lr_ms < <("$engine" html.lrs)
read -r tags chars py_ms < <(python3 parse.py)
printf '%-22s %10s %10s %8s\n' "htmlText ($bytes bytes)" lr python3 lr/py
awk -v l="$lr_ms" -v p="$py_ms" 'BEGIN { printf "%-22s %8dms %8dms %8.2f\n", "out and in", l, p, l / p }'
