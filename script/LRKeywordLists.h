// The words of the scanner's smaller keyword tables, one declarative list
// per table: each row names a number and gives the words scripts spell it
// with (lower-case). The enums below and the tables in LRKeywords.cpp are
// both made from these lists.
#pragma once

#include <cstdint>

#include "core/LRListOrder.h"
#include "core/LRToolWords.h"

// exit and next: what is left.
#define LR_EXIT_WORDS(X)                                                                           \
    X(EXIT_TOP, 1, "hypercard", "lumorand", "supercard", "top")                                    \
    X(EXIT_REPEAT, 2, "repeat")                                                                    \
    X(EXIT_SWITCH, 3, "switch")                                                                    \
    X(EXIT_TO, 4, "to")

// lock and unlock targets; "error" also follows reply.
#define LR_LOCK_WORDS(X)                                                                           \
    X(LT_COLORMAP, 1, "colormap")                                                                  \
    X(LT_CURSOR, 2, "cursor")                                                                      \
    X(LT_ERRORS, 3, "dialog", "dialogs", "error")                                                  \
    X(LT_MENUS, 4, "menus")                                                                        \
    X(LT_MESSAGES, 5, "messages")                                                                  \
    X(LT_MOVES, 6, "moves")                                                                        \
    X(LT_RECENT, 7, "recent")                                                                      \
    X(LT_SCREEN, 8, "screen")

// The forms of mark and unmark.
#define LR_MARK_WORDS(X)                                                                           \
    X(MW_ALL, 1, "all")                                                                            \
    X(MW_BY, 2, "by")                                                                              \
    X(MW_CARDS, 3, "cards", "cds")                                                                 \
    X(MW_FINDING, 4, "finding")                                                                    \
    X(MW_WHERE, 5, "where")

// The options of play.
#define LR_PLAY_WORDS(X)                                                                           \
    X(PW_AUDIOCLIP, 1, "ac", "audioclip")                                                          \
    X(PW_BACK, 2, "back")                                                                          \
    X(PW_FORWARD, 3, "forward")                                                                    \
    X(PW_LOOPING, 4, "looping")                                                                    \
    X(PW_OPTIONS, 5, "options")                                                                    \
    X(PW_PAUSE, 6, "pause")                                                                        \
    X(PW_PLAYER, 7, "player")                                                                      \
    X(PW_RESUME, 8, "resume")                                                                      \
    X(PW_STEP, 9, "step")                                                                          \
    X(PW_STOP, 10, "stop")                                                                         \
    X(PW_TEMPO, 11, "tempo")                                                                       \
    X(PW_VIDEOCLIP, 12, "vc", "videoclip")

// The targets of reset.
#define LR_RESET_WORDS(X)                                                                          \
    X(RT_CURSORS, 1, "cursors")                                                                    \
    X(RT_PAINT, 2, "paint")                                                                        \
    X(RT_PRINTING, 3, "printing")                                                                  \
    X(RT_AUDIO_CLIP, 4, "templateaudioclip")                                                       \
    X(RT_BUTTON, 5, "templatebutton")                                                              \
    X(RT_CARD, 6, "templatecard")                                                                  \
    X(RT_EPS, 7, "templateeps")                                                                    \
    X(RT_FIELD, 8, "templatefield")                                                                \
    X(RT_GRAPHIC, 9, "templategraphic")                                                            \
    X(RT_GROUP, 10, "templategroup")                                                               \
    X(RT_IMAGE, 11, "templateimage")                                                               \
    X(RT_PLAYER, 12, "templateplayer")                                                             \
    X(RT_SCROLLBAR, 13, "templatescrollbar")                                                       \
    X(RT_STACK, 14, "templatestack")                                                               \
    X(RT_VIDEO_CLIP, 15, "templatevideoclip")

// The options of sort and select.
#define LR_SORT_WORDS(X)                                                                           \
    X(SW_OF, 1, "of")                                                                              \
    X(SW_BY, 2, "by")                                                                              \
    X(SW_LINES, 3, "lines")                                                                        \
    X(SW_ITEMS, 4, "items")                                                                        \
    X(SW_MARKED, 5, "marked")                                                                      \
    X(SW_CARDS, 6, "cards", "cds")                                                                 \
    X(SW_TEXT, 7, "text")                                                                          \
    X(SW_NUMERIC, 8, "numeric")                                                                    \
    X(SW_INTERNATIONAL, 9, "international")                                                        \
    X(SW_DATETIME, 10, "datetime")                                                                 \
    X(SW_ASCENDING, 11, "ascending")                                                               \
    X(SW_DESCENDING, 12, "descending")

