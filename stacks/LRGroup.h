// The group object: a control that owns other controls. It lays out its
// rectangle around its children, scrolls them, routes mouse and key events
// and the keyboard focus to them, and, with background behaviour, is shared
// by every card that references it.
//
// Its hScrollbar and vScrollbar flags give it embedded scrollbars along its
// bottom and right edges, which scroll its contents.
#pragma once

#include <string>
#include <vector>

#include "controls/LRControl.h"

class LRButton;

// Stored flag bits of groups (beyond the common ones).
enum : uint32_t {
    GF_RADIO_BEHAVIOR = 0x4000,
    GF_TAB_GROUP_BEHAVIOR = 0x8000,
    GF_CANT_DELETE = 0x10000,
    GF_DONT_SEARCH = 0x20000,
    GF_SHOW_NAME = 0x40000,
    GF_MARGINS = 0x80000,
    GF_LABEL = 0x200000,
    GF_HSCROLLBAR = 0x400000,
    GF_VSCROLLBAR = 0x800000,
    GF_NOT_BACKGROUND = 0x1000000,
    GF_BOUNDS_LOCKED = 0x2000000,
};

struct LRFontMetrics;

class LRGroup : public LRControl {
public:
    LRGroup();
    // Copies the control part, the label, the bounds and offsets, and a
    // clone of every child; focus and mouse child start empty.
    LRGroup(const LRGroup &other);
    ~LRGroup() override;

    LRChunkType getType() const override { return CT_GROUP; }
    const char *getTypeName() const override { return "group"; }
    LR_OBJECT_EVENTS
    bool isUnobscured(LRObject *child, const LRRect &area) override;
    void setRect(const LRRect &newRect) override;
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    bool deleteObject() override;
    void relayout() override;

    void draw(LRDisplay *display, const LRRect &dirty) override;
    int save(LRStream *stream) override;
    bool claimFocus(LRObject *wanted) override;
    LRControl *clone(bool attach, int placement) override;
    LRControl *findByNumber(int type, uint32_t &counter) override;
    // The group itself, else the first child that matches.
    LRControl *findByName(int type, LRStringRef name) override;
    // The group itself, else the first child that matches (the stack's
    // lookups reach nested controls through it).
    LRControl *findById(int type, uint32_t id, bool altId) override;
    bool countUpTo(int type, LRControl *target, uint32_t &counter) override;
    bool intersectsRect(const LRRect &area) override;
    void installAccelerators(LRStack *stack) override;
    void removeAccelerators(LRStack *stack) override;
    void purgeCardData(LRStack *stack) override;
    void relocate(LRStack *previous) override;
    int hScroll(int16_t delta, bool redraw) override;
    int vScroll(int16_t delta, bool redraw) override;
    void layoutScrollbars() override;
    void resetScrollbars(bool valueOnly) override;
    void readScrollbars() override;

    // The record after tag 5 (the writer writes the tag): the stream status.
    int load(LRStream *stream, const char *version);

    // Chunk lookup among the children: selectors 10-19 first to tenth, 20
    // last, 23 middle, 24 any, 26 id, 27 name or number.
    LRControl *findChild(int selector, LRStringRef text, int wanted, bool nested);

    LRControl *getControls() const { return controls; }
    // Links a child at the top and makes the group its owner.
    void appendControl(LRControl *control);
    void removeControl(LRControl *control);
    // Appends on top and recomputes the rectangle; an open group opens it.
    void appendChild(LRControl *control);
    // As appendChild, at that position among the children (1 the bottom).
    void insertChildAt(LRControl *control, uint32_t position);
    // Unlinks the child, gives it to the stack and recomputes the rectangle.
    void removeChild(LRControl *control, bool forgetFocus);
    // Hands out the children, recording the group's layer on its card.
    LRControl *detachChildren();
    // Records the group's layer on the current card, to which a later
    // regrouping brings it back.
    void rememberLayer();
    void setChildren(LRControl *ring);
    void forgetChild(LRControl *control);
    // Takes the controls (off every card and list) as its children in
    // order and lies on top of the card, in the card's stack.
    void moveChildFrom(const std::vector<LRControl *> &children, LRCard *card);
    // Takes the controls lying on the card off it (and off every card that
    // shares them) into a group: the group ungrouped last in the stack (it
    // keeps its id, name and script), else a copy of the template group.
    static LRGroup *groupControls(const std::vector<LRControl *> &controls, LRCard *card);
    // Every child, nested ones too, takes a new id of the stack.
    void renumberChildren(LRStack *stack);
    LRControl *getFocusedChild() const { return focused; }
    LRControl *getMouseChild() const { return mouseChild; }

    // Geometry.
    bool computeRect(bool afterDrag);
    void computeBoundingRect();
    LRRect getContentRect() const;
    void alignContent();
    const LRRect &getBoundingRect() const { return bounds; }
    LRScrollbar *getHScrollbar() const { return hBar; }
    LRScrollbar *getVScrollbar() const { return vBar; }
    int32_t getHScroll() const { return hScrollOffset; }
    int32_t getVScroll() const { return vScrollOffset; }
    bool isBackground() const { return !getFlag(GF_NOT_BACKGROUND); }
    const std::string &getLabel() const { return label; }

    // Radio behaviour: with radioBehavior, a radio button hilited (or
    // pressed inside) on the card unhilites every other button of the group.
    void radioClick(uint32_t cardId, LRControl *control);
    // The first button hilited on the card (one held down does not count),
    // with its number among the buttons; null when none.
    LRButton *getHilitedButton(uint32_t cardId, uint32_t *number);
    // hilitedButton, hilitedButtonId and hilitedButtonName.
    void getHilitedButtonProperty(uint32_t cardId, int which, LRExecContext &ctxt);
    LRExecStatus setHilitedButtonProperty(uint32_t cardId, int which, LRExecContext &ctxt);

    // Sets a property on every child, with errors suppressed.
    void passPropertyToChildren(uint32_t cardId, int which, LRExecContext &ctxt);

private:
    template <class> friend struct LRPropertyCode;
    template <class F> void eachChild(F f) const;
    // Moves every child and the bounding rectangle.
    void moveContents(int dx, int dy);
    // The group's font, whose ascent and descent make the name band.
    LRFontMetrics *labelFont() const;
    int labelAscent() const;
    int labelDescent() const;
    // Makes or deletes the embedded bars to match the flags.
    void matchScrollbars();
    // Redraws the area when the group is open.
    void redrawArea(const LRRect &area);
    // The cardNames property: the short names of the cards holding the
    // group, one per line, in card order.
    void listCardNames(LRExecContext &ctxt);
    int scrollBy(int32_t &offset, int delta, int extent, int visible, bool horizontal, bool redraw);
    bool pressMouseChild(bool (LRControl::*press)(uint16_t), uint16_t button);
    // Asks the children from the start (or the focused child) on, forwards
    // or backwards, to take the focus.
    bool findFocus(bool restart, bool forwards);

    LRControl *controls = nullptr; // head of the ring of children, bottom first
    LRControl *focused = nullptr;
    LRControl *previousFocused = nullptr;
    LRControl *keyTarget = nullptr;
    LRControl *mouseChild = nullptr;
    LRScrollbar *hBar = nullptr;
    LRScrollbar *vBar = nullptr;
    int32_t hScrollOffset = 0;
    int32_t vScrollOffset = 0;
    uint16_t scrollbarWidth = 20;
    bool pressed = false;
    std::string label;
    LRRect bounds;
    int32_t savedLayer = -1; // the layer on its card when last ungrouped
};
