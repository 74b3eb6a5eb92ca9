// The button's lifecycle, copies, lookups by number and name, its
// accelerators and the per-card records it hands to and takes from cards.
#include "controls/LRButton.h"

#include "controls/LRButtonMenu.h"
#include "objects/LRDispatch.h"

#include <vector>

#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardContent.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

LRButton::LRButton()
{
    flags |= BF_NEW_BUTTON;
}

// Members missing from this list, such as the shown menu, menu stack, entry field and mnemonic
// stack, start from their defaults, so the copy shares none of them. A new field that copies
// should carry has to be added here.
LRButton::LRButton(const LRButton &other)
    : LRControl(other), label(other.label), menuName(other.menuName), text(other.text),
      acceleratorText(other.acceleratorText), menuHistory(other.menuHistory),
      menuLines(other.menuLines), acceleratorKey(other.acceleratorKey),
      labelWidth(other.labelWidth), family(other.family), menuMouseButton(other.menuMouseButton),
      menuMode(other.menuMode), acceleratorModifiers(other.acceleratorModifiers),
      mnemonic(other.mnemonic)
{
    // Only a copy of the template button gets a default name, and only when the template has none.
    if (&other == LRtemplatebutton && other.name.empty())
        name = "New Button";
    if (other.icons != nullptr) {
        icons = new LRButtonIcons(*other.icons);
        // The five ids are copied, but 0 here means that the copy shows no image yet.
        icons->shownId = 0;
    }
    if (other.cardData != nullptr) {
        LRCardContent *c = other.cardData;
        // The records form a ring, so the loop handles the head before testing for it. Each record
        // is duplicated, which lets either button delete its own.
        do {
            (new LRCardContent(*c))->appendTo(&cardData);
            c = c->next();
        } while (c != other.cardData);
    }
    // The copy has the plain rectangle: no default ring or focus outset.
    if (other.openCount != 0)
        rectInset(rect, other.rect, other.outsideMargin());
    state &= ~(uint32_t(BST_DEFAULT_RING) | CS_KFOCUSED);
}

LRButton::~LRButton()
{
    if (shownMenu != nullptr) {
        if (LRmenupresenter.hide != nullptr)
            LRmenupresenter.hide(this);
        // The stack pointer is read out first because the structure holding it is deleted on the
        // next line.
        LRStack *shownStack = shownMenu->stack;
        delete shownMenu;
        shownMenu = nullptr;
        LRcontrolstate.menuClosed();
        // A menu stack shown for the button closes without messages.
        if (shownStack != nullptr) {
            // The previous lock value is restored after the close, so a lock set by a running
            // script stays in force.
            uint8_t locked = LRlockmessages;
            LRlockstate.lockMessages();
            shownStack->close();
            LRlockstate.lockMessages(locked);
        }
    }
    state &= ~BST_MENU_SHOWN;
    disposeMenu();
    LRdragstate.menuHidden(this);
    deleteEntryField();
    delete icons;
    if (acceleratorKey != 0 && LRstacks != nullptr)
        LRstacks->removeAccelerators(this, nullptr);
    removeMnemonic();
    deleteCardContents(cardData);
}

LRControl *LRButton::clone(bool attachIt, int placement)
{
    return finishClone(new LRButton(*this), attachIt, placement);
}

// ---------------------------------------------------------------------------
// Lookups: a pulldown menu button is also a menu.

static bool buttonMatches(const LRButton *button, int type)
{
    if (type == CT_LAYER || type == CT_BUTTON)
        return true;
    // The type CT_MENU needs both the menu style and the pulldown mode; popup, option and other
    // menu buttons do not count as menus.
    return type == CT_MENU && button->getStyle() == BS_MENU && button->getMenuMode() == MM_PULLDOWN;
}

LRControl *LRButton::findByNumber(int type, uint32_t &counter)
{
    if (!buttonMatches(this, type))
        return nullptr;
    // The counter is the number of matches still to skip. Starting at 2, two matching buttons
    // lower it to 1 and 0, and the third is returned. That last step wraps the unsigned counter,
    // so it has no use after a match.
    return counter-- == 0 ? this : nullptr;
}

LRControl *LRButton::findByName(int type, LRStringRef wanted)
{
    if (!buttonMatches(this, type))
        return nullptr;
    // The name is matched as a button's even when a menu is sought, since the type was already
    // checked above.
    return matchObjectName(wanted, uint16_t(CT_BUTTON), LRStringRef(name)) ? this : nullptr;
}

bool LRButton::countUpTo(int type, LRControl *target, uint32_t &counter)
{
    // The target itself is counted before the search stops, which makes the result a number from
    // 1. A target of another type ends the search without being counted.
    if (buttonMatches(this, type))
        counter++;
    return target == this;
}

// ---------------------------------------------------------------------------
// Accelerators

void LRButton::installAccelerators(LRStack *stack)
{
    if (acceleratorKey != 0 && LRstacks != nullptr)
        LRstacks->addAccelerator(this, stack, acceleratorKey, acceleratorModifiers);
    installMenuAccelerators(stack);
}

void LRButton::removeAccelerators(LRStack *stack)
{
    // A menu made from a stack installed a record for each item's key.
    if (LRstacks != nullptr)
        LRstacks->removeAccelerators(this, menuName.empty() ? stack : nullptr);
}

// ---------------------------------------------------------------------------
// Per-card records handed between the button and cards

LRCardContent *LRButton::getCardData(uint32_t cardId, bool keep)
{
    // With a shared hilite every card uses the one record with id 0.
    if (flags & BF_SHARED_HILITE)
        cardId = 0;
    LRCardContent *found = findCardContent(cardData, cardId);
    // In all three outcomes the caller receives a record that is not in the button's list: a new
    // one, a copy, or the original taken out. The record of id 0 is only ever copied, so asking
    // for it never empties the button.
    if (found == nullptr)
        return new LRCardContent(cardId);
    if (keep || cardId == 0)
        return new LRCardContent(*found);
    found->removeFrom(&cardData);
    return found;
}

void LRButton::setCardData(LRCardContent *&pending, uint32_t cardId)
{
    if (pending == nullptr)
        return;
    if (flags & BF_SHARED_HILITE)
        cardId = 0;
    // An existing record for this card is removed first, keeping to one record per card id.
    if (LRCardContent *old = findCardContent(cardData, cardId)) {
        old->removeFrom(&cardData);
        delete old;
    }
    // One record is taken off the pending list per call and passes into the button's ownership. It
    // is renumbered because it may come from a card with another id.
    LRCardContent *taken = static_cast<LRCardContent *>(pending->removeFrom(&pending));
    taken->setCardId(cardId);
    taken->appendTo(&cardData);
    if (openCount != 0) {
        // The record may belong to the current card, so the shown bits are worked out again. A
        // value of 2 clears the hilited bit and sets the mixed one; 0 clears both.
        uint8_t shown = getHilite(0);
        setState(CS_HILITED, shown == 1);
        setState(BST_MIXED, shown == 2);
        redraw(rect, LRmacosx != 0);
    }
}

void LRButton::purgeCardData(LRStack *stack)
{
    // A shared record has id 0 and belongs to no particular card, so it is left alone.
    if (!(flags & BF_SHARED_HILITE))
        purgeCardRecords(cardData, stack, false, nullptr);
}

void LRButton::relocate(LRStack *previous)
{
    keepFirstCardRecord(cardData, (flags & BF_SHARED_HILITE) != 0);
    LRControl::relocate(previous);
}
