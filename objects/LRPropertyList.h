// Every property number: the name the code uses for it and the words
// scripts spell it with (none for the numbers the forms of a reference
// make: the short, abbreviated and long name, id and owner, and the custom
// property forms). The scanner's main keyword table, the property code and
// the tests all read from this one list.
#pragma once

#include <cstdint>

// name, number, spellings (lower-case, in byte order).
#define LR_PROPERTIES(X)                                                                           \
    X(P_SHORT, 1, "short")                                                                         \
    X(P_ABBREVIATED, 2, "abbr", "abbrev", "abbreviated")                                           \
    X(P_LONG, 3, "detailed", "long")                                                               \
    X(P_INTERNET, 4, "internet")                                                                   \
    X(P_EFFECTIVE, 5, "effective")                                                                 \
    X(P_ENGLISH, 6, "english")                                                                     \
    X(P_SYSTEM, 7, "system")                                                                       \
    X(P_CASE_SENSITIVE, 8, "casesensitive")                                                        \
    X(P_CENTURY_CUTOFF, 9, "centurycutoff")                                                        \
    X(P_CONVERT_OCTALS, 10, "convertoctals")                                                       \
    X(P_ITEM_DELIMITER, 11, "itemdel", "itemdelimiter")                                            \
    X(P_COLUMN_DELIMITER, 12, "columndel", "columndelimiter")                                      \
    X(P_LINE_DELIMITER, 13, "linedel", "linedelimiter")                                            \
    X(P_NUMBER_FORMAT, 14, "numberformat")                                                         \
    X(P_WHOLE_MATCHES, 15, "wholematches")                                                         \
    X(P_USE_SYSTEM_DATE, 16, "usesystemdate")                                                      \
    X(P_USE_UNICODE, 17, "useunicode")                                                             \
    X(P_CURSOR, 18, "cursor")                                                                      \
    X(P_DEFAULT_CURSOR, 19, "defaultcursor")                                                       \
    X(P_DRAG_SPEED, 20, "dragspeed")                                                               \
    X(P_MOVE_SPEED, 21, "movespeed")                                                               \
    X(P_EDIT_BACKGROUND, 22, "editbackground", "editbg", "editbkgnd")                              \
    X(P_DEFAULT_STACK, 23, "defaultstack")                                                         \
    X(P_STACK_FILES, 24, "stackfiles")                                                             \
    X(P_LOCK_COLORMAP, 25, "lockcolormap")                                                         \
    X(P_LOCK_CURSOR, 26, "lockcursor")                                                             \
    X(P_LOCK_ERROR_DIALOGS, 27, "lockerrordialogs")                                                \
    X(P_LOCK_MENUS, 28, "lockmenus")                                                               \
    X(P_LOCK_MESSAGES, 29, "lockmessages")                                                         \
    X(P_LOCK_MOVES, 30, "lockmoves")                                                               \
    X(P_LOCK_RECENT, 31, "lockrecent")                                                             \
    X(P_LOCK_SCREEN, 32, "lockscreen")                                                             \
    X(P_BEEP_LOUDNESS, 33, "beeploudness")                                                         \
    X(P_BEEP_PITCH, 34, "beeppitch")                                                               \
    X(P_BEEP_DURATION, 35, "beepduration")                                                         \
    X(P_PLAY_LOUDNESS, 36, "playloudness")                                                         \
    X(P_PLAY_DESTINATION, 37, "playdestination")                                                   \
    X(P_DEFAULT_FOLDER, 38, "defaultfolder", "directory", "folder")                                \
    X(P_TWELVE_HOUR_TIME, 39, "twelvehourtime")                                                    \
    X(P_PRIVATE_COLORS, 40, "privatecolors")                                                       \
    X(P_IDLE_RATE, 41, "idlerate")                                                                 \
    X(P_IDLE_TICKS, 42, "idleticks")                                                               \
    X(P_BLINK_RATE, 43, "blinkrate")                                                               \
    X(P_RECURSION_LIMIT, 44, "recursionlimit")                                                     \
    X(P_REPEAT_RATE, 45, "repeatrate")                                                             \
    X(P_REPEAT_DELAY, 46, "repeatdelay")                                                           \
    X(P_TYPING_RATE, 47, "typingrate")                                                             \
    X(P_SYNC_RATE, 48, "syncrate")                                                                 \
    X(P_EFFECT_RATE, 49, "effectrate")                                                             \
    X(P_DONT_USE_NS, 50, "dontusens")                                                              \
    X(P_DONT_USE_QT, 51, "dontuseqt")                                                              \
    X(P_DONT_USE_QT_EFFECTS, 52, "dontuseqteffects")                                               \
    X(P_DOUBLE_CLICK_INTERVAL, 53, "doubleclickinterval")                                          \
    X(P_DOUBLE_CLICK_DELTA, 54, "doubleclickdelta")                                                \
    X(P_LONG_WINDOW_TITLES, 55, "longwindowtitles")                                                \
    X(P_BLIND_TYPING, 56, "blindtyping")                                                           \
    X(P_POWER_KEYS, 57, "powerkeys")                                                               \
    X(P_NAVIGATION_ARROWS, 58, "navigationarrows")                                                 \
    X(P_TEXT_ARROWS, 59, "textarrows")                                                             \
    X(P_EXTEND_KEY, 60, "extendkey")                                                               \
    X(P_COLORMAP, 61, "colormap")                                                                  \
    X(P_SCREEN_NO_PIXMAPS, 62, "screennopixmaps")                                                  \
    X(P_POINTER_FOCUS, 63, "pointerfocus")                                                         \
    X(P_LOW_RESOLUTION_TIMERS, 64, "lowresolutiontimers")                                          \
    X(P_RAISE_MENUS, 65, "raisemenus")                                                             \
    X(P_ACTIVATE_PALETTES, 66, "activatepalettes")                                                 \
    X(P_HIDE_PALETTES, 67, "hidepalettes")                                                         \
    X(P_RAISE_PALETTES, 68, "raisepalettes")                                                       \
    X(P_PROPORTIONAL_THUMBS, 69, "proportionalthumbs")                                             \
    X(P_SCREEN_SHARED_MEMORY, 70, "screensharedmemory")                                            \
    X(P_SCREEN_VC_SHARED_MEMORY, 71, "screenvcsharedmemory")                                       \
    X(P_VC_PLAYER, 72, "vcplayer", "videoclipplayer")                                              \
    X(P_TRACE_ABORT, 73, "traceabort")                                                             \
    X(P_TRACE_DELAY, 74, "tracedelay")                                                             \
    X(P_TRACE_RETURN, 75, "tracereturn")                                                           \
    X(P_TRACE_STACK, 76, "tracestack")                                                             \
    X(P_SHELL_COMMAND, 77, "shellcommand")                                                         \
    X(P_PRINT_CARD_BORDERS, 78, "printcardborders")                                                \
    X(P_PRINT_COLORS, 79, "printcolors")                                                           \
    X(P_PRINT_COMMAND, 80, "printcommand")                                                         \
    X(P_PRINT_FONT_TABLE, 81, "printfonttable")                                                    \
    X(P_PRINT_GUTTERS, 82, "printgutters")                                                         \
    X(P_PRINT_MARGINS, 83, "printmargins")                                                         \
    X(P_PRINT_PAPER_SIZE, 84, "printpapersize")                                                    \
    X(P_PRINT_ROTATED, 85, "printrotated")                                                         \
    X(P_PRINT_ROWS_FIRST, 86, "printrowsfirst")                                                    \
    X(P_PRINT_SCALE, 87, "printscale")                                                             \
    X(P_PRINT_TEXT_ALIGN, 88, "printtextalign")                                                    \
    X(P_PRINT_TEXT_FONT, 89, "printtextfont")                                                      \
    X(P_PRINT_TEXT_HEIGHT, 90, "printtextheight")                                                  \
    X(P_PRINT_TEXT_SIZE, 91, "printtextsize")                                                      \
    X(P_PRINT_TEXT_STYLE, 92, "printtextstyle")                                                    \
    X(P_DIALOG_DATA, 93, "dialogdata")                                                             \
    X(P_DRAG_DATA, 94, "dragdata")                                                                 \
    X(P_CLIPBOARD_DATA, 95, "clipboarddata")                                                       \
    X(P_HC_IMPORT_STAT, 96, "hcimportstat")                                                        \
    X(P_SCRIPT_TEXT_FONT, 97, "scripttextfont")                                                    \
    X(P_SCRIPT_TEXT_SIZE, 98, "scripttextsize")                                                    \
    X(P_LOOK_AND_FEEL, 99, "lookandfeel")                                                          \
    X(P_SCREEN_MOUSE_LOC, 100, "screenmouseloc")                                                   \
    X(P_SCREEN_GAMMA, 101, "screengamma")                                                          \
    X(P_UMASK, 102, "umask")                                                                       \
    X(P_BUFFER_MODE, 103, "buffermode")                                                            \
    X(P_BUFFER_HIDDEN_IMAGES, 104, "bufferhiddenimages")                                           \
    X(P_BACKDROP, 105, "backdrop")                                                                 \
    X(P_MULTI_EFFECT, 106, "multieffect")                                                          \
    X(P_ALLOW_INTERRUPTS, 107, "allowinterrupts")                                                  \
    X(P_EXPLICIT_VARIABLES, 108, "explicitvariables", "explicitvars")                              \
    X(P_SYSTEM_FILE_SELECTOR, 109, "systemfileselector")                                           \
    X(P_SYSTEM_COLOR_SELECTOR, 110, "systemcolorselector")                                         \
    X(P_FILE_TYPE, 111, "filetype")                                                                \
    X(P_STACK_FILE_TYPE, 112, "stackfiletype")                                                     \
    X(P_SECURE_MODE, 113, "securemode")                                                            \
    X(P_SERIAL_CONTROL_STRING, 114, "serialcontrolstring")                                         \
    X(P_TOOL, 115, "tool")                                                                         \
    X(P_EDIT_MENUS, 116, "editmenus")                                                              \
    X(P_EDIT_SCRIPTS, 117, "editscripts")                                                          \
    X(P_COLOR_WORLD, 118, "colorworld")                                                            \
    X(P_PEN_WIDTH, 119, "penwidth")                                                                \
    X(P_PEN_HEIGHT, 120, "penheight")                                                              \
    X(P_ALLOW_KEY_IN_FIELD, 121, "allowkeyinfield")                                                \
    X(P_REMAP_COLOR, 122, "remapcolor")                                                            \
    X(P_HIDE_CONSOLE_WINDOWS, 123, "hideconsolewindows")                                           \
    X(P_FTP_PROXY, 124, "ftpproxy")                                                                \
    X(P_HTTP_HEADERS, 125, "httpheaders")                                                          \
    X(P_HTTP_PROXY, 126, "httpproxy")                                                              \
    X(P_SHOW_INVISIBLES, 127, "showinvisibles")                                                    \
    X(P_SOCKET_TIMEOUT_INTERVAL, 128, "sockettimeoutinterval")                                     \
    X(P_RANDOM_SEED, 129, "randomseed")                                                            \
    X(P_DEFAULT_MENUBAR, 130, "defaultmenubar")                                                    \
    X(P_ACCENT_COLOR, 131, "accentcolor")                                                          \
    X(P_JPEG_QUALITY, 132, "jpegquality")                                                          \
    X(P_PAINT_COMPRESSION, 134, "paintcompression")                                                \
    X(P_EMACS_KEY_BINDINGS, 135, "emacskeybindings")                                               \
    X(P_SOUND_CHANNEL, 136, "soundchannel")                                                        \
    X(P_RELAYER_GROUPED_CONTROLS, 137, "relayergroupedcontrols")                                   \
    X(P_SELECT_GROUPED_CONTROLS, 138, "selectgroupedcontrols")                                     \
    X(P_SELECTION_HANDLE_COLOR, 139, "selectionhandlecolor")                                       \
    X(P_SELECTION_MODE, 140, "selectionmode")                                                      \
    X(P_WINDOW_BOUNDING_RECT, 141, "windowboundingrect")                                           \
    X(P_LINK_COLOR, 142, "linkcolor")                                                              \
    X(P_LINK_HILITE_COLOR, 143, "linkhilitecolor")                                                 \
    X(P_LINK_VISITED_COLOR, 144, "linkvisitedcolor")                                               \
    X(P_UNDERLINE_LINKS, 145, "showgroups", "underlinelinks")                                      \
    X(P_RECORDING, 146, "recording")                                                               \
    X(P_RECORD_RATE, 147, "recordrate")                                                            \
    X(P_RECORD_CHANNELS, 148, "recordchannels")                                                    \
    X(P_RECORD_SAMPLE_SIZE, 149, "recordsamplesize")                                               \
    X(P_RECORD_COMPRESSION, 150, "recordcompression")                                              \
    X(P_RECORD_FORMAT, 151, "recordformat")                                                        \
    X(P_RECORD_INPUT, 152, "recordinput")                                                          \
    X(P_BREAKPOINTS, 153, "breakpoints")                                                           \
    X(P_DEBUG_CONTEXT, 154, "debugcontext")                                                        \
    X(P_EXECUTION_CONTEXTS, 155, "executioncontexts")                                              \
    X(P_MESSAGE_MESSAGES, 156, "messagemessages")                                                  \
    X(P_WATCHED_VARIABLES, 157, "watchedvariables")                                                \
    X(P_ALLOW_INLINE_INPUT, 158, "allowinlineinput")                                               \
    X(P_ACCEPT_DROP, 159, "acceptdrop")                                                            \
    X(P_SSL_CERTIFICATES, 160, "sslcertificates")                                                  \
    X(P_ADDRESS, 161, "address")                                                                   \
    X(P_STACKS_IN_USE, 162, "libraries", "stacksinuse")                                            \
    X(P_NAME, 163, "name")                                                                         \
    X(P_SHORT_NAME, 164)                                                                           \
    X(P_ABBREVIATED_NAME, 165)                                                                     \
    X(P_LONG_NAME, 166)                                                                            \
    X(P_ID, 167, "id")                                                                             \
    X(P_SHORT_ID, 168)                                                                             \
    X(P_ABBREVIATED_ID, 169)                                                                       \
    X(P_LONG_ID, 170)                                                                              \
    X(P_ALT_ID, 171, "altid")                                                                      \
    X(P_NUMBER, 172, "num", "number")                                                              \
    X(P_SHOW_BORDER, 173, "showborder", "showpen")                                                 \
    X(P_BOTTOM, 174, "bottom")                                                                     \
    X(P_BOT_LEFT, 175, "botleft", "bottomleft")                                                    \
    X(P_BOT_RIGHT, 176, "botright", "bottomright")                                                 \
    X(P_FORE_PIXEL, 177, "firstpixel", "foregroundpixel", "forepixel")                             \
    X(P_BACK_PIXEL, 178, "backgroundpixel", "backpixel", "secondpixel")                            \
    X(P_HILITE_PIXEL, 179, "hilitepixel", "thirdpixel")                                            \
    X(P_FOURTH_PIXEL, 180, "fourthpixel")                                                          \
    X(P_FIFTH_PIXEL, 181, "fifthpixel", "toppixel")                                                \
    X(P_BOTTOM_PIXEL, 182, "bottompixel", "sixthpixel")                                            \
    X(P_SEVENTH_PIXEL, 183, "seventhpixel", "shadowpixel")                                         \
    X(P_EIGHTH_PIXEL, 184, "eighthpixel", "focuspixel")                                            \
    X(P_FORE_COLOR, 185, "firstcolor", "forecolor", "foregroundcolor", "textcolor", "thumbcolor")  \
    X(P_BACK_COLOR, 186, "backcolor", "backgroundcolor", "secondcolor")                            \
    X(P_HILITE_COLOR, 187, "hilitecolor", "markercolor", "thirdcolor")                             \
    X(P_BORDER_COLOR, 188, "bordercolor", "fourthcolor", "markerfillcolor")                        \
    X(P_FIFTH_COLOR, 189, "fifthcolor", "topcolor")                                                \
    X(P_BOTTOM_COLOR, 190, "bottomcolor", "sixthcolor")                                            \
    X(P_SEVENTH_COLOR, 191, "seventhcolor", "shadowcolor")                                         \
    X(P_FOCUS_COLOR, 192, "eighthcolor", "focuscolor")                                             \
    X(P_COLORS, 193, "colors")                                                                     \
    X(P_FORE_PATTERN, 194, "foregroundpattern", "forepattern", "textpattern", "thumbpattern")      \
    X(P_BACK_PATTERN, 195, "backgroundpattern", "backpattern")                                     \
    X(P_HILITE_PATTERN, 196, "hilitepattern", "markerpattern")                                     \
    X(P_BORDER_PATTERN, 197, "borderpattern")                                                      \
    X(P_TOP_PATTERN, 198, "toppattern")                                                            \
    X(P_BOTTOM_PATTERN, 199, "bottompattern")                                                      \
    X(P_SHADOW_PATTERN, 200, "shadowpattern")                                                      \
    X(P_FOCUS_PATTERN, 201, "focuspattern")                                                        \
    X(P_PATTERNS, 202, "patterns")                                                                 \
    X(P_HEIGHT, 203, "height")                                                                     \
    X(P_LEFT, 204, "left")                                                                         \
    X(P_LOC, 205, "loc", "location")                                                               \
    X(P_LOCK_LOCATION, 206, "locked", "lockloc", "locklocation")                                   \
    X(P_DISABLED, 207, "disabled")                                                                 \
    X(P_ENABLED, 208, "enabled")                                                                   \
    X(P_OPAQUE, 209, "opaque")                                                                     \
    X(P_RECT, 210, "rect", "rectangle")                                                            \
    X(P_RIGHT, 211, "right")                                                                       \
    X(P_SHADOW, 212, "shadow")                                                                     \
    X(P_SHADOW_OFFSET, 213, "shadowoffset")                                                        \
    X(P_THREE_D, 214, "threed")                                                                    \
    X(P_TOP, 215, "top")                                                                           \
    X(P_TOP_LEFT, 216, "topleft")                                                                  \
    X(P_TOP_RIGHT, 217, "topright")                                                                \
    X(P_INVISIBLE, 218, "inv", "invisible")                                                        \
    X(P_VISIBLE, 219, "vis", "visible")                                                            \
    X(P_WIDTH, 220, "width")                                                                       \
    X(P_BORDER_WIDTH, 221, "borderwidth")                                                          \
    X(P_SELECTED, 222, "selected")                                                                 \
    X(P_BRUSH, 223, "brush")                                                                       \
    X(P_BRUSH_COLOR, 224, "brushcolor", "fillfore")                                                \
    X(P_BRUSH_PATTERN, 225, "brushpattern", "fillpat", "pattern")                                  \
    X(P_FILL_BACK, 226, "fillback")                                                                \
    X(P_CENTERED, 227, "centered")                                                                 \
    X(P_ERASER, 228, "eraser")                                                                     \
    X(P_FILLED, 229, "filled", "showfill")                                                         \
    X(P_GRID, 230, "grid")                                                                         \
    X(P_GRID_SIZE, 231, "gridsize")                                                                \
    X(P_LINE_SIZE, 232, "linesize")                                                                \
    X(P_MULTIPLE, 233, "multiple")                                                                 \
    X(P_MULTI_SPACE, 234, "multispace")                                                            \
    X(P_PEN_COLOR, 235, "pencolor", "penfore")                                                     \
    X(P_PEN_PATTERN, 236, "penpat", "penpattern")                                                  \
    X(P_PEN_BACK, 237, "penback")                                                                  \
    X(P_INK, 238, "ink")                                                                           \
    X(P_POLYSIDES, 239, "polysides")                                                               \
    X(P_SLICES, 240, "slices")                                                                     \
    X(P_SPRAY, 241, "spray")                                                                       \
    X(P_ROUND_ENDS, 242, "roundends")                                                              \
    X(P_TEXT_ALIGN, 243, "textalign")                                                              \
    X(P_TEXT_FONT, 244, "textfont")                                                                \
    X(P_TEXT_HEIGHT, 245, "textheight")                                                            \
    X(P_TEXT_SIZE, 246, "textsize")                                                                \
    X(P_TEXT_STYLE, 247, "textstyle")                                                              \
    X(P_TEXT_SHIFT, 248, "textshift")                                                              \
    X(P_FILENAME, 249, "filename")                                                                 \
    X(P_SAVE_COMPRESSED, 250, "savecompressed")                                                    \
    X(P_USER_LEVEL, 251, "userlevel")                                                              \
    X(P_CANT_ABORT, 252, "cantabort")                                                              \
    X(P_CANT_DELETE, 254, "cantdelete")                                                            \
    X(P_CANT_SELECT, 255, "cantselect")                                                            \
    X(P_CANT_MODIFY, 256, "cantmodify")                                                            \
    X(P_USER_MODIFY, 257, "usermodify")                                                            \
    X(P_SCRIPT, 258, "script")                                                                     \
    X(P_CLOSE_BOX, 259, "closebox")                                                                \
    X(P_DRAGGABLE, 260, "draggable")                                                               \
    X(P_RESIZABLE, 261, "resizable")                                                               \
    X(P_ZOOM_BOX, 262, "zoombox")                                                                  \
    X(P_MIN_WIDTH, 263, "minwidth")                                                                \
    X(P_MIN_HEIGHT, 264, "minheight")                                                              \
    X(P_MAX_WIDTH, 265, "maxwidth")                                                                \
    X(P_MAX_HEIGHT, 266, "maxheight")                                                              \
    X(P_ICONIC, 267, "iconic")                                                                     \
    X(P_STARTUP_ICONIC, 268, "startupiconic")                                                      \
    X(P_RECENT_CARDS, 269, "recentcards")                                                          \
    X(P_RECENT_NAMES, 270, "backlist", "recentnames")                                              \
    X(P_MAIN_STACK, 271, "mainstack")                                                              \
    X(P_SUBSTACKS, 272, "substacks")                                                               \
    X(P_BACKGROUND_IDS, 273, "backgroundids")                                                      \
    X(P_BACKGROUND_NAMES, 274, "backgroundnames")                                                  \
    X(P_CARD_IDS, 275, "cardids")                                                                  \
    X(P_CARD_NAMES, 276, "cardnames")                                                              \
    X(P_EXTERNALS, 277, "externals")                                                               \
    X(P_EXTERNAL_PACKAGES, 278, "externalpackages")                                                \
    X(P_EXTERNAL_COMMANDS, 279, "externalcommands")                                                \
    X(P_EXTERNAL_FUNCTIONS, 280, "externalfunctions")                                              \
    X(P_DESTROY_STACK, 281, "destroystack")                                                        \
    X(P_DESTROY_WINDOW, 282, "destroywindow")                                                      \
    X(P_ALWAYS_BUFFER, 283, "alwaysbuffer")                                                        \
    X(P_PASSWORD, 284, "password")                                                                 \
    X(P_PASSKEY, 285, "passkey")                                                                   \
    X(P_MODE, 286, "mode")                                                                         \
    X(P_WINDOW_MANAGER_PLACE, 287, "windowmanagerplace", "wmplace")                                \
    X(P_PIXMAP_ID, 288, "pixmapid")                                                                \
    X(P_WINDOW_ID, 289, "windowid")                                                                \
    X(P_HC_ADDRESSING, 290, "hcaddressing")                                                        \
    X(P_HC_STACK, 291, "hcstack")                                                                  \
    X(P_DYNAMIC_PATHS, 292, "dynamicpaths")                                                        \
    X(P_DECORATIONS, 293, "decorations")                                                           \
    X(P_SIZE, 294, "size")                                                                         \
    X(P_FREE_SIZE, 295, "freesize")                                                                \
    X(P_OWNER, 296, "owner")                                                                       \
    X(P_SHORT_OWNER, 297)                                                                          \
    X(P_ABBREVIATED_OWNER, 298)                                                                    \
    X(P_LONG_OWNER, 299)                                                                           \
    X(P_CUSTOM, 300)                                                                               \
    X(P_CUSTOM_BY_VARIABLE, 301)                                                                   \
    X(P_CUSTOM_KEYS, 302, "customkeys", "userproperties")                                          \
    X(P_CUSTOM_PROPERTIES, 303, "customproperties")                                                \
    X(P_CUSTOM_PROPERTY_SET, 304, "custompropertyset")                                             \
    X(P_CUSTOM_PROPERTY_SETS, 305, "custompropertysets")                                           \
    X(P_PROPERTIES, 306, "properties")                                                             \
    X(P_TOOLTIP, 307, "tooltip")                                                                   \
    X(P_TOOLTIP_DELAY, 308, "tooltipdelay")                                                        \
    X(P_MENUBAR, 309, "menubar")                                                                   \
    X(P_CHARSET, 310, "charset")                                                                   \
    X(P_FORMAT_FOR_PRINTING, 311, "formatforprinting")                                             \
    X(P_WINDOW_SHAPE, 312, "windowshape")                                                          \
    X(P_METAL, 313, "metal")                                                                       \
    X(P_SYSTEM_WINDOW, 314, "systemwindow")                                                        \
    X(P_LIVE_RESIZING, 315, "liveresizing")                                                        \
    X(P_MINIMIZE_BOX, 316, "minimizebox")                                                          \
    X(P_MAXIMIZE_BOX, 317, "maximizebox")                                                          \
    X(P_COLLAPSE_BOX, 318, "collapsebox")                                                          \
    X(P_TAB_GROUP_BEHAVIOR, 319, "tabgroupbehavior")                                               \
    X(P_RADIO_BEHAVIOR, 320, "radiobehavior")                                                      \
    X(P_HILITED_BUTTON, 321, "hilitedbutton")                                                      \
    X(P_HILITED_BUTTON_ID, 322, "hilitedbuttonid")                                                 \
    X(P_HILITED_BUTTON_NAME, 323, "hilitedbuttonname")                                             \
    X(P_SHOW_PICT, 324, "showpict")                                                                \
    X(P_BACK_SIZE, 325, "backsize")                                                                \
    X(P_BACKGROUND_BEHAVIOR, 326, "backgroundbehavior", "bgbehavior")                              \
    X(P_BOUNDING_RECT, 327, "boundingbox", "boundingrect")                                         \
    X(P_MARK, 328, "mark")                                                                         \
    X(P_DEFAULT_BUTTON, 329, "defaultbutton")                                                      \
    X(P_GROUP_IDS, 330, "groupids")                                                                \
    X(P_GROUP_NAMES, 331, "groupnames")                                                            \
    X(P_DONT_REFRESH, 332, "dontrefresh")                                                          \
    X(P_FRAME_RATE, 333, "framerate")                                                              \
    X(P_CALLBACKS, 334, "callbacks")                                                               \
    X(P_CURRENT_TIME, 335, "currenttime")                                                          \
    X(P_DURATION, 336, "duration")                                                                 \
    X(P_LOOPING, 337, "looping")                                                                   \
    X(P_PLAY_RATE, 338, "playrate")                                                                \
    X(P_SHOW_BADGE, 339, "showbadge")                                                              \
    X(P_SHOW_CONTROLLER, 340, "showcontroller")                                                    \
    X(P_START_FRAME, 341, "startframe")                                                            \
    X(P_END_FRAME, 342, "endframe")                                                                \
    X(P_START_TIME, 343, "starttime")                                                              \
    X(P_END_TIME, 344, "endtime")                                                                  \
    X(P_TIMESCALE, 345, "timescale")                                                               \
    X(P_PLAY_SELECTION, 346, "playselection")                                                      \
    X(P_SHOW_SELECTION, 347, "showselection")                                                      \
    X(P_PAUSED, 348, "paused")                                                                     \
    X(P_MOVIE_CONTROLLER_ID, 349, "moviecontrollerid")                                             \
    X(P_TRACK_COUNT, 350, "trackcount")                                                            \
    X(P_TRACKS, 351, "tracks")                                                                     \
    X(P_ENABLED_TRACKS, 352, "enabledtracks")                                                      \
    X(P_MEDIA_TYPES, 353, "mediatypes")                                                            \
    X(P_CURRENT_NODE, 354, "currentnode")                                                          \
    X(P_NODES, 355, "nodes")                                                                       \
    X(P_ZOOM, 356, "zoom")                                                                         \
    X(P_TILT, 357, "tilt")                                                                         \
    X(P_PAN, 358, "pan")                                                                           \
    X(P_CONSTRAINTS, 359, "constraints")                                                           \
    X(P_HOTSPOTS, 360, "hotspots")                                                                 \
    X(P_POSTSCRIPT, 361, "postscript")                                                             \
    X(P_ANGLE, 362, "angle")                                                                       \
    X(P_PROLOG, 363, "prolog")                                                                     \
    X(P_RETAIN_IMAGE, 364, "retainimage")                                                          \
    X(P_RETAIN_POSTSCRIPT, 365, "retainpostscript")                                                \
    X(P_SCALE, 366, "scale")                                                                       \
    X(P_SCALE_INDEPENDENTLY, 367, "scaleindependently")                                            \
    X(P_XSCALE, 368, "xscale")                                                                     \
    X(P_YSCALE, 369, "yscale")                                                                     \
    X(P_X_OFFSET, 370, "xoffset")                                                                  \
    X(P_Y_OFFSET, 371, "yoffset")                                                                  \
    X(P_X_EXTENT, 372, "xextent")                                                                  \
    X(P_Y_EXTENT, 373, "yextent")                                                                  \
    X(P_CURRENT_PAGE, 374, "currentpage")                                                          \
    X(P_PAGE_COUNT, 375, "pagecount")                                                              \
    X(P_LAYER, 376, "layer", "partnumber")                                                         \
    X(P_STYLE, 377, "style")                                                                       \
    X(P_TRAVERSAL_ON, 378, "traversalon")                                                          \
    X(P_SHOW_FOCUS_BORDER, 379, "showfocusborder")                                                 \
    X(P_AUTO_ARM, 380, "autoarm")                                                                  \
    X(P_AUTO_HILITE, 381, "autohilight", "autohilite")                                             \
    X(P_ARM_BORDER, 382, "armborder")                                                              \
    X(P_ARM_FILL, 383, "armfill")                                                                  \
    X(P_HILITE_BORDER, 384, "hiliteborder")                                                        \
    X(P_HILITE_FILL, 385, "hilitefill")                                                            \
    X(P_ARMED, 386, "arm", "armed")                                                                \
    X(P_HILITE, 387, "highlight", "highlighted", "highlite", "highlited", "hilight", "hilighted", "hilite", "hilited") \
    X(P_ARMED_ICON, 388, "armedicon")                                                              \
    X(P_DISABLED_ICON, 389, "disabledicon")                                                        \
    X(P_HILITED_ICON, 390, "hilitedicon", "hiliteicon")                                            \
    X(P_ICON, 391, "icon")                                                                         \
    X(P_VISITED_ICON, 392, "visitedicon")                                                          \
    X(P_SHARED_HILITE, 393, "sharedhilite")                                                        \
    X(P_SHOW_HILITE, 394, "showhilite")                                                            \
    X(P_SHOW_ICON, 395, "showicon")                                                                \
    X(P_SHOW_NAME, 396, "showname")                                                                \
    X(P_MENU_MOUSE_BUTTON, 397, "menumousebutton")                                                 \
    X(P_MENU_HISTORY, 398, "menuhistory")                                                          \
    X(P_MENU_LINES, 399, "menulines")                                                              \
    X(P_MENU_MODE, 400, "menumode")                                                                \
    X(P_MENU_NAME, 401, "menuname")                                                                \
    X(P_ACCELERATOR_TEXT, 402, "acceleratortext", "acceltext")                                     \
    X(P_ACCELERATOR_KEY, 403, "acceleratorkey", "accelkey")                                        \
    X(P_ACCELERATOR_MODIFIERS, 404, "acceleratormodifiers", "accelmods")                           \
    X(P_MNEMONIC, 405, "mnemonic")                                                                 \
    X(P_MARGINS, 406, "margins")                                                                   \
    X(P_LEFT_MARGIN, 407, "leftmargin")                                                            \
    X(P_RIGHT_MARGIN, 408, "rightmargin")                                                          \
    X(P_TOP_MARGIN, 409, "topmargin")                                                              \
    X(P_BOTTOM_MARGIN, 410, "bottommargin")                                                        \
    X(P_DEFAULT, 411, "default")                                                                   \
    X(P_LABEL, 412, "label", "title")                                                              \
    X(P_LABEL_WIDTH, 413, "labelwidth", "titlewidth")                                              \
    X(P_FAMILY, 414, "family")                                                                     \
    X(P_VISITED, 415, "visited")                                                                   \
    X(P_CHECKMARK, 416, "checkmark")                                                               \
    X(P_COMMAND_CHAR, 417, "commandchar")                                                          \
    X(P_MARK_CHAR, 418, "markchar")                                                                \
    X(P_MENU_MESSAGE, 419, "menumessage")                                                          \
    X(P_MAGNIFY, 420, "magnify")                                                                   \
    X(P_HOTSPOT, 421, "hotspot")                                                                   \
    X(P_XHOT, 422, "xhot")                                                                         \
    X(P_YHOT, 423, "yhot")                                                                         \
    X(P_IMAGE_PIXMAP_ID, 424, "imagepixmapid")                                                     \
    X(P_MASK_PIXMAP_ID, 425, "maskpixmapid")                                                       \
    X(P_ALPHA_DATA, 426, "alphadata")                                                              \
    X(P_IMAGE_DATA, 427, "imagedata")                                                              \
    X(P_MASK_DATA, 428, "maskdata")                                                                \
    X(P_DONT_DITHER, 429, "dontdither")                                                            \
    X(P_CURRENT_FRAME, 430, "currentframe")                                                        \
    X(P_FRAME_COUNT, 431, "framecount")                                                            \
    X(P_REPEAT_COUNT, 432, "repeatcount")                                                          \
    X(P_PALINDROME_FRAMES, 433, "palindromeframes")                                                \
    X(P_CONSTANT_MASK, 434, "constantmask")                                                        \
    X(P_BLEND_LEVEL, 435, "blendlevel")                                                            \
    X(P_RESIZE_QUALITY, 436, "resizequality")                                                      \
    X(P_DONT_RESIZE, 437, "dontresize")                                                            \
    X(P_POINTS, 438, "points")                                                                     \
    X(P_RELATIVE_POINTS, 439, "relativepoints")                                                    \
    X(P_START_ANGLE, 440, "startangle")                                                            \
    X(P_ARC_ANGLE, 441, "arcangle")                                                                \
    X(P_ROUND_HEIGHT, 442, "roundheight", "roundradius", "roundwidth")                             \
    X(P_ARROW_SIZE, 443, "arrowsize")                                                              \
    X(P_MARKER_DRAWN, 444, "markerdrawn")                                                          \
    X(P_MARKER_FILLED, 445, "markerfilled")                                                        \
    X(P_MARKER_LINE_SIZE, 446, "markerlinesize")                                                   \
    X(P_MARKER_POINTS, 447, "markerpoints")                                                        \
    X(P_DASHES, 448, "dashes")                                                                     \
    X(P_START_ARROW, 449, "startarrow")                                                            \
    X(P_END_ARROW, 450, "endarrow")                                                                \
    X(P_THUMB_SIZE, 451, "thumbsize")                                                              \
    X(P_THUMB_POSITION, 452, "thumbpos", "thumbposition")                                          \
    X(P_LINE_INCREMENT, 453, "lineinc", "lineincrement")                                           \
    X(P_PAGE_INCREMENT, 454, "pageinc", "pageincrement")                                           \
    X(P_ORIENTATION, 455, "orientation")                                                           \
    X(P_START_VALUE, 456, "startvalue")                                                            \
    X(P_END_VALUE, 457, "endvalue")                                                                \
    X(P_SHOW_VALUE, 458, "showvalue")                                                              \
    X(P_AUTO_TAB, 459, "autotab")                                                                  \
    X(P_DONT_SEARCH, 460, "dontsearch")                                                            \
    X(P_DONT_WRAP, 461, "dontwrap")                                                                \
    X(P_FIXED_LINE_HEIGHT, 462, "fixedlineheight")                                                 \
    X(P_WIDE_MARGINS, 463, "widemargins")                                                          \
    X(P_FIRST_INDENT, 464, "firstindent")                                                          \
    X(P_LOCK_TEXT, 465, "locktext")                                                                \
    X(P_SHARED_TEXT, 466, "sharedtext")                                                            \
    X(P_SHOW_LINES, 467, "showlines")                                                              \
    X(P_FORMATTED_LEFT, 468, "formattedleft")                                                      \
    X(P_FORMATTED_TOP, 469, "formattedtop")                                                        \
    X(P_FORMATTED_WIDTH, 470, "formattedwidth")                                                    \
    X(P_FORMATTED_HEIGHT, 471, "formattedheight")                                                  \
    X(P_FORMATTED_RECT, 472, "formattedrect")                                                      \
    X(P_HSCROLL, 473, "hscroll")                                                                   \
    X(P_VSCROLL, 474, "scroll", "vscroll")                                                         \
    X(P_HSCROLLBAR, 475, "hscrollbar")                                                             \
    X(P_VSCROLLBAR, 476, "vscrollbar")                                                             \
    X(P_SCROLLBAR_WIDTH, 477, "scrollbarwidth")                                                    \
    X(P_AUTO_SELECT, 478, "autoselect", "listbehavior")                                            \
    X(P_TEXT, 479, "text", "textdata")                                                             \
    X(P_HTML_TEXT, 480, "htmltext")                                                                \
    X(P_RTF_TEXT, 481, "rtftext")                                                                  \
    X(P_UNICODE_TEXT, 482, "unicodetext")                                                          \
    X(P_FORMATTED_TEXT, 483, "formattedtext")                                                      \
    X(P_MULTIPLE_HILITES, 484, "multiplehilites", "multiplelines")                                 \
    X(P_NONCONTIGUOUS_HILITES, 485, "noncontiguoushilites")                                        \
    X(P_HILITED_LINES, 486, "hilitedline", "hilitedlines")                                         \
    X(P_TAB_STOPS, 487, "tabstops")                                                                \
    X(P_TOGGLE_HILITES, 488, "togglehilites")                                                      \
    X(P_THREE_D_HILITE, 489, "threedhilite")                                                       \
    X(P_ALLOW_FIELD_REDRAW, 490, "allowfieldredraw")                                               \
    X(P_HGRID, 491, "hgrid")                                                                       \
    X(P_VGRID, 492, "vgrid")                                                                       \
    X(P_PAGE_HEIGHTS, 493, "pageheights")                                                          \
    X(P_LINK_TEXT, 494, "linktext")                                                                \
    X(P_IMAGE_SOURCE, 495, "imagesource")                                                          \
    X(P_SELECTED_COLOR, 496, "selectedcolor")