// The targets of start and stop, and the using of start and library.
#define LR_START_WORDS(X)                                                                          \
    X(SW_DRAG, 1, "drag")                                                                          \
    X(SW_EDITING, 2, "editing")                                                                    \
    X(SW_MOVING, 3, "moving")                                                                      \
    X(SW_PLAYER, 4, "me", "player")                                                                \
    X(SW_PLAYING, 5, "playing")                                                                    \
    X(SW_RECORDING, 6, "recording")                                                                \
    X(SW_USING, 7, "library", "using")

// The dialog kinds of answer and ask, and the program words of send and
// request; "sheet" only follows "as".
#define LR_DIALOG_WORDS(X)                                                                         \
    X(DLG_PLAIN, 0, "plain")                                                                       \
    X(DLG_CLEAR, 1, "clear")                                                                       \
    X(DLG_COLOR, 2, "color")                                                                       \
    X(DLG_EFFECT, 3, "effect")                                                                     \
    X(DLG_ERROR, 4, "error")                                                                       \
    X(DLG_FILE, 5, "file")                                                                         \
    X(DLG_FOLDER, 6, "directory", "folder")                                                        \
    X(DLG_INFORMATION, 7, "info", "information")                                                   \
    X(DLG_PASSWORD, 8, "password")                                                                 \
    X(DLG_PRINTER, 9, "printer")                                                                   \
    X(DLG_PROGRAM, 10, "application", "process", "program")                                        \
    X(DLG_QUESTION, 11, "question")                                                                \
    X(DLG_RECORD, 12, "record")                                                                    \
    X(DLG_TITLED, 13, "titled")                                                                    \
    X(DLG_WARNING, 14, "warning")                                                                  \
    X(DLG_SHEET, 15, "sheet")

// The options of encrypt, decrypt and the RSA commands.
#define LR_ENCRYPT_WORDS(X)                                                                        \
    X(EW_BIT, 0, "bit")                                                                            \
    X(EW_IV, 1, "iv")                                                                              \
    X(EW_KEY, 2, "key")                                                                            \
    X(EW_PASSWORD, 3, "password")                                                                  \
    X(EW_SALT, 4, "salt")                                                                          \
    X(EW_USING, 5, "using")                                                                        \
    X(EW_CERT, 6, "cert")                                                                          \
    X(EW_PRIVATEKEY, 7, "privatekey")                                                              \
    X(EW_PUBLICKEY, 8, "publickey")

// The formats of import and export.
#define LR_FORMAT_WORDS(X)                                                                         \
    X(FMT_AUDIOCLIP, 1, "ac", "audioclip")                                                         \
    X(FMT_DISPLAY, 2, "display")                                                                   \
    X(FMT_EPS, 3, "eps")                                                                           \
    X(FMT_GIF, 4, "gif")                                                                           \
    X(FMT_JPEG, 5, "jpeg")                                                                         \
    X(FMT_PNM, 6, "mask", "paint", "pbm", "pgm", "pnm", "ppm")                                     \
    X(FMT_PNG, 7, "png")                                                                           \
    X(FMT_SNAPSHOT, 8, "snapshot")                                                                 \
    X(FMT_STACK, 9, "stack")                                                                       \
    X(FMT_VIDEOCLIP, 10, "flc", "fli", "vc", "videoclip")                                          \
    X(FMT_XBM, 11, "xbm")                                                                          \
    X(FMT_XWD, 12, "xwd")                                                                          \
    X(FMT_AIFF, 13, "aiff")                                                                        \
    X(FMT_WAVE, 14, "wave")                                                                        \
    X(FMT_ULAW, 15, "ulaw")

// The forms of repeat; for is a count, or for each chunk when a variable
// is set.
#define LR_REPEAT_WORDS(X)                                                                         \
    X(RF_EACH, 1, "each")                                                                          \
    X(RF_FOR, 2, "for")                                                                            \
    X(RF_FOREVER, 3, "forever")                                                                    \
    X(RF_STEP, 4, "step")                                                                          \
    X(RF_UNTIL, 5, "until")                                                                        \
    X(RF_WHILE, 6, "while")                                                                        \
    X(RF_WITH, 7, "with")

// The targets of create and delete other than objects; the kinds of there
// is without an object.
#define LR_CREATE_WORDS(X)                                                                         \
    X(TK_NONE, 0)                                                                                  \
    X(TK_FOLDER, 1, "directory", "folder")                                                         \
    X(TK_FILE, 2, "file")                                                                          \
    X(TK_PROCESS, 3, "process")                                                                    \
    X(TK_URL, 4, "url")

