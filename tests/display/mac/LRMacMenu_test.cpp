/*
 * Feeds a table of menu item lines to parseMenuItemText and compares the shown text, the insert
 * text, the mark and the depth with what each row expects. Rows do not depend on each other, so
 * another markup case needs only another row.
 */
#include "display/mac/LRMacMenu.h"

#include <gtest/gtest.h>

namespace {

struct ItemCase {
    const char *line;
    // When false, marks, tabs, "&" and "/" are plain text to the display: "\t!cE&x/Q" shows
    // unchanged, at depth 0.
    bool meta;
    const char *display;
    // Not the same as display: a single leading "(" and a key such as "/V" stay, while characters
    // the display shows can go, so "a;b<c^d!e" gives "abcde".
    const char *insert;
    uint8_t mark;
    // Tabs ahead of the text, counted even behind a mark: "!c\t\tAfter" gives 2.
    uint16_t depth;
};

const ItemCase kCases[] = {
    {"Open", true, "Open", "Open", MENU_MARK_NONE, 0},
    {"!cBold", true, "Bold", "Bold", MENU_MARK_CHECK, 0},
    {"!rLeft", true, "Left", "Left", MENU_MARK_DIAMOND, 0},
    {"!xOther", true, "Other", "Other", MENU_MARK_NONE, 0}, // any second character goes
    {"(!cGrey", true, "Grey", "(Grey", MENU_MARK_CHECK, 0},
    {"(Paste/V", true, "Paste", "(Paste/V", MENU_MARK_NONE, 0},
    {"Save As\\/..", true, "Save As/..", "Save As..", MENU_MARK_NONE, 0},
    {"Fish && Chips", true, "Fish & Chips", "Fish & Chips", MENU_MARK_NONE, 0},
    {"E&xit", true, "Exit", "Exit", MENU_MARK_NONE, 0},
    {"A//B", true, "A/B", "AB", MENU_MARK_NONE, 0},
    {"((Note)", true, "(Note)", "Note)", MENU_MARK_NONE, 0},
    {"Keep (this)", true, "Keep (this)", "Keep this)", MENU_MARK_NONE, 0},
    {"a;b<c^d!e", true, "a;b<c^d!e", "abcde", MENU_MARK_NONE, 0},
    {"\tRecent", true, "Recent", "Recent", MENU_MARK_NONE, 1},
    {"\t\t\tDeep", true, "Deep", "Deep", MENU_MARK_NONE, 3},
    {"\t!cDeep", true, "Deep", "Deep", MENU_MARK_CHECK, 1},
    {"!c\t\tAfter", true, "After", "After", MENU_MARK_CHECK, 2},
    {"(\tGrey", true, "Grey", "(Grey", MENU_MARK_NONE, 1},
    {"Trailing\\", true, "Trailing\\", "Trailing\\", MENU_MARK_NONE, 0},
    // A "/" that ends the line has no key to give: it is shown.
    {"Either/", true, "Either/", "Either", MENU_MARK_NONE, 0},
    {"/", true, "/", "", MENU_MARK_NONE, 0},
    {"!", true, "!", "", MENU_MARK_NONE, 0},
    {"", true, "", "", MENU_MARK_NONE, 0},
    // Without the meta-characters only escapes and parentheses count.
    {"\t!cE&x/Q", false, "\t!cE&x/Q", "cE&xQ", MENU_MARK_NONE, 0},
    {"(Off", false, "Off", "(Off", MENU_MARK_NONE, 0},
    {"a\\&b", false, "a&b", "ab", MENU_MARK_NONE, 0},
};

TEST(LRMacMenu, ParsesEveryMarkupOfAnItemLine)
{
    for (const ItemCase &c : kCases) {
        // Fresh for each row, so no mark or depth carries over from the line before.
        LRMenuItemText item;
        parseMenuItemText(c.line, c.meta, item);
        // A mismatch does not end the loop, and the printed line tells which row failed.
        EXPECT_EQ(item.display, c.display) << c.line;
        EXPECT_EQ(item.insert, c.insert) << c.line;
        EXPECT_EQ(item.mark, c.mark) << c.line;
        EXPECT_EQ(item.depth, c.depth) << c.line;
    }
}

} // namespace
