// Every property number: the name the code uses for it and the words
// scripts spell it with (none for the numbers the forms of a reference
// make: the short, abbreviated and long name, id and owner, and the custom
// property forms). The scanner's main keyword table, the property code and
// the tests all read from this one list.
#pragma once

#include <cstdint>

#include "core/LRListOrder.h"

// Where a property lives.
enum LRPropertyScope : uint8_t {
    // An entry with no spellings, such as P_SHORT_NAME or P_CUSTOM, still states this scope, so
    // the scope column is filled on each row of the list. The adjectives P_SHORT to P_SYSTEM carry
    // it too, although they qualify another property rather than name a value themselves. This is
    // the first enumerator and so has the value 0, which means that a zero-filled scope reads as
    // an object property. Putting another enumerator before it would change that.
    SC_OBJECT,  // on an object (after "of", "the" or in parentheses)
    // The number of a property does not tell its scope, so code must take the scope from the
    // entry. Most of the low numbers are global, but P_BRUSH (223), P_USER_LEVEL (251),
    // P_USER_MODIFY (257), P_TOOLTIP_DELAY (308) and P_ALLOW_FIELD_REDRAW (490) are global as
    // well, and they sit among object properties. A test such as "below 163" would therefore put
    // these five in the wrong place.
    SC_GLOBAL,  // among the engine's settings only, never of an object
    // The same number serves both places, so the number alone cannot say which one a script meant;
    // the parse has to settle it from what follows the word. For example "the textfont" with no
    // object is the engine's setting, while "the textfont of" an object is that object's own, and
    // both are P_TEXT_FONT (244). Neighbours in a run may differ in this: P_HILITE_COLOR (187) is
    // of this scope, while P_BACK_COLOR (186) and P_BORDER_COLOR (188) belong to objects only.
    SC_EITHER,  // among the engine's settings unless "of" and an object follow
};

