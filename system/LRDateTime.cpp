/*
 * Turns values into time values, which are seconds since 1970 in UTC, and time values back into
 * text in the engine's English forms or the system's own layouts. Reading goes through
 * readSeconds: it takes a number as it is, or lets a Reader fill a calendar record that starts as
 * today at midnight, then checks the record and moves it from its zone to UTC. Writing goes the
 * other way, from localTime to formatTime, formatDate or the comma-separated date items. The
 * public functions combine these two halves and mostly work on copies of the context, so that a
 * failed conversion does not spoil the caller's value. The system's layouts are shared globals,
 * loaded when first needed and again on certain requests.
 */
#include "system/LRDateTime.h"

#include <cinttypes>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "script/LRExecContext.h"
#include "script/LRValueChecks.h"
#include "system/LRLocalDates.h"
#include "system/LRSystem.h"

// When nonzero, formatTime writes 1 to 12 with AM or PM. Reading does not consult it: readTime
// takes both kinds of clock.
uint8_t LRtwelvehourtime = 1;

namespace {

// The order in these tables is fixed: Sunday and January stand at index 0, because the index is
// used directly as the weekday or month of a BrokenDown.
const char *const kShortWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kLongWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The time values the engine takes: 0001-01-01 00:00:00 to 9999-12-31
// 23:59:59 UTC with a day to spare for the zones (the local calendar date
// must still lie in years 1 to 9999).
constexpr int64_t kFirstSecond = -62135596800LL - 86400;
constexpr int64_t kLastSecond = 253402300799LL + 86400;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// Slots 0, 1 and 2 hold the layouts of kinds 1 (short), 2 (abbreviated) and 3 (long). Go through
// systemFormat to read them, since it loads them on first use.
std::string LRsystemdateformats[3];
bool systemFormatsLoaded = false;

// A date and time on the calendar: the full year, month 0-11, day 1-31,
// hours, minutes, seconds, weekday 0 (Sunday) to 6, day of the year 0-365.
struct BrokenDown {
    int64_t year = 1970;
    int64_t month = 0;
    int64_t day = 1;
    int64_t hour = 0;
    int64_t minute = 0;
    int64_t second = 0;
    // 1970-01-01 was a Thursday, which agrees with the default date above.
    int weekday = 4;
    int yearDay = 0;
};

bool isLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month is 0 to 11 and indexes the table unchecked, so callers must have tested its range
// first.
int monthLength(int64_t year, int64_t month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && isLeapYear(year) ? 29 : lengths[month];
}

// Rounds down, where C++ division rounds towards zero: -1 by 60 gives -1 and not 0. The calendar
// sums and the carries in readDateItems need this for values below zero.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1970-01-01 to the first of the month (proleptic Gregorian).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // January and February count as the end of the previous year. The leap day then comes last in
    // its year and does not shift any month after it.
    year -= month < 2;
    int64_t era = floorDiv(year, 400);
    int64_t yoe = year - era * 400;
    int64_t m = month + 1;
    // Days since 1 March. The term (153 * n + 2) / 5 gives the days before the nth month after
    // March: for April n is 1 and 155 / 5 is 31.
    int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil. It sets only the year, month and day; the time, weekday and day of
// the year stay as they were.
void civilFromDays(int64_t days, BrokenDown &bd)
{
    days += 719468;
    int64_t era = floorDiv(days, 146097);
    int64_t doe = days - era * 146097;
    // The corrections take out the leap days so that dividing by 365 hits the year. On the last
    // day of an era, 146096 - 100 + 4 - 1 is 145999, which gives year 399 and not 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    bd.day = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March, so 10 and 11 are January and February. They belong to the next
    // calendar year, which the line below adds.
    bd.month = mp < 10 ? mp + 2 : mp - 10;
    bd.year = yoe + era * 400 + (bd.month < 2);
}

void computeYearDay(BrokenDown &bd)
{
    bd.yearDay = int(daysFromCivil(bd.year, bd.month, bd.day) - daysFromCivil(bd.year, 0, 1));
}

// The record as seconds read as UTC; false when it fails validation.
bool brokenDownToSeconds(const BrokenDown &bd, int64_t &seconds)
{
    // The month is tested before monthLength uses it as an index. Seconds may lie up to a day
    // either side of the minute and simply carry through the sum below, while hours and minutes
    // must be in range.
    if (bd.year < kFirstYear || bd.year > kLastYear || bd.month < 0 || bd.month > 11 ||
        bd.day < 1 || bd.day > monthLength(bd.year, bd.month) || bd.hour < 0 || bd.hour > 23 ||
        bd.minute < 0 || bd.minute > 59 || bd.second < -86400 || bd.second > 86400)
        return false;
    seconds = daysFromCivil(bd.year, bd.month, bd.day) * 86400 + bd.hour * 3600 +
              bd.minute * 60 + bd.second;
    return true;
}

// The local time of a time value and the zone's offset from UTC there.
bool localTime(int64_t seconds, BrokenDown &bd, long &offset)
{
    if (seconds < kFirstSecond || seconds > kLastSecond)
        return false;
    time_t t = time_t(seconds);
    struct tm tm;
    if (localtime_r(&t, &tm) == nullptr)
        return false;
    bd.year = int64_t(tm.tm_year) + 1900;
    bd.month = tm.tm_mon;
    bd.day = tm.tm_mday;
    bd.hour = tm.tm_hour;
    bd.minute = tm.tm_min;
    bd.second = tm.tm_sec;
    bd.weekday = tm.tm_wday;
    bd.yearDay = tm.tm_yday;
    offset = tm.tm_gmtoff;
    // The record and offset are already filled in at this point, even when the local year falls
    // outside the range and the answer is false.
    return bd.year >= kFirstYear && bd.year <= kLastYear;
}

long zoneOffsetAt(int64_t seconds)
{
    BrokenDown bd;
    // This value stands when localTime refuses the moment before setting an offset, so such a time
    // is treated as UTC.
    long offset = 0;
    localTime(seconds, bd, offset);
    return offset;
}

// Local wall-clock seconds (the record read as UTC) to a time value, with
// the zone's offset at that moment.
int64_t localToUniversal(int64_t wall)
{
    // The offset depends on the UTC moment, which is what is being sought. The first lookup treats
    // the wall time as UTC to get near it, and the second looks again at that guess, which matters
    // when a clock change lies between the two. Noon (43200) at five hours behind UTC gives 61200
    // both times.
    int64_t guess = wall - zoneOffsetAt(wall);
    return wall - zoneOffsetAt(guess);
}

struct tm toTm(const BrokenDown &bd)
{
    struct tm t = {};
    t.tm_year = int(bd.year - 1900);
    t.tm_mon = int(bd.month);
    t.tm_mday = int(bd.day);
    t.tm_hour = int(bd.hour);
    t.tm_min = int(bd.minute);
    t.tm_sec = int(bd.second);
    t.tm_wday = bd.weekday;
    t.tm_yday = bd.yearDay;
    return t;
}

// Forms --------------------------------------------------------------------

// The form without its 1000 or 2000, and whether the system's names and
// layouts are meant.
uint16_t decodeDateForm(uint16_t form, bool &system)
{
    if (form > DTF_SYSTEM) {
        // A system form in a context that does not use system dates loads the locale and layouts
        // anew. A form without either addition leaves the caller's flag as it was.
        if (!system)
            loadSystemDateFormats();
        system = true;
        return uint16_t(form - DTF_SYSTEM);
    }
    if (form > DTF_ENGLISH) {
        system = false;
        return uint16_t(form - DTF_ENGLISH);
    }
    return form;
}

const std::string &systemFormat(int kind)
{
    if (!systemFormatsLoaded)
        loadSystemDateFormats();
    // Any kind other than 1 and 2 gives the long layout. The reference points into the shared
    // array, so a later load changes what it shows.
    return LRsystemdateformats[kind == 1 ? 0 : kind == 2 ? 1 : 2];
}

// Reading --------------------------------------------------------------------

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A cursor over the caller's text, which it does not own. The text is measured by left and not by
// a terminator, so left must be tested before p is read. The read methods store what they find in
// bd, and fields they do not meet keep the values readSeconds put there.
class Reader {
public:
    Reader(LRStringRef text, uint16_t cutoff) : p(text.ptr), left(text.length), centuryCutoff(cutoff) {}

