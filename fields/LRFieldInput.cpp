// Inline input from an input method: the text being composed is typed into
// the field as it changes (no undo record while composing), drawn
// underlined, and ends committed or removed.
#include <algorithm>

#include "display/LRDisplay.h"
#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "display/LRFont.h"
#include "fields/LRField.h"
#include "fields/LRFieldEditState.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// Offsets in the shared LRinlineinput count bytes of the field's text. A composition already
// running, in whichever field, is left as it is, so inputMethodText can call this on each change.
void LRField::beginInlineInput()
{
    LRInlineInput &in = LRinlineinput;
    if (in.active)
        return;
    uint32_t s = 0, e = 0;
    getSelectedRange(false, s, e, true, false);
    in.active = true;
    in.field = this;
    in.start = s;
    in.length = 0;
    in.convertedStart = in.convertedEnd = in.caret = 0;
}

// The caret is clamped to the current length, so it must be set after typeText has stored the new
// one: with length 6, an offset of 9 becomes 6.
void LRField::setInlineInputCaret(uint32_t offset)
{
    if (LRinlineinput.active && LRinlineinput.field == this)
        LRinlineinput.caret = std::min(offset, LRinlineinput.length);
}

void LRField::setInlineInputSelection(uint32_t start, uint32_t end)
{
    LRInlineInput &in = LRinlineinput;
    if (!in.active || in.field != this)
        return;
    in.convertedStart = std::min(start, in.length);
    // Clamping against convertedStart keeps the range ordered: start 4 and end 2 in 6 bytes give 4
    // to 4.
    in.convertedEnd = std::clamp(end, in.convertedStart, in.length);
}

// Puts the caret back at the start of the composition, where the next version is typed. The
// composition stays active, and the zero length makes a second call do nothing.
void LRField::removeComposedText()
{
    LRInlineInput &in = LRinlineinput;
    if (!in.active || in.field != this || in.length == 0)
        return;
    replaceRange(0, in.start, in.start + in.length, LRStringRef(""), true);
    selectRange(in.start, in.start, false);
    setState(FS_TEXT_CHANGED, true);
    in.length = 0;
}

void LRField::endInlineInput(bool remove, bool commit)
{
    LRInlineInput &in = LRinlineinput;
    if (!in.active || in.field != this)
        return;
    if (commit && LRdisplay != nullptr)
        LRdisplay->commitTextInput();
    // active is read again in case the commit has already ended the composition.
    if (in.active && remove)
        removeComposedText();
    in.active = false;
    in.field = nullptr;
    in.length = 0;
}

bool LRField::getInlineInputPoint(int32_t offset, LRRect &caret)
{
    ensureLayout();
    LRInlineInput &in = LRinlineinput;
    if (!in.active || in.field != this || shown == nullptr)
        return false;
    // An offset past the composed text still counts as answered, with an empty rectangle.
    if (in.length != 0 && offset > int32_t(in.length)) {
        caret = LRRect{0, 0, 0, 0};
        return true;
    }
    // A negative offset asks for the composition's own caret: start 10 and caret 4 give 14.
    uint32_t at = in.start + (offset < 0 ? in.caret : uint32_t(offset)), end = at;
    LRTextParagraph *p = in.length != 0 ? findParagraph(shown, at, end) : focusParagraph;
    if (p == nullptr)
        return false;
    caret = p->getCaretRect(in.length != 0 ? at : LR_NO_OFFSET, textAlign, fixedLineHeight, getTextFont());
    caret.x = int16_t(caret.x + textOriginX());
    caret.y = int16_t(caret.y + textOriginY() + getParagraphY(p));
    return true;
}

void LRField::inputMethodText(const LRTypedText &text, bool commit, uint32_t caretOffset)
{
    if (isLocked() || focusParagraph == nullptr)
        return;
    LRInlineInput &in = LRinlineinput;
    int kind = text.wide ? TK_UNICODE : TK_KEYS;
    LRStringRef bytes(text.bytes);
    if (commit) {
        if (in.active && in.field == this) {
            // The state is reset before typeText so that the final text counts as ordinary typing
            // and gets its undo record.
            removeComposedText();
            in = LRInlineInput();
        }
        typeText(kind, bytes, text.charset);
        return;
    }
    if (bytes.empty()) {
        endInlineInput(true, false);
        return;
    }
    beginInlineInput();
    removeComposedText();
    typeText(kind, bytes, text.charset);
    setInlineInputCaret(caretOffset);
}

bool deliverTextInput(LRStack *stack, const std::string &utf8, bool commit, uint32_t caret)
{
    LRCard *card = stack != nullptr ? stack->getCurrentCard() : nullptr;
    LRControl *control = card != nullptr ? card->getKeyboardFocusedControl() : nullptr;
    if (control == nullptr || control->getType() != CT_FIELD)
        return false;
    LRTypedText typed = typedTextOf(utf8);
    // typeText reads this set back for 8-bit text, so it is set before the text is delivered.
    if (LRdisplay != nullptr)
        LRdisplay->setInputCharset(typed.charset);
    // The input method counts the caret in UTF-16 units.
    static_cast<LRField *>(control)->inputMethodText(typed, commit, typed.wide ? caret * 2 : caret);
    return true;
}
