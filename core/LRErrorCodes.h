// The script error codes: one row per code, its name and number. The
// engine holds numbers only (the error lists carry "code,line,column");
// the names say what went wrong, and a comment beside a row says more
// where the name does not say it all. Keep the rows in number order; a
// number may stand in one row only.
#pragma once

#define LR_ERROR_CODES(X)                                                                          \
    X(E_NONE, 0)                                                                                   \
    X(E_RECURSION_LIMIT, 2) /* handler, send or do nested too deep */                              \
    X(E_CLOSE_BAD_STACK, 50) /* close: the stack does not parse */                                 \
    X(E_CLOSE_BAD_NAME, 51) /* close: the name does not parse */                                   \
    X(E_CLOSE_NOTHING, 52) /* close: nothing after close */                                        \
    X(E_CLOSE_NAME, 107) /* close: the name does not evaluate */                                   \
    X(E_CLOSE_NOT_STACK, 108) /* close: the object is not a stack or does not exist */             \
    X(E_DELETE_PATH, 143) /* delete: secure mode, or the file or folder path does not evaluate */  \
    X(E_KILL_BAD_NAME, 210) /* kill: the process name does not parse */                            \
    X(E_KILL_NO_PROCESS, 211) /* kill: "process" missing */                                        \
    X(E_WRITE_NOT_NUMBER, 222) /* write: a binary item is not a number */                          \
    X(E_GO_MENU_MODE, 230) /* go: a menu mode that no button's menu tracking opens */              \
    X(E_OPEN_BAD_MESSAGE, 259) /* open: bad message expression or verification words */            \
    X(E_OPEN_NOT_MODE, 260) /* open: a mode word expected after "for" */                           \
    X(E_OPEN_BAD_NAME, 261) /* open: the name does not parse */                                    \
    X(E_OPEN_BAD_STACK, 262) /* open: the stack form does not parse */                             \
    X(E_OPEN_NO_MODE, 263) /* open: nothing after "for" or after text or binary */                 \
    X(E_OPEN_NOTHING, 264) /* open: nothing after open */                                          \
    X(E_KILL_NAME, 278) /* kill: process access is off, or the name does not evaluate */           \
    X(E_KILL_SIGNAL, 279) /* kill: the signal does not evaluate */                                 \
    X(E_READ_BAD_AT, 305) /* read: the "at" position does not parse */                             \
    X(E_READ_BAD_COUNT, 306) /* read: the count or terminator does not parse */                    \
    X(E_READ_BAD_MESSAGE, 307) /* read: the message does not parse */                              \
    X(E_READ_BAD_NAME, 308) /* read: the name does not parse */                                    \
    X(E_READ_NOT_TARGET, 309) /* read: the word after "from" is not a target kind */               \
    X(E_READ_NO_FORM, 310) /* read: nothing after the target */                                    \
    X(E_READ_NO_FROM, 311) /* read: "from" missing */                                              \
    X(E_READ_NOT_FORM, 312) /* read: not for, until or with */                                     \
    X(E_READ_NOTHING, 313) /* read: nothing after "from" */                                        \
    X(E_RENAME_OPERAND, 318) /* rename: an operand does not parse */                               \
    X(E_SEEK_NOT_WAY, 357) /* seek: not "to", "relative" or "from" */                              \
    X(E_SEEK_BAD_NAME, 358) /* seek: the file name does not parse */                               \
    X(E_SEEK_NOT_FILE, 359) /* seek: not "file" after "in" */                                      \
    X(E_SEEK_BAD_POSITION, 360) /* seek: the position does not parse */                            \
    X(E_SEEK_NO_IN, 361) /* seek: "in" missing */                                                  \
    X(E_SEEK_NOTHING, 362) /* seek: nothing after seek */                                          \
    X(E_SEEK_NO_FILE, 363) /* seek: nothing after "in" */                                          \
    X(E_OPEN_SOCKET_MESSAGE, 367) /* open: the socket message does not evaluate */                 \
    X(E_STREAM_NAME, 368) /* open, read: the name does not evaluate */                             \
    X(E_OPEN_SECURE, 369) /* open: file and process access is off */                               \
    X(E_VALUE_BAD_EXPRESSION, 440) /* value: the expression does not parse */                      \
    X(E_VALUE_BAD_OBJECT, 441) /* value: the object does not parse */                              \
    X(E_READ_BAD_TIMEOUT, 449) /* read: the timeout does not parse */                              \
    X(E_WRITE_BAD_AT, 453) /* write: the position or message does not parse */                     \
    X(E_WRITE_BAD_DATA, 454) /* write: the data does not parse */                                  \
    X(E_WRITE_BAD_NAME, 455) /* write: the name does not parse */                                  \
    X(E_WRITE_NOT_TARGET, 456) /* write: the word after "to" is not a target kind */               \
    X(E_WRITE_NO_TO, 457) /* write: "to" missing */                                                \
    X(E_WRITE_NOTHING, 458) /* write: nothing after "to" */                                        \
    X(E_READ_INTERRUPTED, 470) /* read: interrupted while waiting for data */                      \
    X(E_READ_AT, 471) /* read: the "at" position does not evaluate or is not a number */           \
    X(E_READ_FORM, 472) /* read: a form other than for or until */                                 \
    X(E_READ_TIMEOUT, 473) /* read: the timeout does not evaluate */                               \
    X(E_READ_TIMEOUT_NOT_NUMBER, 475) /* read: the timeout is not a number */                      \
    X(E_READ_TERMINATOR, 476) /* read: the terminator does not evaluate */                         \
    X(E_READ_COUNT, 478) /* read: the count does not evaluate or is not a number */                \
    X(E_RENAME_OLD_PATH, 486) /* rename: secure mode, or the old path does not evaluate */         \
    X(E_RENAME_NEW_PATH, 487) /* rename: the new path does not evaluate */                         \
    X(E_SEEK_NAME, 521) /* seek: the file name does not evaluate */                                \
    X(E_SEEK_POSITION, 522) /* seek: bad position, or the seek failed */                           \
    X(E_SEEK_NOT_OPEN, 523) /* seek: no open file of that name */                                  \
    X(E_WAIT_INTERRUPTED, 538) /* shell, kill: interrupted while waiting for a process */          \
    X(E_SHELL_CANT_RUN, 539) /* shell: the command cannot be run */                                \
    X(E_SHELL_ARGUMENT, 540) /* shell: the argument does not evaluate */                           \
    X(E_SHELL_SECURE, 541) /* shell: process access is off */                                      \
    X(E_URLSTATUS_ARGUMENT, 616) /* urlStatus: the argument does not evaluate */                   \
    X(E_VALUE_ARGUMENT, 617) /* value: the argument does not evaluate */                           \
    X(E_VALUE_CANT_EVALUATE, 618) /* value: the text does not evaluate */                          \
    X(E_VALUE_OBJECT, 619) /* value: the object is not found */                                    \
    X(E_STREAM_OPERAND, 629) /* read, write: an operand does not evaluate */

enum LRErrorCode : int {
#define LR_ERROR_CODE_ENUM(name, number) name = number,
    LR_ERROR_CODES(LR_ERROR_CODE_ENUM)
#undef LR_ERROR_CODE_ENUM
};
