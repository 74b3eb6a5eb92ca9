# RTFText against pandoc, both ways: an RTF that pandoc made from a small
# document imports with its text and styles, and the RTF the engine writes
# reads back in pandoc with the same text and styles; its sizes are in its
# own form, twice the points less 8.
d=$TMPDIR/rtf && mkdir "$d" && cd "$d" || exit 1
printf 'Quercus **robur** and *Fagus* sylvatica, caf\303\251 "noted" -- 12.\n\nSecond {plot} back\\\\slash with `code`.\n' > in.md
pandoc -s -t rtf in.md -o in.rtf || exit 1
"$LR" "$OLDPWD/$1" || exit 1
echo "-- pandoc reads the engine's RTF:"
pandoc -f rtf -t html out.rtf
echo "-- pandoc reads Unicode below 256:"
pandoc -f rtf -t plain latin.rtf
echo "-- sizes written:"
grep -o '\\fs[0-9]*' out.rtf | sort -u | tr '\n' ' '
echo
