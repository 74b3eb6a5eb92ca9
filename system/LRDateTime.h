// The date engine: every date and time form of the script language read
// into a time value and written back in a requested form, and the current
// date and time, month and weekday names behind the date functions.
//
// Time values are 64-bit counts of seconds since 1970-01-01 00:00:00 UTC;
// dates from year 1 to year 9999 are accepted, anything outside that is no
// date. Texts read without a zone are local time, with the offset the local
// zone has at that date (daylight-saving time included).
#pragma once

#include <cstdint>

#include "core/LRTypes.h"
#include "script/LRKeywordLists.h"

class LRExecContext;

// Date form numbers (LRDateForm, DTF_*) come from the date-form word list.

// When set, times are written on a twelve-hour clock with "AM" and "PM"
// (the twelveHourTime property); initially set.
extern uint8_t LRtwelvehourtime;

// Converts the context's value from any date or time form (the from-forms
// are preferences, 0 for none) to the to-form, and when the second to-form
// is not 0 appends the value in that form after a space. Answers false and
// leaves the value as it was when the value is no date or the form is no
// working form; adds no script error.
bool convertDateTime(LRExecContext &ctxt, uint16_t fromForm, uint16_t secondFromForm,
                     uint16_t toForm, uint16_t secondToForm);
// The value as a time value, without changing the context (the sort keys
// and the is-a-date test).
bool dateToSeconds(LRExecContext &ctxt, int64_t &seconds);
// Writes the time value in the form into the context; false for a form
// that is not a working form or a time outside the accepted years.
bool writeDateForm(LRExecContext &ctxt, uint16_t form, int64_t seconds);

// The current date and time in a modifier (0 short, 1-4) plus 1000 or
// 2000.
void currentDate(uint16_t form, LRExecContext &ctxt);
void currentTime(uint16_t form, LRExecContext &ctxt);
// Twelve month or seven weekday names (from Sunday), one per line: numbers
// for the short form, abbreviated names for the abbreviated form, else
// full names.
void monthNames(uint16_t form, LRExecContext &ctxt);
void weekdayNames(uint16_t form, LRExecContext &ctxt);
// The system's date format text: 1 short, 2 abbreviated, else long.
void systemDateFormat(uint16_t kind, LRExecContext &ctxt);
// Sets the time locale from the environment and reads the system's short,
// abbreviated and long date formats again.
void loadSystemDateFormats();

// The clock in seconds times the scale, rounded down unless exact, as a
// number (seconds 1, ticks 60, milliseconds 1000).
void answerClock(LRExecContext &ctxt, double scale, bool exact);
