// The keyboard as the engine numbers it: each key of the toolkit gets the
// number of the engine's keyboard table (0-127), and key events get the
// character the engine expects of them.
#pragma once

#include <cstdint>

namespace platform {

// The engine's number of a toolkit key (Qt::Key), on the keypad or not;
// -1 for a key the table does not hold.
int keyCodeForKey(int key, bool keypad);
// The character of a key event: with the command key the key's own
// character (not the control code the toolkit makes), with the control
// key the control code of a letter, otherwise the toolkit's text.
uint32_t eventCharacter(int key, uint32_t text, uint8_t modifiers);

} // namespace platform
