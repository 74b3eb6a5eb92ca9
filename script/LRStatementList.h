// Every statement number: the name the code uses, the class the statement
// factory makes and the command keywords scripts spell it with. The
// scanner's command table, the statement factory and the tests all read
// from this one list; numbers not in it make a plain statement.
#pragma once

#include <cstdint>

// name, number, class, spellings (lower-case, in byte order).
#define LR_STATEMENTS(X)                                                                           \
    X(S_UNDEFINED, 0, LRStatement)                                                                 \
    X(S_ACCEPT, 1, LRAccept, "accept")                                                             \
    X(S_ADD, 2, LRAdd, "add")                                                                      \
    X(S_ANSWER, 3, LRAnswer, "answer")                                                             \
    X(S_ASK, 4, LRAsk, "ask")                                                                      \
    X(S_BEEP, 5, LRBeep, "beep")                                                                   \
    X(S_BREAK, 6, LRBreak, "break")                                                                \
    X(S_BREAKPOINT, 7, LRBreakpoint, "breakpoint")                                                 \
    X(S_CALL, 8, LRCall, "call")                                                                   \
    X(S_CANCEL, 9, LRCancel, "cancel")                                                             \
    X(S_CHOOSE, 10, LRChoose, "choose")                                                            \
    X(S_CLICK, 11, LRClick, "click")                                                               \
    X(S_CLONE, 12, LRClone, "clone")                                                               \
    X(S_CLOSE, 13, LRClose, "close")                                                               \
    X(S_COMBINE, 14, LRCombine, "combine")                                                         \
    X(S_COMPACT, 15, LRCompact, "compact")                                                         \
    X(S_CONSTANT, 16, LRConstant, "constant")                                                      \
    X(S_CONVERT, 17, LRConvert, "convert")                                                         \
    X(S_COPY, 18, LRCopy, "copy")                                                                  \
    X(S_CREATE, 19, LRCreate, "create", "new")                                                     \
    X(S_CROP, 20, LRCrop, "crop")                                                                  \
    X(S_CUT, 21, LRCut, "cut")                                                                     \
    X(S_DEBUGDO, 22, LRDebugdo, "debugdo")                                                         \
    X(S_DECRYPT, 23, LRDecrypt, "decrypt")                                                         \
    X(S_DEFINE, 24, LRDefine, "define")                                                            \
    X(S_DELETE, 25, LRDelete, "clear", "delete")                                                   \
    X(S_DISABLE, 26, LRDisable, "disable")                                                         \
    X(S_DIVIDE, 27, LRDivide, "divide")                                                            \
    X(S_DO, 28, LRDo, "do")                                                                        \
    X(S_DOMENU, 29, LRDomenu, "domenu")                                                            \
    X(S_DRAG, 30, LRDrag, "drag")                                                                  \
    X(S_DRAWER, 31, LRDrawer, "drawer")                                                            \
    X(S_EDIT, 32, LREdit, "edit")                                                                  \
    X(S_ENABLE, 33, LREnable, "enable")                                                            \
    X(S_ENCRYPT, 34, LREncrypt, "encrypt")                                                         \
    X(S_EXIT, 35, LRExit, "exit")                                                                  \
    X(S_EXPORT, 36, LRExport, "export")                                                            \
    X(S_FILTER, 37, LRFilter, "filter")                                                            \
    X(S_FIND, 38, LRFind, "find")                                                                  \
    X(S_FLIP, 39, LRFlip, "flip")                                                                  \
    X(S_FOCUS, 40, LRFocus, "focus")                                                               \
    X(S_GET, 41, LRGet, "get")                                                                     \
    X(S_GLOBAL, 42, LRGlobal, "global")                                                            \
    X(S_GO, 43, LRGo, "go")                                                                        \
    X(S_GRAB, 44, LRGrab, "grab")                                                                  \
    X(S_GROUP, 45, LRGroupStatement, "group")                                                      \
    X(S_HIDE, 46, LRHide, "hide")                                                                  \
    X(S_HILITE, 47, LRHilite, "hilite")                                                            \
    X(S_IF, 48, LRIf, "if")                                                                        \
    X(S_IMPORT, 49, LRImport, "import")                                                            \
    X(S_INSERT, 50, LRInsert, "insert")                                                            \
    X(S_INTERSECT, 51, LRIntersect, "intersect")                                                   \
    X(S_KILL, 52, LRKill, "kill")                                                                  \
    X(S_LAUNCH, 53, LRLaunch, "launch")                                                            \
    X(S_LIBRARY, 54, LRLibrary, "library")                                                         \
    X(S_LOCAL, 55, LRLocal, "local")                                                               \
    X(S_LOAD, 56, LRLoad, "load")                                                                  \
    X(S_LOCK, 57, LRLock, "lock")                                                                  \
    X(S_MARK, 58, LRMark, "mark")                                                                  \
    X(S_MODAL, 59, LRModal, "modal")                                                               \
    X(S_MODELESS, 60, LRModeless, "modeless")                                                      \
    X(S_MOVE, 61, LRMove, "move")                                                                  \
    X(S_MULTIPLY, 62, LRMultiply, "multiply")                                                      \
    X(S_NEXT, 63, LRNext, "next")                                                                  \
    X(S_OPEN, 64, LROpen, "open")                                                                  \
    X(S_OPTION, 65, LROption, "option")                                                            \
    X(S_PALETTE, 66, LRPalette, "palette")                                                         \
    X(S_PASS, 67, LRPass, "pass")                                                                  \
    X(S_PASTE, 68, LRPaste, "paste")                                                               \
    X(S_PLACE, 69, LRPlace, "place")                                                               \
    X(S_PLAY, 70, LRPlay, "play")                                                                  \
    X(S_POP, 71, LRPop, "pop")                                                                     \
    X(S_POPUP, 72, LRPopup, "popup")                                                               \
    X(S_POST, 73, LRPost, "post")                                                                  \
    X(S_PREPARE, 74, LRPrepare, "prepare")                                                         \
    X(S_PRINT, 75, LRPrint, "print")                                                               \
    X(S_PULLDOWN, 76, LRPulldown, "pulldown")                                                      \
    X(S_PUSH, 77, LRPush, "push")                                                                  \
    X(S_PUT, 78, LRPut, "put")                                                                     \
    X(S_QUIT, 79, LRQuit, "quit")                                                                  \
    X(S_READ, 80, LRRead, "read")                                                                  \
    X(S_RECORD, 81, LRRecord, "record")                                                            \
    X(S_REDO, 82, LRRedo, "redo")                                                                  \
    X(S_REMOVE, 84, LRRemove, "remove")                                                            \
    X(S_RENAME, 85, LRRename, "rename")                                                            \
    X(S_REPEAT, 86, LRRepeat, "repeat")                                                            \
    X(S_REPLACE, 87, LRReplace, "replace")                                                         \
    X(S_REPLY, 88, LRReply, "reply")                                                               \
    X(S_REQUEST, 89, LRRequest, "request")                                                         \
    X(S_RESET, 90, LRReset, "reset")                                                               \
    X(S_RETURN, 91, LRReturn, "return")                                                            \
    X(S_REVERT, 92, LRRevert, "revert")                                                            \
    X(S_ROTATE, 93, LRRotate, "rotate")                                                            \
    X(S_RSADECRYPT, 94, LRRsadecrypt, "rsadecrypt")                                                \
    X(S_RSAENCRYPT, 95, LRRsaencrypt, "rsaencrypt")                                                \
    X(S_RSASIGN, 96, LRRsasign, "rsasign")                                                         \
    X(S_RSAVERIFY, 97, LRRsaverify, "rsaverify")                                                   \
    X(S_SAVE, 98, LRSave, "save")                                                                  \
    X(S_HANDLER, 99, LRHandlerKeyword, "function", "getprop", "on", "setprop")                     \
    X(S_SEEK, 100, LRSeek, "seek")                                                                 \
    X(S_SELECT, 101, LRSelect, "select")                                                           \
    X(S_SEND, 102, LRSend, "send")                                                                 \
    X(S_SET, 103, LRSet, "set")                                                                    \
    X(S_SHEET, 104, LRSheet, "sheet")                                                              \
    X(S_SHOW, 105, LRShow, "show")                                                                 \
    X(S_SORT, 106, LRSort, "sort")                                                                 \
    X(S_SPLIT, 107, LRSplit, "split")                                                              \
    X(S_START, 108, LRStart, "start")                                                              \
    X(S_STOP, 109, LRStop, "release", "stop")                                                      \
    X(S_SUBTRACT, 110, LRSubtract, "subtract")                                                     \
    X(S_SWITCH, 111, LRSwitch, "switch")                                                           \
    X(S_THROW, 112, LRThrow, "throw")                                                              \
    X(S_TOPLEVEL, 113, LRToplevel, "toplevel")                                                     \
    X(S_TRY, 115, LRTry, "try")                                                                    \
    X(S_TYPE, 116, LRType, "type")                                                                 \
    X(S_UNDEFINE, 117, LRUndefine, "undefine")                                                     \
    X(S_UNDO, 118, LRUndo, "undo")                                                                 \
    X(S_UNGROUP, 119, LRUngroup, "ungroup")                                                        \
    X(S_UNHILITE, 120, LRUnhilite, "dehilite", "unhilite")                                         \
    X(S_UNION, 121, LRUnion, "union")                                                              \
    X(S_UNLOAD, 122, LRUnload, "unload")                                                           \
    X(S_UNLOCK, 123, LRUnlock, "unlock")                                                           \
    X(S_UNMARK, 124, LRUnmark, "unmark")                                                           \
    X(S_VISUAL, 125, LRVisual, "visual")                                                           \
    X(S_WAIT, 126, LRWait, "wait")                                                                 \
    X(S_WRITE, 127, LRWrite, "write")

