# Two stacks written, each read back and saved twice over.
d=$TMPDIR/stacks && mkdir "$d" || exit 1
"$LR" "$1" write "$d"
for f in source target; do
  "$LR" "$1" read "$d/$f.lr" "$d/$f-1.lr"
  "$LR" "$1" read "$d/$f-1.lr" "$d/$f-2.lr" > /dev/null
  cmp "$d/$f-1.lr" "$d/$f-2.lr" && echo "$f: the stack read back saves the same bytes"
done
