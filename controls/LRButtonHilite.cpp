// A button's hilite per card, radio families, the icon shown for its state,
// the default ring, its mnemonic and acting out a click from the keyboard.
#include "controls/LRButton.h"

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRCardContent.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

namespace {

// Keeps a button's hilite in two places: a record per card in cardData, and the state bits that
// show the current card's value while the button is open. Writes go to the record first and reach
// the bits only for the shown card; the icon is then chosen from those bits. A keyboard click goes
// through the same steps as a mouse click, including clearing the rest of a radio family. The ring
// and the mnemonic tables are changed in matched pairs, so each addition can be undone exactly.
constexpr int kWindows95Look = 5;

} // namespace

// A shared hilite uses record 0 for every card. Otherwise 0 means the current card: on card 1002,
// 0 becomes 1002, but with BF_SHARED_HILITE even 1002 becomes 0.
uint32_t LRButton::resolveCardId(uint32_t cardId)
{
    if (flags & BF_SHARED_HILITE)
        return 0;
    if (cardId == 0)
        if (LRCard *card = getCard())
            return card->getId();
    return cardId;
}

bool LRButton::isShownCard(uint32_t cardId)
{
    if ((flags & BF_SHARED_HILITE) || cardId == 0)
        return true;
    LRCard *card = getCard();
    return card != nullptr && card->getId() == cardId;
}

// Adds a record the first time a card is asked for, so even a read can lengthen the list, and
// callers need no null check.
LRCardContent *LRButton::cardDataFor(uint32_t cardId)
{
    uint32_t resolved = resolveCardId(cardId);
    LRCardContent *record = findCardContent(cardData, resolved);
    if (record == nullptr) {
        record = new LRCardContent(resolved);
        record->appendTo(&cardData);
    }
    return record;
}

uint8_t LRButton::getHilite(uint32_t cardId)
{
    LRCardContent *record = cardDataFor(cardId);
    // Reading reorders the list, so getHilite must not be called while walking cardData.
    record->moveToFront(&cardData);
    return record->getHiliteState();
}

bool LRButton::setHiliteState(uint32_t cardId, uint8_t hilite)
{
    bool shown = isShownCard(cardId);
    // The record is written even when the button is closed or the card is not shown. The result is
    // true only if the visible bits changed: going from mixed to 1 gives true, and setting 1 again
    // gives false.
    cardDataFor(cardId)->setHiliteState(hilite);
    if (openCount == 0 || !shown || hilite > 2)
        return false;
    uint32_t before = state & (uint32_t(CS_HILITED) | BST_MIXED);
    uint32_t after = hilite == 1 ? uint32_t(CS_HILITED) : hilite == 2 ? uint32_t(BST_MIXED) : 0;
    state = (state & ~before) | after;
    return before != after;
}

void LRButton::setHilite(uint32_t cardId, uint8_t hilite)
{
    if (setHiliteState(cardId, hilite)) {
        selectIcon();
        redraw(rect, LRmacosx != 0);
    }
}

void LRButton::unhiliteFamily()
{
    if (family == 0)
        return;
    LRCard *card = getCard();
    if (card == nullptr)
        return;
    // Buttons in a group are looked up among the background controls, others among the card's own.
    int scope = owner != nullptr && owner->getType() == CT_GROUP ? CT_BACKGROUND : CT_CARD;
    uint32_t count = 0;
    card->countControls(CT_BUTTON, scope, nullptr, count, false);
    // Control numbers start at 1. The test ends the unsigned countdown at 0, and a count of 0
    // skips the loop.
    for (uint32_t n = count; n >= 1; n--) {
        std::string number = std::to_string(n);
        LRControl *found = card->findControl(CT_BUTTON, CT_EXPRESSION, LRStringRef(number), scope);
        if (found == nullptr || found == this || found->getType() != CT_BUTTON)
            continue;
        auto *other = static_cast<LRButton *>(found);
        // Family numbers count only within one owner, so the same number in another group is left
        // alone.
        if (other->owner == owner && other->family == family)
            other->setHilite(card->getId(), 0);
    }
}

void LRButton::selectIcon()
{
    if (openCount == 0 || icons == nullptr)
        return;
    LRIconSlot slot;
    // The order is the priority: disabled beats armed, armed beats hilited, and visited shows only
    // when none of these holds.
    if (flags & F_DISABLED)
        slot = IC_DISABLED;
    else if (state & BST_ARMED)
        slot = LRmousebuttons != 0 ? IC_HILITE : IC_ARMED;
    else if (state & CS_HILITED)
        slot = IC_HILITE;
    else if (state & BST_VISITED)
        slot = IC_VISITED;
    else
        slot = IC_ICON;
    uint32_t wanted = icons->ids[slot] != 0 ? icons->ids[slot] : icons->ids[IC_ICON];
    // Set before the check below because getShownIcon looks up shownId. An empty slot falls back
    // to the plain icon, and an id with no image ends as 0.
    icons->shownId = wanted;
    if (getShownIcon() == nullptr)
        icons->shownId = 0;
}

