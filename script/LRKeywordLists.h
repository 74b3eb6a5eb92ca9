// The words of the scanner's smaller keyword tables, one declarative list
// per table: each row names a number and gives the words scripts spell it
// with (lower-case). The enums below and the tables in LRKeywords.cpp are
// both made from these lists.
#pragma once

#include <cstdint>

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

#define LR_KEYWORD_NUMBER(name, number, ...) name = number,
enum LRExitWord : uint16_t { LR_EXIT_WORDS(LR_KEYWORD_NUMBER) };
enum LRLockWord : uint16_t { LR_LOCK_WORDS(LR_KEYWORD_NUMBER) };
enum LRMarkWord : uint16_t { LR_MARK_WORDS(LR_KEYWORD_NUMBER) };
enum LRPlayWord : uint16_t { LR_PLAY_WORDS(LR_KEYWORD_NUMBER) };
enum LRResetWord : uint16_t { LR_RESET_WORDS(LR_KEYWORD_NUMBER) };
enum LRSortWord : uint16_t { LR_SORT_WORDS(LR_KEYWORD_NUMBER) };
enum LRStartWord : uint16_t { LR_START_WORDS(LR_KEYWORD_NUMBER) };
#undef LR_KEYWORD_NUMBER
