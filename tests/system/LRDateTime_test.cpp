#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "system/LRDateTime.h"
#include "script/LRExecContext.h"

namespace {

// Runs the tests of a zone with TZ set to it, and puts the old TZ back.
class LRDateTimeZone : public ::testing::Test {
protected:
    void useZone(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    void SetUp() override
    {
        const char *old = getenv("TZ");
        hadZone = old != nullptr;
        if (hadZone)
            saved = old;
    }
    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The text converted to the form, or "invalid date".
    static std::string convert(const std::string &text, uint16_t form, uint16_t second = 0)
    {
        LRExecContext ctxt;
        ctxt.copyText(text.data(), uint32_t(text.size()));
        if (!convertDateTime(ctxt, 0, 0, form, second))
            return "invalid date";
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return std::string(ctxt.text.view());
    }

    bool hadZone = false;
    std::string saved;
};

TEST_F(LRDateTimeZone, LocalTextsTakeTheOffsetOfTheirOwnDate)
{
    useZone("America/New_York");
    // Summer and winter, read in either season of the moment of reading.
    EXPECT_EQ(convert("7/4/2005 10:00 AM", DTF_INTERNET_DATE), "Mon, 4 Jul 2005 10:00:00 -0400");
    EXPECT_EQ(convert("1/4/2005 10:00 AM", DTF_INTERNET_DATE), "Tue, 4 Jan 2005 10:00:00 -0500");
    EXPECT_EQ(convert("7/4/2005 10:00 AM", DTF_SECONDS), "1120485600");
    // An internet date's own zone decides, whatever the local zone.
    EXPECT_EQ(convert("Mon, 4 Jul 2005 16:00:00 +0200", DTF_SECONDS), "1120485600");
    EXPECT_EQ(convert("Mon, 4 Jul 2005 14:00:00 GMT", DTF_SECONDS), "1120485600");
}

TEST_F(LRDateTimeZone, InternetDatesReadBackAsTheirSeconds)
{
    useZone("Europe/Paris");
    for (const char *seconds : {"-1000000000", "0", "1110632709", "2147483648", "4102444800"}) {
        std::string written = convert(seconds, DTF_INTERNET_DATE);
        EXPECT_EQ(convert(written, DTF_SECONDS), seconds) << written;
    }
}

TEST_F(LRDateTimeZone, TimesAfter2038AndBefore1901)
{
    useZone("UTC");
    EXPECT_EQ(convert("2100,1,1,0,0,0,1", DTF_SECONDS), "4102444800");
    EXPECT_EQ(convert("4102444800", DTF_LONG_DATE, DTF_LONG_TIME), "Friday, January 1, 2100 12:00:00 AM");
    EXPECT_EQ(convert("1850,6,1,12,0,0,1", DTF_DATEITEMS), "1850,6,1,12,0,0,7");
    EXPECT_EQ(convert("10000,1,1,0,0,0,1", DTF_SECONDS), "invalid date");
}

} // namespace
