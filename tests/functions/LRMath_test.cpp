/*
 * Checks rounding, the one-argument math functions, finance formulas, random numbers and
 * statistics against fixed values. Rounded numbers and most statistics are compared as text made
 * by shown, so the number format takes part in those results. For statistics, the LRStatistics
 * fixture chains parameters into a list, passes its head to evalStatistic and reads failures back
 * through errorText. Errors pile up between calls, so a test that expects several must clear them
 * in between.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "core/LRNumbers.h"
#include "functions/LRMath.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "tests/script/LRExecErrorsTest.h"

namespace {

// The text a number shows as with the default number format.
std::string shown(double x)
{
    LRExecContext c;
    c.number = x;
    c.format = VF_NUMBER;
    c.numberToText();
    // The characters are copied because c, which holds the text, ends with this function.
    return std::string(c.text.view());
}

TEST(LRMath, Rounding)
{
    // Exact halves separate the two functions: roundNumber takes 2.5 away from zero to 3,
    // statRoundNumber to the even neighbour 2, and both take 3.5 to 4. With two digits 0.125 gives
    // 0.13 in both, so the even rule does not show there. The double nearest 2.675 lies just below
    // it, yet 2.68 is expected. Negative digits round left of the point.
    struct { double value, digits; std::string round, statRound; } cases[] = {
        {2.675, 2, "2.68", "2.68"},
        {-2.5, 0, "-3", "-2"},
        {2.5, 0, "3", "2"},
        {3.5, 0, "4", "4"},
        {12.5, 0, "13", "12"},
        {-3.5, 0, "-4", "-4"},
        {0.125, 2, "0.13", "0.13"},
        {1234.5, -2, "1200", "1200"},
        {-2.4, 0, "-2", "-2"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shown(roundNumber(c.value, c.digits)), c.round) << c.value << " " << c.digits;
        EXPECT_EQ(shown(statRoundNumber(c.value, c.digits)), c.statRound) << c.value << " " << c.digits;
    }
    EXPECT_EQ(truncNumber(-2.7), -2);
    EXPECT_EQ(truncNumber(2.7), 2);
    // -0.0 compares equal to 0, so only the sign bit can show that the sign was dropped.
    EXPECT_FALSE(std::signbit(absNumber(-0.0)));
    EXPECT_EQ(absNumber(-3), 3);
    EXPECT_TRUE(std::isnan(absNumber(std::nan(""))));
}

TEST(LRMath, DomainTest)
{
    // A false ok still comes with a result in r: NaN outside the domain, an infinity for the
    // logarithm of 0 or an overflowing exponential.
    struct { int function; double x; bool ok; double result; } cases[] = {
        {MF_SQRT, 16, true, 4},
        {MF_SQRT, -1, false, NAN},
        {MF_ACOS, 2, false, NAN},
        {MF_LN, 0, false, -INFINITY},
        {MF_LN, 1, true, 0},
        {MF_LN1, 0, true, 0},
        {MF_LOG10, 1000, true, 3},
        {MF_LOG2, 8, true, 3},
        {MF_EXP10, 2, true, 100},
        {MF_EXP2, 10, true, 1024},
        {MF_EXP1, 0, true, 0},
        {MF_EXP, 1e6, false, INFINITY},
        {MF_COS, 0, true, 1},
        {MF_TAN, 0, true, 0},
    };
    for (const auto &c : cases) {
        double r = 0;
        EXPECT_EQ(mathFunction(c.function, c.x, r), c.ok) << c.function << " " << c.x;
        // NaN equals nothing, and the difference of two equal infinities is NaN, so neither can go
        // through the tolerance check.
        if (std::isnan(c.result)) {
            EXPECT_TRUE(std::isnan(r)) << c.function;
        } else if (std::isinf(c.result)) {
            EXPECT_EQ(r, c.result) << c.function;
        } else {
            EXPECT_NEAR(r, c.result, 1e-12) << c.function;
        }
        // This holds after the failing cases too: failure is told by the return value, and no
        // errno may be left behind.
        EXPECT_EQ(errno, 0);
    }
    double r = 0;
    // The order is y, then x: swapped arguments would give -pi/4.
    EXPECT_TRUE(mathAtan2(1, -1, r));
    EXPECT_NEAR(r, 3 * M_PI / 4, 1e-12);
}

TEST(LRMath, FinanceAndRandom)
{
    EXPECT_NEAR(annuity(0.05, 10), 7.721734929, 1e-9);
    EXPECT_NEAR(compound(0.05, 10), 1.628894627, 1e-9);
    EXPECT_TRUE(std::isnan(annuity(0, 0)));
    for (int i = 0; i < 200; i++) {
        EXPECT_EQ(randomNumber(1), 1);
        // A limit below 1 still yields 1, the lowest number drawn.
        EXPECT_EQ(randomNumber(0.4), 1);
        double r = randomNumber(6);
        EXPECT_TRUE(r >= 1 && r <= 6 && r == std::trunc(r)) << r;
    }
}

// An expression whose value is an array variable.
class ArrayValue : public LRExpression {
public:
    explicit ArrayValue(LRVariable *v) : array(v) {}
    LRExecStatus eval(LRExecContext &ctxt) override
    {
        ctxt.setArray(array, false);
        return ES_NORMAL;
    }
    LRVariable *array;
};

// The vector owns the parameters while their next pointers form the list. Each parameter is a
// separate heap object, so the links survive when the vector grows.
class LRStatistics : public LRExecErrorsTest {
protected:
    // One parameter per text; a text starting with "#" is a number.
    void makeParameters(const std::vector<std::string> &values)
    {
        for (const std::string &v : values) {
            parameters.push_back(std::make_unique<LRParameter>());
            // For an empty text v[0] is the terminating zero, so "" becomes a text parameter.
            if (v[0] == '#')
                parameters.back()->setNumber(std::stod(v.substr(1)));
            else
                parameters.back()->setText(LRStringRef(v));
            if (parameters.size() > 1)
                parameters[parameters.size() - 2]->next = parameters.back().get();
        }
    }
    // The statistic as shown, or "error".
    std::string statistic(int kind, const std::vector<std::string> &values)
    {
        // Without this, parameters of the previous call would stay at the head of the list.
        parameters.clear();
        makeParameters(values);
        LRExecContext context;
        // No values means a null list. The 7 and 8 come back in the text of error 220.
        if (!evalStatistic(kind, parameters.empty() ? nullptr : parameters[0].get(), context, 7, 8))
            return "error";
        EXPECT_EQ(context.format, VF_NUMBER);
        return shown(context.number);
    }
    std::vector<std::unique_ptr<LRParameter>> parameters;
};

TEST_F(LRStatistics, ListsAndArguments)
{
    // An empty item counts as 0: "1,2,,3" averages 6 / 4 = 1.5 and ",1,2" gives 3 / 3 = 1. A comma
    // at the end adds no item. The deviation divides by n - 1: squares summing to 32 over 7 give
    // 2.13809, where 8 would give 2.
    struct { int kind; std::vector<std::string> values; std::string result; } cases[] = {
        {SK_AVERAGE, {"1,2,,3"}, "1.5"},
        {SK_AVERAGE, {" 1, 2"}, "1.5"},
        {SK_AVERAGE, {"1,2,"}, "1.5"},
        {SK_AVERAGE, {",1,2"}, "1"},
        {SK_AVERAGE, {"1 ,2 "}, "1.5"},
        {SK_AVERAGE, {"#1", "#2", "#3"}, "2"},
        {SK_AVERAGE, {"1", " 2 ", "#3"}, "2"},
        {SK_AVERAGE, {"1,2,3"}, "2"},
        {SK_AVERAGE, {"#2.5"}, "2.5"},
        {SK_MEDIAN, {"#3", "#1", "#2"}, "2"},
        {SK_MEDIAN, {"4,1,3,2"}, "2.5"},
        {SK_MEDIAN, {}, "0"},
        {SK_MAX, {"-5,-2,-9"}, "-2"},
        {SK_MIN, {"5,2,9"}, "2"},
        {SK_MAX, {}, "0"},
        {SK_SUM, {}, "0"},
        {SK_SUM, {"#1.5", "#2"}, "3.5"},
        {SK_SUM, {""}, "0"},
        {SK_STANDARD_DEVIATION, {"2,4,4,4,5,5,7,9"}, "2.13809"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(statistic(c.kind, c.values), c.result) << c.kind << " " << testing::PrintToString(c.values);
    EXPECT_EQ(errorText(), "");
    // The sample deviation of one value is 0 / 0.
    LRParameter one;
    one.setNumber(5);
    LRExecContext context;
    ASSERT_TRUE(evalStatistic(SK_STANDARD_DEVIATION, &one, context, 1, 1));
    EXPECT_TRUE(std::isnan(context.number));
}

TEST_F(LRStatistics, Failures)
{
    EXPECT_EQ(statistic(SK_AVERAGE, {"1;2"}), "error");
    EXPECT_EQ(errorText(), "222,0,0,1;2");
    errors.clear();
    EXPECT_EQ(statistic(SK_SUM, {"1, x ,3"}), "error");
    // The reported item has lost its leading space but keeps the trailing one.
    EXPECT_EQ(errorText(), "222,0,0,x ");
    errors.clear();
    // With several parameters a bad one raises 220 with the caller's position, not 222 with the
    // item.
    EXPECT_EQ(statistic(SK_MAX, {"#1", "abc"}), "error");
    EXPECT_EQ(errorText(), "220,7,8");
}

TEST_F(LRStatistics, ArrayElements)
{
    LRVariable array("x");
    const char *values[] = {"1", "2", "3"};
    for (int i = 0; i < 3; i++) {
        LRExecContext c;
        c.copyText(values[i], 1);
        std::string key = std::to_string(i + 1);
        ASSERT_EQ(array.set(c, LRStringRef(key), true, false, false), 1);
    }
    LRParameter p;
    p.expression = new ArrayValue(&array);
    LRExecContext context;
    ASSERT_TRUE(evalStatistic(SK_AVERAGE, &p, context, 1, 1));
    EXPECT_EQ(context.number, 2);
    ASSERT_TRUE(evalStatistic(SK_MEDIAN, &p, context, 1, 1));
    EXPECT_EQ(context.number, 2);

    LRExecContext c;
    c.copyText("abc", 3);
    ASSERT_EQ(array.set(c, LRStringRef("4"), true, false, false), 1);
    // The parameter still refers to the same array, so the new fourth element is met and fails the
    // whole sum.
    EXPECT_FALSE(evalStatistic(SK_SUM, &p, context, 2, 3));
    EXPECT_EQ(errorText(), "220,2,3");
}

TEST(LRStatistic, MedianGrowsPastItsCount)
{
    LRStatistic s(SK_MEDIAN, 0, 1);
    for (int i = 100; i > 0; i--)
        accumulateStatistic(&s, i);
    // The values arrive in falling order; the middle two, 50 and 51, average to 50.5.
    EXPECT_EQ(s.result(), 50.5);
}

} // namespace
