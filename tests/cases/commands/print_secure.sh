# What the engine printed, then the PDF files it left in the default folder.
"$LR" "$1"
echo "files: $(find "$TMPDIR" -name '*.pdf' | wc -l)"
