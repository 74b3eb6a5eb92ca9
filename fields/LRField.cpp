/*
 * Keeps a ring of per-card text records and shows the one at its head while the field is open.
 * openShown moves the current card's record to the head and opens its paragraphs; closeShown
 * closes them, saves the scroll and clears the pointers into them. Methods that unlink, replace or
 * move the shown record call closeShown first, so that no caret, selection or link outlives its
 * paragraphs.
 */
#include "fields/LRField.h"

#include "controls/LRScrollbar.h"
#include "display/LRTheme.h"
#include "core/LRGlobals.h"
#include "fields/LRFieldEditState.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRStack.h"

LRField::LRField() : scrollbarWidth(LRscrollbarwidth)
{
    flags |= uint32_t(F_TRAVERSAL_ON) | FF_FIXED_LINE_HEIGHT;
    leftMargin = rightMargin = topMargin = bottomMargin = LR_FIELD_MARGIN;
}

LRControl *LRField::clone(bool attach, int placement)
{
    return finishClone(new LRField(*this), attach, placement);
}

LRField::LRField(const LRField &other)
    : LRControl(other), firstIndent(other.firstIndent), scrollbarWidth(other.scrollbarWidth),
      tabStops(other.tabStops), label(other.label), hasLabel(other.hasLabel)
{
    // The bar pointers start null and are not copied, so each field makes and owns its own bars.
    if (other.vScrollbar != nullptr)
        makeScrollbar(true, true);
    if (other.hScrollbar != nullptr)
        makeScrollbar(false, true);
    if (other.contents == nullptr)
        return;
    const LRCardContent *c = other.contents;
    do {
        LRCardContent *copy = new LRCardContent(*c);
        copy->appendTo(&contents);
        c = c->next();
    } while (c != other.contents);
}

LRField::~LRField()
{
    // Comes before the records are deleted, because closeShown still walks their paragraphs.
    if (openCount != 0)
        closeShown();
    deleteCardContents(contents);
    delete vScrollbar;
    delete hScrollbar;
    if (LRactivefield == this)
        LRfieldstate.setActiveField(nullptr);
    if (LRclickfield == this)
        LRfieldstate.setClickField(nullptr);
    if (LRfoundfield == this)
        LRfieldstate.setFoundField(nullptr);
    if (LRundolist != nullptr)
        LRundolist->forgetObject(this);
    if (LRfieldmouse.linkField == this)
        LRfieldmouse.forgetLink();
    if (LRinlineinput.field == this)
        LRinlineinput = LRInlineInput();
}

void LRField::makeScrollbar(bool vertical, bool on)
{
    // A reference to the member pointer, so the delete and the new below change the field itself.
    LRScrollbar *&bar = vertical ? vScrollbar : hScrollbar;
    setFlag(vertical ? FF_VSCROLLBAR : FF_HSCROLLBAR, on);
    if (!on) {
        delete bar;
        bar = nullptr;
        return;
    }
    if (bar != nullptr)
        return;
    bar = new LRScrollbar;
    bar->setOwner(this);
    bar->setState(CS_NO_MESSAGES, true);
    // Clears the three bits, then sets those the field has: with only F_3D on the field, the bar
    // ends with F_3D on and the other two off.
    bar->setFlag(F_3D | F_OPAQUE | F_DISABLED, false);
    bar->setFlag(flags & (F_3D | F_OPAQUE | F_DISABLED), true);
}

// Zero has two senses here: as the argument it asks for the current card, as the result it means
// shared text or that no card was found.
uint32_t LRField::contentId(uint32_t cardId)
{
    if (isSharedText())
        return 0;
    if (cardId == 0) {
        LRCard *card = getCard(0);
        return card != nullptr ? card->getId() : 0;
    }
    return cardId;
}

