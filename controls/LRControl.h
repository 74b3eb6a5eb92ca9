// The base class of every control (every object that lies on a card or in
// a group): the four text margins, the last mouse point, and the operations
// only controls have, with the defaults each class overrides.
#pragma once

#include "objects/LRObject.h"

class LRDisplay;
class LRCardContent;
struct LRStream;
struct LRThemeDrawInfo;

// The text margin of new controls, and the size unit of their default size.
extern int16_t LRdefaultmargin;
extern int16_t LRsizeunit;

class LRControl : public LRObject {
public:
    // Not placed yet (x and y -1), 16 by 4 size units.
    LRControl();
    // The object part and the margins; not the mouse point.
    LRControl(const LRControl &other);

    // Shows a change of the control within the area through its stack.
    void redraw(const LRRect &area, bool whole) override;

    // The control-only operations, in slot order after the object's.
    virtual void draw(LRDisplay *display, const LRRect &dirty);
    // Writes the control's record; 0 or 2.
    virtual int save(LRStream *stream);
    // Whether the control takes the focus asked for the wanted object.
    virtual bool claimFocus(LRObject *wanted) { return wanted == this; }
    virtual LRControl *clone(bool attach, int placement);
    // The control when it is of the type (46 any control) and the counter
    // was 0; every match lowers the counter.
    virtual LRControl *findByNumber(int type, uint16_t &counter);
    virtual LRControl *findByName(int type, LRStringRef name);
    virtual LRControl *findById(int type, uint32_t id, bool altId);
    // Counts the controls of the type up to the target; true at the target.
    virtual bool countUpTo(int type, LRControl *target, uint16_t &counter);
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
    virtual void getThemeDrawInfo(LRThemeDrawInfo &info);

    // The mouse came over the control: "mouseEnter" ("dragEnter" while a
    // drag is under way).
    void mouseEnter();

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
    int16_t mousex = 0;
    int16_t mousey = 0;
    int16_t leftMargin;
    int16_t rightMargin;
    int16_t topMargin;
    int16_t bottomMargin;
};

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
