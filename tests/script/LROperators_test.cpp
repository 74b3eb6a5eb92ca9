// Execution and parse errors of the operators: the codes each failure
// records, inner ones first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LRExecErrorsTest.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRScanner.h"

namespace {

// The codes of an error list's lines, one per line.
std::string codesOf(LRStringRef text)
{
    std::string out;
    std::string_view t = text.view();
    size_t start = 0;
    while (start < t.size()) {
        size_t end = t.find('\n', start);
        if (end == std::string_view::npos)
            end = t.size();
        std::string_view entry = t.substr(start, end - start);
        if (!out.empty())
            out += ' ';
        out += std::string(entry.substr(0, entry.find(',')));
        start = end + 1;
    }
    return out;
}

class LROperatorsTest : public LRExecErrorsTest {
protected:
    void SetUp() override
    {
        LRExecErrorsTest::SetUp();
        savedParse = LRparseerrors;
        LRscriptstate.setParseErrors(&parseErrors);
        LRscriptstate.makeConstantTexts();
    }
    void TearDown() override
    {
        LRscriptstate.setParseErrors(savedParse);
        LRExecErrorsTest::TearDown();
    }

    // Parses the expression; on success evaluates it. Answers the codes of
    // both error lists.
    std::string run(const char *expression)
    {
        LRScanner sp{LRStringRef(expression)};
        LRExpression *root = nullptr;
        if (sp.parseExpression(false, false, root) == PS_NORMAL) {
            LRExecContext ctxt;
            root->eval(ctxt);
        }
        delete root;
        std::string parse = codesOf(parseErrors.getText());
        std::string exec = codesOf(errors.getText());
        return parse.empty() ? exec : "parse " + parse;
    }

