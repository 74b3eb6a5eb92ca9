# The steps of the button round trip: write, read, save twice, compare.
. ./button_round_trip.sh