// The words of accept and open socket.
#define LR_SOCKET_WORDS(X)                                                                         \
    X(SCK_CONNECTIONS, 0, "connections", "on", "port")                                             \
    X(SCK_DATAGRAM, 1, "datagram", "datagrams")                                                    \
    X(SCK_SECURE, 2, "secure")

// The script lists of insert script and remove script.
#define LR_FRONT_BACK_WORDS(X)                                                                     \
    X(SL_BACK, 0, "back")                                                                          \
    X(SL_FRONT, 1, "front")

// The forms of wait, send, call and move.
#define LR_WAIT_WORDS(X)                                                                           \
    X(WW_MESSAGES, 1, "messages")                                                                  \
    X(WW_WAITING, 2, "waiting")

// The recording qualities of record.
#define LR_RECORD_WORDS(X)                                                                         \
    X(RQ_BEST, 0, "best")                                                                          \
    X(RQ_BETTER, 1, "better")                                                                      \
    X(RQ_GOOD, 2, "good")                                                                          \
    X(RQ_QUALITY, 3, "quality")                                                                    \
    X(RQ_SOUND, 4, "sound")

// The secure-socket words.
#define LR_SSL_WORDS(X)                                                                            \
    X(SSW_CERTIFICATE, 1, "certificate")                                                           \
    X(SSW_VERIFICATION, 2, "verification")

// The words of request: what of an Apple event it asks for.
#define LR_APPLE_EVENT_WORDS(X)                                                                    \
    X(AEW_APPLE_EVENT, 1, "ae", "appleevent")                                                      \
    X(AEW_CLASS, 2, "class")                                                                       \
    X(AEW_DATA, 3, "data")                                                                         \
    X(AEW_ID, 4, "id")                                                                             \
    X(AEW_RETURN_ID, 6, "returnid")                                                                \
    X(AEW_SENDER, 7, "sender")

// The words of is a and is among: the article, among, and the type tests
// of is a; IT_NONE is no type test.
#define LR_IS_TYPE_WORDS(X)                                                                        \
    X(IT_NONE, 0)                                                                                  \
    X(IT_ARTICLE, 0, "a", "an")                                                                    \
    X(IT_AMONG, 1, "among")                                                                        \
    X(IT_COLOR, 2, "color")                                                                        \
    X(IT_DATE, 3, "date")                                                                          \
    X(IT_INTEGER, 4, "integer")                                                                    \
    X(IT_BOOLEAN, 5, "boolean", "logical")                                                         \
    X(IT_NUMBER, 6, "number")                                                                      \
    X(IT_POINT, 7, "point")                                                                        \
    X(IT_RECT, 8, "rect", "rectangle")

// The date and time forms of convert and the date functions: a base (time,
// date) plus a modifier (short, abbreviated, long, internet), or seconds or
// dateItems; plus DTF_ENGLISH for the English names and layouts or
// DTF_SYSTEM for the system's. The sums have no words of their own.
#define LR_DATE_FORM_WORDS(X)                                                                      \
    X(DTF_NONE, 0)                                                                                 \
    X(DTF_SHORT, 1, "short")                                                                       \
    X(DTF_ABBREVIATED, 2, "abbr", "abbrev", "abbreviated")                                         \
    X(DTF_LONG, 3, "detailed", "long")                                                             \
    X(DTF_INTERNET, 4, "internet")                                                                 \
    X(DTF_SECONDS, 5, "seconds", "secs")                                                           \
    X(DTF_DATEITEMS, 6, "dateitems")                                                               \
    X(DTF_TIME, 7, "time")                                                                         \
    X(DTF_SHORT_TIME, 8)                                                                           \
    X(DTF_ABBREVIATED_TIME, 9)                                                                     \
    X(DTF_LONG_TIME, 10)                                                                           \
    X(DTF_DATE, 11, "date")                                                                        \
    X(DTF_SHORT_DATE, 12)                                                                          \
    X(DTF_ABBREVIATED_DATE, 13)                                                                    \
    X(DTF_LONG_DATE, 14)                                                                           \
    X(DTF_INTERNET_DATE, 15)                                                                       \
    X(DTF_ENGLISH, 1000, "english")                                                                \
    X(DTF_SYSTEM, 2000, "system")

// The forms of find and mark cards by finding.
#define LR_FIND_WORDS(X)                                                                           \
    X(FW_NORMAL, 1, "normal")                                                                      \
    X(FW_WHOLE, 2, "whole")                                                                        \
    X(FW_WORDS, 3, "word", "words")                                                                \
    X(FW_CHARACTERS, 4, "characters", "chars")                                                     \
    X(FW_STRING, 5, "string")

// The directions of flip.
#define LR_FLIP_WORDS(X)                                                                           \
    X(FD_HORIZONTAL, 1, "horizontal", "left", "right")                                             \
    X(FD_VERTICAL, 2, "down", "up", "vertical")

