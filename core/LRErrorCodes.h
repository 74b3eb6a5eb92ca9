// The script error codes: one row per code, its name and number. The
// engine holds numbers only (the error lists carry "code,line,column");
// the names say what went wrong, and a comment beside a row says more
// where the name does not say it all. Keep the rows in number order; a
// number may stand in one row only.
#pragma once

#define LR_ERROR_CODES(X)                                                                          \
    X(E_NONE, 0)                                                                                   \
    X(E_RECURSION_LIMIT, 2) /* handler, send, do or an expression nested too deep */           \
    X(E_NESTING_TOO_DEEP, 700) /* parse: control structures or expressions nested too deep */

enum LRErrorCode : int {
#define LR_ERROR_CODE_ENUM(name, number) name = number,
    LR_ERROR_CODES(LR_ERROR_CODE_ENUM)
#undef LR_ERROR_CODE_ENUM
};
