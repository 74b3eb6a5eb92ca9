# Saves the protected stack in one run and reads it back in another.
"$LR" "$1" write && "$LR" "$1" read