// name, number, scope, spellings (lower-case, in byte order).
#define LR_PROPERTIES(X)                                                                           \
    X(P_SHORT, 1, SC_OBJECT, "short")                                                              \
    X(P_ABBREVIATED, 2, SC_OBJECT, "abbr", "abbrev", "abbreviated")                                \
    X(P_LONG, 3, SC_OBJECT, "detailed", "long")                                                    \
    X(P_INTERNET, 4, SC_OBJECT, "internet")                                                        \
    X(P_EFFECTIVE, 5, SC_OBJECT, "effective")                                                      \
    X(P_ENGLISH, 6, SC_OBJECT, "english")                                                          \
    X(P_SYSTEM, 7, SC_OBJECT, "system")                                                            \
    X(P_CASE_SENSITIVE, 8, SC_GLOBAL, "casesensitive")                                             \
    X(P_CENTURY_CUTOFF, 9, SC_GLOBAL, "centurycutoff")                                             \
    X(P_CONVERT_OCTALS, 10, SC_GLOBAL, "convertoctals")                                            \
    X(P_ITEM_DELIMITER, 11, SC_GLOBAL, "itemdel", "itemdelimiter")                                 \
    X(P_COLUMN_DELIMITER, 12, SC_GLOBAL, "columndel", "columndelimiter")                           \
    X(P_LINE_DELIMITER, 13, SC_GLOBAL, "linedel", "linedelimiter")                                 \
    X(P_NUMBER_FORMAT, 14, SC_EITHER, "numberformat")                                              \
    X(P_WHOLE_MATCHES, 15, SC_GLOBAL, "wholematches")                                              \
    X(P_USE_SYSTEM_DATE, 16, SC_GLOBAL, "usesystemdate")                                           \
    X(P_USE_UNICODE, 17, SC_GLOBAL, "useunicode")                                                  \
    X(P_CURSOR, 18, SC_GLOBAL, "cursor")                                                           \
    X(P_DEFAULT_CURSOR, 19, SC_GLOBAL, "defaultcursor")                                            \
    X(P_DRAG_SPEED, 20, SC_GLOBAL, "dragspeed")                                                    \
    X(P_MOVE_SPEED, 21, SC_GLOBAL, "movespeed")                                                    \
    X(P_EDIT_BACKGROUND, 22, SC_EITHER, "editbackground", "editbg", "editbkgnd")                   \
    X(P_DEFAULT_STACK, 23, SC_GLOBAL, "defaultstack")                                              \
    X(P_STACK_FILES, 24, SC_EITHER, "stackfiles")                                                  \
    X(P_LOCK_COLORMAP, 25, SC_GLOBAL, "lockcolormap")                                              \
    X(P_LOCK_CURSOR, 26, SC_GLOBAL, "lockcursor")                                                  \
    X(P_LOCK_ERROR_DIALOGS, 27, SC_GLOBAL, "lockerrordialogs")                                     \
    X(P_LOCK_MENUS, 28, SC_GLOBAL, "lockmenus")                                                    \
    X(P_LOCK_MESSAGES, 29, SC_GLOBAL, "lockmessages")                                              \
    X(P_LOCK_MOVES, 30, SC_GLOBAL, "lockmoves")                                                    \
    X(P_LOCK_RECENT, 31, SC_GLOBAL, "lockrecent")                                                  \
    X(P_LOCK_SCREEN, 32, SC_EITHER, "lockscreen")                                                  \
    X(P_BEEP_LOUDNESS, 33, SC_GLOBAL, "beeploudness")                                              \
    X(P_BEEP_PITCH, 34, SC_GLOBAL, "beeppitch")                                                    \
    X(P_BEEP_DURATION, 35, SC_GLOBAL, "beepduration")                                              \
    X(P_PLAY_LOUDNESS, 36, SC_EITHER, "playloudness")                                              \
    X(P_PLAY_DESTINATION, 37, SC_EITHER, "playdestination")                                        \
    X(P_DEFAULT_FOLDER, 38, SC_GLOBAL, "defaultfolder", "directory", "folder")                     \
    X(P_TWELVE_HOUR_TIME, 39, SC_GLOBAL, "twelvehourtime")                                         \
    X(P_PRIVATE_COLORS, 40, SC_GLOBAL, "privatecolors")                                            \
    X(P_IDLE_RATE, 41, SC_GLOBAL, "idlerate")                                                      \
    X(P_IDLE_TICKS, 42, SC_GLOBAL, "idleticks")                                                    \
    X(P_BLINK_RATE, 43, SC_GLOBAL, "blinkrate")                                                    \
    X(P_RECURSION_LIMIT, 44, SC_GLOBAL, "recursionlimit")                                          \
    X(P_REPEAT_RATE, 45, SC_GLOBAL, "repeatrate")                                                  \
    X(P_REPEAT_DELAY, 46, SC_GLOBAL, "repeatdelay")                                                \
    X(P_TYPING_RATE, 47, SC_GLOBAL, "typingrate")                                                  \
    X(P_SYNC_RATE, 48, SC_GLOBAL, "syncrate")                                                      \
    X(P_EFFECT_RATE, 49, SC_GLOBAL, "effectrate")                                                  \
    X(P_DONT_USE_NS, 50, SC_GLOBAL, "dontusens")                                                   \
    X(P_DONT_USE_QT, 51, SC_GLOBAL, "dontuseqt")                                                   \
    X(P_DONT_USE_QT_EFFECTS, 52, SC_GLOBAL, "dontuseqteffects")                                    \
    X(P_DOUBLE_CLICK_INTERVAL, 53, SC_GLOBAL, "doubleclickinterval")                               \
    X(P_DOUBLE_CLICK_DELTA, 54, SC_GLOBAL, "doubleclickdelta")                                     \
    X(P_LONG_WINDOW_TITLES, 55, SC_GLOBAL, "longwindowtitles")                                     \
    X(P_BLIND_TYPING, 56, SC_GLOBAL, "blindtyping")                                                \
    X(P_POWER_KEYS, 57, SC_GLOBAL, "powerkeys")                                                    \
    X(P_NAVIGATION_ARROWS, 58, SC_GLOBAL, "navigationarrows")                                      \
    X(P_TEXT_ARROWS, 59, SC_GLOBAL, "textarrows")                                                  \
    X(P_EXTEND_KEY, 60, SC_GLOBAL, "extendkey")                                                    \
    X(P_COLORMAP, 61, SC_GLOBAL, "colormap")                                                       \
    X(P_SCREEN_NO_PIXMAPS, 62, SC_GLOBAL, "screennopixmaps")                                       \
    X(P_POINTER_FOCUS, 63, SC_GLOBAL, "pointerfocus")                                              \
    X(P_LOW_RESOLUTION_TIMERS, 64, SC_GLOBAL, "lowresolutiontimers")                               \
    X(P_RAISE_MENUS, 65, SC_GLOBAL, "raisemenus")                                                  \
    X(P_ACTIVATE_PALETTES, 66, SC_GLOBAL, "activatepalettes")                                      \
    X(P_HIDE_PALETTES, 67, SC_GLOBAL, "hidepalettes")                                              \
    X(P_RAISE_PALETTES, 68, SC_GLOBAL, "raisepalettes")                                            \
    X(P_PROPORTIONAL_THUMBS, 69, SC_GLOBAL, "proportionalthumbs")                                  \
    X(P_SCREEN_SHARED_MEMORY, 70, SC_GLOBAL, "screensharedmemory")                                 \
    X(P_SCREEN_VC_SHARED_MEMORY, 71, SC_GLOBAL, "screenvcsharedmemory")                            \
    X(P_VC_PLAYER, 72, SC_GLOBAL, "vcplayer", "videoclipplayer")                                   \
    X(P_TRACE_ABORT, 73, SC_GLOBAL, "traceabort")                                                  \
    X(P_TRACE_DELAY, 74, SC_GLOBAL, "tracedelay")                                                  \
    X(P_TRACE_RETURN, 75, SC_GLOBAL, "tracereturn")                                                \
    X(P_TRACE_STACK, 76, SC_GLOBAL, "tracestack")                                                  \
    X(P_SHELL_COMMAND, 77, SC_GLOBAL, "shellcommand")                                              \
    X(P_PRINT_CARD_BORDERS, 78, SC_GLOBAL, "printcardborders")                                     \
    X(P_PRINT_COLORS, 79, SC_GLOBAL, "printcolors")                                                \
    X(P_PRINT_COMMAND, 80, SC_GLOBAL, "printcommand")                                              \
    X(P_PRINT_FONT_TABLE, 81, SC_GLOBAL, "printfonttable")                                         \
    X(P_PRINT_GUTTERS, 82, SC_GLOBAL, "printgutters")                                              \
    X(P_PRINT_MARGINS, 83, SC_GLOBAL, "printmargins")                                              \
    X(P_PRINT_PAPER_SIZE, 84, SC_GLOBAL, "printpapersize")                                         \
    X(P_PRINT_ROTATED, 85, SC_GLOBAL, "printrotated")                                              \
    X(P_PRINT_ROWS_FIRST, 86, SC_GLOBAL, "printrowsfirst")                                         \
    X(P_PRINT_SCALE, 87, SC_GLOBAL, "printscale")                                                  \
    X(P_PRINT_TEXT_ALIGN, 88, SC_GLOBAL, "printtextalign")                                         \
    X(P_PRINT_TEXT_FONT, 89, SC_GLOBAL, "printtextfont")                                           \
    X(P_PRINT_TEXT_HEIGHT, 90, SC_GLOBAL, "printtextheight")                                       \
    X(P_PRINT_TEXT_SIZE, 91, SC_GLOBAL, "printtextsize")                                           \
    X(P_PRINT_TEXT_STYLE, 92, SC_GLOBAL, "printtextstyle")                                         \
    X(P_DIALOG_DATA, 93, SC_GLOBAL, "dialogdata")                                                  \
    X(P_DRAG_DATA, 94, SC_GLOBAL, "dragdata")                                                      \
    X(P_CLIPBOARD_DATA, 95, SC_GLOBAL, "clipboarddata")                                            \
    X(P_HC_IMPORT_STAT, 96, SC_GLOBAL, "hcimportstat")                                             \
    X(P_SCRIPT_TEXT_FONT, 97, SC_GLOBAL, "scripttextfont")                                         \
    X(P_SCRIPT_TEXT_SIZE, 98, SC_GLOBAL, "scripttextsize")                                         \
    X(P_LOOK_AND_FEEL, 99, SC_GLOBAL, "lookandfeel")                                               \
    X(P_SCREEN_MOUSE_LOC, 100, SC_GLOBAL, "screenmouseloc")                                        \
    X(P_SCREEN_GAMMA, 101, SC_GLOBAL, "screengamma")                                               \
    X(P_UMASK, 102, SC_GLOBAL, "umask")                                                            \
    X(P_BUFFER_MODE, 103, SC_GLOBAL, "buffermode")                                                 \
    X(P_BUFFER_HIDDEN_IMAGES, 104, SC_GLOBAL, "bufferhiddenimages")                                \
    X(P_BACKDROP, 105, SC_GLOBAL, "backdrop")                                                      \
    X(P_MULTI_EFFECT, 106, SC_GLOBAL, "multieffect")                                               \
    X(P_ALLOW_INTERRUPTS, 107, SC_GLOBAL, "allowinterrupts")                                       \
    X(P_EXPLICIT_VARIABLES, 108, SC_GLOBAL, "explicitvariables", "explicitvars")                   \
    X(P_SYSTEM_FILE_SELECTOR, 109, SC_GLOBAL, "systemfileselector")                                \
    X(P_SYSTEM_COLOR_SELECTOR, 110, SC_GLOBAL, "systemcolorselector")                              \
    X(P_FILE_TYPE, 111, SC_GLOBAL, "filetype")                                                     \
    X(P_STACK_FILE_TYPE, 112, SC_GLOBAL, "stackfiletype")                                          \
    X(P_SECURE_MODE, 113, SC_GLOBAL, "securemode")                                                 \
    X(P_SERIAL_CONTROL_STRING, 114, SC_GLOBAL, "serialcontrolstring")                              \
    X(P_TOOL, 115, SC_EITHER, "tool")                                                              \
    X(P_EDIT_MENUS, 116, SC_EITHER, "editmenus")                                                   \
    X(P_EDIT_SCRIPTS, 117, SC_GLOBAL, "editscripts")                                               \
    X(P_COLOR_WORLD, 118, SC_GLOBAL, "colorworld")                                                 \
    X(P_PEN_WIDTH, 119, SC_EITHER, "penwidth")                                                     \
    X(P_PEN_HEIGHT, 120, SC_EITHER, "penheight")                                                   \
    X(P_ALLOW_KEY_IN_FIELD, 121, SC_GLOBAL, "allowkeyinfield")                                     \
    X(P_REMAP_COLOR, 122, SC_GLOBAL, "remapcolor")                                                 \
    X(P_HIDE_CONSOLE_WINDOWS, 123, SC_GLOBAL, "hideconsolewindows")                                \
    X(P_FTP_PROXY, 124, SC_GLOBAL, "ftpproxy")                                                     \
    X(P_HTTP_HEADERS, 125, SC_GLOBAL, "httpheaders")                                               \
    X(P_HTTP_PROXY, 126, SC_GLOBAL, "httpproxy")                                                   \
    X(P_SHOW_INVISIBLES, 127, SC_GLOBAL, "showinvisibles")                                         \
    X(P_SOCKET_TIMEOUT_INTERVAL, 128, SC_GLOBAL, "sockettimeoutinterval")                          \
    X(P_RANDOM_SEED, 129, SC_GLOBAL, "randomseed")                                                 \
    X(P_DEFAULT_MENUBAR, 130, SC_GLOBAL, "defaultmenubar")                                         \
    X(P_ACCENT_COLOR, 131, SC_EITHER, "accentcolor")                                               \
    X(P_JPEG_QUALITY, 132, SC_GLOBAL, "jpegquality")                                               \
    X(P_PAINT_COMPRESSION, 134, SC_EITHER, "paintcompression")                                     \
    X(P_EMACS_KEY_BINDINGS, 135, SC_GLOBAL, "emacskeybindings")                                    \
    X(P_SOUND_CHANNEL, 136, SC_GLOBAL, "soundchannel")                                             \
    X(P_RELAYER_GROUPED_CONTROLS, 137, SC_GLOBAL, "relayergroupedcontrols")                        \
    X(P_SELECT_GROUPED_CONTROLS, 138, SC_GLOBAL, "selectgroupedcontrols")                          \
    X(P_SELECTION_HANDLE_COLOR, 139, SC_GLOBAL, "selectionhandlecolor")                            \
    X(P_SELECTION_MODE, 140, SC_GLOBAL, "selectionmode")                                           \
    X(P_WINDOW_BOUNDING_RECT, 141, SC_GLOBAL, "windowboundingrect")                                \
    X(P_LINK_COLOR, 142, SC_EITHER, "linkcolor")                                                   \
    X(P_LINK_HILITE_COLOR, 143, SC_EITHER, "linkhilitecolor")                                      \
    X(P_LINK_VISITED_COLOR, 144, SC_EITHER, "linkvisitedcolor")                                    \
    X(P_UNDERLINE_LINKS, 145, SC_EITHER, "showgroups", "underlinelinks")                           \
    X(P_RECORDING, 146, SC_GLOBAL, "recording")                                                    \
    X(P_RECORD_RATE, 147, SC_GLOBAL, "recordrate")                                                 \
    X(P_RECORD_CHANNELS, 148, SC_GLOBAL, "recordchannels")                                         \
    X(P_RECORD_SAMPLE_SIZE, 149, SC_GLOBAL, "recordsamplesize")                                    \
    X(P_RECORD_COMPRESSION, 150, SC_GLOBAL, "recordcompression")                                   \
    X(P_RECORD_FORMAT, 151, SC_GLOBAL, "recordformat")                                             \
    X(P_RECORD_INPUT, 152, SC_GLOBAL, "recordinput")                                               \
    X(P_BREAKPOINTS, 153, SC_GLOBAL, "breakpoints")                                                \
    X(P_DEBUG_CONTEXT, 154, SC_GLOBAL, "debugcontext")                                             \
    X(P_EXECUTION_CONTEXTS, 155, SC_GLOBAL, "executioncontexts")                                   \
    X(P_MESSAGE_MESSAGES, 156, SC_GLOBAL, "messagemessages")                                       \
    X(P_WATCHED_VARIABLES, 157, SC_GLOBAL, "watchedvariables")                                     \
    X(P_ALLOW_INLINE_INPUT, 158, SC_GLOBAL, "allowinlineinput")                                    \
    X(P_ACCEPT_DROP, 159, SC_GLOBAL, "acceptdrop")                                                 \
    X(P_SSL_CERTIFICATES, 160, SC_GLOBAL, "sslcertificates")                                       \
    X(P_ADDRESS, 161, SC_GLOBAL, "address")                                                        \
    X(P_STACKS_IN_USE, 162, SC_GLOBAL, "libraries", "stacksinuse")                                 \
    X(P_NAME, 163, SC_OBJECT, "name")                                                              \
    X(P_SHORT_NAME, 164, SC_OBJECT)                                                                \
    X(P_ABBREVIATED_NAME, 165, SC_OBJECT)                                                          \
    X(P_LONG_NAME, 166, SC_OBJECT)                                                                 \
    X(P_ID, 167, SC_OBJECT, "id")                                                                  \
    X(P_SHORT_ID, 168, SC_OBJECT)                                                                  \
    X(P_ABBREVIATED_ID, 169, SC_OBJECT)                                                            \
    X(P_LONG_ID, 170, SC_OBJECT)                                                                   \
    X(P_ALT_ID, 171, SC_OBJECT, "altid")                                                           \
    X(P_NUMBER, 172, SC_OBJECT, "num", "number")                                                   \
    X(P_SHOW_BORDER, 173, SC_OBJECT, "showborder", "showpen")                                      \
    X(P_BOTTOM, 174, SC_OBJECT, "bottom")                                                          \
    X(P_BOT_LEFT, 175, SC_OBJECT, "botleft", "bottomleft")                                         \
    X(P_BOT_RIGHT, 176, SC_OBJECT, "botright", "bottomright")                                      \
    X(P_FORE_PIXEL, 177, SC_OBJECT, "firstpixel", "foregroundpixel", "forepixel")                  \
    X(P_BACK_PIXEL, 178, SC_OBJECT, "backgroundpixel", "backpixel", "secondpixel")                 \
    X(P_HILITE_PIXEL, 179, SC_OBJECT, "hilitepixel", "thirdpixel")                                 \
    X(P_BORDER_PIXEL, 180, SC_OBJECT, "fourthpixel")                                               \
    X(P_TOP_PIXEL, 181, SC_OBJECT, "fifthpixel", "toppixel")                                       \
    X(P_BOTTOM_PIXEL, 182, SC_OBJECT, "bottompixel", "sixthpixel")                                 \
    X(P_SHADOW_PIXEL, 183, SC_OBJECT, "seventhpixel", "shadowpixel")                               \
    X(P_FOCUS_PIXEL, 184, SC_OBJECT, "eighthpixel", "focuspixel")                                  \
    X(P_FORE_COLOR, 185, SC_OBJECT, "firstcolor", "forecolor", "foregroundcolor", "textcolor", "thumbcolor") \
    X(P_BACK_COLOR, 186, SC_OBJECT, "backcolor", "backgroundcolor", "secondcolor")                 \
    X(P_HILITE_COLOR, 187, SC_EITHER, "hilitecolor", "markercolor", "thirdcolor")                  \
    X(P_BORDER_COLOR, 188, SC_OBJECT, "bordercolor", "fourthcolor", "markerfillcolor")             \
    X(P_TOP_COLOR, 189, SC_OBJECT, "fifthcolor", "topcolor")                                       \
    X(P_BOTTOM_COLOR, 190, SC_OBJECT, "bottomcolor", "sixthcolor")                                 \
    X(P_SHADOW_COLOR, 191, SC_OBJECT, "seventhcolor", "shadowcolor")                               \
    X(P_FOCUS_COLOR, 192, SC_OBJECT, "eighthcolor", "focuscolor")                                  \
    X(P_COLORS, 193, SC_OBJECT, "colors")                                                          \
    X(P_FORE_PATTERN, 194, SC_OBJECT, "foregroundpattern", "forepattern", "textpattern", "thumbpattern") \
    X(P_BACK_PATTERN, 195, SC_OBJECT, "backgroundpattern", "backpattern")                          \
    X(P_HILITE_PATTERN, 196, SC_OBJECT, "hilitepattern", "markerpattern")                          \
    X(P_BORDER_PATTERN, 197, SC_OBJECT, "borderpattern")                                           \
    X(P_TOP_PATTERN, 198, SC_OBJECT, "toppattern")                                                 \
    X(P_BOTTOM_PATTERN, 199, SC_OBJECT, "bottompattern")                                           \
    X(P_SHADOW_PATTERN, 200, SC_OBJECT, "shadowpattern")                                           \
    X(P_FOCUS_PATTERN, 201, SC_OBJECT, "focuspattern")                                             \
    X(P_PATTERNS, 202, SC_OBJECT, "patterns")                                                      \
    X(P_HEIGHT, 203, SC_OBJECT, "height")                                                          \
    X(P_LEFT, 204, SC_OBJECT, "left")                                                              \
    X(P_LOC, 205, SC_OBJECT, "loc", "location")                                                    \
    X(P_LOCK_LOCATION, 206, SC_OBJECT, "locked", "lockloc", "locklocation")                        \
    X(P_DISABLED, 207, SC_OBJECT, "disabled")                                                      \
    X(P_ENABLED, 208, SC_OBJECT, "enabled")                                                        \
    X(P_OPAQUE, 209, SC_OBJECT, "opaque")                                                          \
    X(P_RECT, 210, SC_OBJECT, "rect", "rectangle")                                                 \
    X(P_RIGHT, 211, SC_OBJECT, "right")                                                            \
    X(P_SHADOW, 212, SC_OBJECT, "shadow")                                                          \
    X(P_SHADOW_OFFSET, 213, SC_OBJECT, "shadowoffset")                                             \
    X(P_THREE_D, 214, SC_OBJECT, "threed")                                                         \
    X(P_TOP, 215, SC_OBJECT, "top")                                                                \
    X(P_TOP_LEFT, 216, SC_OBJECT, "topleft")                                                       \
    X(P_TOP_RIGHT, 217, SC_OBJECT, "topright")                                                     \
    X(P_INVISIBLE, 218, SC_OBJECT, "inv", "invisible")                                             \
    X(P_VISIBLE, 219, SC_OBJECT, "vis", "visible")                                                 \
    X(P_WIDTH, 220, SC_OBJECT, "width")                                                            \
    X(P_BORDER_WIDTH, 221, SC_OBJECT, "borderwidth")                                               \
    X(P_SELECTED, 222, SC_OBJECT, "selected")                                                      \
    X(P_BRUSH, 223, SC_GLOBAL, "brush")                                                            \
    X(P_BRUSH_COLOR, 224, SC_EITHER, "brushcolor", "fillfore")                                     \
    X(P_BRUSH_PATTERN, 225, SC_EITHER, "brushpattern", "fillpat", "pattern")                       \
    X(P_FILL_BACK, 226, SC_EITHER, "fillback")                                                     \
    X(P_CENTERED, 227, SC_GLOBAL, "centered")                                                      \
    X(P_ERASER, 228, SC_GLOBAL, "eraser")                                                          \
    X(P_FILLED, 229, SC_EITHER, "filled", "showfill")                                              \
    X(P_GRID, 230, SC_GLOBAL, "grid")                                                              \
    X(P_GRID_SIZE, 231, SC_GLOBAL, "gridsize")                                                     \
    X(P_LINE_SIZE, 232, SC_EITHER, "linesize")                                                     \
    X(P_MULTIPLE, 233, SC_GLOBAL, "multiple")                                                      \
    X(P_MULTI_SPACE, 234, SC_GLOBAL, "multispace")                                                 \
    X(P_PEN_COLOR, 235, SC_EITHER, "pencolor", "penfore")                                          \
    X(P_PEN_PATTERN, 236, SC_EITHER, "penpat", "penpattern")                                       \
    X(P_PEN_BACK, 237, SC_EITHER, "penback")                                                       \
    X(P_INK, 238, SC_OBJECT, "ink")                                                                \
    X(P_POLYSIDES, 239, SC_EITHER, "polysides")                                                    \
    X(P_SLICES, 240, SC_GLOBAL, "slices")                                                          \
    X(P_SPRAY, 241, SC_GLOBAL, "spray")                                                            \
    X(P_ROUND_ENDS, 242, SC_EITHER, "roundends")                                                   \
    X(P_TEXT_ALIGN, 243, SC_EITHER, "textalign")                                                   \
    X(P_TEXT_FONT, 244, SC_EITHER, "textfont")                                                     \
    X(P_TEXT_HEIGHT, 245, SC_EITHER, "textheight")                                                 \
    X(P_TEXT_SIZE, 246, SC_EITHER, "textsize")                                                     \
    X(P_TEXT_STYLE, 247, SC_EITHER, "textstyle")                                                   \
    X(P_TEXT_SHIFT, 248, SC_OBJECT, "textshift")                                                   \
    X(P_FILENAME, 249, SC_OBJECT, "filename")                                                      \
    X(P_SAVE_COMPRESSED, 250, SC_OBJECT, "savecompressed")                                         \
    X(P_USER_LEVEL, 251, SC_GLOBAL, "userlevel")                                                   \
    X(P_CANT_ABORT, 252, SC_OBJECT, "cantabort")                                                   \
    X(P_CANT_DELETE, 254, SC_OBJECT, "cantdelete")                                                 \
    X(P_CANT_SELECT, 255, SC_OBJECT, "cantselect")                                                 \
    X(P_CANT_MODIFY, 256, SC_OBJECT, "cantmodify")                                                 \
    X(P_USER_MODIFY, 257, SC_GLOBAL, "usermodify")                                                 \
    X(P_SCRIPT, 258, SC_OBJECT, "script")                                                          \
    X(P_CLOSE_BOX, 259, SC_OBJECT, "closebox")                                                     \
    X(P_DRAGGABLE, 260, SC_OBJECT, "draggable")                                                    \
    X(P_RESIZABLE, 261, SC_OBJECT, "resizable")                                                    \
    X(P_ZOOM_BOX, 262, SC_OBJECT, "zoombox")                                                       \
    X(P_MIN_WIDTH, 263, SC_OBJECT, "minwidth")                                                     \
    X(P_MIN_HEIGHT, 264, SC_OBJECT, "minheight")                                                   \
    X(P_MAX_WIDTH, 265, SC_OBJECT, "maxwidth")                                                     \
    X(P_MAX_HEIGHT, 266, SC_OBJECT, "maxheight")                                                   \
    X(P_ICONIC, 267, SC_OBJECT, "iconic")                                                          \
    X(P_STARTUP_ICONIC, 268, SC_OBJECT, "startupiconic")                                           \
    X(P_RECENT_CARDS, 269, SC_EITHER, "recentcards")                                               \
    X(P_RECENT_NAMES, 270, SC_EITHER, "backlist", "recentnames")                                   \
    X(P_MAIN_STACK, 271, SC_OBJECT, "mainstack")                                                   \
    X(P_SUBSTACKS, 272, SC_OBJECT, "substacks")                                                    \
    X(P_BACKGROUND_IDS, 273, SC_OBJECT, "backgroundids")                                           \
    X(P_BACKGROUND_NAMES, 274, SC_OBJECT, "backgroundnames")                                       \
    X(P_CARD_IDS, 275, SC_OBJECT, "cardids")                                                       \
    X(P_CARD_NAMES, 276, SC_OBJECT, "cardnames")                                                   \
    X(P_EXTERNALS, 277, SC_OBJECT, "externals")                                                    \
    X(P_EXTERNAL_PACKAGES, 278, SC_OBJECT, "externalpackages")                                     \
    X(P_EXTERNAL_COMMANDS, 279, SC_OBJECT, "externalcommands")                                     \
    X(P_EXTERNAL_FUNCTIONS, 280, SC_OBJECT, "externalfunctions")                                   \
    X(P_DESTROY_STACK, 281, SC_OBJECT, "destroystack")                                             \
    X(P_DESTROY_WINDOW, 282, SC_OBJECT, "destroywindow")                                           \
    X(P_ALWAYS_BUFFER, 283, SC_OBJECT, "alwaysbuffer")                                             \
    X(P_PASSWORD, 284, SC_OBJECT, "password")                                                      \
    X(P_PASSKEY, 285, SC_OBJECT, "passkey")                                                        \
    X(P_MODE, 286, SC_OBJECT, "mode")                                                              \
    X(P_WINDOW_MANAGER_PLACE, 287, SC_OBJECT, "windowmanagerplace", "wmplace")                     \
    X(P_PIXMAP_ID, 288, SC_OBJECT, "pixmapid")                                                     \
    X(P_WINDOW_ID, 289, SC_OBJECT, "windowid")                                                     \
    X(P_HC_ADDRESSING, 290, SC_OBJECT, "hcaddressing")                                             \
    X(P_HC_STACK, 291, SC_OBJECT, "hcstack")                                                       \
    X(P_DYNAMIC_PATHS, 292, SC_OBJECT, "dynamicpaths")                                             \
    X(P_DECORATIONS, 293, SC_OBJECT, "decorations")                                                \
    X(P_SIZE, 294, SC_OBJECT, "size")                                                              \
    X(P_FREE_SIZE, 295, SC_OBJECT, "freesize")                                                     \
    X(P_OWNER, 296, SC_OBJECT, "owner")                                                            \
    X(P_SHORT_OWNER, 297, SC_OBJECT)                                                               \
    X(P_ABBREVIATED_OWNER, 298, SC_OBJECT)                                                         \
    X(P_LONG_OWNER, 299, SC_OBJECT)                                                                \
    X(P_CUSTOM, 300, SC_OBJECT)                                                                    \
    X(P_CUSTOM_BY_VARIABLE, 301, SC_OBJECT)                                                        \
    X(P_CUSTOM_KEYS, 302, SC_OBJECT, "customkeys", "userproperties")                               \
    X(P_CUSTOM_PROPERTIES, 303, SC_OBJECT, "customproperties")                                     \
    X(P_CUSTOM_PROPERTY_SET, 304, SC_OBJECT, "custompropertyset")                                  \
    X(P_CUSTOM_PROPERTY_SETS, 305, SC_OBJECT, "custompropertysets")                                \
    X(P_PROPERTIES, 306, SC_OBJECT, "properties")                                                  \
    X(P_TOOLTIP, 307, SC_OBJECT, "tooltip")                                                        \
    X(P_TOOLTIP_DELAY, 308, SC_GLOBAL, "tooltipdelay")                                             \
    X(P_MENUBAR, 309, SC_EITHER, "menubar")                                                        \
    X(P_CHARSET, 310, SC_OBJECT, "charset")                                                        \
    X(P_FORMAT_FOR_PRINTING, 311, SC_OBJECT, "formatforprinting")                                  \
    X(P_WINDOW_SHAPE, 312, SC_OBJECT, "windowshape")                                               \
    X(P_METAL, 313, SC_OBJECT, "metal")                                                            \
    X(P_SYSTEM_WINDOW, 314, SC_OBJECT, "systemwindow")                                             \
    X(P_LIVE_RESIZING, 315, SC_OBJECT, "liveresizing")                                             \
    X(P_MINIMIZE_BOX, 316, SC_OBJECT, "minimizebox")                                               \
    X(P_MAXIMIZE_BOX, 317, SC_OBJECT, "maximizebox")                                               \
    X(P_COLLAPSE_BOX, 318, SC_OBJECT, "collapsebox")                                               \
    X(P_TAB_GROUP_BEHAVIOR, 319, SC_OBJECT, "tabgroupbehavior")                                    \
    X(P_RADIO_BEHAVIOR, 320, SC_OBJECT, "radiobehavior")                                           \
    X(P_HILITED_BUTTON, 321, SC_OBJECT, "hilitedbutton")                                           \
    X(P_HILITED_BUTTON_ID, 322, SC_OBJECT, "hilitedbuttonid")                                      \
    X(P_HILITED_BUTTON_NAME, 323, SC_OBJECT, "hilitedbuttonname")                                  \
    X(P_SHOW_PICT, 324, SC_OBJECT, "showpict")                                                     \
    X(P_BACK_SIZE, 325, SC_OBJECT, "backsize")                                                     \
    X(P_BACKGROUND_BEHAVIOR, 326, SC_OBJECT, "backgroundbehavior", "bgbehavior")                   \
    X(P_BOUNDING_RECT, 327, SC_OBJECT, "boundingbox", "boundingrect")                              \
    X(P_MARK, 328, SC_OBJECT, "mark")                                                              \
    X(P_DEFAULT_BUTTON, 329, SC_OBJECT, "defaultbutton")                                           \
    X(P_GROUP_IDS, 330, SC_OBJECT, "groupids")                                                     \
    X(P_GROUP_NAMES, 331, SC_OBJECT, "groupnames")                                                 \
    X(P_DONT_REFRESH, 332, SC_OBJECT, "dontrefresh")                                               \
    X(P_FRAME_RATE, 333, SC_OBJECT, "framerate")                                                   \
    X(P_CALLBACKS, 334, SC_OBJECT, "callbacks")                                                    \
    X(P_CURRENT_TIME, 335, SC_OBJECT, "currenttime")                                               \
    X(P_DURATION, 336, SC_OBJECT, "duration")                                                      \
    X(P_LOOPING, 337, SC_OBJECT, "looping")                                                        \
    X(P_PLAY_RATE, 338, SC_OBJECT, "playrate")                                                     \
    X(P_SHOW_BADGE, 339, SC_OBJECT, "showbadge")                                                   \
    X(P_SHOW_CONTROLLER, 340, SC_OBJECT, "showcontroller")                                         \
    X(P_START_FRAME, 341, SC_OBJECT, "startframe")                                                 \
    X(P_END_FRAME, 342, SC_OBJECT, "endframe")                                                     \
    X(P_START_TIME, 343, SC_OBJECT, "starttime")                                                   \
    X(P_END_TIME, 344, SC_OBJECT, "endtime")                                                       \
    X(P_TIMESCALE, 345, SC_OBJECT, "timescale")                                                    \
    X(P_PLAY_SELECTION, 346, SC_OBJECT, "playselection")                                           \
    X(P_SHOW_SELECTION, 347, SC_OBJECT, "showselection")                                           \
    X(P_PAUSED, 348, SC_OBJECT, "paused")                                                          \
    X(P_MOVIE_CONTROLLER_ID, 349, SC_OBJECT, "moviecontrollerid")                                  \
    X(P_TRACK_COUNT, 350, SC_OBJECT, "trackcount")                                                 \
    X(P_TRACKS, 351, SC_OBJECT, "tracks")                                                          \
    X(P_ENABLED_TRACKS, 352, SC_OBJECT, "enabledtracks")                                           \
    X(P_MEDIA_TYPES, 353, SC_OBJECT, "mediatypes")                                                 \
    X(P_CURRENT_NODE, 354, SC_OBJECT, "currentnode")                                               \
    X(P_NODES, 355, SC_OBJECT, "nodes")                                                            \
    X(P_ZOOM, 356, SC_OBJECT, "zoom")                                                              \
    X(P_TILT, 357, SC_OBJECT, "tilt")                                                              \
    X(P_PAN, 358, SC_OBJECT, "pan")                                                                \
    X(P_CONSTRAINTS, 359, SC_OBJECT, "constraints")                                                \
    X(P_HOTSPOTS, 360, SC_OBJECT, "hotspots")                                                      \
    X(P_POSTSCRIPT, 361, SC_OBJECT, "postscript")                                                  \
    X(P_ANGLE, 362, SC_OBJECT, "angle")                                                            \
    X(P_PROLOG, 363, SC_OBJECT, "prolog")                                                          \
    X(P_RETAIN_IMAGE, 364, SC_OBJECT, "retainimage")                                               \
    X(P_RETAIN_POSTSCRIPT, 365, SC_OBJECT, "retainpostscript")                                     \
    X(P_SCALE, 366, SC_OBJECT, "scale")                                                            \
    X(P_SCALE_INDEPENDENTLY, 367, SC_OBJECT, "scaleindependently")                                 \
    X(P_XSCALE, 368, SC_OBJECT, "xscale")                                                          \
    X(P_YSCALE, 369, SC_OBJECT, "yscale")                                                          \
    X(P_X_OFFSET, 370, SC_OBJECT, "xoffset")                                                       \
    X(P_Y_OFFSET, 371, SC_OBJECT, "yoffset")                                                       \
    X(P_X_EXTENT, 372, SC_OBJECT, "xextent")                                                       \
    X(P_Y_EXTENT, 373, SC_OBJECT, "yextent")                                                       \
    X(P_CURRENT_PAGE, 374, SC_OBJECT, "currentpage")                                               \
    X(P_PAGE_COUNT, 375, SC_OBJECT, "pagecount")                                                   \
    X(P_LAYER, 376, SC_OBJECT, "layer", "partnumber")                                              \
    X(P_STYLE, 377, SC_OBJECT, "style")                                                            \
    X(P_TRAVERSAL_ON, 378, SC_OBJECT, "traversalon")                                               \
    X(P_SHOW_FOCUS_BORDER, 379, SC_OBJECT, "showfocusborder")                                      \
    X(P_AUTO_ARM, 380, SC_OBJECT, "autoarm")                                                       \
    X(P_AUTO_HILITE, 381, SC_OBJECT, "autohilight", "autohilite")                                  \
    X(P_ARM_BORDER, 382, SC_OBJECT, "armborder")                                                   \
    X(P_ARM_FILL, 383, SC_OBJECT, "armfill")                                                       \
    X(P_HILITE_BORDER, 384, SC_OBJECT, "hiliteborder")                                             \
    X(P_HILITE_FILL, 385, SC_OBJECT, "hilitefill")                                                 \
    X(P_ARMED, 386, SC_OBJECT, "arm", "armed")                                                     \
    X(P_HILITE, 387, SC_OBJECT, "highlight", "highlighted", "highlite", "highlited", "hilight", "hilighted", "hilite", "hilited") \
    X(P_ARMED_ICON, 388, SC_OBJECT, "armedicon")                                                   \
    X(P_DISABLED_ICON, 389, SC_OBJECT, "disabledicon")                                             \
    X(P_HILITED_ICON, 390, SC_OBJECT, "hilitedicon", "hiliteicon")                                 \
    X(P_ICON, 391, SC_OBJECT, "icon")                                                              \
    X(P_VISITED_ICON, 392, SC_OBJECT, "visitedicon")                                               \
    X(P_SHARED_HILITE, 393, SC_OBJECT, "sharedhilite")                                             \
    X(P_SHOW_HILITE, 394, SC_OBJECT, "showhilite")                                                 \
    X(P_SHOW_ICON, 395, SC_OBJECT, "showicon")                                                     \
    X(P_SHOW_NAME, 396, SC_OBJECT, "showname")                                                     \
    X(P_MENU_MOUSE_BUTTON, 397, SC_OBJECT, "menumousebutton")                                      \
    X(P_MENU_HISTORY, 398, SC_OBJECT, "menuhistory")                                               \
    X(P_MENU_LINES, 399, SC_OBJECT, "menulines")                                                   \
    X(P_MENU_MODE, 400, SC_OBJECT, "menumode")                                                     \
    X(P_MENU_NAME, 401, SC_OBJECT, "menuname")                                                     \
    X(P_ACCELERATOR_TEXT, 402, SC_OBJECT, "acceleratortext", "acceltext")                          \
    X(P_ACCELERATOR_KEY, 403, SC_OBJECT, "acceleratorkey", "accelkey")                             \
    X(P_ACCELERATOR_MODIFIERS, 404, SC_OBJECT, "acceleratormodifiers", "accelmods")                \
    X(P_MNEMONIC, 405, SC_OBJECT, "mnemonic")                                                      \
    X(P_MARGINS, 406, SC_OBJECT, "margins")                                                        \
    X(P_LEFT_MARGIN, 407, SC_OBJECT, "leftmargin")                                                 \
    X(P_RIGHT_MARGIN, 408, SC_OBJECT, "rightmargin")                                               \
    X(P_TOP_MARGIN, 409, SC_OBJECT, "topmargin")                                                   \
    X(P_BOTTOM_MARGIN, 410, SC_OBJECT, "bottommargin")                                             \
    X(P_DEFAULT, 411, SC_OBJECT, "default")                                                        \
    X(P_LABEL, 412, SC_OBJECT, "label", "title")                                                   \
    X(P_LABEL_WIDTH, 413, SC_OBJECT, "labelwidth", "titlewidth")                                   \
    X(P_FAMILY, 414, SC_OBJECT, "family")                                                          \
    X(P_VISITED, 415, SC_OBJECT, "visited")                                                        \
    X(P_CHECKMARK, 416, SC_OBJECT, "checkmark")                                                    \
    X(P_COMMAND_CHAR, 417, SC_OBJECT, "commandchar")                                               \
    X(P_MARK_CHAR, 418, SC_OBJECT, "markchar")                                                     \
    X(P_MENU_MESSAGE, 419, SC_OBJECT, "menumessage")                                               \
    X(P_MAGNIFY, 420, SC_OBJECT, "magnify")                                                        \
    X(P_HOTSPOT, 421, SC_OBJECT, "hotspot")                                                        \
    X(P_XHOT, 422, SC_OBJECT, "xhot")                                                              \
    X(P_YHOT, 423, SC_OBJECT, "yhot")                                                              \
    X(P_IMAGE_PIXMAP_ID, 424, SC_OBJECT, "imagepixmapid")                                          \
    X(P_MASK_PIXMAP_ID, 425, SC_OBJECT, "maskpixmapid")                                            \
    X(P_ALPHA_DATA, 426, SC_OBJECT, "alphadata")                                                   \
    X(P_IMAGE_DATA, 427, SC_OBJECT, "imagedata")                                                   \
    X(P_MASK_DATA, 428, SC_OBJECT, "maskdata")                                                     \
    X(P_DONT_DITHER, 429, SC_OBJECT, "dontdither")                                                 \
    X(P_CURRENT_FRAME, 430, SC_OBJECT, "currentframe")                                             \
    X(P_FRAME_COUNT, 431, SC_OBJECT, "framecount")                                                 \
    X(P_REPEAT_COUNT, 432, SC_OBJECT, "repeatcount")                                               \
    X(P_PALINDROME_FRAMES, 433, SC_OBJECT, "palindromeframes")                                     \
    X(P_CONSTANT_MASK, 434, SC_OBJECT, "constantmask")                                             \
    X(P_BLEND_LEVEL, 435, SC_OBJECT, "blendlevel")                                                 \
    X(P_RESIZE_QUALITY, 436, SC_OBJECT, "resizequality")                                           \
    X(P_DONT_RESIZE, 437, SC_OBJECT, "dontresize")                                                 \
    X(P_POINTS, 438, SC_OBJECT, "points")                                                          \
    X(P_RELATIVE_POINTS, 439, SC_OBJECT, "relativepoints")                                         \
    X(P_START_ANGLE, 440, SC_EITHER, "startangle")                                                 \
    X(P_ARC_ANGLE, 441, SC_EITHER, "arcangle")                                                     \
    X(P_ROUND_HEIGHT, 442, SC_EITHER, "roundheight", "roundradius", "roundwidth")                  \
    X(P_ARROW_SIZE, 443, SC_OBJECT, "arrowsize")                                                   \
    X(P_MARKER_DRAWN, 444, SC_OBJECT, "markerdrawn")                                               \
    X(P_MARKER_FILLED, 445, SC_OBJECT, "markerfilled")                                             \
    X(P_MARKER_LINE_SIZE, 446, SC_OBJECT, "markerlinesize")                                        \
    X(P_MARKER_POINTS, 447, SC_OBJECT, "markerpoints")                                             \
    X(P_DASHES, 448, SC_EITHER, "dashes")                                                          \
    X(P_START_ARROW, 449, SC_OBJECT, "startarrow")                                                 \
    X(P_END_ARROW, 450, SC_OBJECT, "endarrow")                                                     \
    X(P_THUMB_SIZE, 451, SC_OBJECT, "thumbsize")                                                   \
    X(P_THUMB_POSITION, 452, SC_OBJECT, "thumbpos", "thumbposition")                               \
    X(P_LINE_INCREMENT, 453, SC_OBJECT, "lineinc", "lineincrement")                                \
    X(P_PAGE_INCREMENT, 454, SC_OBJECT, "pageinc", "pageincrement")                                \
    X(P_ORIENTATION, 455, SC_OBJECT, "orientation")                                                \
    X(P_START_VALUE, 456, SC_OBJECT, "startvalue")                                                 \
    X(P_END_VALUE, 457, SC_OBJECT, "endvalue")                                                     \
    X(P_SHOW_VALUE, 458, SC_OBJECT, "showvalue")                                                   \
    X(P_AUTO_TAB, 459, SC_OBJECT, "autotab")                                                       \
    X(P_DONT_SEARCH, 460, SC_OBJECT, "dontsearch")                                                 \
    X(P_DONT_WRAP, 461, SC_OBJECT, "dontwrap")                                                     \
    X(P_FIXED_LINE_HEIGHT, 462, SC_OBJECT, "fixedlineheight")                                      \
    X(P_WIDE_MARGINS, 463, SC_OBJECT, "widemargins")                                               \
    X(P_FIRST_INDENT, 464, SC_OBJECT, "firstindent")                                               \
    X(P_LOCK_TEXT, 465, SC_OBJECT, "locktext")                                                     \
    X(P_SHARED_TEXT, 466, SC_OBJECT, "sharedtext")                                                 \
    X(P_SHOW_LINES, 467, SC_OBJECT, "showlines")                                                   \
    X(P_FORMATTED_LEFT, 468, SC_OBJECT, "formattedleft")                                           \
    X(P_FORMATTED_TOP, 469, SC_OBJECT, "formattedtop")                                             \
    X(P_FORMATTED_WIDTH, 470, SC_OBJECT, "formattedwidth")                                         \
    X(P_FORMATTED_HEIGHT, 471, SC_OBJECT, "formattedheight")                                       \
    X(P_FORMATTED_RECT, 472, SC_OBJECT, "formattedrect")                                           \
    X(P_HSCROLL, 473, SC_OBJECT, "hscroll")                                                        \
    X(P_VSCROLL, 474, SC_OBJECT, "scroll", "vscroll")                                              \
    X(P_HSCROLLBAR, 475, SC_OBJECT, "hscrollbar")                                                  \
    X(P_VSCROLLBAR, 476, SC_OBJECT, "vscrollbar")                                                  \
    X(P_SCROLLBAR_WIDTH, 477, SC_OBJECT, "scrollbarwidth")                                         \
    X(P_AUTO_SELECT, 478, SC_OBJECT, "autoselect", "listbehavior")                                 \
    X(P_TEXT, 479, SC_OBJECT, "text", "textdata")                                                  \
    X(P_HTML_TEXT, 480, SC_OBJECT, "htmltext")                                                     \
    X(P_RTF_TEXT, 481, SC_OBJECT, "rtftext")                                                       \
    X(P_UNICODE_TEXT, 482, SC_OBJECT, "unicodetext")                                               \
    X(P_FORMATTED_TEXT, 483, SC_OBJECT, "formattedtext")                                           \
    X(P_MULTIPLE_HILITES, 484, SC_OBJECT, "multiplehilites", "multiplelines")                      \
    X(P_NONCONTIGUOUS_HILITES, 485, SC_OBJECT, "noncontiguoushilites")                             \
    X(P_HILITED_LINES, 486, SC_OBJECT, "hilitedline", "hilitedlines")                              \
    X(P_TAB_STOPS, 487, SC_OBJECT, "tabstops")                                                     \
    X(P_TOGGLE_HILITES, 488, SC_OBJECT, "togglehilites")                                           \
    X(P_THREE_D_HILITE, 489, SC_OBJECT, "threedhilite")                                            \
    X(P_ALLOW_FIELD_REDRAW, 490, SC_GLOBAL, "allowfieldredraw")                                    \
    X(P_HGRID, 491, SC_OBJECT, "hgrid")                                                            \
    X(P_VGRID, 492, SC_OBJECT, "vgrid")                                                            \
    X(P_PAGE_HEIGHTS, 493, SC_OBJECT, "pageheights")                                               \
    X(P_LINK_TEXT, 494, SC_OBJECT, "linktext")                                                     \
    X(P_IMAGE_SOURCE, 495, SC_OBJECT, "imagesource")                                               \
    X(P_SELECTED_COLOR, 496, SC_OBJECT, "selectedcolor")

