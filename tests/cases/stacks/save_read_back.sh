# Writes, reads back, tries the errors; file access off refuses the save.
d=$TMPDIR/saved && mkdir "$d"
umask 022
"$LR" "$1" write "$d"
for f in one two three; do "$LR" "$1" read "$d/$f.lr"; done
"$LR" "$1" kept "$d"
"$LR" "$1" errors "$d"
"$LR" -f "$1" secure "$d"
# Nothing is left beside the saved files, and they are not executable; a
# file that was executable stays so.
cd "$d" && ls && stat -c '%a %n' one.lr
chmod 750 one.lr
umask 077
"$LR" "$OLDPWD/$1" write "$d" > /dev/null
stat -c '%a %n' one.lr two.lr three.lr
