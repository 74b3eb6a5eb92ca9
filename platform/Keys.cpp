/*
 * Maps Qt key numbers to numeric key codes, and works out which character a key press stands for
 * when Control or Command is held. The two jobs are independent: one searches constant tables, the
 * other computes from the key, the text and the modifier bits. Neither keeps state between calls,
 * so their order does not matter.
 */
#include "platform/Keys.h"

#include <Qt>

#include "platform/Window.h"

namespace platform {

namespace {

// Several rows may share a code, as Key_1 and Key_Exclam both give 18, so a code does not lead
// back to a single key.
struct KeyRow {
    int key;
    int code;
};

// Keys off the keypad; a shifted character has the row of its key.
constexpr KeyRow kMainKeys[] = {
    {Qt::Key_A, 0}, {Qt::Key_S, 1}, {Qt::Key_D, 2}, {Qt::Key_F, 3}, {Qt::Key_H, 4},
    {Qt::Key_G, 5}, {Qt::Key_Z, 6}, {Qt::Key_X, 7}, {Qt::Key_C, 8}, {Qt::Key_V, 9},
    {Qt::Key_B, 11}, {Qt::Key_Q, 12}, {Qt::Key_W, 13}, {Qt::Key_E, 14}, {Qt::Key_R, 15},
    {Qt::Key_Y, 16}, {Qt::Key_T, 17},
    {Qt::Key_1, 18}, {Qt::Key_Exclam, 18}, {Qt::Key_2, 19}, {Qt::Key_At, 19},
    {Qt::Key_3, 20}, {Qt::Key_NumberSign, 20}, {Qt::Key_4, 21}, {Qt::Key_Dollar, 21},
    {Qt::Key_6, 22}, {Qt::Key_AsciiCircum, 22}, {Qt::Key_5, 23}, {Qt::Key_Percent, 23},
    {Qt::Key_Equal, 24}, {Qt::Key_Plus, 24}, {Qt::Key_9, 25}, {Qt::Key_ParenLeft, 25},
    {Qt::Key_7, 26}, {Qt::Key_Ampersand, 26}, {Qt::Key_Minus, 27}, {Qt::Key_Underscore, 27},
    {Qt::Key_8, 28}, {Qt::Key_Asterisk, 28}, {Qt::Key_0, 29}, {Qt::Key_ParenRight, 29},
    {Qt::Key_BracketRight, 30}, {Qt::Key_BraceRight, 30}, {Qt::Key_O, 31}, {Qt::Key_U, 32},
    {Qt::Key_BracketLeft, 33}, {Qt::Key_BraceLeft, 33}, {Qt::Key_I, 34}, {Qt::Key_P, 35},
    {Qt::Key_Return, 36}, {Qt::Key_L, 37}, {Qt::Key_J, 38}, {Qt::Key_Apostrophe, 39},
    {Qt::Key_QuoteDbl, 39}, {Qt::Key_K, 40}, {Qt::Key_Semicolon, 41}, {Qt::Key_Colon, 41},
    {Qt::Key_Backslash, 42}, {Qt::Key_Bar, 42}, {Qt::Key_Comma, 43}, {Qt::Key_Less, 43},
    {Qt::Key_Slash, 44}, {Qt::Key_Question, 44}, {Qt::Key_N, 45}, {Qt::Key_M, 46},
    {Qt::Key_Period, 47}, {Qt::Key_Greater, 47}, {Qt::Key_Tab, 48}, {Qt::Key_Backtab, 48},
    {Qt::Key_Space, 49}, {Qt::Key_QuoteLeft, 50}, {Qt::Key_AsciiTilde, 50},
    {Qt::Key_Backspace, 51}, {Qt::Key_Enter, 76}, {Qt::Key_Escape, 53},
    {Qt::Key_Control, 55}, {Qt::Key_Shift, 56}, {Qt::Key_CapsLock, 57}, {Qt::Key_Alt, 58},
    {Qt::Key_Meta, 59}, {Qt::Key_NumLock, 71},
    {Qt::Key_F5, 96}, {Qt::Key_F6, 97}, {Qt::Key_F7, 98}, {Qt::Key_F3, 99}, {Qt::Key_F8, 100},
    {Qt::Key_F9, 101}, {Qt::Key_F11, 103}, {Qt::Key_Print, 105}, {Qt::Key_ScrollLock, 107},
    {Qt::Key_F10, 109}, {Qt::Key_F12, 111}, {Qt::Key_Pause, 113}, {Qt::Key_Help, 114},
    {Qt::Key_Insert, 114}, {Qt::Key_Home, 115}, {Qt::Key_PageUp, 116}, {Qt::Key_Delete, 117},
    {Qt::Key_F4, 118}, {Qt::Key_End, 119}, {Qt::Key_F2, 120}, {Qt::Key_PageDown, 121},
    {Qt::Key_F1, 122}, {Qt::Key_Left, 123}, {Qt::Key_Right, 124}, {Qt::Key_Down, 125},
    {Qt::Key_Up, 126},
};

// Keys of the keypad, with and without Num Lock.
constexpr KeyRow kKeypadKeys[] = {
    {Qt::Key_Period, 65}, {Qt::Key_Comma, 65}, {Qt::Key_Delete, 65}, {Qt::Key_Asterisk, 67},
    {Qt::Key_Plus, 69}, {Qt::Key_NumLock, 71}, {Qt::Key_Clear, 87}, {Qt::Key_Slash, 75},
    {Qt::Key_Enter, 76}, {Qt::Key_Return, 76}, {Qt::Key_Minus, 78}, {Qt::Key_Equal, 81},
    {Qt::Key_0, 82}, {Qt::Key_Insert, 82}, {Qt::Key_1, 83}, {Qt::Key_End, 83},
    {Qt::Key_2, 84}, {Qt::Key_Down, 84}, {Qt::Key_3, 85}, {Qt::Key_PageDown, 85},
    {Qt::Key_4, 86}, {Qt::Key_Left, 86}, {Qt::Key_5, 87}, {Qt::Key_6, 88}, {Qt::Key_Right, 88},
    {Qt::Key_7, 89}, {Qt::Key_Home, 89}, {Qt::Key_8, 91}, {Qt::Key_Up, 91},
    {Qt::Key_9, 92}, {Qt::Key_PageUp, 92},
};

// The array's length is deduced, so added rows are searched without a count to update. The first
// matching row wins. A miss is -1 because 0 is a real code, that of Key_A.
template <size_t N>
int lookUp(const KeyRow (&rows)[N], int key)
{
    for (const KeyRow &row : rows)
        if (row.key == key)
            return row.code;
    return -1;
}

} // namespace

// The keypad flag decides between two places for one Qt key: Key_4 gives 86 on the keypad and 21
// off it, Key_Left 86 and 123.
int keyCodeForKey(int key, bool keypad)
{
    if (keypad) {
        int code = lookUp(kKeypadKeys, key);
        if (code >= 0)
            return code;
    }
    // A keypad key without a row in the keypad table ends here too: Key_Space gives 49 either way.
    // The result is -1 when this table lacks the key as well.
    return lookUp(kMainKeys, key);
}

// Control is tested before Command, so with both held Key_C gives 3, not a letter.
uint32_t eventCharacter(int key, uint32_t text, uint8_t modifiers)
{
    bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (modifiers & MOD_CONTROL) {
        if (letter)
            return uint32_t(key - Qt::Key_A + 1);
        return text;
    }
    // In this range Qt's key numbers equal the ASCII codes, so the key itself can serve as the
    // character. Arrows and function keys lie above it and keep their text.
    if ((modifiers & MOD_COMMAND) && key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        // Qt numbers letters by their capitals: Key_A is 65 and becomes 97 here, while Shift, Caps
        // Lock or both together leave 65.
        if (letter && !(modifiers & (MOD_SHIFT | MOD_CAPS_LOCK)))
            return uint32_t(key - Qt::Key_A + 'a');
        return uint32_t(key);
    }
    return text;
}

} // namespace platform
