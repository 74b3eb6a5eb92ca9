// The print settings as properties, printCardBorders to printTextStyle.
#pragma once

#include "core/LRTypes.h"

class LRExecContext;
struct LRPrintSettings;

void getPrintProperty(const LRPrintSettings &settings, int which, LRExecContext &ctxt);
// Setting reports error 438 for a value the setting cannot take.
bool setPrintProperty(LRPrintSettings &settings, int which, LRStringRef value);
