/*
 * Turns calendar times into text through % conversions and derives the date formats from the time
 * locale. formatDateTime normalises the time, or puts a default in its place, and a Formatter then
 * walks the format and appends each piece to the caller's fixed buffer. The first piece that does
 * not fit ends the walk and the answer is 0. The locale supplies only the formats; names come from
 * the English tables here.
 */
#include "system/LRLocalDates.h"

#include <cstdio>
#include <cstring>
#include <langinfo.h>

namespace {

// Indexed by tm_wday, and the months by tm_mon, so the order is fixed. The short forms are the
// first three letters, so no name may be shorter than that.
const char *const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// tm_year counts from 1900 and tm_mday from 1. The weekday is set by hand because this date does
// not pass through normalise.
struct tm defaultDate()
{
    struct tm t = {};
    t.tm_year = 0;
    t.tm_mday = 1;
    t.tm_wday = 1;
    return t;
}

// The time with its weekday and day of the year worked out, or false when
// the calendar cannot place it.
bool normalise(const struct tm &in, struct tm &out)
{
    // timegm rewrites the struct it is given, so it works on the copy. It carries excess fields
    // over, 32 January becoming 1 February, and applies no time zone or daylight saving.
    out = in;
    time_t seconds = timegm(&out);
    if (seconds == time_t(-1)) {
        // -1 is also one second before 1970.
        return out.tm_year == 69 && out.tm_mon == 11 && out.tm_mday == 31 && out.tm_hour == 23 &&
               out.tm_min == 59 && out.tm_sec == 59;
    }
    return true;
}

class Formatter {
public:
    Formatter(char *b, size_t s) : buffer(b), size(s) {}

    // Appends the text when room for it (at least need bytes) is left.
    bool put(const char *text, size_t length, size_t need)
    {
        // written never exceeds size, so the unsigned subtraction cannot wrap. need may be larger
        // than length: "%%" asks for 2 free bytes but writes 1.
        if (size - written < need || size - written < length)
            return false;
        memcpy(buffer + written, text, length);
        written += length;
        return true;
    }
    bool number(int value, const char *form, size_t need)
    {
        char text[16];
        int n = snprintf(text, sizeof text, form, value);
        return n > 0 && put(text, size_t(n), need);
    }
    bool run(const char *format, const struct tm &t);
    size_t finish()
    {
        // put may fill the buffer to its last byte, which leaves no room for the zero. Five
        // characters in a buffer of 5 therefore answer 0.
        if (written >= size)
            return 0;
        buffer[written] = '\0';
        return written;
    }

private:
    bool conversion(char c, const struct tm &t);

    char *buffer;
    size_t size;
    size_t written = 0;
};

bool Formatter::run(const char *format, const struct tm &t)
{
    for (const char *p = format; *p != '\0'; p++) {
        // A "%" that ends the format has no letter after it and is copied as plain text.
        if (*p != '%' || p[1] == '\0') {
            if (!put(p, 1, 1))
                return false;
            continue;
        }
        if (!conversion(*++p, t))
            return false;
    }
    return true;
}

// The composite conversions c, X and x call run again on a fixed format. Those formats must not
// contain c, X or x themselves, or the recursion would not end.
bool Formatter::conversion(char c, const struct tm &t)
{
    const char *weekday = weekdayName(t.tm_wday);
    const char *month = monthName(t.tm_mon);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    switch (c) {
    case '%': return put("%", 1, 2);
    case 'A': return put(weekday, strlen(weekday), strlen(weekday));
    case 'B': return put(month, strlen(month), strlen(month));
    case 'a': return put(weekday, 3, 3);
    case 'b':
    case 'h': return put(month, 3, 3);
    case 'c': return run("%A, %d %B, %Y  %I:%M:%S %p", t);
    case 'd': return number(t.tm_mday, "%02d", 2);
    case 'e': return number(t.tm_mday, "%2d", 2);
    case 'H': return number(t.tm_hour, "%02d", 2);
    case 'I': return number(hour12, "%02d", 2);
    case 'j': return number(t.tm_yday + 1, "%03d", 3);
    case 'M': return number(t.tm_min, "%02d", 2);
    case 'S': return number(t.tm_sec, "%02d", 2);
    case 'm': return number(t.tm_mon + 1, "%02d", 2);
    case 'n': return put("\n", 1, 2);
    case 't': return put("\t", 1, 2);
    case 'p': return put(t.tm_hour < 12 ? "AM" : "PM", 2, 2);
    case 'U': return number(weekOfYear(t, 0), "%02d", 2);
    case 'W': return number(weekOfYear(t, 1), "%02d", 2);
    case 'w': return number(t.tm_wday, "%d", 1);
    case 'X': return run("%H:%M:%S", t);
    case 'x': return run("%d %B, %Y", t);
    case 'Y': return number(t.tm_year + 1900, "%04d", 4);
    case 'y': return number((t.tm_year + 1900) % 100, "%02d", 2);
    // Accepted but writes nothing, as the time carries no zone to show.
    case 'Z': return true;
    default: {
        char text[2] = {'%', c};
        return put(text, 2, 2);
    }
    }
}

} // namespace

