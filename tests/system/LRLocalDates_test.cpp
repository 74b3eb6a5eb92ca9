/*
 * Checks date formatting, week numbering and the locale's date forms against fixed expected texts.
 * Dates are built by hand with only some fields set, then go through a wrapper that turns a zero
 * return into a visible marker, so failure and text compare alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "system/LRLocalDates.h"

namespace {

// Leaves tm_wday and tm_yday at zero, so a right weekday in the output must be worked out from the
// date.
struct tm date(int year, int month, int day, int hour = 0, int minute = 0)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// The size may be below the real buffer's to test tight room, but must not pass 256.
std::string format(const char *form, const struct tm *t, size_t size = 256)
{
    char buffer[256];
    size_t n = formatDateTime(buffer, size, form, t);
    return n == 0 ? "<0>" : std::string(buffer, n);
}

TEST(LRLocalDates, Conversions)
{
    struct tm july = date(2005, 7, 4, 15, 7);
    struct Case {
        const char *form, *text;
    } cases[] = {
        {"%A %d %B %Y", "Monday 04 July 2005"},
        {"%a %e %b", "Mon  4 Jul"},
        {"%H:%M:%S %I%p %j %m %y %w", "15:07:00 03PM 185 07 05 1"},
        {"%c", "Monday, 04 July, 2005  03:07:00 PM"},
        {"%x|%X", "04 July, 2005|15:07:00"},
        {"%%%Q%Z%n%t", "%%Q\n\t"},
        {"%U %W", "27 27"},
    };
    // An unknown %Q is copied whole, while %Z yields nothing.
    for (const Case &c : cases)
        EXPECT_EQ(format(c.form, &july), c.text) << c.form;
    struct tm early = date(2005, 7, 4, 0, 30), noon = date(2005, 7, 4, 12, 30);
    EXPECT_EQ(format("%I%p", &early), "12AM");
    EXPECT_EQ(format("%I%p", &noon), "12PM");
}

TEST(LRLocalDates, RoomAndDefaults)
{
    struct tm july = date(2005, 7, 4);
    // The text has 19 bytes: a size of 20 fits it with its ending zero, 19 fails.
    std::string full = format("%A %d %B %Y", &july);
    EXPECT_EQ(format("%A %d %B %Y", &july, full.size() + 1), full);
    EXPECT_EQ(format("%A %d %B %Y", &july, full.size()), "<0>");
    EXPECT_EQ(format("x", &july, 1), "<0>");
    EXPECT_EQ(format("%A %d %B %Y %H", nullptr), "Monday 01 January 1900 00");
    // Day 40 of July normalises to 9 August.
    struct tm late = date(2005, 7, 40);
    EXPECT_EQ(format("%d %B", &late), "09 August");
}

TEST(LRLocalDates, WeeksOfTheYear)
{
    // 2007 began on a Monday: with Monday weeks Sunday 7 January is still
    // in week 1; with Sunday weeks it starts week 1.
    struct tm t = date(2007, 1, 7);
    // Fills in the weekday and day of the year.
    timegm(&t);
    EXPECT_EQ(weekOfYear(t, 1), 1);
    EXPECT_EQ(weekOfYear(t, 0), 1);
    t = date(2007, 1, 6);
    timegm(&t);
    EXPECT_EQ(weekOfYear(t, 0), 0);
    EXPECT_EQ(weekOfYear(t, 1), 1);
}

TEST(LRLocalDates, SystemFormats)
{
    // The test runs in the C time locale.
    EXPECT_EQ(getShortDateFormat(), "%m/%d/%y");
    EXPECT_EQ(getSystemDateFormat(3), "%A, %B %d, %Y");
    EXPECT_EQ(getSystemDateFormat(2), "%a, %b %d, %Y");
    // The # flag must survive the shortening.
    std::string f = "%A, %#B %d %a";
    abbreviateDateFormat(f);
    EXPECT_EQ(f, "%a, %#b %d %a");
}

} // namespace
