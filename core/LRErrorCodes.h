// The script error codes: one row per code, its name and number. The
// engine holds numbers only (the error lists carry "code,line,column");
// the names say what went wrong, and a comment beside a row says more
// where the name does not say it all. Keep the rows in number order; a
// number may stand in one row only.
#pragma once

#define LR_ERROR_CODES(X)                                                                          \
    X(E_NONE, 0)                                                                                   \
    X(E_RECURSION_LIMIT, 2) /* handler, send or do nested too deep */                          \
    X(E_CANT_DELETE_CONTROL, 347) /* no owner, a script running, or the stack cantModify */      \
    X(E_BAD_MARGINS, 351) /* a margin value that is not an integer (margins: one or four) */     \
    X(E_COLORMAP_NOT_SET, 416) /* no palette screen, or a line that is no colour */

enum LRErrorCode : int {
#define LR_ERROR_CODE_ENUM(name, number) name = number,
    LR_ERROR_CODES(LR_ERROR_CODE_ENUM)
#undef LR_ERROR_CODE_ENUM
};
