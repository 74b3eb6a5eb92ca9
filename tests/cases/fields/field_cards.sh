# The steps of the button round trip: write, read, copy twice, read, and
# the two copies compared byte for byte.
. ../controls/button_round_trip.sh