    const char *p;
    uint32_t left;
    uint16_t centuryCutoff;
    BrokenDown bd;
    // Set when the text ends in a lone integer. The result is then the seconds field, and bd is
    // ignored.
    bool plainSeconds = false;
    int64_t seconds = 0;
    // While false, bd is local time. Otherwise zone holds its offset in seconds, positive east of
    // UTC.
    bool zoneGiven = false;
    long zone = 0;

    struct Mark {
        const char *p;
        uint32_t left;
    };
    Mark mark() const { return {p, left}; }
    // Rewinds only the cursor; anything already stored in bd stays.
    void restore(const Mark &m)
    {
        p = m.p;
        left = m.left;
    }

    void skipBlanks()
    {
        while (left > 0 && isBlank(*p)) {
            p++;
            left--;
        }
    }
    // A failed scan puts the cursor back, so the caller can try another reading at the same place.
    bool integer(char delimiter, int64_t &value)
    {
        bool ok = false;
        Mark m = mark();
        value = scanInteger(p, left, delimiter, ok, false, false);
        if (!ok)
            restore(m);
        return ok;
    }
    // Here y counts from 1900: with a cutoff of 35, the text 24 becomes 124 and so 2024, while 70
    // stays 1970. Without an integer bd.year is untouched, and the callers that ignore the result
    // then keep the year already in the record.
    bool year(char delimiter)
    {
        int64_t y;
        if (!integer(delimiter, y))
            return false;
        // Years of 100 and more are full years; then a year below the
        // cutoff is in the next century.
        if (y >= 100)
            y -= 1900;
        if (y < centuryCutoff)
            y += 100;
        bd.year = y + 1900;
        return true;
    }
    bool matchName(const char *const *names, int count, int &index);
    bool readShortDate(bool system);
    bool readLongDate(bool system);
    bool readTime();
    bool readDateItems();
    bool readBySystemFormat(const std::string &format);
    bool readZone();
    bool readByForm(uint16_t form, bool system);
    bool readAnyDate(bool useSystemDate);

private:
    bool matchSystemName(char conversion, int &index);
    bool systemField(const char *&f, int64_t &value);
};

// Blanks and commas before the name are skipped, also when no name
// matches.
bool Reader::matchName(const char *const *names, int count, int &index)
{
    while (left > 0 && (isBlank(*p) || *p == ',')) {
        p++;
        left--;
    }
    for (int i = 0; i < count; i++) {
        LRStringRef name(names[i]);
        // The first name in table order wins, and only a prefix is compared. Callers holding long
        // and short names must therefore try the long table first, or "Sunday" would leave "day"
        // unread.
        if (hasPrefixNoCase(LRStringRef(p, left), name)) {
            p += name.length;
            left -= name.length;
            index = i;
            return true;
        }
    }
    return false;
}

bool Reader::readShortDate(bool system)
{
    if (system)
        return readBySystemFormat(systemFormat(1));
    Mark m = mark();
    int64_t month, day;
    // Only the month is checked here, since monthLength needs it below. A day beyond the month's
    // end is kept and refused later by brokenDownToSeconds.
    if (!integer('/', month) || month < 1 || month > 12 || !integer('/', day)) {
        restore(m);
        return false;
    }
    bd.month = month - 1;
    bd.day = day;
    year(0);
    // A date stands at 2 o'clock until a time read after it replaces the hour.
    bd.hour = 2;
    if (bd.day >= 1 && bd.day <= monthLength(bd.year, bd.month))
        computeYearDay(bd);
    return true;
}

bool Reader::readLongDate(bool system)
{
    if (system)
        return readBySystemFormat(systemFormat(3));
    Mark m = mark();
    int index;
    // The weekday is optional. It is stepped over and not compared with the date that follows.
    if (!matchName(kLongWeekdays, 7, index))
        matchName(kShortWeekdays, 7, index);
    int64_t day;
    if (matchName(kLongMonths, 12, index) || matchName(kShortMonths, 12, index)) {
        if (!integer(',', day)) {
            restore(m);
            return false;
        }
        bd.month = index;
        bd.day = day;
        year(0);
        bd.hour = 2;
    } else {
        // Day first, the internet form: day, month, year, time and zone.
        if (!integer(',', day) || !matchName(kShortMonths, 12, index)) {
            restore(m);
            return false;
        }
        bd.month = index;
        bd.day = day;
        year(0);
        // In this form the time is required but the zone is not, so the result of readZone is
        // ignored.
        if (!readTime()) {
            restore(m);
            return false;
        }
        readZone();
    }
    if (bd.day >= 1 && bd.day <= monthLength(bd.year, bd.month))
        computeYearDay(bd);
    return true;
}

// "+hhmm" or "-hhmm", or the names of UTC; without one the time is local.
bool Reader::readZone()
{
    skipBlanks();
    // Five characters must be left before the four digits after the sign can be looked at.
    if (left >= 5 && (*p == '+' || *p == '-')) {
        int digits = 0;
        while (digits < 4 && p[1 + digits] >= '0' && p[1 + digits] <= '9')
            digits++;
        // The zone must end the text or be followed by a blank, so a longer run of digits is not
        // cut short and taken as a zone.
        if (digits == 4 && (left == 5 || isBlank(p[5]))) {
            int hh = (p[1] - '0') * 10 + (p[2] - '0');
            int mm = (p[3] - '0') * 10 + (p[4] - '0');
            if (hh <= 23 && mm <= 59) {
                // "-0530" gives -(5 * 3600 + 30 * 60), or -19800. readSeconds subtracts this from
                // the wall time.
                zone = (*p == '-' ? -1 : 1) * long(hh * 3600 + mm * 60);
                zoneGiven = true;
                p += 5;
                left -= 5;
                return true;
            }
        }
        return false;
    }
    static const char *const utcNames[] = {"GMT", "UTC", "UT", "Z"};
    for (const char *name : utcNames) {
        uint32_t n = uint32_t(strlen(name));
        // The blank or end required after the name keeps "UT" from matching the start of a longer
        // word.
        if (left >= n && hasPrefixNoCase(LRStringRef(p, left), LRStringRef(name, n)) &&
            (left == n || isBlank(p[n]))) {
            zone = 0;
            zoneGiven = true;
            p += n;
            left -= n;
            return true;
        }
    }
    return false;
}

bool Reader::readTime()
{
    Mark m = mark();
    int64_t hour, minute, second = 0;
    if (!integer(':', hour) || !integer(':', minute)) {
        restore(m);
        return false;
    }
    integer(' ', second);
    if (left >= 2 && (*p == 'a' || *p == 'A' || *p == 'p' || *p == 'P')) {
        if (p[1] != 'm' && p[1] != 'M') {
            restore(m);
            return false;
        }
        bool pm = *p == 'p' || *p == 'P';
        p += 2;
        left -= 2;
        // 12 is the odd hour: 12 AM becomes 0 and 12 PM stays 12, while 3 PM becomes 15. A sum
        // such as 13 PM gives 25, which brokenDownToSeconds refuses.
        if (pm && hour != 12)
            hour += 12;
        else if (!pm && hour == 12)
            hour = 0;
    }
    // Stored only once the whole time has been read, so a failed attempt leaves the record alone.
    bd.hour = hour;
    bd.minute = minute;
    bd.second = second;
    return true;
}

bool Reader::readDateItems()
{
    Mark m = mark();
    int64_t v[7];
    // All seven items must be there, but the seventh, the weekday, is not used: the date alone
    // decides it.
    for (int i = 0; i < 7; i++) {
        if (!integer(i < 6 ? ',' : ' ', v[i])) {
            restore(m);
            return false;
        }
    }
    // Out-of-range fields carry into the next larger one: seconds into
    // minutes, minutes into hours, hours into days, months into years, and
    // days across month ends.
    int64_t minutes = v[4] + floorDiv(v[5], 60);
    // For 2023,12,31,23,59,75 the 75 seconds make 60 minutes, these make 24 hours, and these make
    // day 32. The result is 2024-01-01 00:00:15.
    int64_t hours = v[3] + floorDiv(minutes, 60);
    int64_t days = v[2] + floorDiv(hours, 24);
    int64_t months = v[1] - 1;
    int64_t years = v[0] + floorDiv(months, 12);
    months -= floorDiv(months, 12) * 12;
    // These limits are wider than the valid years because the days can still carry a date back in:
    // year 10000, month 1, day 0 is 9999-12-31. brokenDownToSeconds makes the final check of the
    // year.
    if (years < kFirstYear - 1 || years > kLastYear + 1 || days < -4000000 || days > 4000000)
        return false;
    civilFromDays(daysFromCivil(years, months, 1) + days - 1, bd);
    bd.hour = hours - floorDiv(hours, 24) * 24;
    bd.minute = minutes - floorDiv(minutes, 60) * 60;
    bd.second = v[5] - floorDiv(v[5], 60) * 60;
    computeYearDay(bd);
    return true;
}

// A weekday (a, A) or month (b, B) name of the system; the index is the
// month number, or the day from Monday.
bool Reader::matchSystemName(char conversion, int &index)
{
    Mark m = mark();
    while (left > 0 && (isBlank(*p) || *p == ',')) {
        p++;
        left--;
    }
    bool days = conversion == 'a' || conversion == 'A';
    bool abbreviatedFirst = conversion == 'a' || conversion == 'b';
    for (int pass = 0; pass < 2; pass++) {
        // Both lengths of the names are tried, beginning with the one the conversion letter asks
        // for.
        bool abbreviated = (pass == 0) == abbreviatedFirst;
        const char *format = days ? (abbreviated ? "%a" : "%A") : (abbreviated ? "%b" : "%B");
        for (int i = 0; i < (days ? 7 : 12); i++) {
            struct tm t = {};
            t.tm_year = 70;
            t.tm_mon = days ? 0 : i;
            // 5 January 1970 was a Monday, so index 0 stands for Monday here and not for Sunday as
            // in the English tables.
            t.tm_mday = days ? 5 + i : 1;
            char name[64];
            size_t n = formatDateTime(name, sizeof name, format, &t);
            // An empty name would be a prefix of any text, hence the test of n.
            if (n > 0 && hasPrefixNoCase(LRStringRef(p, left), LRStringRef(name, uint32_t(n)))) {
                p += n;
                left -= uint32_t(n);
                index = i;
                return true;
            }
        }
    }
    // Unlike matchName, a failure here also gives back the blanks and commas that were skipped.
    restore(m);
    return false;
}

// One numeric field of a system format: the format's next character is
// the delimiter (and is stepped over); failing that, "/" once more.
bool Reader::systemField(const char *&f, int64_t &value)
{
    char delimiter = *f;
    if (*f != '\0')
        f++;
    if (integer(delimiter, value))
        return true;
    return integer('/', value);
}

// Walks the layout and the text side by side. It stops when either runs out, so a text shorter
// than the layout is accepted and the remaining fields keep their values.
bool Reader::readBySystemFormat(const std::string &format)
{
    Mark m = mark();
    const char *f = format.c_str();
    bool ok = true;
    while (ok && left > 0 && *f != '\0') {
        // Blanks are skipped separately in the text and in the layout, so the spacing of the two
        // need not agree.
        if (isBlank(*p)) {
            p++;
            left--;
            continue;
        }
        if (*f == ' ') {
            f++;
            continue;
        }
        // A literal character of the layout uses up one character of the text, whatever that is.
        if (*f != '%') {
            f++;
            p++;
            left--;
            continue;
        }
        f++;
        // A "#" between the percent sign and the letter is a flag that does not matter for
        // reading.
        if (*f == '#')
            f++;
        char c = *f;
        // A percent sign at the very end of the layout must not move f past the terminator.
        if (c != '\0')
            f++;
        int64_t value;
        int index;
        switch (c) {
        case 'd':
        case 'e':
            ok = systemField(f, value);
            if (ok)
                bd.day = value;
            break;
        case 'm':
            // The range is enforced here because monthLength indexes its table with the month once
            // the loop is done.
            ok = systemField(f, value) && value >= 1 && value <= 12;
            if (ok)
                bd.month = value - 1;
            break;
        case 'y':
        case 'Y': {
            char delimiter = *f;
            if (*f != '\0')
                f++;
            ok = year(delimiter);
            break;
        }
        // The weekday name has to be present but its index is dropped.
        case 'a':
        case 'A':
            ok = matchSystemName(c, index);
            break;
        case 'b':
        case 'B':
            ok = matchSystemName(c == 'b' ? 'b' : 'B', index);
            if (ok)
                bd.month = index;
            break;
        // These numbers are stepped over if present and not stored; their absence is no failure.
        case 'C': case 'H': case 'I': case 'J': case 'M': case 'S': case 'k': case 'l':
            systemField(f, value);
            break;
        case 'p': {
            uint32_t n = left < 2 ? left : 2;
            p += n;
            left -= n;
            break;
        }
        default:
            break;
        }
    }
    // A reader that took nothing has read no date.
    if (!ok || p == m.p) {
        restore(m);
        return false;
    }
    bd.hour = 2;
    if (bd.day >= 1 && bd.day <= monthLength(bd.year, bd.month))
        computeYearDay(bd);
    return true;
}

bool Reader::readByForm(uint16_t form, bool system)
{
    Mark m = mark();
    bool ok = false;
    // decodeDateForm also sets system, which is a copy here, so an addition to the form decides
    // the layouts for this call only. Forms without a case, such as plain seconds, fail and are
    // left to readAnyDate.
    switch (decodeDateForm(form, system)) {
    case DTF_DATEITEMS: ok = readDateItems(); break;
    case DTF_SHORT_TIME: case DTF_ABBREVIATED_TIME: case DTF_LONG_TIME: ok = readTime(); break;
    case DTF_SHORT_DATE: ok = readShortDate(system); break;
    case DTF_ABBREVIATED_DATE: case DTF_LONG_DATE: case DTF_INTERNET_DATE:
        ok = readLongDate(system);
        break;
    default: break;
    }
    if (!ok)
        restore(m);
    return ok;
}

// Reads dates and times one after another until the text is used up, so a date and a time may come
// in either order. Later items overwrite the fields of earlier ones.
bool Reader::readAnyDate(bool useSystemDate)
{
    for (bool first = true;; first = false) {
        // With system dates the system's short and long layouts are tried before the English
        // forms, at each new item.
        if (useSystemDate && (readShortDate(true) || readLongDate(true)))
            continue;
        skipBlanks();
        // Text of nothing but blanks is not a date: at least one item must have been read.
        if (left == 0)
            return !first;
        // Look ahead at the next integer without taking it.
        const char *q = p;
        uint32_t n = left;
        if (n > 0 && (*q == '+' || *q == '-')) {
            q++;
            n--;
        }
        uint32_t digits = 0;
        while (digits < n && q[digits] >= '0' && q[digits] <= '9')
            digits++;
        bool ok;
        if (digits == 0) {
            ok = readLongDate(false);
        } else {
            q += digits;
            n -= digits;
            while (n > 0 && isBlank(*q)) {
                q++;
                n--;
            }
            // The first character after the integer and its blanks tells the kinds apart: in
            // "12:30" it is the colon, so a time is read.
            char next = n > 0 ? *q : '\0';
            if (next == '/' || next == '-') {
                ok = readShortDate(false);
            } else if (next == ':') {
                ok = readTime();
            } else if (next == ',') {
                return readDateItems();
            } else {
                // A lone integer is a count of seconds; what was read before
                // it is dropped.
                int64_t value;
                Mark m = mark();
                if (integer(0, value) && left == 0) {
                    plainSeconds = true;
                    seconds = value;
                    return true;
                }
                restore(m);
                return false;
            }
        }
        // Once an item has been read, a rest that no reader recognises is ignored. Without one the
        // whole text is refused.
        if (!ok)
            return !first;
    }
}

// The value as text: a number in the context's number format.
LRStringRef valueText(LRExecContext &ctxt)
{
    // This changes the context itself, which is why dateToSeconds passes a copy. Undefined values
    // and arrays give an empty text, which readSeconds refuses.
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    if (ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY)
        return LRStringRef();
    return ctxt.text;
}

// Reads the context's value (unchanged but for a number's text) into a
// time value.
bool readSeconds(LRExecContext &ctxt, uint16_t fromForm, uint16_t secondFromForm, int64_t &out)
{
    // A number, or text that reads as one, other than 0 is the time value.
    if (ctxt.format == VF_NUMBER || ctxt.format == VF_BOTH || ctxt.format == VF_TEXT) {
        // The attempt to read text as a number is made on a copy, so the original text is still
        // there to be read as a date.
        LRExecContext probe(ctxt);
        if ((probe.format != VF_TEXT || probe.textToNumber()) && probe.number != 0) {
            // Halves round up, also below 0, so that negative counts
            // read back as themselves.
            double rounded = std::floor(probe.number + 0.5);
            // Written as a negated range so that a NaN, for which both comparisons are false, is
            // refused before the cast.
            if (!(rounded >= double(kFirstSecond) && rounded <= double(kLastSecond)))
                return false;
            out = int64_t(rounded);
            return true;
        }
    }
    LRStringRef text = valueText(ctxt);
    if (text.length == 0)
        return false;

    Reader r(text, ctxt.centuryCutoff);
    // Today at midnight, local time.
    long offset = 0;
    // Starting from today lets a text with only a time mean that time today.
    if (!localTime(int64_t(std::floor(updateCurrentTime())), r.bd, offset))
        return false;
    r.bd.hour = r.bd.minute = r.bd.second = 0;
    bool system = ctxt.useSystemDate;
    // The second form is tried only after the first has succeeded, and it goes on where the first
    // stopped.
    if (fromForm != DTF_NONE && r.readByForm(fromForm, system) && secondFromForm != DTF_NONE)
        r.readByForm(secondFromForm, system);
    // After a failed form the cursor is back where that form began, so the general reading gets
    // its chance. It is skipped when the forms have used up the text.
    if (r.left > 0 && !r.readAnyDate(ctxt.useSystemDate))
        return false;
    if (r.plainSeconds) {
        // A plain count does not pass through brokenDownToSeconds, so it needs its own range test.
        if (r.seconds < kFirstSecond || r.seconds > kLastSecond)
            return false;
        out = r.seconds;
        return true;
    }
    int64_t wall;
    if (!brokenDownToSeconds(r.bd, wall))
        return false;
    // A given zone is exact and is simply subtracted: 12:00 with "+0200" is 10:00 UTC. Otherwise
    // the local zone's rules are applied.
    out = r.zoneGiven ? wall - r.zone : localToUniversal(wall);
    return out >= kFirstSecond && out <= kLastSecond;
}

// Writing --------------------------------------------------------------------

void putText(LRExecContext &ctxt, const char *text, int n)
{
    // A negative count, as snprintf returns on failure, gives an empty text.
    ctxt.copyText(text, n > 0 ? uint32_t(n) : 0);
}

bool formatTime(LRExecContext &ctxt, int64_t seconds, int kind)
{
    BrokenDown bd;
    long offset;
    if (!localTime(seconds, bd, offset))
        return false;
    char text[64];
    int hour = int(bd.hour);
    const char *half = "";
    if (LRtwelvehourtime) {
        half = hour < 12 ? " AM" : " PM";
        // Hour 0 is written as 12 AM and hour 12 as 12 PM, while 13 becomes 1 PM.
        hour = hour % 12 == 0 ? 12 : hour % 12;
    }
    int n;
    if (kind == 3)
        n = snprintf(text, sizeof text, "%d:%02d:%02d%s", hour, int(bd.minute), int(bd.second), half);
    else
        n = snprintf(text, sizeof text, "%d:%02d%s", hour, int(bd.minute), half);
    putText(ctxt, text, n);
    return true;
}

bool formatDate(LRExecContext &ctxt, int64_t seconds, int kind, bool system)
{
    BrokenDown bd;
    long offset;
    if (!localTime(seconds, bd, offset))
        return false;
    char text[256];
    int n;
    // The internet form uses the English names even when system dates are asked for, so this test
    // must come before the one for system.
    if (kind == 4) {
        // The sign is printed separately, so the parts are taken from the absolute offset: -19800
        // gives 5 and 30, written "-0530".
        long zone = offset < 0 ? -offset : offset;
        n = snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                     kShortWeekdays[bd.weekday], int(bd.day), kShortMonths[bd.month], int(bd.year),
                     int(bd.hour), int(bd.minute), int(bd.second), offset < 0 ? '-' : '+',
                     zone / 3600, zone / 60 % 60);
    } else if (system) {
        struct tm t = toTm(bd);
        // Kinds other than 2 and 3 use the short layout, as the English branch does.
        n = int(formatDateTime(text, sizeof text, systemFormat(kind == 2 || kind == 3 ? kind : 1).c_str(), &t));
    } else if (kind == 2 || kind == 3) {
        const char *const *days = kind == 2 ? kShortWeekdays : kLongWeekdays;
        const char *const *months = kind == 2 ? kShortMonths : kLongMonths;
        n = snprintf(text, sizeof text, "%s, %s %d, %d", days[bd.weekday], months[bd.month],
                     int(bd.day), int(bd.year));
    } else {
        n = snprintf(text, sizeof text, "%d/%d/%02d", int(bd.month) + 1, int(bd.day),
                     int(bd.year % 100));
    }
    putText(ctxt, text, n);
    return true;
}

