/*
 * Computes the numbers for the mathematical and statistical script functions. The library
 * functions run between a reset and a test of errno, so a domain failure becomes a false return
 * while the raw value is still delivered. A statistic flows from evalStatistic through
 * gatherValues, which turns an array, a list text or separate parameters into calls of
 * accumulateStatistic on one LRStatistic, whose result() finishes the calculation. Median and
 * standard deviation need a first pass over the same parameters before their own.
 */
#include "functions/LRMath.h"

#include <bit>
#include <cerrno>
#include <cmath>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRLists.h"
#include "core/LRNumbers.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"

namespace {


// The double just above 10: powers of it lift a product that should be an
// exact decimal half above the half.
const double kRoundingBase = std::bit_cast<double>(uint64_t(0x4024000000000001));

// Scales a value so that the wanted decimal becomes the units digit. For example 1.005 * 100 comes
// out just below 100.5 and would round down to 1, but with this factor for 2 digits the product
// lies just above 100.5 and rounds to about 1.01. Zero digits use exactly 1, so whole-number
// rounding is not disturbed.
double roundingFactor(double digits)
{
    return digits == 0 ? 1.0 : std::pow(kRoundingBase, digits);
}

double compute(int function, double x)
{
    switch (function) {
    case MF_ACOS: return std::acos(x);
    case MF_ASIN: return std::asin(x);
    case MF_ATAN: return std::atan(x);
    case MF_COS: return std::cos(x);
    case MF_EXP: return std::exp(x);
    case MF_EXP1: return std::exp(x) - 1.0;
    case MF_EXP10: return std::pow(10.0, x);
    case MF_EXP2: return std::pow(2.0, x);
    case MF_LN: return std::log(x);
    case MF_LN1: return std::log(x + 1.0);
    case MF_LOG10: return std::log(x) / std::log(10.0);
    case MF_LOG2: return std::log(x) / std::log(2.0);
    case MF_SIN: return std::sin(x);
    case MF_SQRT: return std::sqrt(x);
    case MF_TAN: return std::tan(x);
    // NaN makes checked() report failure for a number that has no case here, without errno being
    // involved.
    default: return std::nan("");
    }
}

// Relies on the caller having set errno to 0 before the computation. The value is stored even on
// failure, because callers hand it on. An infinity is not a NaN, so it is refused only if the
// library set errno for it.
bool checked(double value, double &result)
{
    result = value;
    bool ok = errno == 0 && !std::isnan(value);
    errno = 0;
    return ok;
}

inline bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The values of the parameters into the statistic.
bool gatherValues(LRStatistic &statistic, LRParameter *parameters, LRExecContext &context, uint32_t line,
                  uint32_t column)
{
    // No parameters is a success with no values, for which result() gives 0.
    if (parameters == nullptr)
        return true;
    if (parameters->next == nullptr) {
        if (parameters->eval(context) != ES_NORMAL) {
            LRexecerrors->addAt(E_FUNCTION_BAD_ARGUMENT, line, column);
            return false;
        }
        // A lone array feeds its elements straight to the statistic through the step function,
        // without going through text.
        if (context.format == VF_ARRAY && context.arrayValue != nullptr) {
            if (!context.arrayValue->accumulate(accumulateStatistic, &statistic)) {
                LRexecerrors->addAt(E_FUNCTION_BAD_ARGUMENT, line, column);
                return false;
            }
            return true;
        }
        // A lone number is turned into text so that the list reader below handles it as a list of
        // one item.
        if (context.format == VF_NUMBER)
            context.numberToText();
        LRStringRef badItem;
        if (!accumulateStatisticList(statistic, context.text, context.convertOctals, badItem)) {
            LRexecerrors->add(E_STAT_BAD_ITEM, 0, 0, badItem);
            return false;
        }
        return true;
    }
    // With two or more parameters each must be a single number: an array is refused, and text such
    // as "1,2" is not split but has to convert as a whole.
    for (LRParameter *p = parameters; p != nullptr; p = p->next) {
        if (p->eval(context) != ES_NORMAL || context.format == VF_ARRAY ||
            ((context.format == VF_TEXT || context.format == VF_UNDEFINED) && !context.textToNumber())) {
            LRexecerrors->addAt(E_FUNCTION_BAD_ARGUMENT, line, column);
            return false;
        }
        accumulateStatistic(&statistic, context.number);
    }
    return true;
}

} // namespace

bool mathFunction(int function, double x, double &result)
{
    errno = 0;
    return checked(compute(function, x), result);
}

bool mathAtan2(double y, double x, double &result)
{
    errno = 0;
    return checked(std::atan2(y, x), result);
}

double absNumber(double x)
{
    return std::fabs(x);
}

double roundNumber(double value, double digits)
{
    double factor = roundingFactor(digits);
    double v = value * factor;
    // Adding the half away from zero and then cutting toward zero handles both signs: 2.5 becomes
    // 3.0 and gives 3, -2.5 becomes -3.0 and gives -3.
    double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    return r / factor;
}

double statRoundNumber(double value, double digits)
{
    double factor = roundingFactor(digits);
    double v = value * factor;
    double r;
    if (v < 0) {
        double w = v - 0.5;
        // After the half is added, an exact odd whole number means the value was a tie that would
        // land on an odd number, so it steps back by one. 2.5 gives 3.0 and returns 2, while 3.5
        // gives 4.0 and stays 4; -2.5 gives -3.0 and returns -2.
        r = std::fmod(w, 2.0) == -1.0 ? w + 1.0 : std::ceil(w);
    } else {
        double w = v + 0.5;
        r = std::fmod(w, 2.0) == 1.0 ? w - 1.0 : std::floor(w);
    }
    return r / factor;
}

