# Imports PICT pictures that draw with colour patterns, a blended copy, a
# highlight and text in the fonts their numbers and names give, and reads
# their pixels back.
d=$TMPDIR/pictures && mkdir "$d"
make=../../support/make_pict.py
python3 $make "$d/mono.pict" 300 "DejaVu Sans Mono"
python3 $make "$d/serif.pict" 300 "DejaVu Serif"
python3 $make "$d/courier.pict" 22
python3 $make "$d/named.pict" 300 "Courier"
"$LR" "$1" "$d"
