#include "display/mac/LRMacPrintDisplay.h"

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "objects/LRPropertyList.h"
#include "script/LRExecContext.h"

namespace {

// How a print setting's value is checked.
enum PrintKind : uint8_t { PK_BOOL, PK_NUMBER, PK_NUMBERS, PK_TEXT };

struct PrintSetting {
    int which;
    PrintKind kind;
    const char *initial;
};

const PrintSetting kPrintSettings[] = {
    {P_PRINT_CARD_BORDERS, PK_BOOL, "false"},    {P_PRINT_COLORS, PK_BOOL, "true"},
    {P_PRINT_COMMAND, PK_TEXT, ""},              {P_PRINT_FONT_TABLE, PK_TEXT, ""},
    {P_PRINT_GUTTERS, PK_NUMBERS, "36,36"},      {P_PRINT_MARGINS, PK_NUMBERS, "72,72,72,72"},
    {P_PRINT_PAPER_SIZE, PK_NUMBERS, "612,792"}, {P_PRINT_ROTATED, PK_BOOL, "false"},
    {P_PRINT_ROWS_FIRST, PK_BOOL, "true"},       {P_PRINT_SCALE, PK_NUMBER, "1"},
    {P_PRINT_TEXT_ALIGN, PK_TEXT, "left"},       {P_PRINT_TEXT_FONT, PK_TEXT, ""},
    {P_PRINT_TEXT_HEIGHT, PK_NUMBER, "12"},      {P_PRINT_TEXT_SIZE, PK_NUMBER, "10"},
    {P_PRINT_TEXT_STYLE, PK_TEXT, "plain"},
};

bool isNumber(LRStringRef text)
{
    double d;
    return text.length > 0 && stringToReal(text, d, false);
}

// Numbers separated by commas.
bool isNumberList(LRStringRef text)
{
    uint32_t start = 0;
    for (uint32_t i = 0; i <= text.length; i++)
        if (i == text.length || text.ptr[i] == ',') {
            if (!isNumber(LRStringRef(text.ptr + start, i - start)))
                return false;
            start = i + 1;
        }
    return true;
}

bool acceptable(PrintKind kind, LRStringRef text)
{
    switch (kind) {
    case PK_BOOL:
        return equalNoCase(text, LRStringRef("true")) || equalNoCase(text, LRStringRef("false"));
    case PK_NUMBER: return isNumber(text);
    case PK_NUMBERS: return isNumberList(text);
    default: return true;
    }
}

} // namespace

LRMacPrintDisplay::LRMacPrintDisplay()
{
    for (const PrintSetting &s : kPrintSettings)
        settings[s.which - kFirst] = s.initial;
}

void LRMacPrintDisplay::getProperty(int which, LRExecContext &ctxt)
{
    if (which < kFirst || which >= kFirst + kCount) {
        ctxt.clear();
        return;
    }
    const std::string &s = settings[which - kFirst];
    ctxt.copyText(s.data(), uint32_t(s.size()));
}

bool LRMacPrintDisplay::setProperty(int which, LRStringRef value)
{
    if (which < kFirst || which >= kFirst + kCount)
        return false;
    if (!acceptable(kPrintSettings[which - kFirst].kind, value)) {
        execFailure(E_PRINT_SETTING_BAD, 0, 0, value);
        return false;
    }
    std::string &s = settings[which - kFirst];
    s.assign(value.view());
    if (kPrintSettings[which - kFirst].kind == PK_BOOL)
        s = equalNoCase(value, LRStringRef("true")) ? "true" : "false";
    return true;
}