// The destinations of go that name no card; "recent" is the chunk word's
// number.
#define LR_GO_WORDS(X)                                                                             \
    X(GO_START, 1, "start")                                                                        \
    X(GO_BACK, 2, "back", "backward")                                                              \
    X(GO_FORTH, 3, "forth", "forward")                                                             \
    X(GO_FINISH, 4, "finish")                                                                      \
    X(GO_HOME, 5, "home")                                                                          \
    X(GO_HELP, 6, "help")                                                                          \
    X(GO_RECENT, 8, "recent")

// The kinds of handler and the words that begin them.
#define LR_HANDLER_WORDS(X)                                                                        \
    X(HK_NONE, 0)                                                                                  \
    X(HK_MESSAGE, 1, "on")                                                                         \
    X(HK_FUNCTION, 2, "function")                                                                  \
    X(HK_GETPROP, 3, "getprop")                                                                    \
    X(HK_SETPROP, 4, "setprop")

// The modes of open file, process and driver: the access, then "text" or
// "binary" before it.
#define LR_OPEN_MODE_WORDS(X)                                                                      \
    X(OM_APPEND, 0, "append", "appending")                                                         \
    X(OM_NEITHER, 1, "neither")                                                                    \
    X(OM_READ, 3, "read", "reading")                                                               \
    X(OM_WRITE, 4, "write", "writing")                                                             \
    X(OM_UPDATE, 5, "update", "updating")                                                          \
    X(OM_TEXT, 6, "text")                                                                          \
    X(OM_BINARY, 7, "binary")

// The target kinds of open, close, read, write, import, export, create
// and rename; a stack has no word here.
#define LR_OPEN_TARGET_WORDS(X)                                                                    \
    X(OT_NONE, 0)                                                                                  \
    X(OT_DIRECTORY, 1, "directory", "folder")                                                      \
    X(OT_DRIVER, 2, "driver")                                                                      \
    X(OT_FILE, 3, "file")                                                                          \
    X(OT_STACK, 4)                                                                                 \
    X(OT_PRINTING, 5, "printing")                                                                  \
    X(OT_PROCESS, 6, "process")                                                                    \
    X(OT_SOCKET, 7, "socket")                                                                      \
    X(OT_STDERR, 8, "standarderror", "stderr")                                                     \
    X(OT_STDIN, 9, "standardinput", "stdin")                                                       \
    X(OT_STDOUT, 10, "standardoutput", "stdout")

// The targets of show, hide, print and the words around them.
#define LR_SHOW_WORDS(X)                                                                           \
    X(TW_ALL, 1, "all")                                                                            \
    X(TW_BACKGROUND, 3, "background", "bg", "bkgnd")                                               \
    X(TW_BREAK, 4, "break", "page")                                                                \
    X(TW_CARD, 5, "card", "cards", "cd", "cds")                                                    \
    X(TW_GROUPS, 6, "groups")                                                                      \
    X(TW_MARKED, 7, "marked")                                                                      \
    X(TW_MENUBAR, 8, "menubar")                                                                    \
    X(TW_MESSAGE, 9, "box", "message", "msg")                                                      \
    X(TW_TOOL, 10, "pattern", "tool")                                                              \
    X(TW_PICTURE, 11, "picture")                                                                   \
    X(TW_TASKBAR, 12, "taskbar")                                                                   \
    X(TW_TITLEBAR, 13, "titlebar")                                                                 \
    X(TW_WINDOW, 14, "window")

// The words that may stand between "with" and a message name.
#define LR_MISC_WORDS(X) X(MISC_MESSAGE_WORD, 0, "callback", "empty", "keyword", "message", "new")

// The tools of choose: core/LRToolWords.h.

// The units of read for, write as and repeat for each.
#define LR_UNIT_WORDS(X)                                                                           \
    X(U_CHAR, 1, "char", "character", "characters", "chars")                                       \
    X(U_INT1, 2, "int1", "int1s")                                                                  \
    X(U_INT2, 3, "int2", "int2s")                                                                  \
    X(U_INT4, 4, "int4", "int4s")                                                                  \
    X(U_INT8, 5, "int8", "int8s")                                                                  \
    X(U_ITEM, 6, "item", "items")                                                                  \
    X(U_LINE, 7, "line", "lines")                                                                  \
    X(U_REAL4, 8, "real4", "real4s")                                                               \
    X(U_REAL8, 9, "real8", "real8s")                                                               \
    X(U_TOKEN, 10, "token", "tokens")                                                              \
    X(U_WORD, 11, "word", "words")                                                                 \
    X(U_UINT1, 12, "uint1", "uint1s")                                                              \
    X(U_UINT2, 13, "uint2", "uint2s")                                                              \
    X(U_UINT4, 14, "uint4", "uint4s")                                                              \
    X(U_UINT8, 15, "uint8", "uint8s")                                                              \
    X(U_ELEMENT, 16, "element")

