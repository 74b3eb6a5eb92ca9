// The words of the scanner's smaller keyword tables, one declarative list
// per table: each row names a number and gives the words scripts spell it
// with (lower-case). The enums below and the tables in LRKeywords.cpp are
// both made from these lists.
#pragma once

#include <cstdint>

#include "core/LRListOrder.h"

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

#define LR_KEYWORD_NUMBER(name, number, ...) name = number,
enum LRExitWord : uint16_t { LR_EXIT_WORDS(LR_KEYWORD_NUMBER) };
enum LRLockWord : uint16_t { LR_LOCK_WORDS(LR_KEYWORD_NUMBER) };
enum LRMarkWord : uint16_t { LR_MARK_WORDS(LR_KEYWORD_NUMBER) };
enum LRPlayWord : uint16_t { LR_PLAY_WORDS(LR_KEYWORD_NUMBER) };
enum LRResetWord : uint16_t { LR_RESET_WORDS(LR_KEYWORD_NUMBER) };
enum LRSortWord : uint16_t { LR_SORT_WORDS(LR_KEYWORD_NUMBER) };
enum LRStartWord : uint16_t { LR_START_WORDS(LR_KEYWORD_NUMBER) };
enum LRDialogKind : uint16_t { LR_DIALOG_WORDS(LR_KEYWORD_NUMBER) };
enum LREncryptWord : uint16_t { LR_ENCRYPT_WORDS(LR_KEYWORD_NUMBER) };
enum : uint16_t { LR_FORMAT_WORDS(LR_KEYWORD_NUMBER) };
enum LRRepeatForm : int32_t { LR_REPEAT_WORDS(LR_KEYWORD_NUMBER) };
enum LRThereIsKind : int32_t { LR_CREATE_WORDS(LR_KEYWORD_NUMBER) };
enum LRSocketWord : uint16_t { LR_SOCKET_WORDS(LR_KEYWORD_NUMBER) };
enum LRScriptListKind : uint8_t { LR_FRONT_BACK_WORDS(LR_KEYWORD_NUMBER) };
enum LRWaitWord : uint16_t { LR_WAIT_WORDS(LR_KEYWORD_NUMBER) };
enum LRRecordWord : uint16_t { LR_RECORD_WORDS(LR_KEYWORD_NUMBER) };
enum LRSslWord : uint16_t { LR_SSL_WORDS(LR_KEYWORD_NUMBER) };
enum LRAppleEventWord : uint16_t { LR_APPLE_EVENT_WORDS(LR_KEYWORD_NUMBER) };
enum LRIsType : int32_t { LR_IS_TYPE_WORDS(LR_KEYWORD_NUMBER) };
#undef LR_KEYWORD_NUMBER

// The runs of these lists that the commands test by range.
static_assert(consecutiveNumbers({SW_TEXT, SW_NUMERIC, SW_INTERNATIONAL, SW_DATETIME}),
              "the kinds of sort");
