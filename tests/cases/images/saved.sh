# Writes a stack with images, then reads it back in a second run.
d=$TMPDIR/images && mkdir "$d"
"$LR" "$1" write "$d/pictures.lr"
"$LR" "$1" read "$d/pictures.lr"