// The modifier of a current-date form: 1-4, anything else short.
int modifierKind(uint16_t modifier)
{
    return modifier >= DTF_SHORT && modifier <= DTF_INTERNET ? int(modifier) : int(DTF_SHORT);
}

int64_t now()
{
    return int64_t(std::floor(updateCurrentTime()));
}

void appendNames(LRExecContext &ctxt, uint16_t form, bool months)
{
    bool system = ctxt.useSystemDate;
    uint16_t kind = decodeDateForm(form, system);
    int count = months ? 12 : 7;
    ctxt.copyText("", 0);
    for (int i = 0; i < count; i++) {
        char text[64];
        int n;
        // The short form lists the numbers 1 to 12 or 1 to 7 in place of names, also for the
        // system.
        if (kind == DTF_SHORT) {
            n = snprintf(text, sizeof text, "%d", i + 1);
        } else if (system) {
            struct tm t = {};
            t.tm_year = 70;
            t.tm_mon = months ? i : 0;
            // 4 January 1970 was a Sunday, so this list starts with Sunday like the English one.
            t.tm_mday = months ? 1 : 4 + i;
            const char *format = months ? (kind == DTF_ABBREVIATED ? "%b" : "%B")
                                        : (kind == DTF_ABBREVIATED ? "%a" : "%A");
            n = int(formatDateTime(text, sizeof text, format, &t));
        } else {
            const char *name = months ? (kind == DTF_ABBREVIATED ? kShortMonths : kLongMonths)[i]
                                      : (kind == DTF_ABBREVIATED ? kShortWeekdays : kLongWeekdays)[i];
            n = snprintf(text, sizeof text, "%s", name);
        }
        ctxt.appendText(LRStringRef(text, uint32_t(n > 0 ? n : 0)), SEP_LINE, i == 0);
    }
}

} // namespace

