#!/usr/bin/env bash
# The recording settings dialog of answer record in a window: a button
# opens it preset from the record properties; keys choose IMA 4:1, 44.1
# kHz, 16 bits and stereo and Return confirms, which sets the properties;
# Escape cancels, which answers "Cancel" and leaves them.
#
#   answer_record.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
q='" & quote & "'
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Record Case"
  set the defaultStack to "Record Case"
  set the rect of this stack to "100,100,400,300"
  create button "settings"
  set the rect of button "settings" to "10,10,110,40"
  set the script of button "settings" to "on mouseUp" & return & "answer record" & return & \
    "put the recordCompression && the recordRate && the recordSampleSize && the recordChannels && ${q}[${q} & the result & ${q}]${q} & linefeed after url ${q}binfile:$out${q}" & \
    return & "end mouseUp"
  save stack "Record Case" as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Record Case"
status=0

open_dialog() {
  click_in_window 60 25
  dialog=$(find_window "^Sound Settings\$" 10)
  [ -n "$dialog" ] || { echo "no settings dialog"; exit 1; }
  xdotool windowfocus --sync "$dialog" 2> /dev/null || true
  sleep 0.3
}
wait_answer() {
  for _ in $(seq 200); do
    [ "$(wc -l < "$out" 2> /dev/null || echo 0)" -ge "$1" ] && return
    sleep 0.1
  done
}

# The compressor list has the focus: three down is IMA 4:1; then the rate
# from 22.05 three down to 44.1, the size one down to 16 bits, the channels
# one down to stereo.
open_dialog
xdotool key --delay 80 Down Down Down Tab Down Down Down Tab Down Tab Down
sleep 0.3
xdotool key Return
wait_answer 1
open_dialog
xdotool key Up Escape
wait_answer 2

expect_file "$out" "ima4 44.1 16 2 []
ima4 44.1 16 2 [Cancel]"
exit $status
