/*
 * Two constant tables, each searched from the top, turn the numbers stored in a picture into a
 * transfer mode and a font family. A mode number of no entry falls back to copying, while a font
 * number of no entry gives null, which the caller has to handle.
 */
#include "display/mac/LRPictTables.h"

#include "platform/RasterPort.h"

const LRPictMode LRpictmodes[] = {
    {platform::srcCopy, "srcCopy", false},
    {platform::srcOr, "srcOr", false},
    {platform::srcXor, "srcXor", false},
    {platform::srcBic, "srcBic", false},
    {platform::notSrcCopy, "notSrcCopy", false},
    {platform::notSrcOr, "notSrcOr", false},
    {platform::notSrcXor, "notSrcXor", false},
    {platform::notSrcBic, "notSrcBic", false},
    {platform::patCopy, "patCopy", true},
    {platform::patOr, "patOr", true},
    {platform::patXor, "patXor", true},
    {platform::patBic, "patBic", true},
    {platform::notPatCopy, "notPatCopy", true},
    {platform::notPatOr, "notPatOr", true},
    {platform::notPatXor, "notPatXor", true},
    {platform::notPatBic, "notPatBic", true},
    {platform::blend, "blend", false},
    {platform::addPin, "addPin", false},
    {platform::addOver, "addOver", false},
    {platform::subPin, "subPin", false},
    {platform::transparent, "transparent", false},
    {platform::addMax, "addMax", false},
    {platform::subOver, "subOver", false},
    {platform::adMin, "adMin", false},
    {platform::hilite, "hilite", false},
};
const int LR_PICT_MODE_COUNT = int(sizeof LRpictmodes / sizeof LRpictmodes[0]);

// The distance from a source mode to its pattern form.
constexpr int kPatternStep = platform::patCopy - platform::srcCopy;

int pictTransferMode(uint16_t word, bool pattern)
{
    int number = word & PICT_MODE_BITS;
    for (const LRPictMode &m : LRpictmodes) {
        if (m.number != number)
            continue;
        // The modes below blend come in a source and a pattern form, 8 apart; those from blend up
        // have one form and pass unchanged for pen and copy alike. The word 0x41 loses its dither
        // flag and leaves 1, srcOr; asked for the pen it becomes 1 + 8 = 9, patOr.
        bool boolean = number < platform::blend;
        if (boolean && m.pattern != pattern)
            return pattern ? number + kPatternStep : number - kPatternStep;
        return number;
    }
    return pattern ? platform::patCopy : platform::srcCopy;
}

// Searched by number, never indexed: 10 and 13 to 19 have no entry, and 1 and 3 both give Geneva.
const LRPictFont LRpictfonts[] = {
    {0, "Chicago"},   {1, "Geneva"},        {2, "New York"}, {3, "Geneva"},    {4, "Monaco"},
    {5, "Venice"},    {6, "London"},        {7, "Athens"},   {8, "San Francisco"}, {9, "Toronto"},
    {11, "Cairo"},    {12, "Los Angeles"},  {20, "Times"},   {21, "Helvetica"}, {22, "Courier"},
    {23, "Symbol"},   {24, "Taliesin"},
};
const int LR_PICT_FONT_COUNT = int(sizeof LRpictfonts / sizeof LRpictfonts[0]);

const char *pictFontName(int number)
{
    for (const LRPictFont &f : LRpictfonts)
        if (f.number == number)
            return f.name;
    return nullptr;
}
