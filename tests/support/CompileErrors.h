// Compiling a handler body for tests: the parse errors it records.
#pragma once

#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRHandlerTable.h"

// The parse errors of a script whose startUp handler holds the body ("" when
// it compiles).
inline std::string compileErrors(const std::string &body)
{
    LRErrorList errors;
    LRErrorList *saved = LRparseerrors;
    LRscriptstate.setParseErrors(&errors);
    std::string script = "on startUp\n" + body + "\nend startUp\n";
    LRHandlerTable table;
    LRParseStatus stat = table.parse(nullptr, script.c_str());
    std::string text(errors.getText().view());
    LRscriptstate.setParseErrors(saved);
    return stat == PS_NORMAL ? "" : text;
}

// Whether the parse errors hold an entry of the code.
inline bool hasParseError(const std::string &errors, const std::string &code)
{
    return errors.starts_with(code + ",") || errors.find("\n" + code + ",") != std::string::npos;
}