// Each number is written out in the list, not counted, so removing an entry does not shift the
// others. The numbers start at 1, leave out 133 and 253 and end at 496, so a table indexed by them
// needs 497 slots and must cope with empty ones. The highest is above 255, which is why the type
// is 16 bits wide. The enum rejects a repeated name but not a repeated number: two names with the
// same value would compile, and the assertions below would not notice, so check that a new number
// is free.
enum LRPropertyNumber : uint16_t {
// Keeps the first two columns of an entry and drops the rest: X(P_ID, 167, SC_OBJECT, "id")
// becomes "P_ID = 167,". The scope and the spellings fall into the variadic part, which is how one
// macro takes entries with no spelling and entries with eight. That part is not empty even for
// X(P_CUSTOM, 300, SC_OBJECT), since the scope is in it. The comma left after the last enumerator
// is allowed in an enum.
#define LR_PROPERTY_NUMBER(name, number, ...) name = number,
    // The list expands here, so the helper macro has to be defined above this line and can be
    // dropped right after it, which leaves the name free for other users of the list. They pass a
    // macro of their own to pick out the scope or the spellings. The whole list is one logical
    // line joined by backslashes: a "//" comment inside it would swallow every entry after it, and
    // an entry added after P_SELECTED_COLOR needs a backslash on the line that is now the last.
    LR_PROPERTIES(LR_PROPERTY_NUMBER)
#undef LR_PROPERTY_NUMBER
};

