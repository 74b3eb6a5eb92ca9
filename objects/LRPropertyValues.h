// Small helpers shared by the property code: the text of a value and the
// text, boolean and point answers.
#pragma once

#include <cstdio>
#include <string_view>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"

// The value's text, a number formatted first; empty for no value or an
// array.
inline LRStringRef propertyValueText(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    if (ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY)
        return LRStringRef();
    return ctxt.text;
}

inline void answerText(LRExecContext &ctxt, std::string_view text)
{
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

inline void answerBool(LRExecContext &ctxt, bool on)
{
    ctxt.text = on ? LRtruestring : LRfalsestring;
    ctxt.format = VF_TEXT;
}

inline void answerPoint(LRExecContext &ctxt, int x, int y)
{
    char text[24];
    ctxt.copyText(text, uint32_t(snprintf(text, sizeof text, "%d,%d", x, y)));
}
