// format(template, value, ...): text built from a printf-style template.
// Backslash escapes in the template become characters; each conversion
// takes the next value, and so does each "*" width or precision.
#pragma once

#include <string>

#include "functions/LRFunction.h"

class LRFormatFunction : public LRListFunction {
public:
    LRFormatFunction() : LRListFunction(E_FORMAT_ARGS, 1, true) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    size_t convert(const std::string &t, size_t i, std::string &out, LRParameter *&next,
                   LRExecContext &value);
};