// The runs of the list that the property code tests by range, from the
// first name of each to the last.
static_assert(consecutiveNumbers({P_SHORT, P_ABBREVIATED, P_LONG, P_INTERNET}),
              "the adjectives of a name");
// The run is 78 to 92, and every name in it is listed, so moving one of them to another number
// stops the build instead of quietly dropping it from a range test. P_SHELL_COMMAND (77) and
// P_DIALOG_DATA (93) lie directly outside, so a bound that is off by one would take in an
// unrelated setting. P_FORMAT_FOR_PRINTING (311) is an object property and not part of the run. A
// further print setting cannot simply take 93, which is in use; it would need renumbering or a
// test of its own.
static_assert(consecutiveNumbers({P_PRINT_CARD_BORDERS, P_PRINT_COLORS, P_PRINT_COMMAND,
                                  P_PRINT_FONT_TABLE, P_PRINT_GUTTERS, P_PRINT_MARGINS,
                                  P_PRINT_PAPER_SIZE, P_PRINT_ROTATED, P_PRINT_ROWS_FIRST,
                                  P_PRINT_SCALE, P_PRINT_TEXT_ALIGN, P_PRINT_TEXT_FONT,
                                  P_PRINT_TEXT_HEIGHT, P_PRINT_TEXT_SIZE, P_PRINT_TEXT_STYLE}),
              "the print settings");
