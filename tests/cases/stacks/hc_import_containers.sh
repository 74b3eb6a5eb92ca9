# A small HyperCard stack written by hc_fixtures.py, as a plain data fork,
# in MacBinary and in BinHex with a resource fork, and damaged copies.
here=$(pwd)
d=$TMPDIR/hc && mkdir "$d" || exit 1
python3 "$here/hc_fixtures.py" "$d" || exit 1
cd "$d" && "$LR" "$here/$1" | sed "s|$d|HC|g"