bool writeDateForm(LRExecContext &ctxt, uint16_t form, int64_t seconds)
{
    bool system = ctxt.useSystemDate;
    uint16_t kind = decodeDateForm(form, system);
    switch (kind) {
    case DTF_SECONDS: {
        if (seconds < kFirstSecond || seconds > kLastSecond)
            return false;
        char text[24];
        putText(ctxt, text, snprintf(text, sizeof text, "%" PRId64, seconds));
        // The seconds form leaves both a text and a number in the context.
        ctxt.number = double(seconds);
        ctxt.format = VF_BOTH;
        return true;
    }
    case DTF_DATEITEMS: {
        BrokenDown bd;
        long offset;
        if (!localTime(seconds, bd, offset))
            return false;
        char text[64];
        // Months and weekdays count from 1 in the items, with Sunday as 1, but from 0 in the
        // record.
        putText(ctxt, text,
                snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d", int(bd.year), int(bd.month) + 1,
                         int(bd.day), int(bd.hour), int(bd.minute), int(bd.second), bd.weekday + 1));
        return true;
    }
    case DTF_SHORT_TIME: case DTF_ABBREVIATED_TIME: case DTF_LONG_TIME:
        // Subtracting the base leaves the kind number that formatTime and formatDate compare with,
        // so the form constants must keep their spacing.
        return formatTime(ctxt, seconds, kind - DTF_TIME);
    case DTF_SHORT_DATE: case DTF_ABBREVIATED_DATE: case DTF_LONG_DATE: case DTF_INTERNET_DATE:
        return formatDate(ctxt, seconds, kind - DTF_DATE, system);
    default:
        return false;
    }
}

