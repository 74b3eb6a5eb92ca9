// The editable entry field of a combo box: made when the button opens,
// laid out left of the list indicator, drawn inside the button's frame,
// typed into while the button has the focus, its text kept as the label.

#include "controls/LRButton.h"

#include "controls/LRButtonLooks.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRUndoList.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"

using namespace buttonlooks;

void LRButton::createEntryField()
{
    if (entryField != nullptr || getStyle() != BS_MENU || menuMode != MM_COMBOBOX)
        return;
    entryField = newFromTemplate<LRField>();
    std::string font;
    uint16_t height = 0, size = 0, textStyle = 0;
    getFontAttributes(font, height, size, textStyle);
    entryField->setupAsComboEntry(this, LRStringRef(getLabelText()), size);
    entryField->open();
    layOutEntryField();
}

void LRButton::syncEntryText()
{
    if (entryField == nullptr)
        return;
    LRExecContext ctxt;
    entryField->getText(0, ctxt);
    label.assign(ctxt.text.view());
    flags |= BF_HAS_LABEL;
}

void LRButton::deleteEntryField()
{
    if (entryField == nullptr)
        return;
    syncEntryText();
    LRField *field = entryField;
    entryField = nullptr;
    field->close();
    if (LRundolist != nullptr)
        LRundolist->forgetObject(field);
    if (LRactivefield == field)
        LRfieldstate.setActiveField(nullptr);
    delete field;
}

// The field fills the button less the list indicator's square at the
// right (and the gap before it in the Macintosh look).
void LRButton::layOutEntryField()
{
    if (entryField == nullptr)
        return;
    LRRect body = rect;
    int margin = outsideMargin();
    rectInset(body, body, margin);
    body.x = int16_t(body.x + labelWidth);
    body.width = uint16_t(std::max(0, body.width - labelWidth));
    // Inside the frame's border, left of the indicator's square (and of
    // the gap before it in the Macintosh look).
    int indicator = body.height + (macintoshLook() ? 2 : 0);
    int border = macintoshLook() ? 1 : borderWidth;
    body.width = uint16_t(std::max(0, int(body.width) - indicator));
    rectInset(body, body, border);
    if (!macintoshLook())
        body.width = uint16_t(body.width + border);
    entryField->setRect(body);
}

void LRButton::setRect(const LRRect &newRect)
{
    LRObject::setRect(newRect);
    layOutEntryField();
    // The menu is built again at the new size.
    disposeMenu();
}

// The mouse in the entry field: a move over it, and a click in it with its
// release, go to the field, which places the caret and selects; the combo
// box takes the keyboard focus first so that the field is focused with it.
bool LRButton::entryMouseMove(int16_t x, int16_t y)
{
    if (entryField == nullptr || (state & BST_MENU_SHOWN))
        return false;
    bool tracking = (state & BST_INNER_TARGET) != 0;
    if (!tracking && !pointInRect(entryField->getRect(), x, y)) {
        entryField->loseMouse();
        return false;
    }
    entryField->mouseMove(x, y);
    return true;
}

bool LRButton::entryMouseDown(uint16_t button, bool twice)
{
    if (entryField == nullptr || button != 1 || currentTool() != T_BROWSE || (state & BST_MENU_SHOWN) ||
        !pointInRect(entryField->getRect(), mousex, mousey))
        return false;
    state |= uint32_t(CS_PRESSED) | BST_INNER_TARGET;
    if (!(state & CS_KFOCUSED))
        if (LRStack *stack = getStack())
            stack->setFocus(this);
    entryField->mouseMove(mousex, mousey);
    if (twice)
        entryField->doubleDown(button);
    else
        entryField->mouseDown(button);
    if (!twice)
        messageWithText("mouseDown", LRStringRef("1"));
    return true;
}

bool LRButton::entryMouseUp(uint16_t button, bool twice)
{
    if (entryField == nullptr || !(state & BST_INNER_TARGET))
        return false;
    state &= ~(uint32_t(CS_PRESSED) | BST_INNER_TARGET);
    if (twice)
        entryField->doubleUp(button);
    else
        entryField->mouseUp(button);
    return true;
}

// Keys typed while the combo box has the focus and its list is closed edit
// the entry; the label follows the text.
bool LRButton::entryKeyDown(LRStringRef keyText, uint32_t keyCode)
{
    if (entryField == nullptr || (state & BST_MENU_SHOWN))
        return false;
    if (!entryField->keyDown(keyText, keyCode))
        return false;
    syncEntryText();
    return true;
}
