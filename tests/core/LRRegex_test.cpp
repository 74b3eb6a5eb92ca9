/*
 * Exercises the regex wrapper through its whole cycle: regexCompile returns an object or null,
 * regexMatch fills that object's match records, and regexFree releases it. Offsets in the records
 * refer to the subject of the latest match, so they are read before the next one. Error text is
 * kept outside the object, which lets it be read when compiling has returned null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/LRRegex.h"

namespace {

// Pass the same subject that was matched, as the record holds only offsets into it. The end is
// exclusive, and a negative start means the group took no part.
std::string group(const LRRegex &r, const std::string &subject, int i)
{
    const LRSubMatch &m = r.matches[i];
    if (m.start < 0)
        return "<none>";
    return subject.substr(m.start, m.end - m.start);
}

TEST(LRRegex, MatchesAndGroups)
{
    LRRegex *r = regexCompile("([a-z]+)(x)?([0-9]+)");
    ASSERT_NE(r, nullptr);
    std::string s = "--abc123--";
    ASSERT_EQ(regexMatch(r, s.data(), uint32_t(s.size())), 1);
    EXPECT_EQ(group(*r, s, 0), "abc123");
    EXPECT_EQ(r->matches[0].start, 2);
    EXPECT_EQ(r->matches[0].end, 8);
    EXPECT_EQ(group(*r, s, 1), "abc");
    EXPECT_EQ(group(*r, s, 2), "<none>");
    EXPECT_EQ(group(*r, s, 3), "123");
    // The pattern has three groups, so record 4 is unused and has to read as unset. A miss resets
    // record 0 in the same way.
    EXPECT_EQ(r->matches[4].start, -1);

    std::string miss = "ABC";
    EXPECT_EQ(regexMatch(r, miss.data(), uint32_t(miss.size())), 0);
    EXPECT_EQ(r->matches[0].start, -1);
    regexFree(r);
    regexFree(nullptr);
}

TEST(LRRegex, DefaultOptions)
{
    // Case-sensitive, and "." stops at a line end unless the pattern says so.
    struct { const char *pattern, *subject; int matched; } cases[] = {
        {"abc", "ABC", 0},
        {"(?i)abc", "ABC", 1},
        {"a.b", "a\nb", 0},
        {"(?s)a.b", "a\nb", 1},
        {"^b", "a\nb", 0},
    };
    for (const auto &c : cases) {
        LRRegex *r = regexCompile(c.pattern);
        ASSERT_NE(r, nullptr) << c.pattern;
        EXPECT_EQ(regexMatch(r, c.subject, uint32_t(std::strlen(c.subject))), c.matched) << c.pattern;
        regexFree(r);
    }
}

TEST(LRRegex, SubjectLengthIsHonoured)
{
    LRRegex *r = regexCompile("b+");
    ASSERT_NE(r, nullptr);
    // The explicit length keeps the zero byte and what follows it; building from the literal alone
    // would stop after "a".
    std::string s("a\0bb", 4);
    ASSERT_EQ(regexMatch(r, s.data(), uint32_t(s.size())), 1);
    EXPECT_EQ(r->matches[0].start, 2);
    EXPECT_EQ(r->matches[0].end, 4);
    // A shorter length hides the rest of the subject.
    EXPECT_EQ(regexMatch(r, s.data(), 2), 0);
    regexFree(r);
}

TEST(LRRegex, GroupsBeyondTheRecordsAreNotReported)
{
    std::string pattern;
    for (int i = 0; i < 60; i++)
        pattern += "(.)";
    std::string subject(60, 'x');
    // Group n captures subject[n - 1]. Distinct letters at neighbouring places make a record
    // shifted by one visible.
    subject[48] = 'A'; // group 49
    subject[49] = 'B'; // group 50
    LRRegex *r = regexCompile(pattern.c_str());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(regexMatch(r, subject.data(), uint32_t(subject.size())), 1);
    EXPECT_EQ(group(*r, subject, 0), subject);
    EXPECT_EQ(group(*r, subject, 49), "A");
    regexFree(r);
}

TEST(LRRegex, CompileErrorTextSurvivesLaterMisses)
{
    EXPECT_EQ(regexCompile("ab(c"), nullptr);
    std::string error = regexErrorText();
    EXPECT_NE(error.find("missing closing parenthesis"), std::string::npos) << error;
    // The offset is the end of the four-character pattern, where the parenthesis was still open.
    EXPECT_NE(error.find("at offset 4"), std::string::npos) << error;
    EXPECT_LT(error.size(), LR_REGEX_ERROR_SIZE);

    LRRegex *r = regexCompile("z");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(regexMatch(r, "abc", 3), 0);
    // An ordinary miss must leave the earlier error text as it was.
    EXPECT_EQ(std::string(regexErrorText()), error);
    regexFree(r);
}

TEST(LRRegex, MatchFailureOtherThanNoMatchIsRecorded)
{
    // Catastrophic backtracking runs into the library's match limit.
    LRRegex *r = regexCompile("(a+)+$");
    ASSERT_NE(r, nullptr);
    std::string s(40, 'a');
    s += 'b';
    // A run of 40 letters can be split between the nested repeats in exponentially many ways. The
    // call returns 0 just as for a miss, so only the error text tells the two apart.
    EXPECT_EQ(regexMatch(r, s.data(), uint32_t(s.size())), 0);
    EXPECT_NE(std::string(regexErrorText()).find("limit"), std::string::npos) << regexErrorText();
    regexFree(r);
}

} // namespace