// The words of visual effects; the very slow and very fast speeds are
// what "very" makes of slow and fast.
#define LR_VISUAL_EFFECT_WORDS(X)                                                                  \
    X(EW_NONE, 0)                                                                                  \
    X(EW_EFFECT, 1, "effect")                                                                      \
    X(EW_CLOSE, 3, "close")                                                                        \
    X(EW_OPEN, 4, "open")                                                                          \
    X(EW_IN, 5, "in")                                                                              \
    X(EW_OUT, 6, "out")                                                                            \
    X(EW_DOWN, 7, "down")                                                                          \
    X(EW_LEFT, 8, "left")                                                                          \
    X(EW_RIGHT, 9, "right")                                                                        \
    X(EW_UP, 10, "up")                                                                             \
    X(EW_BOTTOM, 11, "bottom")                                                                     \
    X(EW_CENTER, 12, "center")                                                                     \
    X(EW_TOP, 13, "top")                                                                           \
    X(EW_BARN, 14, "barn")                                                                         \
    X(EW_DOOR, 15, "door")                                                                         \
    X(EW_CHECKERBOARD, 16, "checkerboard")                                                         \
    X(EW_DISSOLVE, 17, "dissolve")                                                                 \
    X(EW_IRIS, 18, "iris")                                                                         \
    X(EW_PLAIN, 19, "plain")                                                                       \
    X(EW_PUSH, 20, "push")                                                                         \
    X(EW_REVEAL, 21, "reveal")                                                                     \
    X(EW_SCROLL, 22, "scroll")                                                                     \
    X(EW_SHRINK, 23, "shrink")                                                                     \
    X(EW_STRETCH, 24, "stretch")                                                                   \
    X(EW_VENETIAN, 25, "venetian")                                                                 \
    X(EW_BLINDS, 26, "blinds")                                                                     \
    X(EW_WIPE, 27, "wipe")                                                                         \
    X(EW_ZOOM, 28, "zoom")                                                                         \
    X(EW_VERY, 29, "very")                                                                         \
    X(EW_VERY_SLOW, 30)                                                                            \
    X(EW_SLOW, 31, "slow", "slowly")                                                               \
    X(EW_NORMAL, 32, "normal")                                                                     \
    X(EW_FAST, 33, "fast")                                                                         \
    X(EW_VERY_FAST, 34)                                                                            \
    X(EW_TO, 35, "to")                                                                             \
    X(EW_FROM, 36, "from")                                                                         \
    X(EW_BLACK, 37, "black")                                                                       \
    X(EW_CARD, 38, "card")                                                                         \
    X(EW_GRAY, 39, "gray", "grey")                                                                 \
    X(EW_INVERSE, 40, "inverse")                                                                   \
    X(EW_WHITE, 41, "white")                                                                       \
    X(EW_WITH, 42, "with")                                                                         \
    X(EW_SOUND, 43, "sound")                                                                       \
    X(EW_OPTION, 45, "option")