bool valueIsDate(LRExecContext &ctxt)
{
    int64_t seconds;
    return dateToSeconds(ctxt, seconds);
}

bool dateToSeconds(LRExecContext &ctxt, int64_t &seconds)
{
    // Reading can turn a number into text, so it works on a copy and the caller's value is left as
    // it was.
    LRExecContext value(ctxt);
    return readSeconds(value, DTF_NONE, DTF_NONE, seconds);
}

bool convertDateTime(LRExecContext &ctxt, uint16_t fromForm, uint16_t secondFromForm,
                     uint16_t toForm, uint16_t secondToForm)
{
    int64_t seconds;
    if (!readSeconds(ctxt, fromForm, secondFromForm, seconds))
        return false;
    // The result is built in a copy, and ctxt receives it only after the first form has been
    // written.
    LRExecContext result(ctxt);
    if (!writeDateForm(result, toForm, seconds))
        return false;
    if (secondToForm != DTF_NONE) {
        LRExecContext second(ctxt);
        // A second form that cannot be written is left out, and the conversion still succeeds with
        // the first.
        if (writeDateForm(second, secondToForm, seconds)) {
            if (second.format == VF_NUMBER)
                second.numberToText();
            result.appendText(second.text, SEP_SPACE, false);
        }
    }
    bool both = result.format == VF_BOTH;
    ctxt.copyText(result.text.ptr, result.text.length);
    // A result that carries a number beside its text, as the seconds form does, hands over both.
    if (both) {
        ctxt.number = result.number;
        ctxt.format = VF_BOTH;
    }
    return true;
}