// Each row carries its own number, so a row's place in the list has no effect on its value:
// S_LOCAL stands before S_LOAD because they are 55 and 56, not because of their spelling. The
// numbers run from 0 to 127 with holes at 83 and 114, so a table indexed by statement number needs
// 128 entries and must cope with the two that have no row. The enum is unscoped, with uint16_t
// beneath, so a name such as S_IF passes directly as the uint16_t that LRStatement::endsStructure
// takes.
enum LRStatementNumber : uint16_t {
// Keeps the first two columns of a row and drops the rest: the row for S_CREATE becomes "S_CREATE
// = 19," and its class and two spellings vanish. The tail has to be variadic because rows differ
// in length, from S_UNDEFINED with a class and no spelling to S_HANDLER with a class and four. As
// the class names are dropped before the compiler sees them as types, this header needs no
// declaration of the statement classes.
#define LR_STATEMENT_NUMBER(name, number, ...) name = number,
    // Expands to one enumerator for each row; the comma left after the last one is allowed in an
    // enum. A name used twice stops the build, but a number used twice does not, since C++ lets
    // two enumerators share a value, so a new row needs a number checked against the list by hand.
    // The helper macro is undefined straight afterwards, which leaves its name free and lets other
    // users of LR_STATEMENTS pass a macro of their own that picks other columns.
    LR_STATEMENTS(LR_STATEMENT_NUMBER)
#undef LR_STATEMENT_NUMBER
};