// Turns one list row into one enumerator and drops the spellings: X(EXIT_REPEAT, 2, "repeat")
// becomes "EXIT_REPEAT = 2,". Rows without spellings, such as X(TK_NONE, 0), expand the same way,
// and the comma left after the last row is legal in an enum. The enums made with it are unscoped,
// so their enumerators share one namespace: a name used in two lists would stop the build, while a
// number used in two lists is normal. The macro is undefined after the last enum so that its name
// does not reach the files that include this header.
#define LR_KEYWORD_NUMBER(name, number, ...) name = number,
// Numbers start at 1, so 0 stands for no exit word. Four spellings share EXIT_TOP, and code that
// holds only the number 1 cannot tell which of them the script used. The word "to" has its own
// number, 4, which keeps it apart from the destination that may follow it.
enum LRExitWord : uint16_t { LR_EXIT_WORDS(LR_KEYWORD_NUMBER) };
// The enumerator's name is not a guide to the accepted spelling: LT_ERRORS is reached by "dialog",
// "dialogs" or "error", and the plural "errors" is not in its row. A new synonym belongs in the
// existing row, where it gets the same number 3, and needs no new enumerator here.
enum LRLockWord : uint16_t { LR_LOCK_WORDS(LR_KEYWORD_NUMBER) };
// "cards" and "cds" both give 3, while the singular forms are not in the list. MW_FINDING covers
// just the word "finding"; the search forms that go with it have their own numbers in LRFindForm,
// so a value from one enum must not be compared with the other.
enum LRMarkWord : uint16_t { LR_MARK_WORDS(LR_KEYWORD_NUMBER) };
// The short words "ac" and "vc" give the same numbers as "audioclip" and "videoclip", 1 and 12, so
// later code needs one case for both spellings. The import and export list uses the same four
// words with other numbers: its FMT_VIDEOCLIP is 10, not 12.
enum LRPlayWord : uint16_t { LR_PLAY_WORDS(LR_KEYWORD_NUMBER) };
// The twelve rows from 4 to 15 leave "template" out of the enumerator but require it in the
// script: RT_BUTTON matches "templatebutton", and a bare "button" has no row here. The first
// three, cursors, paint and printing, are spelled without the prefix.
enum LRResetWord : uint16_t { LR_RESET_WORDS(LR_KEYWORD_NUMBER) };
// The kinds of sort run from SW_TEXT, 7, to SW_DATETIME, 10, and a range test depends on that run,
// so a new kind cannot be slipped in elsewhere in the list without extending the run and its
// assertion below. The two directions, 11 and 12, lie just past the end and must stay outside it.
enum LRSortWord : uint16_t { LR_SORT_WORDS(LR_KEYWORD_NUMBER) };
// Shares the SW_ prefix with the sort words but not their numbering: SW_PLAYER and SW_ITEMS are
// both 4. A number therefore has a meaning only together with the table it was looked up in. "me"
// gives the same number as "player", and "library" the same as "using", so the spelling is lost
// after the lookup.
enum LRStartWord : uint16_t { LR_START_WORDS(LR_KEYWORD_NUMBER) };
// DLG_PLAIN is 0, a real word of the list, so a zero value here means a plain dialog and cannot
// double as a mark for "no word found". DLG_PROGRAM takes three spellings, "application",
// "process" and "program", which all give 10; code that must treat them differently cannot do so
// from the kind alone.
enum LRDialogKind : uint16_t { LR_DIALOG_WORDS(LR_KEYWORD_NUMBER) };
// EW_BIT is 0, so zero is a valid option and not an absent one. The EW_ prefix is also used by the
// visual effect words in LREffectWord, with overlapping numbers: EW_USING here and EW_IN there are
// both 5. A new option needs a name that is free in both lists, because the enumerators live in
// the same scope.
enum LREncryptWord : uint16_t { LR_ENCRYPT_WORDS(LR_KEYWORD_NUMBER) };
// The enum has no name, so the FMT_ values serve as plain constants and a variable that holds one
// has an integer type. Several words fold into one format: "mask", "paint", "pbm", "pgm", "pnm"
// and "ppm" all give 6, and "flc" and "fli" give 10 like "videoclip". What separates those
// spellings must be taken from the word before it is reduced to its number.
enum : uint16_t { LR_FORMAT_WORDS(LR_KEYWORD_NUMBER) };
// No row has the number 0, so a zero value is none of these forms. RF_FOR and RF_EACH are separate
// words with separate numbers: in "for each", the first gives 2 and the second 1, and the form has
// to be settled from both. "forever" is a word of its own, 3, and not "for" with an ending.
enum LRRepeatForm : int32_t { LR_REPEAT_WORDS(LR_KEYWORD_NUMBER) };
// TK_NONE has no spelling, so no script word can produce it; it is the starting value of
// LRThereIsOperator::kind. The int32_t base matches that field, and an enumerator is stored there
// by implicit conversion, while going back from the field to this enum takes a cast. "directory"
// and "folder" both give 1.
enum LRThereIsKind : int32_t { LR_CREATE_WORDS(LR_KEYWORD_NUMBER) };
// "connections", "on" and "port" share 0, so reading any of them adds nothing to a value that
// began at zero: the words of "connections on port" come out as 0, 0 and 0. Only the datagram and
// secure words give something else, 1 and 2. Zero here is a matched word, so it cannot also report
// that no word matched.
enum LRSocketWord : uint16_t { LR_SOCKET_WORDS(LR_KEYWORD_NUMBER) };
// Zero is the back list, so a variable cleared to zero already names a real list and not an unset
// one. With just the values 0 and 1 the kind can be held in a byte, and the front list is the one
// that tests as true.
enum LRScriptListKind : uint8_t { LR_FRONT_BACK_WORDS(LR_KEYWORD_NUMBER) };
// The word "messages" is also in the lock list, where it is LT_MESSAGES, 5, while here it is 1.
// The same spelling gives different numbers in different tables, so a lookup must use the table of
// the command being parsed.
enum LRWaitWord : uint16_t { LR_WAIT_WORDS(LR_KEYWORD_NUMBER) };
// The first three rows are qualities, in falling order as the number rises: best is 0, better 1
// and good 2. A comparison for "at least as good as" therefore runs backwards, with the smaller
// number the better one. "quality" and "sound" are words around them and not qualities, so 3 and 4
// must not be stored as one.
enum LRRecordWord : uint16_t { LR_RECORD_WORDS(LR_KEYWORD_NUMBER) };
// Both words have a single spelling. The short "cert" is a word of the encrypt list, EW_CERT, and
// has no row here, so a script that uses it with the secure-socket words gets no match from this
// table. Zero is free to mean that neither word was read.
enum LRSslWord : uint16_t { LR_SSL_WORDS(LR_KEYWORD_NUMBER) };
// The numbers have a hole: AEW_ID is 4 and AEW_RETURN_ID is 6, with no row for 5. There are six
// words but the highest number is 7, so an array indexed by these values needs eight places, and a
// loop over the range has to expect values that name nothing.
enum LRAppleEventWord : uint16_t { LR_APPLE_EVENT_WORDS(LR_KEYWORD_NUMBER) };
// IT_NONE and IT_ARTICLE are both 0 on purpose of use: in "is a number" the article gives 0, which
// is also the starting value of LRIsOperator::typeCheck, and "number" then gives 6. Because the
// two are equal, a switch cannot have a case for each; the duplicate label would not compile.
// IT_AMONG, 1, is not a type, so the type tests begin at IT_COLOR, 2, and a plain non-zero check
// would take among for one of them.
enum LRIsType : int32_t { LR_IS_TYPE_WORDS(LR_KEYWORD_NUMBER) };
// Values are built by adding. "short date" is DTF_SHORT + DTF_DATE, 1 + 11 = 12, and "long time"
// is 3 + 7 = 10; with the English flag the former becomes 1012, with the system flag 2012. The
// plain forms must stay below 1000 so that flag and form can be separated again. Internet goes
// with date alone, giving 15: added to time it would make 4 + 7 = 11, which is DTF_DATE. The
// largest defined sum, 2015, fits easily in 16 bits.
enum LRDateForm : uint16_t { LR_DATE_FORM_WORDS(LR_KEYWORD_NUMBER) };
// "word" and "words" both give 3, but for characters just the plurals "characters" and "chars" are
// listed. The unit list is wider and numbered differently: there "char" is accepted too and gives
// U_CHAR, 1. A find form must therefore not be passed on as a unit, even where the words are the
// same.
enum LRFindForm : uint16_t { LR_FIND_WORDS(LR_KEYWORD_NUMBER) };
// Six words reduce to two axes. "left" and "right" both give 1, since mirroring across an axis has
// the same result whichever side is named, and "up" and "down" both give 2. The value cannot tell
// which side the script wrote.
enum LRFlipDirection : uint8_t { LR_FLIP_WORDS(LR_KEYWORD_NUMBER) };
// The number 7 is skipped so that GO_RECENT can be 8. Closing the gap by renumbering it to 7 would
// break its agreement with the chunk word. "backward" folds into GO_BACK and "forward" into
// GO_FORTH, so the two pairs need one case each.
enum LRGoWord : uint16_t { LR_GO_WORDS(LR_KEYWORD_NUMBER) };
// HK_NONE has no spelling and is the zero value, so a cleared kind means no handler and no script
// word can yield it. The message kind is the one whose word differs from its name: "on" gives
// HK_MESSAGE, 1. The values fit in one byte.
enum LRHandlerKind : uint8_t { LR_HANDLER_WORDS(LR_KEYWORD_NUMBER) };
// Two groups share this enum: the access words, numbered up to 5, and OM_TEXT and OM_BINARY, 6 and
// 7, so a value at or above OM_TEXT is not an access. OM_APPEND is 0, which makes zero a valid
// mode and not an unset one. The number 2 is unused. The second spelling of an access, such as
// "reading" for "read", gives the same number, 3.
enum LROpenMode : uint32_t { LR_OPEN_MODE_WORDS(LR_KEYWORD_NUMBER) };
// OT_STACK holds the number 4 but has no spelling, so a lookup in this list cannot return it and
// it has to be set by code. These values look like those of LRThereIsKind but are not
// interchangeable: a folder is 1 in both, yet a file is 3 here and 2 there, and a process is 6
// here and 3 there.
enum LROpenTarget : uint16_t { LR_OPEN_TARGET_WORDS(LR_KEYWORD_NUMBER) };
// "card", "cards", "cd" and "cds" all give 5, so singular and plural cannot be told apart from the
// number, while groups are listed in the plural only. "page" gives the same 4 as "break", and
// "pattern" the same 10 as "tool". No row uses 2, so the numbers cannot be treated as a gapless
// index.
enum LRShowWord : uint16_t { LR_SHOW_WORDS(LR_KEYWORD_NUMBER) };
// All five words give 0, so the number carries no information: what counts is whether the lookup
// matched, which must be reported separately from the value. Another word to be skipped in this
// place can join the row without a new enumerator.
enum : uint16_t { LR_MISC_WORDS(LR_KEYWORD_NUMBER) };
// Signed and unsigned integers come in the same size order, 2 to 5 and 12 to 15, so an unsigned
// unit is its signed one plus 10: "int2" is 3 and "uint2" is 13. The real units 8 and 9 are not
// next to them, which means a single range cannot cover the numeric units without also taking in
// items, lines, tokens and words. U_ELEMENT is the one unit with no plural spelling.
enum LRUnit : uint16_t { LR_UNIT_WORDS(LR_KEYWORD_NUMBER) };
// The order of the rows matters, because the directions 3 to 13, the speeds 30 to 34 and the
// images 37 to 41 are tested as ranges. EW_VERY_SLOW and EW_VERY_FAST have no spelling; they lie
// one step outside the plain speeds, 30 next to slow at 31 and 34 next to fast at 33. "very"
// itself is 29 and not a speed. The numbers 2 and 44 are unused, so a new word can take one of
// them without moving a run.
enum LREffectWord : uint16_t { LR_VISUAL_EFFECT_WORDS(LR_KEYWORD_NUMBER) };
#undef LR_KEYWORD_NUMBER

