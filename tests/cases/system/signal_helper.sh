#!/bin/sh
# Started by the signal cases: sends its parent, the engine, the signals
# named by the document (a file holding their names, one per line).
while read -r sig; do
  sleep 0.3
  kill -s "$sig" "$PPID"
done < "$1"
