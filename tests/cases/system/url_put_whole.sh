# Over an existing file: a write that fails (the file-size limit stands in
# for a full disk) leaves the old content and nothing beside it; one that
# succeeds keeps the file's permissions and extended attributes, and a
# symbolic link stays a link.
d=$TMPDIR/files && mkdir "$d"
f=$d/kept.txt
printf 'old text' > "$f"
chmod 640 "$f"
export TARGET="$f"
(ulimit -f 16; exec "$LR" "$1" large)
echo "$(cat "$f") | $(ls "$d")"
setfattr -n user.xdg.comment -v "kept" "$f"
"$LR" "$1" "new text"
echo "$(cat "$f") | $(stat -c %a "$f") | $(getfattr --absolute-names --only-values -n user.xdg.comment "$f")"
ln -s kept.txt "$d/link"
TARGET="$d/link" "$LR" "$1" "through the link"
[ -L "$d/link" ] && echo "link: $(cat "$f")"
