# Writes the stack, reads it back, saves the copy twice: the two copies
# are the same bytes.
d=$TMPDIR/rt && mkdir "$d"
"$LR" "$1" write "$d/one.lr"
"$LR" "$1" read "$d/one.lr"
"$LR" "$1" copy "$d/one.lr" "$d/two.lr"
"$LR" "$1" copy "$d/two.lr" "$d/three.lr"
"$LR" "$1" read "$d/three.lr"
cmp "$d/two.lr" "$d/three.lr" && echo "same bytes"
