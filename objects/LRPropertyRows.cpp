/*
 * Turns the value a script gives a property into a checked number or boolean, and records the
 * property's error when the value will not do. readValue picks the check by the row's kind, and
 * the helpers below it differ in whether they want a whole number, cut the decimals or round them.
 * They all take the value from the LRExecContext, so a value can be read twice, once to test it
 * and once to convert it. An output counts only when the answer is true.
 */
#include "objects/LRPropertyRows.h"

#include <algorithm>
#include <cmath>

#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "objects/LRPropertyValues.h"

bool wholeNumberIn(LRExecContext &ctxt, int32_t low, int32_t high, LRErrorCode error, int32_t &out)
{
    LRStringRef text = propertyValueText(ctxt);
    // The range is tested on out itself, so after a false it can hold a number outside low to
    // high.
    if (stringToI32(text, out) != 0 && out >= low && out <= high)
        return true;
    execFailure(error, 0, 0, text);
    return false;
}

bool cutNumberIn(LRStringRef text, int32_t low, int32_t high, int64_t &out)
{
    int16_t cut;
    double whole;
    // The range is tested before the decimals go: with 0 to 65535, 65535.9 is in range and gives
    // 65535, while 65536 and -0.5 are not.
    bool good = stringToI16(text, cut) != 0 && stringToReal(text, whole, false) != 0 && whole >= low &&
                whole < high + 1.0;
    if (good)
        out = int64_t(whole);
    return good;
}

namespace {

// cutNumberIn on the value's text; a bad value records the error with it.
bool cutNumber(LRExecContext &ctxt, int32_t low, int32_t high, LRErrorCode error, int64_t &out)
{
    LRStringRef text = propertyValueText(ctxt);
    if (cutNumberIn(text, low, high, out))
        return true;
    execFailure(error, 0, 0, text);
    return false;
}

// A number rounded to a whole one from low to high; a number that rounds
// outside them records the error with its text.
bool roundNumber(LRExecContext &ctxt, double low, double high, LRErrorCode error, int64_t &out)
{
    double x;
    if (!ctxt.getReal(x, 0, 0, error))
        return false;
    // Half a unit of slack at both ends matches the rounding: with 0 to 65535, -0.4 and 65535.4
    // pass, while 65535.5 fails.
    if (x <= low - 0.5 || x >= high + 0.5) {
        execFailure(error, 0, 0, propertyValueText(ctxt));
        return false;
    }
    uint32_t n;
    if (!ctxt.getUInt(n, 0, 0, error))
        return false;
    out = n;
    return true;
}

} // namespace

bool readValue(LRExecContext &ctxt, LRValueKind kind, int32_t low, int32_t high, LRErrorCode error,
               int64_t &out)
{
    switch (kind) {
    case VK_RANGE: {
        int32_t n;
        if (!wholeNumberIn(ctxt, low, high, error, n))
            return false;
        out = n;
        return true;
    }
    case VK_CLAMP: {
        int32_t n;
        // The full 32-bit range leaves only unreadable text to fail; with 1 to 10, a value of 50
        // then becomes 10.
        if (!wholeNumberIn(ctxt, INT32_MIN, INT32_MAX, error, n))
            return false;
        out = std::clamp(n, low, high);
        return true;
    }
    case VK_SHORT:
        return cutNumber(ctxt, INT16_MIN, INT16_MAX, error, out);
    case VK_USHORT:
        return cutNumber(ctxt, 0, UINT16_MAX, error, out);
    case VK_CUT_RANGE:
        return cutNumber(ctxt, low, high, error, out);
    case VK_COUNT:
        // An infinite upper bound leaves only the lower one to refuse a finite number.
        return roundNumber(ctxt, 0, HUGE_VAL, error, out);
    case VK_ROUND_USHORT:
        return roundNumber(ctxt, 0, UINT16_MAX, error, out);
    case VK_INT:
        break;
    }
    int32_t n;
    if (!ctxt.getInt(n, 0, 0, error))
        return false;
    out = n;
    return true;
}

bool readTruth(LRExecContext &ctxt, LRTruthParse parse, LRErrorCode error, bool &out)
{
    if (parse == TP_VALUE)
        return ctxt.getBool(out, 0, 0, error);
    LRStringRef text = propertyValueText(ctxt);
    if (stringToBoolean(text, out) != 0)
        return true;
    execFailure(error, 0, 0, text);
    return false;
}