// The run is 142 to 144. P_UNDERLINE_LINKS (145) comes straight after it but is no colour, so a
// range test has to end at P_LINK_VISITED_COLOR. All three are SC_EITHER, so passing the range
// test does not say whether the engine's colour or an object's is meant.
static_assert(consecutiveNumbers({P_LINK_COLOR, P_LINK_HILITE_COLOR, P_LINK_VISITED_COLOR}),
              "the link colours");
// Pixels are 177 to 184, colours 185 to 192 and patterns 194 to 201, each group in the same slot
// order, so a number minus the first of its group gives the slot. The hilite slot is 2 in all
// three: 179 - 177, 187 - 185 and 196 - 194. A pixel is 8 below its colour, but a colour is 9
// below its pattern, because P_COLORS (193) stands between them. P_COLORS and P_PATTERNS (202) are
// inside the run but belong to no single slot, so handle them before working out a slot. Swapping
// two slots in one group fails here.
static_assert(consecutiveNumbers({P_FORE_PIXEL, P_BACK_PIXEL, P_HILITE_PIXEL, P_BORDER_PIXEL,
                                  P_TOP_PIXEL, P_BOTTOM_PIXEL, P_SHADOW_PIXEL, P_FOCUS_PIXEL,
                                  P_FORE_COLOR, P_BACK_COLOR, P_HILITE_COLOR, P_BORDER_COLOR,
                                  P_TOP_COLOR, P_BOTTOM_COLOR, P_SHADOW_COLOR, P_FOCUS_COLOR,
                                  P_COLORS, P_FORE_PATTERN, P_BACK_PATTERN, P_HILITE_PATTERN,
                                  P_BORDER_PATTERN, P_TOP_PATTERN, P_BOTTOM_PATTERN,
                                  P_SHADOW_PATTERN, P_FOCUS_PATTERN, P_PATTERNS}),
              "the pixels, colours and patterns of the eight slots");
