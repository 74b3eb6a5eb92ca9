// The tools of choose, one list: the scanner's table of tool words
// (script/LRKeywords.cpp) and the enum below are made from it. "can" is a
// word read over ("spray can"), the browser has no word.
#pragma once

// Lists each tool once as a row of enum name, number and the words that mean it, and leaves it to
// the macro passed as X to decide what a row turns into. A row may carry one word, two or none, so
// X has to take a variable tail after the number. T_LAST_TOOL is not a further tool: it repeats
// the number of T_TEXT and has to be raised when a tool is added at the end. An X that needs
// distinct numbers, such as one making switch cases, would meet 26 twice.
#define LR_TOOL_WORDS(X)                                                                           \
    X(T_UNDEFINED, 0, "can")                                                                       \
    X(T_BROWSE, 1, "browse")                                                                       \
    X(T_BRUSH, 2, "brush")                                                                         \
    X(T_BUCKET, 3, "bucket")                                                                       \
    X(T_BUTTON, 4, "button")                                                                       \
    X(T_CURVE, 5, "curve")                                                                         \
    X(T_DROPPER, 6, "dropper", "eye")                                                              \
    X(T_ERASER, 7, "eraser")                                                                       \
    X(T_FIELD, 8, "field")                                                                         \
    X(T_GRAPHIC, 9, "graphic")                                                                     \
    X(T_HELP, 10, "help")                                                                          \
    X(T_IMAGE, 11, "image")                                                                        \
    X(T_LASSO, 12, "lasso")                                                                        \
    X(T_LINE, 13, "line")                                                                          \
    X(T_OVAL, 14, "oval")                                                                          \
    X(T_PENCIL, 15, "pencil")                                                                      \
    X(T_POINTER, 16, "pointer")                                                                    \
    X(T_POLYGON, 17, "poly", "polygon")                                                            \
    X(T_RECTANGLE, 18, "rect", "rectangle")                                                        \
    X(T_REGULAR, 19, "reg", "regular")                                                             \
    X(T_ROUND_RECT, 20, "round", "rounded")                                                        \
    X(T_SCROLLBAR, 21, "scrollbar")                                                                \
    X(T_PLAYER, 22, "player")                                                                      \
    X(T_BROWSER, 23)                                                                               \
    X(T_SELECT, 24, "select")                                                                      \
    X(T_SPRAY, 25, "spray")                                                                        \
    X(T_TEXT, 26, "text")                                                                          \
    X(T_LAST_TOOL, 26)

// Keeps the name and number of a row and drops its words through the variable tail: the row of
// T_DROPPER, with its two words, becomes "T_DROPPER = 6," and T_BROWSER, with none, becomes
// "T_BROWSER = 23,".
#define LR_TOOL_NUMBER(name, number, ...) name = number,
// The rows supply their own commas, and the one left after the last row is allowed in an enum. The
// numbers are written out in the rows, so moving a row does not change its value.
enum LRTool : int { LR_TOOL_WORDS(LR_TOOL_NUMBER) };
#undef LR_TOOL_NUMBER