// Some numbers are tied together by arithmetic: LRProperty adds 1, 2 or 3 for short, abbreviated
// or long to P_NAME, P_ID and P_OWNER. The three numbers after each base must therefore stay its
// adjusted forms: 163 leads to 164, 165 and 166, and 296 to 297, 298 and 299. The adjectives short
// to internet must also stay adjacent, as they are tested as a range. Numbers 133 and 253 are not
// in use. A new entry needs a number of its own, since the language accepts two enumerators with
// the same value without complaint.
enum LRPropertyNumber : uint16_t {
// Turns one list entry into one enumerator, so X(P_WIDTH, 220, "width") becomes P_WIDTH = 220 and
// a comma. The variable part takes up the spellings and drops them, whether there are eight, as
// for P_HILITE, or none, as for P_SHORT_NAME. Because the number is written out in the entry,
// moving a line within the list leaves the value unchanged; only editing the number alters it.
#define LR_PROPERTY_NUMBER(name, number, ...) name = number,
    // The comma after the last entry is allowed in an enumeration, so the list needs no special
    // ending. The helper macro is removed right afterwards, while LR_PROPERTIES stays defined, so
    // any code that includes this header can apply a macro of its own to the same entries. Such a
    // macro has to accept an entry without spellings. New values must also fit the 16-bit type of
    // the enumeration and should stay below 1000, where LRProperty's raised adjective numbers
    // begin.
    LR_PROPERTIES(LR_PROPERTY_NUMBER)
#undef LR_PROPERTY_NUMBER
};
