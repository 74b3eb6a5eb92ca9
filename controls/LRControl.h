// The base class of every control (every object that lies on a card or in
// a group): the four text margins and the tooltip, the last mouse point,
// the mouse and keyboard protocol in the browse and editing tools (hover,
// the idle timer, keyboard activation, double-clicks, focus), selection
// with handles, deleting and undoing whole controls, placing a new control,
// clipped drawing and redraw, the focus border and direction arrows, and
// the operations only controls have, with the defaults each class
// overrides.
#pragma once

#include "controls/LRControlState.h"
#include "objects/LRObject.h"

class LRDisplay;
class LRCardContent;
class LRScrollbar;
struct LRStream;
struct LRThemeDrawInfo;


// Run-time state bits of controls.
enum : uint32_t {
    CS_CREATED = 0x4,   // made with a creation tool; "new" is still owed
    CS_PRESSED = CS_MENU_MOUSE_DOWN, // the mouse was pressed inside and is still down
    CS_MOVING = 0x80,
    CS_SIZE_LEFT = 0x100,
    CS_SIZE_RIGHT = 0x200,
    CS_SIZE_TOP = 0x400,
    CS_SIZE_BOTTOM = 0x800,
    CS_SIZING = 0xF00,
    CS_HSCROLLBAR_TRACKING = 0x4000,
    CS_VSCROLLBAR_TRACKING = 0x8000,
    CS_GRABBED = 0x40000000,
};

// Stored flag bits of controls that embed scrollbars (fields and groups).
enum : uint32_t {
    F_HSCROLLBAR = 0x400000,
    F_VSCROLLBAR = 0x800000,
};

// Placements of a new, cloned or pasted control.
enum : int {
    PLACE_CENTERED = 3, // centred on its card when not placed yet
    PLACE_OFFSET = 11,  // moved right and down by the copy offset
};

// Directions of the small arrows.
enum LRDirection : int {
    DIR_UP = 0,
    DIR_DOWN = 1,
    DIR_LEFT = 2,
    DIR_RIGHT = 3,
};

// What each kind of control has of its own, declared in one line by its
// class: its type and the name of it, its properties, its drawing, its
// record (save writes the tag first; load reads what follows the tag) and
// its copy.
#define LR_CONTROL_KIND(type, typeName)                                                            \
    LRChunkType getType() const override { return type; }                                          \
    const char *getTypeName() const override { return typeName; }                                  \
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,    \
                             bool effective) override;                                             \
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,    \
                             LRStringRef key, bool effective) override;                            \
    void draw(LRDisplay *display, const LRRect &dirty) override;                                   \
    int save(LRStream *stream) override;                                                           \
    int load(LRStream *stream, const char *version);                                               \
    LRControl *clone(bool attach, int placement) override;

class LRControl : public LRObject {
public:
    // Not placed yet (x and y -1), 16 by 4 size units.
    LRControl();
    // The object part and the margins; not the mouse point. A copy never
    // carries the outset of a focused control.
    LRControl(const LRControl &other);
    ~LRControl() override;

    void open() override;
    void close() override;
    void focusIn() override;
    void focusOut() override;
    // Return, Enter and space send "mouseUp" when nothing else takes them.
    bool keyDown(LRStringRef text, uint32_t keyCode) override;
    bool mouseMove(int16_t x, int16_t y) override;
    void loseMouse() override;
    bool doubleDown(uint16_t button) override;
    bool doubleUp(uint16_t button) override;
    void redraw(const LRRect &area, bool whole) override;
    void timer(LRStringRef message, LRParameter *params) override;
    int outsideMargin() const override;
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    // The id set by a script while the control is open: a number not used
    // by another object of the stack; the card's reference follows and
    // "idChanged" is sent with the old and the new id.
    LRExecStatus setIdProperty(LRStringRef value);
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    void select() override;
    void deselect() override;
    bool deleteObject() override;
    // Moves back, swaps the rectangle back, restores a deletion or deletes
    // again (LRControlUndo.cpp).
    void undo(LRUndoRecord *record) override;
    // Its position among the members of its owner (card references or group
    // children), 1 the bottom; 0 when it lies in neither.
    uint16_t positionInOwner();
    // Puts a deleted control back into the card or group it was taken from.
    bool restoreInto(LRObject *from, uint16_t position);