double truncNumber(double x)
{
    return x < 0 ? std::ceil(x) : std::floor(x);
}

double annuity(double rate, double periods)
{
    // For a rate of 0.1 and 2 periods this is (1 - 1/1.21) / 0.1, about 1.736.
    return (1.0 - std::pow(1.0 + rate, -periods)) / rate;
}

double compound(double rate, double periods)
{
    return std::pow(1.0 + rate, periods);
}

double randomNumber(double n)
{
    // Rounds n half away from zero, so 2.5 counts as 3. With n of 6 and a generator value of 0.5
    // the answer is trunc(3.0) + 1 = 4; n of 0 gives 1.
    double whole = std::trunc(n < 0 ? n - 0.5 : n + 0.5);
    return std::trunc(nextRandom() * whole) + 1.0;
}

// Only a median with a known count reserves records in advance; otherwise items stays null with
// capacity 0 until the first value makes it grow.
LRStatistic::LRStatistic(int statisticKind, double averageFirst, uint32_t expected)
    : kind(statisticKind), mean(averageFirst)
{
    if (kind == SK_MEDIAN && expected > 0) {
        resizeArray(items, 0, expected);
        capacity = expected;
    }
}

LRStatistic::~LRStatistic()
{
    freeArray(items);
}

double LRStatistic::result()
{
    // Covers two cases: no values, where the accumulator is still 0, and the sum, which never
    // raises count and so always returns here.
    if (count == 0)
        return accumulator;
    switch (kind) {
    case SK_COUNT:
        return count;
    case SK_AVERAGE:
        return accumulator / count;
    case SK_MEDIAN: {
        // Sorting reorders the records in place. The values 10, 1, 3, 2 become 1, 2, 3, 10 and the
        // median is (2 + 3) / 2 = 2.5.
        sortItems(items, count, 0, 0); // ascending, by number
        uint32_t middle = count / 2;
        return count % 2 ? items[middle].number : (items[middle - 1].number + items[middle].number) / 2;
    }
    case SK_STANDARD_DEVIATION:
        // Divides by one less than the count. The values 2, 4, 6 have mean 4 and squared
        // deviations adding up to 8, so the answer is the root of 8 / 2, which is 2.
        return std::sqrt(accumulator / (count - 1));
    default:
        return accumulator;
    }
}

void accumulateStatistic(void *state, double value)
{
    LRStatistic &s = *static_cast<LRStatistic *>(state);
    switch (s.kind) {
    case SK_COUNT:
        break;
    case SK_AVERAGE:
        s.accumulator += value;
        break;
    case SK_MAX:
        // The first value is taken whatever it is; otherwise the initial 0 would win over a list
        // of negative numbers, and in the minimum over positive ones.
        if (s.count == 0 || value > s.accumulator)
            s.accumulator = value;
        break;
    case SK_MIN:
        if (s.count == 0 || value < s.accumulator)
            s.accumulator = value;
        break;
    case SK_MEDIAN:
        // Grows before writing, to 8 records at first and then by doubling, so count stays below
        // capacity at the store.
        if (s.count == s.capacity) {
            uint32_t grown = s.capacity < 8 ? 8 : s.capacity * 2;
            resizeArray(s.items, s.capacity, grown);
            s.capacity = grown;
        }
        s.items[s.count] = LRSortItem();
        s.items[s.count].number = value;
        break;
    case SK_STANDARD_DEVIATION:
        s.accumulator += (value - s.mean) * (value - s.mean);
        break;
    case SK_SUM:
        s.accumulator += value;
        return; // the sum keeps no count
    default:
        return;
    }
    s.count++;
}

// Reads items left to right and feeds each at once, so values before a bad item have already been
// counted when 0 is returned. "3,,5" gives 3, 0 and 5; "3,5," gives two values; a text of blanks
// gives none. badItem points into the list's own text.
int accumulateStatisticList(LRStatistic &statistic, LRStringRef list, bool convertOctals, LRStringRef &badItem)
{
    const char *p = list.ptr, *end = list.ptr + list.length;
    while (p < end && isBlank(*p))
        p++;
    while (p < end) {
        const char *comma = p;
        while (comma < end && *comma != ',')
            comma++;
        double value = 0.0;
        LRStringRef item(p, uint32_t(comma - p));
        if (!item.empty() && !stringToReal(item, value, convertOctals)) {
            badItem = item;
            return 0;
        }
        accumulateStatistic(&statistic, value);
        if (comma == end)
            break;
        p = comma + 1;
        while (p < end && isBlank(*p))
            p++;
    }
    return 1;
}

bool evalStatistic(int kind, LRParameter *parameters, LRExecContext &context, uint32_t line, uint32_t column)
{
    double mean = 0.0;
    uint32_t expected = 0;
    // The first pass leaves its answer in context.number, which must be saved before the second
    // pass evaluates the parameters into the same context. For the median that count only sizes
    // the record array.
    if (kind == SK_STANDARD_DEVIATION) {
        if (!evalStatistic(SK_AVERAGE, parameters, context, line, column))
            return false;
        mean = context.number;
    } else if (kind == SK_MEDIAN) {
        if (!evalStatistic(SK_COUNT, parameters, context, line, column))
            return false;
        expected = uint32_t(context.number);
    }
    LRStatistic statistic(kind, mean, expected);
    if (!gatherValues(statistic, parameters, context, line, column))
        return false;
    context.clear();
    context.number = statistic.result();
    context.format = VF_NUMBER;
    return true;
}
