# Writes the stack, then reads it back in a run of its own.
f=$TMPDIR/films.lr
"$LR" "$1" write "$f" && "$LR" "$1" read "$f"
