// One line of a menu's text in the platform menu markup: leading tabs give
// the nesting depth, "!c" and "!r" a check or diamond mark, "&" the
// mnemonic marker, "\" escapes the next character, a leading "(" disables
// the item and "/" with a character gives its command key. The line is
// dealt out to the text the item shows and the text the platform's item
// parser reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The platform mark characters.
enum : uint8_t {
    MENU_MARK_NONE = 0,
    MENU_MARK_CHECK = 18,
    MENU_MARK_DIAMOND = 19,
};

struct LRMenuItemText {
    std::string insert;  // what the platform item parser sees
    std::string display; // what the item shows
    uint8_t mark = MENU_MARK_NONE;
    uint16_t depth = 0;
};

// Parses one line; metaCharacters turns on tabs, marks, "&" and "/".
void parseMenuItemText(std::string_view line, bool metaCharacters, LRMenuItemText &out);
