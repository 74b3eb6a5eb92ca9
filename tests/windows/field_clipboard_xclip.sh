#!/usr/bin/env bash
# Field text and the system clipboard shared with another program (xclip)
# on an X server (run by tests/run_xvfb.sh): text selected in a field and
# copied reads in xclip as UTF-8 lines, and as HTML with its styles; text
# xclip then puts there, with
# CR LF line ends, is pasted into the field as lines.
#
#   field_clipboard_xclip.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Field Clip Case"
  set the defaultStack to "Field Clip Case"
  create field "notes"
  set the rect of field "notes" to "10,10,290,150"
  put "Rosa canina" & return & "Viola caf" & numToChar(142) & return & "Bellis" into field "notes"
  set the textStyle of word 2 of line 1 of field "notes" to italic
  put "on openStack" & return & \
      "select line 1 to 2 of field " & quote & "notes" & quote & return & \
      "copy" & return & \
      "put the result into url " & quote & "file:$work/copied.txt" & quote & return & \
      "send " & quote & "poll" & quote & " to me in 100 milliseconds" & return & \
      "end openStack" & return into s
  put "on poll" & return & \
      "if there is not a file " & quote & "$work/go.txt" & quote & " then" & return & \
      "send " & quote & "poll" & quote & " to me in 100 milliseconds" & return & \
      "exit poll" & return & "end if" & return & \
      "select after char 4 of field " & quote & "notes" & quote & return & \
      "paste" & return & \
      "put field " & quote & "notes" & quote & " & return & the selectedChunk & return & the result into url " & quote & "binfile:$work/pasted.txt" & quote & return & \
      "quit" & return & "end poll" & return after s
  set the script of card 1 of this stack to s
  save stack "Field Clip Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

printf 'nothing yet' > "$work/nothing.bin"
offer_on_clipboard UTF8_STRING "$work/nothing.bin"
start_case_stack
for _ in $(seq 100); do [ -e "$work/copied.txt" ] && break; sleep 0.1; done
status=0
[ -e "$work/copied.txt" ] || { echo "the engine did not copy"; exit 1; }
out=$(timeout 10 xclip -selection clipboard -o)
if [ "$out" != $'Rosa canina\nViola caf\xc3\xa9' ]; then
  echo "xclip read: '$out'"
  status=1
fi

html=$(timeout 10 xclip -selection clipboard -o -t text/html)
if [ "$html" != $'<p>Rosa <i>canina</i></p>\n<p>Viola caf&eacute;</p>' ]; then
  echo "xclip read as HTML: '$html'"
  status=1
fi

printf ' (L.)\r\nnew line' > "$work/new.bin"
offer_on_clipboard UTF8_STRING "$work/new.bin"
touch "$work/go.txt"
wait_for_quit
got=$(cat "$work/pasted.txt" 2> /dev/null)
expected=$(printf 'Rosa (L.)\nnew line canina\nViola caf\216\nBellis\nchar 19 to 18 of field 1\n')
if [ "$got" != "$expected" ]; then
  echo "pasted: '$(printf %s "$got" | od -c | head -5)'"
  status=1
fi
exit $status
