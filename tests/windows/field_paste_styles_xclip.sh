#!/usr/bin/env bash
# Styled text of another program pasted into a field, on an X server (run
# by tests/run_xvfb.sh): HTML that xclip offers alone (text/html) pastes
# with its bold and italic runs and a character Mac Roman lacks kept as
# Unicode, and its title becomes the field's label; then RTF offered alone (text/rtf) pastes with its bold run. The
# field's htmlText after each paste is compared.
#
#   field_paste_styles_xclip.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

cat > "$work/card.script" <<LSC
on openStack
  send "poll" to me in 100 milliseconds
end openStack
on poll
  if there is a file "$work/html.go" and there is not a file "$work/html.txt" then
    put empty into field "f"
    select after text of field "f"
    paste
    put the label of field "f" & ":" & the htmlText of field "f" into url "binfile:$work/html.txt"
  end if
  if there is a file "$work/rtf.go" then
    put empty into field "f"
    select after text of field "f"
    paste
    put the htmlText of field "f" into url "binfile:$work/rtf.txt"
    quit
  end if
  send "poll" to me in 100 milliseconds
end poll
LSC
cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Paste Styles Case"
  set the defaultStack to "Paste Styles Case"
  create field "f"
  set the rect of field "f" to "10,10,290,150"
  set the script of card 1 of this stack to url "file:$work/card.script"
  save stack "Paste Styles Case" as "$work/case.lr"
end startUp
LRS
make_case_stack
start_case_stack
status=0

# Waits (at most 10 seconds) for the file $1 and compares it with $2.
expect_file() {
  for _ in $(seq 100); do [ -e "$1" ] && break; sleep 0.1; done
  got=$(cat "$1" 2> /dev/null)
  if [ "$got" != "$2" ]; then
    echo "$(basename "$1"): '$got'"
    echo "expected: '$2'"
    status=1
  fi
}

printf '<meta charset="utf-8"><title>Clip</title>plain <b>bold</b> <i>slanted \xd0\x96</i>' > "$work/clip.html"
offer_on_clipboard text/html "$work/clip.html"
touch "$work/html.go"
expect_file "$work/html.txt" 'Clip:<p>plain <b>bold</b> <i>slanted <font lang="en-UC">&#1046;</font></i></p>'

printf '{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 plain {\\b bold} end\\par}' > "$work/clip.rtf"
offer_on_clipboard text/rtf "$work/clip.rtf"
touch "$work/rtf.go"
wait_for_quit
expect_file "$work/rtf.txt" '<p>plain <b>bold</b> end</p>'
exit $status