// The runs of these lists that the commands test by range.
static_assert(consecutiveNumbers({SW_TEXT, SW_NUMERIC, SW_INTERNATIONAL, SW_DATETIME}),
              "the kinds of sort");
// Guards the addition of a modifier to a base. The four modifiers must be 1 to 4 in order, and
// four sums are checked by number: 7 + 1 = 8, 7 + 3 = 10, 11 + 1 = 12 and 11 + 4 = 15. If DTF_DATE
// were moved to 12 without its sums, "short date" would add up to 13 and be taken for the
// abbreviated date. The abbreviated sums and the long date are not named in the condition, so keep
// them in step by hand when renumbering.
static_assert(consecutiveNumbers({DTF_SHORT, DTF_ABBREVIATED, DTF_LONG, DTF_INTERNET}) &&
                  DTF_SHORT_TIME == DTF_TIME + DTF_SHORT && DTF_LONG_TIME == DTF_TIME + DTF_LONG &&
                  DTF_SHORT_DATE == DTF_DATE + DTF_SHORT &&
                  DTF_INTERNET_DATE == DTF_DATE + DTF_INTERNET,
              "a date form is its base plus its modifier");
// The access words need not be consecutive, just below OM_TEXT: 0, 1, 3, 4 and 5 against 6. A new
// access word can take the free number 2; with any number above 7 it would be taken for text or
// binary by a range test. If OM_TEXT is moved up to make room, OM_BINARY has to move with it, and
// the new word should be added to this condition, which checks just the names it lists.
static_assert(OM_TEXT + 1 == OM_BINARY && OM_APPEND < OM_TEXT && OM_NEITHER < OM_TEXT &&
                  OM_READ < OM_TEXT && OM_WRITE < OM_TEXT && OM_UPDATE < OM_TEXT,
              "open tells text and binary from the access words by range");
// The runs the visual command tests by range: the directions, the speeds
// and the images an effect ends on.
static_assert(consecutiveNumbers({EW_CLOSE, EW_OPEN, EW_IN, EW_OUT, EW_DOWN, EW_LEFT, EW_RIGHT,
                                  EW_UP, EW_BOTTOM, EW_CENTER, EW_TOP}),
              "the directions");
// The run includes the two speeds without a word, so a speed made from "very" passes the same
// range test, 30 to 34, as one written directly. The numbers also rise from slowest to fastest,
// which lets two speeds be compared. EW_VERY, 29, sits just below the lower end and must stay
// outside, since on its own it names no speed.
static_assert(consecutiveNumbers({EW_VERY_SLOW, EW_SLOW, EW_NORMAL, EW_FAST, EW_VERY_FAST}),
              "the speeds");
// The images are 37 to 41, with "to" and "from" just below at 35 and 36 and "with" just above at
// 42. A new image has to extend the run at one end, which means moving the neighbour there, and
// the end used in the range test has to change along with this list. A number elsewhere, such as
// the free 44, would leave the word outside the test.
static_assert(consecutiveNumbers({EW_BLACK, EW_CARD, EW_GRAY, EW_INVERSE, EW_WHITE}),
              "the images");