    LRErrorList parseErrors;
    LRErrorList *savedParse = nullptr;
};

struct ErrorCase {
    const char *expression;
    const char *codes;
};

TEST_F(LROperatorsTest, FailuresRecordTheirCodesInnerFirst)
{
    const ErrorCase cases[] = {
        {"1 / 0", "379"},
        {"1 div 0", "159"},
        {"1 mod 0", "322"},
        {"\"x\" + 1", "394"},
        {"1 + \"x\"", "395"},
        {"\"x\" - 1", "312"},
        {"1 - \"x\"", "313"},
        {"\"x\" * 1", "594"},
        {"1 * \"x\"", "595"},
        {"1e300 * 1e300", "596"},
        {"\"x\" / 1", "375"},
        {"1 / \"x\"", "376"},
        {"1e300 / 1e-300", "378"},
        {"\"x\" div 1", "155"},
        {"1 div \"x\"", "156"},
        {"1e300 div 1e-300", "158"},
        {"\"x\" mod 1", "318"},
        {"1 mod \"x\"", "319"},
        {"1e300 mod 1e-300", "321"},
        {"\"x\" ^ 1", "400"},
        {"1 ^ \"x\"", "401"},
        {"-1 ^ 0.5", "402"},
        {"10 ^ 400", "402"},
        {"-\"x\"", "313"},
        {"\"x\" bitand 1", "16"},
        {"1 bitand \"x\"", "17"},
        {"\"x\" bitor 1", "372"},
        {"1 bitor \"x\"", "373"},
        {"\"x\" bitxor 1", "630"},
        {"1 bitxor \"x\"", "631"},
        {"bitnot \"x\"", "340"},
        {"(1/0) & 1", "379 239 118"},
        {"1 & (1/0)", "379 239 119"},
        {"(1/0) && 1", "379 239 116"},
        {"1 && (1/0)", "379 239 117"},
        {"((1/0), 1)", "379 239 275 239"},
        {"(1, (1/0))", "379 239 276 239"},
        {"(1/0) = 1", "379 239 198 181"},
        {"1 = (1/0)", "379 239 199 181"},
        {"(1/0) <> 1", "379 239 198 338"},
        {"(1/0) < 1", "379 239 198 283"},
        {"(1/0) <= 1", "379 239 198 282"},
        {"(1/0) >= 1", "379 239 198 234"},
        {"(1/0) > 1", "379 239 198 235"},
        {"(1/0) is 1", "379 239 198 270"},
        {"(1/0) contains 1", "379 239 120"},
        {"1 contains (1/0)", "379 239 121"},
        {"(1/0) and true", "379 239 14"},
        {"true and (1/0)", "379 239 15"},
        {"(1/0) or true", "379 239 370"},
        {"false or (1/0)", "379 239 371"},
        {"not (1/0)", "379 239 339"},
        {"(1/0) is a number", "379 239 268"},
        {"(1/0) is in 1", "379 239 268"},
        {"1 is in (1/0)", "379 239 269"},
        {"\"x\" is within \"0,0,1,1\"", "271"},
        {"\"1,1\" is within \"0,0,1\"", "272"},
        {"(1/0) is a date", "379 239 268"},
        {"there is a file (1/0)", "379 239 591"},
        // Parse errors.
        {"- -1", "parse 112"},
        {"not -1", "parse 112"},
        {"1 not 2", "parse 113"},
        {"1 +", "parse 114"},
        {"1 is", "parse 205"},
        {"1 is a", "parse 206"},
        {"1 is a foo", "parse 204"},
        {"1 is integer", "parse 206"},
        {"1 is among", "parse 206"},
        {"1 is among the item of 1", "parse 203"},
        {"there 1", "parse 417"},
        {"there is", "parse 418"},
        {"there is a file", "parse 114 416"},
    };
    for (const ErrorCase &c : cases) {
        errors.clear();
        parseErrors.clear();
        EXPECT_EQ(run(c.expression), c.codes) << c.expression;
    }
}

TEST_F(LROperatorsTest, SucceedingOperatorsRecordNothing)
{
    const char *cases[] = {
        "false and (1/0)", "true or (1/0)", "1 / 3", "\"\" & \"\"", "2 ^ 0.5",
        "1 is not a number", "\"a\" is among the tokens of \"b \"\"c\"", "\"\" is among the items of \"a,\"",
    };
    for (const char *c : cases) {
        errors.clear();
        EXPECT_EQ(run(c), "") << c;
    }
}

// The pairs the comparison tests take: numbers at every scale and numbers a
// distance from them of a few units of the last place either side of
// multiples of the tolerance, on both sides of zero.
template <class Check> void forEachNearPair(Check check)
{
    const double tolerance = 2.220446049250313e-15;
    const double scales[] = {tolerance, 3e-15, 1e-10, 0.5, 1.0, 3.7, 1e6, 9007199254740992.0, 1e300};
    const double factors[] = {0.0, 0.5, 0.99, 1.0, 1.01, 2.0, 4.5, 5.0, 1e3, 1e12};
    for (double m : scales) {
        for (double f : factors) {
            for (int ulps = -4; ulps <= 4; ulps++) {
                double d = f * tolerance * m;
                for (int i = 0; i < std::abs(ulps); i++)
                    d = std::nextafter(d, ulps < 0 ? 0.0 : HUGE_VAL);
                for (double sign : {1.0, -1.0})
                    check(sign * m, sign * m + d);
            }
        }
    }
}

// Numbers compare equal within a relative tolerance of ten double epsilons;
// the quick tests before the division must agree with the quotient itself,
// also a few units of the last place either side of the tolerance.
TEST(LRCompareNumbers, AgreesWithTheRelativeQuotientAtEveryScale)
{
    const double tolerance = 2.220446049250313e-15;
    auto byQuotient = [&](double a, double b) {
        double m = std::min(std::fabs(a), std::fabs(b));
        double d = std::fabs(a - b);
        bool equal = m < tolerance ? d < tolerance : d / m < tolerance;
        return equal ? 0 : (a < b ? -1 : 1);
    };
    forEachNearPair([&](double a, double b) {
        EXPECT_EQ(compareNumbers(a, b), byQuotient(a, b)) << a << " " << b;
        EXPECT_EQ(compareNumbers(b, a), byQuotient(b, a)) << b << " " << a;
    });
    const double inf = HUGE_VAL;
    const double odd[][2] = {{inf, inf}, {-inf, inf}, {inf, 1.0}, {1e308, inf}, {0.0, -0.0}, {0.0, 1e-16},
                             {NAN, 1.0}, {1.0, NAN}};
    for (const auto &pair : odd)
        EXPECT_EQ(compareNumbers(pair[0], pair[1]), byQuotient(pair[0], pair[1])) << pair[0] << " " << pair[1];
}

// A literal's unequal distance decides the numbers further from it as the
// full comparison does, whichever of the pair is the literal.
TEST(LRCompareNumbers, UnequalDistanceAgreesWithTheFullComparison)
{
    int justPast = 0;
    auto check = [&](double a, double b) {
        for (double literal : {a, b}) {
            double x = literal == a ? b : a;
            double apart = unequalDistance(literal);
            if (std::fabs(x - literal) <= apart)
                continue;
            if (std::fabs(x - literal) < 2 * apart)
                justPast++;
            EXPECT_EQ(compareNumbers(x, literal), x < literal ? -1 : 1) << x << " " << literal;
        }
    };
    forEachNearPair(check);
    // Near zero the absolute tolerance holds.
    for (double x : {1e-16, 2.2e-15, 2.3e-15, -1e-15, -3e-15})
        check(0.0, x);
    // The grid holds numbers just past the distance, where a distance too
    // short would be caught.
    EXPECT_GT(justPast, 0);
}

} // namespace
