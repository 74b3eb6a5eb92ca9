// The script error codes: one row per code, its name and number. The
// engine holds numbers only (the error lists carry "code,line,column");
// the names say what went wrong, and a comment beside a row says more
// where the name does not say it all. Keep the rows in number order; a
// number may stand in one row only.
#pragma once

#define LR_ERROR_CODES(X)                                                                          \
    X(E_NONE, 0)                                                                                   \
    X(E_RECURSION_LIMIT, 2) /* handler, send or do nested too deep */                              \
    X(E_CONVERT_AND_FIRST, 58) /* convert: "and" before any date or time word */                   \
    X(E_CONVERT_OPERAND, 59) /* convert: the operand does not parse */                             \
    X(E_CONVERT_NO_FORM, 60) /* convert: the line ends where a date or time word is expected */    \
    X(E_CONVERT_BAD_FORM, 61) /* convert: a word that is no date or time form */                   \
    X(E_CONVERT_NO_TO, 62) /* convert: no "to" */                                                  \
    X(E_CONVERT_EVAL, 122) /* convert: the operand does not evaluate */                            \
    X(E_CONVERT_STORE, 123) /* convert: the converted value cannot be stored */                    \
    X(E_DELETE_PATH, 143) /* delete: secure mode, or the file or folder path does not evaluate */  \
    X(E_GO_MENU_MODE, 230) /* go: a menu mode that no button's menu tracking opens */              \
    X(E_RENAME_OPERAND, 318) /* rename: an operand does not parse */                               \
    X(E_REPLACE_CONTAINER, 340) /* replace: the container does not parse */                        \
    X(E_REPLACE_EXPRESSION, 341) /* replace: an expression does not parse */                       \
    X(E_REPLY_DATA, 343) /* reply: the data does not parse */                                      \
    X(E_REPLY_KEYWORD, 344) /* reply: the keyword does not parse */                                \
    X(E_REQUEST_EXPRESSION, 345) /* request: the expression or keyword does not parse */           \
    X(E_REQUEST_PROGRAM, 346) /* request: the program name does not parse */                       \
    X(E_CANT_DELETE_CONTROL, 347) /* no owner, a script running, or the stack cantModify */        \
    X(E_REQUEST_NO_ITEM, 347) /* request appleEvent: nothing after the word */                     \
    X(E_REQUEST_BAD_ITEM, 348) /* request appleEvent: not class, data, id, returnID or sender */   \
    X(E_BAD_MARGINS, 351) /* a margin value that is not an integer (margins: one or four) */       \
    X(E_SORT_KEY, 383) /* sort: the key expression after "by" does not parse */                    \
    X(E_SORT_CONTAINER, 384) /* sort: the container does not parse */                              \
    X(E_SORT_NOTHING, 385) /* sort: neither a container nor a unit */                              \
    X(E_COLORMAP_NOT_SET, 416) /* no palette screen, or a line that is no colour */                \
    X(E_RENAME_OLD_PATH, 486) /* rename: secure mode, or the old path does not evaluate */         \
    X(E_RENAME_NEW_PATH, 487) /* rename: the new path does not evaluate */                         \
    X(E_REPLACE_STORE, 497) /* replace: the result cannot be stored */                             \
    X(E_REPLACE_OLD_TEXT, 498) /* replace: the old text does not evaluate or is empty */           \
    X(E_REPLACE_NEW_TEXT, 499) /* replace: the new text does not evaluate */                       \
    X(E_REPLACE_CONTAINER_TEXT, 500) /* replace: the container's text does not evaluate */         \
    X(E_REPLY_KEYWORD_EVAL, 503) /* reply: the keyword does not evaluate */                        \
    X(E_REPLY_DATA_EVAL, 504) /* reply: the data does not evaluate */                              \
    X(E_REQUEST_KEYWORD_EVAL, 505) /* request: the keyword does not evaluate */                    \
    X(E_REQUEST_EXPRESSION_EVAL, 506) /* request: the expression does not evaluate */              \
    X(E_REQUEST_PROGRAM_EVAL, 507) /* request: the program name does not evaluate */               \
    X(E_REQUEST_SECURE, 508) /* request: secure mode */                                            \
    X(E_SORT_CONTAINER_EVAL, 550) /* sort: the container does not evaluate or take the text */     \
    X(E_SORT_CANT_SORT, 551) /* sort: cards of no stack, a field text part, other objects */       \
    X(E_SORT_NO_UNIT, 552) /* sort: neither a container nor a unit */

enum LRErrorCode : int {
#define LR_ERROR_CODE_ENUM(name, number) name = number,
    LR_ERROR_CODES(LR_ERROR_CODE_ENUM)
#undef LR_ERROR_CODE_ENUM
};
