// The show and hide commands: objects made visible or invisible (with a
// visual effect when asked), cards shown in turn, the menu bar, the task
// bar, the message box and the underlines of grouped text.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRObject;
class LRVisual;

// What a show or hide statement works on.
enum LRShowKind : uint16_t {
    SK_ALL_CARDS = 1,
    SK_OBJECT = 2,
    SK_BREAK = 4,
    SK_CARDS = 5,
    SK_GROUPS = 6,
    SK_MARKED_CARDS = 7,
    SK_MENUBAR = 8,
    SK_MESSAGE_BOX = 9,
    SK_WINDOW = 10,
    SK_PICTURE = 11,
    SK_TASKBAR = 12,
};

class LRShowHide : public LRStatement {
public:
    ~LRShowHide() override;

protected:
    // The start shared by show and hide: the target word and what it
    // leads to; false when it is no target word (the caller parses an
    // object).
    LRParseStatus parseTarget(LRScanner &sp, bool show, bool &done);
    // "with visual" and the effect statement, when they follow.
    LRParseStatus parseVisual(LRScanner &sp, LRErrorCode code);
    // Shows or hides the object: through the visible property, or with
    // the queued effect played over it.
    LRExecStatus setVisible(LRExecContext &ctxt, LRObject *found, bool on, LRErrorCode effectFailed);
    // The shared targets: groups, the menu bar, the task bar and the
    // message box.
    void execTarget(LRExecContext &ctxt, bool show);

    uint16_t kind = SK_OBJECT;
    bool cardFlag = false;
    LRChunk *object = nullptr;
    LRExpression *position = nullptr;
    LRVisual *visual = nullptr;
};

class LRShow : public LRShowHide {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus showObject(LRExecContext &ctxt);
    LRExecStatus showCards(LRExecContext &ctxt);
};

class LRHide : public LRShowHide {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;
};