// A cardId of 0 is not turned into the current card here, so callers resolve it first, as
// openShown does with contentId.
LRCardContent *LRField::findCardText(uint32_t cardId, bool create)
{
    uint32_t id = isSharedText() ? 0 : cardId;
    LRCardContent *c = findCardContent(contents, id);
    if (c == nullptr && create) {
        c = new LRCardContent(id);
        c->appendTo(&contents);
    }
    return c;
}

uint32_t LRField::shownCardId() const
{
    return contents != nullptr ? contents->getCardId() : 0;
}

int32_t LRField::storedScroll(uint32_t cardId) const
{
    for (const auto &entry : cardScrolls)
        if (entry.first == cardId)
            return entry.second;
    return 0;
}

// Storing 40 for a card adds or updates its entry; storing 0 later erases it, and storedScroll
// then answers 0 for the missing entry.
void LRField::storeScroll(uint32_t cardId, int32_t scroll)
{
    for (auto it = cardScrolls.begin(); it != cardScrolls.end(); ++it)
        if (it->first == cardId) {
            if (scroll != 0)
                it->second = scroll;
            else
                cardScrolls.erase(it);
            return;
        }
    if (scroll != 0) // remembered only when not at the top
        cardScrolls.emplace_back(cardId, scroll);
}

void LRField::openShown()
{
    LRCardContent *c = findCardText(contentId(0), true);
    // shownCardId reads the head record, so the move must come before the scroll is looked up
    // below.
    c->moveToFront(&contents);
    shown = c->getParagraphs();
    LRTextParagraph *p = shown;
    // The body runs before the test, so a record must hold at least one paragraph.
    do {
        p->setField(this);
        p->open();
        p = p->next();
    } while (p != shown);
    resetPositions();
    relayoutLater();
    // Must follow resetPositions, which zeroes vscroll, and precede resetScrollbars, so that the
    // bar is set from the restored value.
    if (getFlag(FF_VSCROLLBAR))
        vscroll = storedScroll(shownCardId());
    resetScrollbars(false);
}

void LRField::closeShown()
{
    if (shown == nullptr)
        return;
    // The card id comes from the head record, not from contentId(0), since during a card change
    // the current card may already be the next one.
    if (getFlag(FF_VSCROLLBAR))
        storeScroll(shownCardId(), vscroll);
    LRTextParagraph *p = shown;
    do {
        p->close();
        p = p->next();
    } while (p != shown);
    shown = topParagraph = nullptr;
    topY = 0;
    layoutCurrent = layoutPending = false;
    textIndex.dropTops();
    // What pointed into the text goes with it.
    if (LRfieldmouse.linkField == this)
        LRfieldmouse.forgetLink();
    if (LRinlineinput.field == this)
        LRinlineinput = LRInlineInput();
    focusParagraph = firstSelected = lastSelected = nullptr;
    focusY = firstSelectedY = 0;
}

void LRField::resetPositions()
{
    hscroll = vscroll = 0;
    focusParagraph = shown;
    focusY = 0;
    firstSelected = lastSelected = nullptr;
    firstSelectedY = 0;
}

void LRField::open()
{
    // Read before LRControl::open, which changes openCount.
    bool again = openCount != 0;
    LRControl::open();
    if (vScrollbar != nullptr)
        vScrollbar->open();
    if (hScrollbar != nullptr)
        hScrollbar->open();
    if (!again) {
        layoutScrollbars();
    } else {
        // A background field opened for the next card before the old card
        // closes: the old card's text is put away first.
        if (LRfoundfield == this)
            clearFound();
        // With card 5 shown and card 6 current, the ids differ and the text is swapped; with
        // shared text both are 0.
        if (contentId(0) == shownCardId() && shown != nullptr)
            return; // shared text: the same paragraphs stay
        closeShown();
    }
    openShown();
}

