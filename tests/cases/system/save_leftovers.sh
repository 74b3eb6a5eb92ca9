# What saves and writes killed mid-way leave beside their files goes at the
# next save or write of the same file: leftovers of s.lr and u.txt, and
# those of a write killed here; another file's leftovers, names that only
# look alike and a temporary file a live writer holds locked stay.
d=$TMPDIR/left && mkdir "$d" && cd "$d" || exit 1
for f in s.lr.saveAb3XyZ s.lr.save000000 u.txt.saveQ1w2E3 t.lr.saveAb3XyZ s.lr.saveTooLong s.lr.save12345 held.txt.save7x7x7x; do
  printf 'partial' > "$f"
done
# The writer of held.txt is alive: it holds its file's lock.
(exec 9< held.txt.save7x7x7x && flock 9 && exec sleep 30) &
holder=$!
deadline=$(($(date +%s) + 20))
while flock -n held.txt.save7x7x7x true && [ "$(date +%s)" -lt "$deadline" ]; do :; done
# A write killed mid-way: the file is old or new, never mixed.
printf 'old' > k.txt
"$LR" "$OLDPWD/$1" endless &
writer=$!
deadline=$(($(date +%s) + 20))
until ls k.txt.save* > /dev/null 2>&1 || [ "$(date +%s)" -ge "$deadline" ]; do :; done
kill -9 $writer
wait $writer 2> /dev/null
case "$(head -c 3 k.txt)" in old|new) echo "k.txt whole" ;; *) echo "k.txt mixed" ;; esac
# The stack file saved over keeps the extended attributes it had.
printf 'old' > s.lr && setfattr -n user.xdg.comment -v "kept" s.lr
"$LR" "$OLDPWD/$1"
ls
echo "s.lr: $(getfattr --only-values -n user.xdg.comment s.lr) $(getfattr --only-values -n user.lumorand.filetype s.lr)"
kill $holder