    // The control-only operations, in slot order after the object's.
    virtual void draw(LRDisplay *display, const LRRect &dirty);
    // Writes the common object record; each class writes its tag first.
    virtual int save(LRStream *stream);
    // Whether the control takes the focus asked for the wanted object.
    virtual bool claimFocus(LRObject *wanted) { return wanted == this; }
    virtual LRControl *clone(bool attach, int placement);
    // The control when it is of the type (46 any control) and the counter
    // was 0; every match lowers the counter.
    virtual LRControl *findByNumber(int type, uint32_t &counter);
    virtual LRControl *findByName(int type, LRStringRef name);
    virtual LRControl *findById(int type, uint32_t id, bool altId);
    // Counts the controls of the type up to the target; true at the target.
    virtual bool countUpTo(int type, LRControl *target, uint32_t &counter);
    virtual bool intersectsRect(const LRRect &area);
    virtual void installAccelerators(LRStack *) {}
    virtual void removeAccelerators(LRStack *) {}
    // The per-card record of the card; none for controls without one.
    virtual LRCardContent *getCardData(uint32_t, bool) { return nullptr; }
    // Takes the first record of the pending ring (the head moves on) as the
    // content for the card.
    virtual void setCardData(LRCardContent *&, uint32_t) {}
    virtual void purgeCardData(LRStack *) {}
    virtual void relocate(LRStack *previous);
    virtual int hScroll(int16_t, bool) { return 1; }
    virtual int vScroll(int16_t, bool) { return 1; }
    virtual void readScrollbars() {}
    virtual void layoutScrollbars() {}
    virtual void resetScrollbars(bool) {}
    virtual void flipHorizontally() {}
    virtual void flipVertically() {}
    // The control and its state (disabled, or pressed with the mouse
    // inside); the other words 0 and the widget type left as it was.
    virtual void getThemeDrawInfo(LRThemeDrawInfo &info);

    // Puts a new, cloned or pasted control in its place and on its card or
    // in its group, then sends the "new" message.
    void attach(int placement);
    // A clone's last step: with attach set it takes a new id and is
    // attached with the placement. Answers the copy.
    static LRControl *finishClone(LRControl *copy, bool attach, int placement);
    // "new" followed by the type name (a group also "newBackground").
    void sendNewMessage();
    // Draws the control clipped to where the dirty rectangle meets it.
    void drawClipped(LRDisplay *display, const LRRect &dirty);
    // The part of the area that the enclosing groups show: each group
    // clips its controls to its content rectangle.
    LRRect clipToGroups(const LRRect &area) const;
    // The side of the selection handles, and the eight handles from the
    // top-left to the bottom-right corner without the centre.
    uint16_t handleSize() const;
    void getHandleRects(LRRect handles[8]) const;
    void drawSelectionHandles(LRDisplay *display);
    // The edges (0x100 left, 0x200 right, 0x400 top, 0x800 bottom) of the
    // handle under the last mouse point; 0 when none or locked.
    uint32_t hitHandle();
    void drawDirectionArrow(LRDisplay *display, int16_t x, int16_t y, uint16_t size,
                            LRDirection direction, bool box, bool pressed);
    void drawFocusBorder(LRDisplay *display, const LRRect &rect, uint16_t width);
    // A plain border in the border colour, width pixels inwards from the
    // rectangle's edge.
    void drawPlainBorder(LRDisplay *display, const LRRect &frame, uint16_t width);
    // The mouse came over the control: "mouseEnter" ("dragEnter" while a
    // drag is under way); it leaves with "mouseLeave" ("dragLeave").
    void mouseEnter();
    void mouseLeave();
    // A drag came over the control and its "dragEnter" went unhandled: a
    // field that can take the dragged data accepts the drop.
    virtual void enterAsDropTarget() {}
    bool isMovable() const { return !getFlag(F_LOCK_LOCATION); }