// A number outside 0 to 6 gives "Sunday", so the result is never null; monthName falls back to
// "January" likewise.
const char *weekdayName(int weekday)
{
    return kWeekdays[weekday >= 0 && weekday < 7 ? weekday : 0];
}

const char *monthName(int month)
{
    return kMonths[month >= 0 && month < 12 ? month : 0];
}

std::string getShortDateFormat()
{
    const char *format = nl_langinfo(D_FMT);
    return format != nullptr ? std::string(format) : std::string();
}

// The long form keeps the order of the short one: month first, day first
// or year first.
std::string getLongDateFormat()
{
    std::string s = getShortDateFormat();
    // Only the first position of each letter counts. "%d.%m.%Y" has the day at 1 and the month at
    // 4, so the day comes first; "%Y-%m-%d" puts the year first. A format such as "%D" has none of
    // these letters and gets the month-first form.
    size_t day = s.find_first_of("de"), month = s.find('m'), year = s.find_first_of("yY");
    if (day == std::string::npos || month == std::string::npos || year == std::string::npos)
        return s.empty() ? s : "%A, %B %d, %Y";
    if (year < day && year < month)
        return "%Y %B %d, %A";
    if (day < month)
        return "%A %d %B %Y";
    return "%A, %B %d, %Y";
}

void abbreviateDateFormat(std::string &format)
{
    for (size_t i = 0; i + 1 < format.size(); i++) {
        if (format[i] != '%')
            continue;
        // In "%#A" the letter is two places on, which may lie past the end of the text, hence the
        // bounds check before it is read.
        size_t letter = format[i + 1] == '#' ? i + 2 : i + 1;
        if (letter < format.size() && (format[letter] == 'A' || format[letter] == 'B'))
            format[letter] = char(format[letter] + ('a' - 'A'));
        // Skipping to the letter keeps the second "%" of "%%A" from starting a conversion, so that
        // "A" stays as it is.
        i = letter;
    }
}

std::string getSystemDateFormat(int kind)
{
    if (kind == 1)
        return getShortDateFormat();
    std::string format = getLongDateFormat();
    if (kind == 2)
        abbreviateDateFormat(format);
    return format;
}

size_t formatDateTime(char *buffer, size_t size, const char *format, const struct tm *time)
{
    // A single byte could hold only the terminating zero. When 0 is answered, the buffer's
    // contents must not be used as text.
    if (buffer == nullptr || size <= 1 || format == nullptr)
        return 0;
    struct tm t;
    if (time == nullptr || !normalise(*time, t))
        t = defaultDate();
    Formatter out(buffer, size);
    return out.run(format, t) ? out.finish() : 0;
}

int weekOfYear(const struct tm &time, int firstDay)
{
    // The days since the week began, 0-6 (also for a Sunday when weeks
    // start on Monday).
    int intoWeek = ((time.tm_wday - firstDay) % 7 + 7) % 7;
    // The day of the year on which this week began, negative when that was last year. With weeks
    // starting on Sunday, Wednesday 3 January gives 2 - 3 = -1 and so week 0; Sunday 7 January
    // gives 6 - 0 = 6 and so week 1.
    int w = time.tm_yday - intoWeek;
    return w < 0 ? 0 : w / 7 + 1;
}
