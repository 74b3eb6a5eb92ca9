/*
 * Collects script errors as text lines and turns a failure into a status in one call. parseFailure
 * and execFailure pass their position and token to add on one of the two engine lists, then return
 * the error status for the caller to hand on. Readers get a view into the list's own string, so
 * getText takes it afresh unless the text is frozen.
 */
#include "core/LRErrorList.h"

#include <cstdio>

#include "core/LRGlobals.h"
#include "core/LRLists.h"

void LRErrorList::add(LRErrorCode code, uint32_t line, uint32_t column, LRStringRef token)
{
    if (LRsuppresserrors != 0 || frozen)
        return;
    // The first error with a nonzero line fixes the position; later ones leave it alone until
    // clear.
    if (line != 0 && firstLine == 0) {
        firstLine = line;
        firstColumn = column;
    }
    // Three ints of at most 11 characters and two commas make 35, so the text fits and n is its
    // true length.
    char number[48];
    int n = snprintf(number, sizeof number, "%d,%d,%d", int(code), int(line), int(column));
    std::string entry(number, size_t(n));
    if (token.length != 0) {
        std::string_view t = token.view();
        // Only the token's first line is kept, so an entry stays one line; without a line feed, lf
        // is npos and substr takes it all.
        size_t lf = t.find('\n');
        entry.push_back(',');
        entry.append(t.substr(0, lf));
    }
    LRStringRef piece(entry);
    appendLine(text, &piece, text.empty());
}

LRStringRef LRErrorList::getText()
{
    if (!frozen)
        view = LRStringRef(text.data(), uint32_t(text.size()));
    return view;
}

void LRErrorList::setText(LRStringRef newText, bool freeze)
{
    text.assign(newText.view());
    frozen = freeze;
    // A frozen list's view is taken here, because getText no longer refreshes it.
    if (freeze)
        view = LRStringRef(text.data(), uint32_t(text.size()));
}

void LRErrorList::clear()
{
    text.clear();
    text.shrink_to_fit();
    view = LRStringRef();
    firstLine = firstColumn = 0;
    frozen = false;
    if (this == LRexecerrors)
        LRlockstate.setErrorObject(nullptr);
}

LRParseStatus parseFailure(LRErrorCode code, const LRTokenPlace &place)
{
    LRparseerrors->addAtToken(code, place);
    return PS_ERROR;
}

LRExecStatus execFailure(LRErrorCode code, uint32_t line, uint32_t column, LRStringRef token)
{
    LRexecerrors->add(code, line, column, token);
    return ES_ERROR;
}

const char *errorCodeName(int code, bool execution)
{
#define LR_ERROR_CODE_CASE(name, number) case number: return #name;
    if (execution) {
        switch (code) { LR_EXEC_ERROR_CODES(LR_ERROR_CODE_CASE) default: return nullptr; }
    }
    switch (code) { LR_PARSE_ERROR_CODES(LR_ERROR_CODE_CASE) default: return nullptr; }
#undef LR_ERROR_CODE_CASE
}
