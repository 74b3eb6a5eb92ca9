# The whole resource fork as a "resfile:" URL, and aliases as links.
d=$TMPDIR/rf && mkdir "$d" && cd "$d" || exit 1
echo data > a.txt
echo data > b.txt
echo data > plain.txt
printf 'not a sidecar' > bad.txt
printf 'not a sidecar' > ._bad.txt
"$LR" "$OLDPWD/$1" | sed "s|$TMPDIR|TMP|g"
ls -A
cat ._bad.txt; echo
