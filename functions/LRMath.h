// The numbers behind the mathematical and statistical functions: rounding,
// the library's trigonometric, exponential and logarithmic functions with
// their domain test, the two financial formulas, random numbers and the
// list statistics.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"
#include "script/LRFunctionList.h"

struct LRSortItem;
class LRExecContext;
class LRParameter;

// The one-argument functions with a domain test, by their function numbers.
enum LRMathFunction : int {
    MF_ACOS = F_ACOS,
    MF_ASIN = F_ASIN,
    MF_ATAN = F_ATAN,
    MF_COS = F_COS,
    MF_EXP = F_EXP,
    MF_EXP1 = F_EXP1,
    MF_EXP10 = F_EXP10,
    MF_EXP2 = F_EXP2,
    MF_LN = F_LN,
    MF_LN1 = F_LN1,
    MF_LOG10 = F_LOG10,
    MF_LOG2 = F_LOG2,
    MF_SIN = F_SIN,
    MF_SQRT = F_SQRT,
    MF_TAN = F_TAN,
};

// Computes the function into result (NaN and infinities as the library
// gives them) and answers false when the library set errno or the result
// is not a number. errno is left 0. An unknown function gives NaN.
bool mathFunction(int function, double x, double &result);
// The arc tangent of y/x in the quadrant of (x, y), with the same test.
bool mathAtan2(double y, double x, double &result);

// x with its sign bit cleared (-0 gives 0, NaN passes).
double absNumber(double x);
// Half away from zero, at digits decimals (negative digits round to tens,
// hundreds; fractional digits are not rounded). The scale is a power of
// the double just above 10, so that an exact half in decimal still rounds up.
double roundNumber(double value, double digits = 0);
// Half to even, with the same scale.
double statRoundNumber(double value, double digits = 0);
// Toward zero.
double truncNumber(double x);
// (1 - (1 + rate) ^ -periods) / rate and (1 + rate) ^ periods, whatever the
// power function gives.
double annuity(double rate, double periods);
double compound(double rate, double periods);
// trunc(r * n) + 1 with r the engine generator's next value in [0, 1) and n
// the argument rounded half away from zero: 1..n for n of 1 or more.
double randomNumber(double n);

// Statistic kinds: the function numbers of the keywords, 0 being the
// counting pass of the median.
enum LRStatisticKind : int {
    SK_COUNT = 0,
    SK_AVERAGE = F_AVERAGE,
    SK_MAX = F_MAX,
    SK_MEDIAN = F_MEDIAN,
    SK_MIN = F_MIN,
    SK_STANDARD_DEVIATION = F_STANDARD_DEVIATION,
    SK_SUM = F_SUM,
};

// The running state of one statistic over a list of values.
struct LRStatistic {
    int kind;
    uint32_t count = 0;
    double accumulator = 0.0;
    double mean = 0.0;          // standard deviation: the average found first
    LRSortItem *items = nullptr; // median: one record per value
    uint32_t capacity = 0;

    // expected: the number of values the median's counting pass found (the
    // record array still grows when more arrive).
    explicit LRStatistic(int statisticKind, double averageFirst = 0.0, uint32_t expected = 0);
    LRStatistic(const LRStatistic &) = delete;
    LRStatistic &operator=(const LRStatistic &) = delete;
    ~LRStatistic();

    // The statistic of the values so far (0 for no values).
    double result();
};

// One step: takes one value into the LRStatistic that state points to. It
// has the shape of LRAccumulateStep, so LRVariable::accumulate can feed an
// array's elements to it.
void accumulateStatistic(void *state, double value);
// Takes the values of a comma-separated list (the comma is fixed, not the
// itemDelimiter): blanks before an item are skipped, an empty item is 0 and
// a trailing comma adds nothing. Answers 0, with the item that is not a
// number in badItem, or 1.
int accumulateStatisticList(LRStatistic &statistic, LRStringRef list, bool convertOctals, LRStringRef &badItem);

// Evaluates the statistic of the parameters (one array, one list text, or
// one value per parameter) and leaves it in the context as a number. On
// failure it adds E_FUNCTION_BAD_ARGUMENT at (line, column), or
// E_STAT_BAD_ITEM at 0, 0 with the bad item, and answers false; the
// caller adds its own code after these.
// Standard deviation evaluates the parameters twice (the average first),
// and so does the median (counting first).
bool evalStatistic(int kind, LRParameter *parameters, LRExecContext &context, uint32_t line, uint32_t column);