// The run is 244 to 247 and leaves out both of its neighbours: P_TEXT_ALIGN (243) and P_TEXT_SHIFT
// (248) are text properties too, but a test from P_TEXT_FONT to P_TEXT_STYLE does not match them,
// so they need cases of their own. The order is font, height, size, style, the same as that of the
// print text settings 89 to 92. Keep height before size when adding code that steps through the
// run.
static_assert(consecutiveNumbers({P_TEXT_FONT, P_TEXT_HEIGHT, P_TEXT_SIZE, P_TEXT_STYLE}),
              "the text attributes");
// Each run is the plain property followed by its short, abbreviated and long form: 163 to 166 for
// the name, 167 to 170 for the id and 296 to 299 for the owner. The three are checked apart
// because the owner's run is not next to the others. The runs of name and id do touch, so a range
// test for the name must stop at P_LONG_NAME (166); one step further is P_ID. Only the first
// number of each run has a spelling, and the other three are reached through an adjective.
static_assert(consecutiveNumbers({P_NAME, P_SHORT_NAME, P_ABBREVIATED_NAME, P_LONG_NAME}) &&
                  consecutiveNumbers({P_ID, P_SHORT_ID, P_ABBREVIATED_ID, P_LONG_ID}) &&
                  consecutiveNumbers({P_OWNER, P_SHORT_OWNER, P_ABBREVIATED_OWNER, P_LONG_OWNER}),
              "the forms of name, id and owner");
