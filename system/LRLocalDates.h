// The system's date formats and day and month names, and the strftime-like
// formatter that the date functions make their texts with. The short
// format is the time locale's date format (LC_TIME), the long one names the
// day and month in the same order; the names are the built-in English ones.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

// The system's short date format ("%m/%d/%y" and the like).
std::string getShortDateFormat();
// The system's long date format ("%A, %B %d, %Y" and the like).
std::string getLongDateFormat();
// Every "%A" and "%B" (also "%#A", "%#B") becomes "%a", "%b".
void abbreviateDateFormat(std::string &format);
// Kind 1 the short format, 2 the abbreviated long one, any other the long.
std::string getSystemDateFormat(int kind);

// The full weekday (0 Sunday) and month (0 January) names.
const char *weekdayName(int weekday);
const char *monthName(int month);

// Formats the time (none, or one the calendar cannot normalise: Monday
// 1 January 1900, 00:00:00) into the buffer, zero terminated. Answers the
// length written, or 0 when the text does not fit.
size_t formatDateTime(char *buffer, size_t size, const char *format, const struct tm *time);

// The week of the year of the time, weeks starting on the first day
// (0 Sunday, 1 Monday); the days before the first such day are week 0.
int weekOfYear(const struct tm &time, int firstDay);