void currentDate(uint16_t form, LRExecContext &ctxt)
{
    bool system = ctxt.useSystemDate;
    uint16_t kind = decodeDateForm(form, system);
    if (!formatDate(ctxt, now(), modifierKind(kind), system))
        ctxt.copyText("", 0);
}

void currentTime(uint16_t form, LRExecContext &ctxt)
{
    bool system = ctxt.useSystemDate;
    // Decoded only to strip the addition from the form: times are written the same way for the
    // system and for English.
    uint16_t kind = decodeDateForm(form, system);
    if (!formatTime(ctxt, now(), modifierKind(kind)))
        ctxt.copyText("", 0);
}

void monthNames(uint16_t form, LRExecContext &ctxt)
{
    appendNames(ctxt, form, true);
}

void weekdayNames(uint16_t form, LRExecContext &ctxt)
{
    appendNames(ctxt, form, false);
}

void systemDateFormat(uint16_t kind, LRExecContext &ctxt)
{
    // A context without system dates gets freshly loaded layouts; otherwise those already loaded
    // are used.
    if (!ctxt.useSystemDate)
        loadSystemDateFormats();
    const std::string &format = systemFormat(kind == 1 ? 1 : kind == 2 ? 2 : 3);
    ctxt.copyText(format.data(), uint32_t(format.size()));
}

void loadSystemDateFormats()
{
    // The locale is a setting of the whole process, so this reaches beyond the context that asked
    // for it. It is set before the layouts are fetched.
    setlocale(LC_TIME, "");
    for (int kind = 1; kind <= 3; kind++)
        LRsystemdateformats[kind - 1] = getSystemDateFormat(kind);
    systemFormatsLoaded = true;
}

void answerClock(LRExecContext &ctxt, double scale, bool exact)
{
    double value = updateCurrentTime() * scale;
    // The scale turns seconds into other units, and without exact the fraction is dropped: 12.345
    // seconds at a scale of 60 is 740.7 and gives 740.
    ctxt.number = exact ? value : std::floor(value);
    ctxt.format = VF_NUMBER;
}
