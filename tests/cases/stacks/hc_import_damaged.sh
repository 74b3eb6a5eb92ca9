# Edge cases of HyperCard stacks written by hc_fixtures.py.
here=$(pwd)
d=$TMPDIR/hc && mkdir "$d" || exit 1
python3 "$here/hc_fixtures.py" "$d" || exit 1
cd "$d" && "$LR" "$here/$1" | sed "s|$d|HC|g"