LRImage *LRButton::getShownIcon() const
{
    if (icons == nullptr || icons->shownId == 0)
        return nullptr;
    LRStack *stack = const_cast<LRButton *>(this)->getStack();
    LRObject *found = stack != nullptr ? stack->findObjectById(CT_IMAGE, icons->shownId) : nullptr;
    return found != nullptr && found->getType() == CT_IMAGE ? static_cast<LRImage *>(found) : nullptr;
}

int LRButton::ringWidth() const
{
    return LRlookandfeel == kWindows95Look ? 1 : 4;
}

void LRButton::showDefaultRing(bool on)
{
    // Asking for the present state does nothing, so rect cannot grow or shrink twice.
    if (((state & BST_DEFAULT_RING) != 0) == on)
        return;
    int w = ringWidth();
    if (on) {
        state |= BST_DEFAULT_RING;
        rectInset(rect, rect, -w);
        redraw(rect, false);
    } else {
        // The larger rectangle is kept for the redraw, since the ring lies outside the shrunken
        // one.
        LRRect old = rect;
        state &= ~BST_DEFAULT_RING;
        rectInset(rect, rect, w);
        redraw(old, true);
    }
}

void LRButton::installMnemonic()
{
    const std::string &shown = getLabelText();
    // The position counts from 1, so 2 in "Save" picks "a". Zero or a position past the end
    // installs nothing.
    if (openCount == 0 || mnemonic == 0 || mnemonic > shown.size())
        return;
    uint8_t key = uint8_t(shown[mnemonic - 1]);
    removeMnemonic();
    mnemonicStack = getStack();
    if (mnemonicStack != nullptr)
        mnemonicStack->addMnemonic(this, key);
    if ((!text.empty() || !menuName.empty()) && LRstacks != nullptr) {
        LRstacks->addMnemonic(this, key);
        inMnemonicList = true;
    }
}

void LRButton::removeMnemonic()
{
    // The tables are left as they were entered, whatever the button's
    // mnemonic or stack is now.
    if (mnemonicStack != nullptr)
        mnemonicStack->removeMnemonic(this);
    mnemonicStack = nullptr;
    if (inMnemonicList && LRstacks != nullptr)
        LRstacks->removeMnemonic(this);
    inMnemonicList = false;
}

void LRButton::activate(bool fromTable, uint32_t key)
{
    if (flags & F_DISABLED)
        return;
    if (hasMenu()) {
        activateMenu(key);
        return;
    }
    if (flags & BF_AUTO_HILITE) {
        uint32_t cardId = 0;
        if (LRCard *card = getCard())
            cardId = card->getId();
        if (getStyle() == BS_RADIO) {
            // A radio button is set rather than toggled, so activating it again leaves it on.
            setHiliteState(cardId, 1);
            // A key-table click makes the button its group's radio choice.
            if (fromTable && owner != nullptr && owner->getType() == CT_GROUP)
                static_cast<LRGroup *>(owner)->radioClick(cardId, this);
            selectIcon();
            unhiliteFamily();
        } else {
            state ^= CS_HILITED;
            uint16_t buttons = LRmousebuttons;
            // Mouse button 1 is made to look held while the icon is chosen, so an armed button
            // shows its hilite icon. The real button mask is put back straight after the redraw.
            LRinputstate.pressMouseButton(1);
            selectIcon();
            redraw(rect, LRmacosx != 0);
            LRinputstate.setMouseButtons(buttons);
            // A check box keeps the flipped hilite and stores it. Other styles flip back after 0.2
            // seconds, so the press is seen but not recorded.
            if (getStyle() == BS_CHECKBOX) {
                setHiliteState(cardId, (state & CS_HILITED) ? 1 : 0);
            } else {
                state ^= CS_HILITED;
                if (LRdisplay != nullptr)
                    LRdisplay->wait(0.2, false, false);
            }
        }
        state |= BST_VISITED;
        selectIcon();
        redraw(rect, LRmacosx != 0);
    }
    // Open menus would be closed here; button menus are not built.
    messageWithText("mouseUp", LRStringRef("1"));
}
