# Resource forks in "._name" sidecars, aliases as links, special folders;
# then what file access turned off refuses.
d=$TMPDIR/res && mkdir "$d" "$TMPDIR/conf" && cd "$d" || exit 1
echo data > notes.txt
echo data > other.txt
echo data > bad.txt
printf 'not a sidecar' > ._bad.txt
ln -s notes.txt link
XDG_CONFIG_HOME=$TMPDIR/conf HOME=$d "$LR" "$OLDPWD/$1" | sed "s|$TMPDIR|TMP|g"
ls -A
cat ._bad.txt; echo
"$LR" -f "$OLDPWD/$1" secure