    // Embedded scrollbars of fields and groups (LRControlScrollbars.cpp).
    // The class keeps its scroll offsets, bar width and two bars and hands
    // them in. hScroll, vScroll, hScrollbar, vScrollbar and scrollbarWidth:
    // ES_NORMAL with changed telling whether something changed, ES_ERROR
    // for a bad value; ES_NOT_HANDLED for any other property.
    LRExecStatus setScrollbarProperty(int which, LRExecContext &ctxt, int32_t &hOffset,
                                      int32_t &vOffset, uint16_t &barWidth, LRScrollbar *&hBar,
                                      LRScrollbar *&vBar, bool &changed);
    // The mouse events of the bar under the mouse or tracking it; false
    // when no bar takes the event.
    bool scrollbarMouseMove(int16_t x, int16_t y, LRScrollbar *hBar, LRScrollbar *vBar);
    bool scrollbarMouseDown(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar);
    bool scrollbarMouseUp(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar);
    bool scrollbarDoubleDown(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar);
    bool scrollbarDoubleUp(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar);
    // Brings the scrolled contents of the area up to date after a scroll by
    // the amount (positive brings in contents from the right or bottom).
    void scrollContentsHorizontally(const LRRect &area, int32_t amount);
    void scrollContentsVertically(const LRRect &area, int32_t amount);

    // Pointer-tool editing (LRControlEditing.cpp). The mouse-down selects
    // (Shift adds or removes) and starts a move of the selection or, on a
    // handle, a resize; the drag flag is clear for a control just drawn.
    void pointerMouseDown(bool drag);
    // Ends the move or resize: "moveControl", "resizeControl" or the "new"
    // message of a control just drawn, then "mouseUp" with "1".
    void pointerMouseUp();
    // One step of a resize by the edges being dragged, with the grid, the
    // minimum size, Shift for a square, mirroring and the centred setting.
    void resizeWithMouse(int16_t x, int16_t y);
    // A creation tool was pressed at the point: the new control starts as
    // one size unit and grows with the mouse.
    void startCreateDrag(int16_t x, int16_t y);
    // The grab command: the control follows the mouse until released.
    void startGrab();
    void endGrab(uint16_t button);

    int16_t getMouseX() const { return mousex; }
    int16_t getMouseY() const { return mousey; }
    void setMousePoint(int16_t x, int16_t y)
    {
        mousex = x;
        mousey = y;
    }
    int16_t getLeftMargin() const { return leftMargin; }
    int16_t getRightMargin() const { return rightMargin; }
    int16_t getTopMargin() const { return topMargin; }
    int16_t getBottomMargin() const { return bottomMargin; }

protected:
    // Sets a truth-value flag from the value (error 352 for other text);
    // true when the value was one, with whether the flag changed.
    bool setTruthFlag(LRExecContext &ctxt, uint32_t bit, bool &changed);
    // Deletes the per-card records of the ring, but the one kept and the
    // shared one (id 0), whose card no longer holds the control (or the
    // outermost group around it); with dropAll every such record.
    void purgeCardRecords(LRCardContent *&ring, LRStack *stack, bool dropAll,
                          const LRCardContent *keep);
    // After a move to another stack: only the first record stays, for the
    // current card unless the content is shared.
    void keepFirstCardRecord(LRCardContent *&ring, bool shared);
    // The tool in effect for the control.
    int currentTool() const;
    // Whether the control shows a focus outset: focused under the Motif
    // look with a focus border.
    bool hasFocusOutset() const;
    // The bevelled triangle of an arrow under the Motif look.
    void drawMotifTriangle(LRDisplay *display, int16_t x, int16_t y, uint16_t size,
                           LRDirection direction, bool pressed);
    // The colour of a slot of the control, or the display's fallback.
    const LRColor &slotColor(LRDisplay *display, int slot, const LRColor &fallback) const;

    int16_t mousex = 0;
    int16_t mousey = 0;
    int16_t leftMargin;
    int16_t rightMargin;
    int16_t topMargin;
    int16_t bottomMargin;

private:
    friend class LRControlIndex;
    // A stack's index of controls has held the control: destroying it
    // makes every index stale.
    bool indexed = false;
};

// Counted texts of control records (length + 1, the bytes, a zero byte):
// UTF-16 when the object's font names a language.
bool recordTextIsUtf16(LRObject *object);
int writeRecordText(const std::string &text, LRStream *stream, bool utf16);
int readRecordText(std::string &text, LRStream *stream, bool utf16);

// The first control of a ring that the test answers, or none.
template <class Test> LRControl *findInControlRing(LRControl *head, Test test)
{
    if (head == nullptr)
        return nullptr;
    LRListNode *node = head;
    do {
        if (LRControl *found = test(static_cast<LRControl *>(node)))
            return found;
        node = node->getNext();
    } while (node != head);
    return nullptr;
}