// This lets an adjective be added to a base property: P_NAME (163) + P_LONG (3) is P_LONG_NAME
// (166). Only the name is tested, but with the runs checked above the same holds for id and owner,
// as in P_OWNER (296) + P_ABBREVIATED (2) = P_ABBREVIATED_OWNER (298). It fails if the adjectives
// are renumbered to start anywhere but 1, which the check of their order alone would let through.
// P_INTERNET (4) must not be added this way: 163 + 4 is P_ID, 167 + 4 is P_ALT_ID and 296 + 4 is
// P_CUSTOM.
static_assert(P_SHORT_NAME - P_NAME == P_SHORT && P_ABBREVIATED_NAME - P_NAME == P_ABBREVIATED &&
                  P_LONG_NAME - P_NAME == P_LONG,
              "an adjective's number is its form's distance from the base property");
// The run is 300 to 305. It begins with the two numbers that have no spelling, so a range test
// that started at the first spelled one, P_CUSTOM_KEYS (302), would miss P_CUSTOM and
// P_CUSTOM_BY_VARIABLE. P_LONG_OWNER (299) and P_PROPERTIES (306) border the run and are not part
// of it. The last three spellings differ by only a few letters but have numbers of their own:
// "customproperties" is 303, "custompropertyset" 304 and "custompropertysets" 305.
static_assert(consecutiveNumbers({P_CUSTOM, P_CUSTOM_BY_VARIABLE, P_CUSTOM_KEYS,
                                  P_CUSTOM_PROPERTIES, P_CUSTOM_PROPERTY_SET,
                                  P_CUSTOM_PROPERTY_SETS}),
              "the custom property forms");
// The run is 468 to 472, between P_SHOW_LINES (467) and P_HSCROLL (473). The order is left, top,
// width, height and then the whole rectangle, so code that works with offsets from
// P_FORMATTED_LEFT finds the width at 2 and the height at 3, not a right and a bottom edge.
// P_FORMATTED_RECT, at 4, stands for all of the extents together and needs a case of its own.
// P_FORMATTED_TEXT (483) has a similar name but lies outside the run.
static_assert(consecutiveNumbers({P_FORMATTED_LEFT, P_FORMATTED_TOP, P_FORMATTED_WIDTH,
                                  P_FORMATTED_HEIGHT, P_FORMATTED_RECT}),
              "the formatted extents");
