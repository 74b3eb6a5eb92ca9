#!/usr/bin/env bash
# The system clipboard shared with another program (xclip) on an X server
# (run by tests/run_xvfb.sh): text another program copied, with CR LF line
# ends, reads as lines in the engine; text the engine copies, with a Mac
# Roman accented letter, reads in xclip as UTF-8 with LF line ends; UTF-16
# text led by a byte-order mark of the other order reads the right way.
#
#   clipboard_xclip.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "Clip Case"
  put "on openStack" & return & \
      "put the clipboardData[" & quote & "text" & quote & "] into url " & quote & "binfile:$work/in.txt" & quote & return & \
      "put the keys of the clipboardData into url " & quote & "file:$work/keys.txt" & quote & return & \
      "set the clipboardData[" & quote & "text" & quote & "] to " & quote & "from engine caf" & quote & " & numToChar(142) & return & " & quote & "second line" & quote & return & \
      "put empty into url " & quote & "file:$work/copied.txt" & quote & return & \
      "send " & quote & "poll" & quote & " to me in 100 milliseconds" & return & \
      "end openStack" & return into s
  put "on poll" & return & \
      "if there is not a file " & quote & "$work/go.txt" & quote & " then" & return & \
      "send " & quote & "poll" & quote & " to me in 100 milliseconds" & return & \
      "exit poll" & return & "end if" & return & \
      "put the clipboardData[" & quote & "unicode" & quote & "] into url " & quote & "binfile:$work/utf16.txt" & quote & return & \
      "quit" & return & "end poll" & return after s
  set the script of card 1 of this stack to s
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack

printf 'from xclip\r\nline two' > "$work/in.bin"
offer_on_clipboard UTF8_STRING "$work/in.bin"
start_case_stack
for _ in $(seq 100); do [ -e "$work/copied.txt" ] && break; sleep 0.1; done
status=0
[ -e "$work/copied.txt" ] || { echo "the engine did not copy"; exit 1; }
got=$(cat "$work/in.txt")
if [ "$got" != $'from xclip\nline two' ]; then
  echo "engine read: '$got'"
  status=1
fi
keys=$(cat "$work/keys.txt")
case "$keys" in text*) ;; *) echo "keys: '$keys'"; status=1 ;; esac
out=$(timeout 10 xclip -selection clipboard -o)
if [ "$out" != $'from engine caf\xc3\xa9\nsecond line' ]; then
  echo "xclip read: '$out'"
  status=1
fi

# UTF-16 with a big-endian mark on a little-endian host: "Hi" then U+00E9.
printf '\xfe\xff\x00H\x00i\x00\xe9' > "$work/utf16.bin"
offer_on_clipboard 'text/plain;charset=utf-16' "$work/utf16.bin"
touch "$work/go.txt"
wait_for_quit
# The units in host (little-endian) order, without the mark.
got=$(od -An -tx1 "$work/utf16.txt" 2> /dev/null | tr -d ' \n')
if [ "$got" != "48006900e900" ]; then
  echo "UTF-16 read as: '$got'"
  status=1
fi
exit $status
