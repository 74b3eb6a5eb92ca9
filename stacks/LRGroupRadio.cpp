// A group's radio behaviour and its hilited button: the buttons of a group
// with radioBehavior act as one family, and hilitedButton, hilitedButtonId
// and hilitedButtonName name the button hilited on a card.
#include "stacks/LRGroup.h"

#include <string>

#include "controls/LRButton.h"
#include "core/LRErrorList.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "script/LRExecContext.h"
#include "stacks/LRStackRings.h"

namespace {

// Calls f on every button among the children, bottom first, with its
// 1-based number among the buttons.
template <class F> void eachButton(LRControl *children, F f)
{
    uint32_t number = 0;
    forEachInRing(children, [&](LRControl *child) {
        if (child->getType() == CT_BUTTON)
            f(static_cast<LRButton *>(child), ++number);
    });
}

} // namespace

void LRGroup::radioClick(uint32_t cardId, LRControl *control)
{
    if (!getFlag(GF_RADIO_BEHAVIOR) || control == nullptr || control->getType() != CT_BUTTON)
        return;
    auto *chosen = static_cast<LRButton *>(control);
    if (chosen->getStyle() != BS_RADIO)
        return;
    // A button not (yet) hilited counts only while pressed with the mouse
    // inside it.
    if (chosen->getHilite(cardId) == 0 &&
        (!chosen->getStateBit(CS_PRESSED) || !pointInRect(chosen->getRect(), getMouseX(), getMouseY())))
        return;
    eachButton(controls, [&](LRButton *button, uint32_t) {
        if (button != chosen && button->getHilite(cardId) != 0)
            button->setHilite(cardId, 0);
    });
}

LRButton *LRGroup::getHilitedButton(uint32_t cardId, uint32_t *number)
{
    LRButton *found = nullptr;
    eachButton(controls, [&](LRButton *button, uint32_t n) {
        // A button still held down is not counted as hilited yet.
        if (found != nullptr || (pressed && button == mouseChild) || button->getHilite(cardId) == 0)
            return;
        found = button;
        if (number != nullptr)
            *number = n;
    });
    return found;
}

void LRGroup::getHilitedButtonProperty(uint32_t cardId, int which, LRExecContext &ctxt)
{
    uint32_t number = 0;
    LRButton *button = getHilitedButton(cardId, &number);
    if (which == P_HILITED_BUTTON)
        ctxt.setUInt(number);
    else if (which == P_HILITED_BUTTON_ID)
        ctxt.setUInt(button != nullptr ? button->getId() : 0);
    else if (button != nullptr)
        ctxt.copyText(button->getName().data(), uint32_t(button->getName().size()));
    else
        ctxt.clear();
}

LRExecStatus LRGroup::setHilitedButtonProperty(uint32_t cardId, int which, LRExecContext &ctxt)
{
    uint32_t wanted = 0;
    if (which != P_HILITED_BUTTON_NAME) {
        if (!ctxt.getUInt(wanted, 0, 0, E_GROUP_BAD_HILITED_BUTTON))
            return ES_ERROR;
        if (which == P_HILITED_BUTTON && wanted > 0xFFFF)
            return execFailure(E_GROUP_BAD_HILITED_BUTTON, 0, 0, ctxt.text);
    }
    LRStringRef name = ctxt.text;
    eachButton(controls, [&](LRButton *button, uint32_t n) {
        bool on = which == P_HILITED_BUTTON      ? n == wanted
                  : which == P_HILITED_BUTTON_ID ? button->getId() == wanted
                                                 : !button->getName().empty() &&
                                                       compareNoCase(LRStringRef(button->getName()), name) == 0;
        if ((button->getHilite(cardId) != 0) != on)
            button->setHilite(cardId, on ? 1 : 0);
    });
    return ES_NORMAL;
}