void LRField::close()
{
    if (openCount == 0)
        return;
    // The click and active field are given up at every close, even when openCount stays above
    // zero; the text is closed only at zero.
    if (LRclickfield == this)
        LRfieldstate.setClickField(nullptr);
    if (LRactivefield == this)
        LRfieldstate.setActiveField(nullptr);
    LRControl::close();
    if (openCount == 0) {
        if (LRfoundfield == this)
            clearFound();
        closeShown();
    }
    // A bar is closed only while it has more opens than the field: with the field down to 1, a bar
    // at 2 closes and one at 1 or 0 is left alone.
    if (vScrollbar != nullptr && vScrollbar->getOpenCount() > openCount)
        vScrollbar->close();
    if (hScrollbar != nullptr && hScrollbar->getOpenCount() > openCount)
        hScrollbar->close();
}

void LRField::redraw(const LRRect &area, bool whole)
{
    if (!getStateBit(FS_NO_REDRAW))
        LRControl::redraw(area, whole);
}

LRCardContent *LRField::getCardData(uint32_t cardId, bool copy)
{
    uint32_t id = isSharedText() ? 0 : cardId;
    LRCardContent *c = findCardContent(contents, id);
    if (c == nullptr)
        return new LRCardContent(id);
    // The caller owns the result on every path; the record of id 0 is only copied, so shared text
    // stays in the ring.
    if (copy || id == 0)
        return new LRCardContent(*c);
    // Leaves shown null while openCount is not zero, a state that open and relocate test for.
    if (openCount != 0 && c == contents)
        closeShown();
    textChanged();
    c->removeFrom(&contents);
    return c;
}

void LRField::setCardData(LRCardContent *&pending, uint32_t cardId)
{
    if (pending == nullptr)
        return;
    LRCardContent *record = static_cast<LRCardContent *>(pending->removeFrom(&pending));
    if (isSharedText() && record->getCardId() == 0) {
        delete record; // the shared text stayed with the field
        return;
    }
    uint32_t id = isSharedText() ? 0 : cardId;
    bool wasOpen = openCount != 0;
    textChanged();
    if (wasOpen)
        closeShown();
    // The old record goes before the new one is appended, so the ring does not hold two for one
    // id.
    if (LRCardContent *old = findCardContent(contents, id))
        delete static_cast<LRCardContent *>(old->removeFrom(&contents));
    record->setCardId(id);
    record->appendTo(&contents);
    if (wasOpen) {
        // Shows the current card's record, which need not be the one just stored.
        openShown();
        redraw(rect, true);
    }
}

void LRField::purgeCardData(LRStack *stack)
{
    textChanged();
    // The text shown stays while the field is open.
    purgeCardRecords(contents, stack, isSharedText(), openCount != 0 ? contents : nullptr);
}

void LRField::relocate(LRStack *previous)
{
    bool wasOpen = openCount != 0 && shown != nullptr;
    if (wasOpen)
        closeShown();
    keepFirstCardRecord(contents, isSharedText());
    textChanged();
    if (contents != nullptr && previous != nullptr) {
        LRTextParagraph *ring = contents->getParagraphs();
        LRTextParagraph *p = ring;
        do {
            // Paragraphs of a field not yet opened may not have been tied to it by openShown, so
            // this comes before their fonts are remapped.
            p->setField(this);
            p->remapFonts(previous);
            p = p->next();
        } while (p != ring);
    }
    LRControl::relocate(previous);
    if (wasOpen)
        openShown();
}

void LRField::getThemeDrawInfo(LRThemeDrawInfo &info)
{
    LRControl::getThemeDrawInfo(info);
    if (state & CS_HILITED)
        info.state |= TS_HILITED;
    // A selected field does not report the mouse over it, even with the mouse inside.
    if (!(state & CS_SELECTED) && pointInRect(rect, mousex, mousey))
        info.state |= TS_MOUSE_OVER;
    if (state & CS_KFOCUSED)
        info.state |= TS_FOCUSED;
    if (getFlag(FF_LOCK_TEXT))
        info.state |= TS_LIST_BEHAVIOR;
}
