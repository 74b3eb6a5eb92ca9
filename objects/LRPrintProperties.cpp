/*
 * Turns print settings into script values and back, one property number at a time. Reading formats
 * a setting into the context, and writing parses the text into locals or checks it first, so that
 * a bad number list, boolean or scale leaves the settings as they were. The paper size is stored
 * as it lies after rotation but is read and set in its unrotated order, so the rotation flag and
 * the two sides must change together. Text attributes go through the same helpers that take the
 * P_TEXT_ALIGN family of numbers.
 */
#include "objects/LRPrintProperties.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "script/LRPropertyList.h"
#include "objects/LRTextAttributes.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"

namespace {

// Case does not matter, but the whole text must match. On failure out is not touched, which lets
// callers pass the setting itself.
bool parseBool(LRStringRef text, bool &out)
{
    if (equalNoCase(text, LRStringRef("true")))
        out = true;
    else if (equalNoCase(text, LRStringRef("false")))
        out = false;
    else
        return false;
    return true;
}

// Up to count numbers separated by commas, exactly count of them.
bool parseNumbers(LRStringRef text, int32_t *out, int count)
{
    uint32_t start = 0;
    int n = 0;
    // The loop runs one past the last character, so the end of the text closes the last piece as a
    // comma would. An empty text or a trailing comma therefore yields an empty piece and fails.
    for (uint32_t i = 0; i <= text.length; i++)
        if (i == text.length || text.ptr[i] == ',') {
            double d;
            LRStringRef piece(text.ptr + start, i - start);
            // Testing n first stops an extra piece from being written past the end of out: "1,2,3"
            // with a count of 2 fails at the 3.
            if (n == count || piece.length == 0 || !stringToReal(piece, d, false) || d < 0 || d > 65535)
                return false;
            out[n++] = int32_t(d);
            start = i + 1;
        }
    return n == count;
}

} // namespace

void getPrintProperty(const LRPrintSettings &settings, int which, LRExecContext &ctxt)
{
    char text[64];
    int n = 0;
    switch (which) {
    case P_PRINT_CARD_BORDERS:
    case P_PRINT_COLORS:
    case P_PRINT_ROTATED:
    case P_PRINT_ROWS_FIRST: {
        bool v = which == P_PRINT_CARD_BORDERS ? settings.cardBorders
                 : which == P_PRINT_COLORS     ? settings.colors
                 : which == P_PRINT_ROTATED    ? settings.rotated
                                               : settings.rowsFirst;
        n = snprintf(text, sizeof text, "%s", v ? "true" : "false");
        break;
    }
    // These two read as empty, and setPrintProperty accepts any value for them without storing it.
    case P_PRINT_COMMAND:
    case P_PRINT_FONT_TABLE:
        ctxt.clear();
        return;
    case P_PRINT_GUTTERS:
        n = snprintf(text, sizeof text, "%d,%d", settings.gutterH, settings.gutterV);
        break;
    case P_PRINT_MARGINS:
        n = snprintf(text, sizeof text, "%d,%d,%d,%d", settings.marginLeft, settings.marginTop,
                     settings.marginRight, settings.marginBottom);
        break;
    case P_PRINT_PAPER_SIZE:
        // A 612 by 792 sheet is held as 792 by 612 once rotated; swapping here still reports
        // 612,792.
        n = settings.rotated ? snprintf(text, sizeof text, "%d,%d", settings.paperHeight, settings.paperWidth)
                             : snprintf(text, sizeof text, "%d,%d", settings.paperWidth, settings.paperHeight);
        break;
    case P_PRINT_SCALE:
        ctxt.number = settings.scale;
        ctxt.format = VF_NUMBER;
        ctxt.numberToText();
        return;
    case P_PRINT_TEXT_ALIGN:
    case P_PRINT_TEXT_FONT:
    case P_PRINT_TEXT_HEIGHT:
    case P_PRINT_TEXT_SIZE:
    case P_PRINT_TEXT_STYLE:
        // The offset maps one run of constants onto the other, so both must list align, font,
        // height, size and style in the same order.
        formatTextAttribute(which - P_PRINT_TEXT_ALIGN + P_TEXT_ALIGN, ctxt, settings.textAlign, settings.textFont, settings.textHeight,
                            settings.textSize, settings.textStyle);
        return;
    default:
        return;
    }
    ctxt.copyText(text, uint32_t(n));
}

bool setPrintProperty(LRPrintSettings &settings, int which, LRStringRef value)
{
    bool ok = true;
    int32_t v[4] = {0, 0, 0, 0};
    switch (which) {
    case P_PRINT_CARD_BORDERS: ok = parseBool(value, settings.cardBorders); break;
    case P_PRINT_COLORS: ok = parseBool(value, settings.colors); break;
    case P_PRINT_ROWS_FIRST: ok = parseBool(value, settings.rowsFirst); break;
    case P_PRINT_ROTATED: {
        bool r = settings.rotated;
        ok = parseBool(value, r);
        // The sides are swapped only when the flag really changes; setting true twice would
        // otherwise turn the paper back.
        if (ok && r != settings.rotated) {
            settings.rotated = r;
            std::swap(settings.paperWidth, settings.paperHeight);
        }
        break;
    }
    case P_PRINT_COMMAND:
    case P_PRINT_FONT_TABLE:
        return true;
    case P_PRINT_GUTTERS:
        ok = parseNumbers(value, v, 2);
        if (ok) {
            settings.gutterH = uint16_t(v[0]);
            settings.gutterV = uint16_t(v[1]);
        }
        break;
    case P_PRINT_MARGINS:
        ok = parseNumbers(value, v, 4);
        if (ok) {
            settings.marginLeft = uint16_t(v[0]);
            settings.marginTop = uint16_t(v[1]);
            settings.marginRight = uint16_t(v[2]);
            settings.marginBottom = uint16_t(v[3]);
        }
        break;
    case P_PRINT_PAPER_SIZE:
        // The test follows the cut to whole numbers, so a side of 0.5 becomes 0 and is refused.
        ok = parseNumbers(value, v, 2) && v[0] > 0 && v[1] > 0;
        if (ok) {
            // The reverse of the swap in getPrintProperty: while rotated, "612,792" is stored as
            // width 792 and height 612.
            settings.paperWidth = uint16_t(settings.rotated ? v[1] : v[0]);
            settings.paperHeight = uint16_t(settings.rotated ? v[0] : v[1]);
        }
        break;
    case P_PRINT_SCALE: {
        double d;
        // The scale is kept as a real and has no upper limit, but it must be above zero and
        // finite.
        ok = value.length > 0 && stringToReal(value, d, false) && d > 0 && std::isfinite(d);
        if (ok)
            settings.scale = d;
        break;
    }
    case P_PRINT_TEXT_ALIGN:
    case P_PRINT_TEXT_FONT:
    case P_PRINT_TEXT_HEIGHT:
    case P_PRINT_TEXT_SIZE:
    case P_PRINT_TEXT_STYLE:
        ok = parseTextAttribute(which - P_PRINT_TEXT_ALIGN + P_TEXT_ALIGN, value, settings.textAlign, settings.textFont, settings.textHeight,
                                settings.textSize, settings.textStyle);
        break;
    // An unknown property number returns false without reporting an error, unlike a bad value,
    // which is passed to execFailure below.
    default:
        return false;
    }
    if (!ok)
        execFailure(E_PRINT_SETTING_BAD, 0, 0, value);
    return ok;
}
