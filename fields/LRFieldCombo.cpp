// The field made the editable entry of a combo-box button: owned by the
// button, named and numbered after it, a single unwrapped line without a
// border width of its own.

#include "fields/LRField.h"

#include "controls/LRButtonLooks.h"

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
