// The fields that buttons make for themselves: the editable entry of a
// combo box (owned by the button, named and numbered after it, a single
// unwrapped line without a border width of its own), and the list of a
// combo box's menu.

#include "fields/LRField.h"

#include "controls/LRButtonLooks.h"
#include "script/LRPropertyList.h"

void LRField::setupAsComboEntry(LRObject *button, LRStringRef text, uint16_t fontSize)
{
    setOwner(button);
    setId(button->getId());
    setName(button->getName());
    borderWidth = 0;
    if (buttonlooks::windows95Look()) {
        topMargin = fontSize > 10 ? 5 : 9;
        leftMargin = 4;
    } else {
        topMargin = 6;
    }
    flags = FF_SHARED_TEXT | FF_FIXED_LINE_HEIGHT | FF_DONT_WRAP | FF_AUTO_TAB | F_TRAVERSAL_ON |
            F_VISIBLE | F_3D | F_OPAQUE | F_SHOW_BORDER;
    setText(0, text);
    state &= ~uint32_t(FS_TEXT_CHANGED);
}

// A locked list whose lines hilite as the mouse passes over them; with a
// vertical scrollbar when it shows fewer lines than it holds.
void LRField::setupAsMenuList(bool withScrollbar, uint16_t lineHeight, LRStringRef text)
{
    flags = FF_AUTO_ARM | FF_LIST_BEHAVIOR | FF_SHARED_TEXT | FF_LOCK_TEXT | FF_FIXED_LINE_HEIGHT |
            FF_DONT_WRAP | F_TRAVERSAL_ON | F_VISIBLE | F_3D | F_OPAQUE | F_SHOW_BORDER;
    if (withScrollbar)
        setPropertyText(P_VSCROLLBAR, LRStringRef("true"));
    fixedLineHeight = lineHeight;
    borderWidth = 0;
    topMargin = 6;
    bottomMargin = 6;
    setText(0, text);
    state &= ~uint32_t(FS_TEXT_CHANGED);
}
