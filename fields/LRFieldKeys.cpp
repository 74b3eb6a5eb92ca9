// What a field does with keys: the messages it sends first ("rawKeyDown",
// "returnInField", "enterInField", then the key's own messages), the table
// that turns a key into an editing action, and the actions: typing,
// deleting, Return, Tab, caret moves by characters, words, lines, pages and
// to the ends, focus moves, the scroll wheel, cut, copy, paste, undo and
// the line kill.
#include <algorithm>
#include <string>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "core/LRKeyCodes.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRFieldEditState.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextRun.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// The editing actions.
enum : int {
    // Also what lookupKeyAction returns for a key the table lacks. The table holds these actions
    // as plain numbers, so a value changed here must be changed there too.
    KA_TYPE = 0,
    KA_DELETE_CHAR_BEFORE = 1,
    KA_DELETE_WORD_BEFORE = 2,
    KA_DELETE_CHAR_AFTER = 3,
    KA_DELETE_WORD_AFTER = 4,
    KA_HELP = 5,
    KA_UNDO = 6,
    KA_CUT = 7,
    KA_KILL_LINE = 8,
    KA_COPY = 9,
    KA_PASTE = 10,
    KA_TAB = 11,
    KA_FOCUS_FIRST = 12,
    KA_FOCUS_LAST = 13,
    KA_FOCUS_NEXT = 14,
    KA_FOCUS_PREVIOUS = 15,
    KA_RETURN = 16,
    KA_CHAR_LEFT = 17,
    KA_WORD_LEFT = 18,
    KA_CHAR_RIGHT = 19,
    KA_WORD_RIGHT = 20,
    KA_LINE_UP = 21,
    KA_LINE_DOWN = 22,
    KA_PAGE_UP = 23,
    KA_PAGE_DOWN = 24,
    KA_LINE_END = 26,
    KA_LINE_START = 27,
    KA_TEXT_START = 30,
    KA_LINE_END_2 = 31,
    KA_TEXT_END = 34,
    KA_CENTER_LINE = 35,
    KA_SCROLL_UP = 36,
    KA_SCROLL_DOWN = 37,
};

// One key with its action under each modifier column. 0 is KA_TYPE, so the key types its text
// there or, with Command, goes unhandled.
struct LRKeyAction {
    uint32_t key;
    uint8_t plain, command, control;
};

// Letters stand for both cases.
const LRKeyAction kKeyActions[] = {
    {KEY_HOME, 27, 30, 12},     {KEY_LEFT, 17, 18, 18},      {KEY_UP, 21, 30, 15},
    {KEY_RIGHT, 19, 20, 20},    {KEY_DOWN, 22, 34, 14},      {KEY_PAGE_UP, 23, 23, 23},
    {KEY_PAGE_DOWN, 24, 24, 24}, {KEY_SELECT, 26, 13, 13},   {KEY_END, 31, 34, 13},
    {KEY_BACKSPACE, 1, 2, 2},   {KEY_DELETE, 3, 4, 2},       {KEY_INSERT, 10, 9, 9},
    {KEY_TAB, 11, 11, 11},      {KEY_KP_TAB, 0, 0, 11},      {KEY_RETURN, 16, 14, 14},
    {KEY_ENTER, 16, 14, 14},    {'c', 0, 9, 0},              {'v', 0, 10, 24},
    {'x', 0, 7, 0},             {'z', 0, 6, 0},              {'a', 0, 0, 27},
    {'[', 0, 0, 27},            {'b', 0, 0, 17},             {'d', 0, 0, 3},
    {'e', 0, 0, 31},            {']', 0, 0, 31},             {'f', 0, 0, 19},
    {'h', 0, 0, 1},             {'k', 0, 0, 8},              {'l', 0, 0, 35},
    {'n', 0, 0, 22},            {'p', 0, 0, 21},             {'y', 0, 0, 10},
    {KEY_OSF_HELP, 5, 5, 5},    {KEY_OSF_CUT, 7, 7, 7},      {KEY_OSF_COPY, 9, 9, 9},
    {KEY_OSF_PASTE, 10, 10, 10}, {KEY_OSF_UNDO, 6, 6, 6},    {KEY_WHEEL_UP, 36, 0, 0},
    {KEY_WHEEL_DOWN, 37, 0, 0}, {KEY_F1, 6, 6, 6},           {KEY_F2, 7, 7, 7},
    {KEY_F3, 9, 9, 9},          {KEY_F4, 10, 10, 10},
};

bool shiftDown()
{
    return (LRmodifiers & 1) != 0;
}

} // namespace

// column is 0 for plain, 1 for Command, 2 for Control. Capitals are folded first, so Control with
// 'K' finds the 'k' row and gives 8, KA_KILL_LINE.
int LRField::lookupKeyAction(int column, uint32_t keyCode)
{
    if (keyCode >= 'A' && keyCode <= 'Z')
        keyCode += 'a' - 'A';
    for (const LRKeyAction &a : kKeyActions)
        if (a.key == keyCode)
            return column == 2 ? a.control : column == 1 ? a.command : a.plain;
    return KA_TYPE;
}

bool LRField::keyUp(LRStringRef text, uint32_t keyCode)
{
    return LRControl::keyUp(text, keyCode);
}

// Returns true when the key is used up. Messages go out before the field acts, and ES_NORMAL from
// one means it was handled.
bool LRField::keyDown(LRStringRef text, uint32_t keyCode)
{
    ensureLayout();
    if (getStateBit(FS_CONVERTING))
        return false;
    if (keyCode == KEY_RETURN || keyCode == KEY_ENTER || keyCode == KEY_TAB) {
        if (messageWithText("rawKeyDown", LRStringRef(std::to_string(keyCode))) == ES_NORMAL)
            return true;
        if (keyCode != KEY_TAB) {
            LRExecStatus stat = message(keyCode == KEY_RETURN ? "returnInField" : "enterInField");
            // An error in the handler also uses up the key, so no line break is typed after it.
            if (stat == ES_NORMAL || stat == ES_ERROR)
                return true;
        }
    } else {
        // With LRtextarrows off, the arrows go to LRObject and the field's own caret moves are
        // skipped.
        if (keyCode >= KEY_LEFT && keyCode <= KEY_DOWN && !LRtextarrows)
            return LRObject::keyDown(text, keyCode);
        if (LRObject::keyDown(text, keyCode))
            return true;
    }
    if (focusParagraph == nullptr)
        return false;
    bool command = (LRmodifiers & 2) != 0;
    // Control wins over Command: modifiers 10, which is 8 + 2, give column 2.
    int column = (LRmodifiers & 8) != 0 ? 2 : command ? 1 : 0;
    int action = lookupKeyAction(column, keyCode);
    // A Command key without an action is left to the caller instead of being typed.
    if (action == KA_TYPE && command)
        return false;
    // A locked field still tabs, scrolls and takes caret moves; from here, the actions that change
    // text are reached through runKeyAction alone.
    if (!isLocked()) {
        runKeyAction(action, text);
        return true;
    }
    if (action == KA_TAB)
        tabKey(text);
    else if (action == KA_SCROLL_UP || action == KA_SCROLL_DOWN)
        wheelScroll(action);
    else
        moveCaretKey(action);
    return true;
}

void LRField::runKeyAction(int action, LRStringRef text)
{
    switch (action) {
    case KA_TYPE:
        // A control character (Escape, a Control letter) types nothing.
        if (text.empty() || uint8_t(text.ptr[0]) < ' ' || uint8_t(text.ptr[0]) == 127)
            break;
        if (LRStack *stack = getStack())
            stack->resetCursor(false);
        typeText(0, text, 0);
        break;
    case KA_DELETE_CHAR_BEFORE:
    case KA_DELETE_WORD_BEFORE:
    case KA_DELETE_CHAR_AFTER:
    case KA_DELETE_WORD_AFTER:
        deleteKey(action);
        break;
    case KA_HELP:
        message("help");
        break;
    case KA_UNDO:
        if (LRundolist != nullptr)
            LRundolist->undo();
        break;
    case KA_CUT:
        cutSelection();
        break;
    case KA_KILL_LINE:
        killLine();
        break;
    case KA_COPY:
        copySelection();
        break;
    case KA_PASTE:
        pasteClipboard();
        break;
    case KA_TAB:
        tabKey(text);
        break;
    case KA_FOCUS_FIRST:
    case KA_FOCUS_LAST:
    case KA_FOCUS_NEXT:
    case KA_FOCUS_PREVIOUS:
        focusKey(action);
        break;
    case KA_RETURN:
        returnKey();
        break;
    case KA_CENTER_LINE:
        centerCaretLine();
        break;
    case KA_SCROLL_UP:
    case KA_SCROLL_DOWN:
        wheelScroll(action);
        break;
    default:
        moveCaretKey(action);
        break;
    }
}

// One more byte typed extends the typing record of the field; a deletion
// record just made becomes typing that replaced the deleted text.
static void recordTyping(LRField *field, uint32_t offset, uint32_t length)
{
    // Composed text is provisional; inputMethodText ends the composition before the final text is
    // typed, and that typing is recorded.
    if (LRinlineinput.active && LRinlineinput.field == field)
        return;
    LRUndoData *rec = fieldUndoRecord(field);
    // The record keeps the paragraphs stored by the deletion, so one undo can cover both. A start
    // of 5 and a length of 1 set end to 6; the next byte makes it 7.
    if (rec != nullptr && rec->kind == UK_DELETE_TEXT) {
        rec->kind = UK_TYPE_TEXT;
        rec->end = rec->start + length;
    } else if (rec != nullptr && rec->kind == UK_TYPE_TEXT) {
        // No offset is compared here, so the record must be cleared when the caret moves
        // elsewhere, as moveCaretKey does with clearTextUndo.
        rec->end += length;
    } else if ((rec = pushTextUndo(field, UK_TYPE_TEXT, offset)) != nullptr) {
        rec->end = offset + length;
    }
}

// The character set typing goes in: UTF-16 text's own, else the
// keyboard's; keys typed into a field whose font is UTF-16 take that font's.
static uint16_t typingCharset(int kind, uint16_t given, LRFontMetrics *fieldFont)
{
    // given counts for UTF-16 text alone; for keys the caller's value is ignored.
    if (kind == LRField::TK_UNICODE)
        return given;
    if (fontIsTwoByte(fieldFont))
        return fontCharset(fieldFont);
    return LRdisplay != nullptr ? LRdisplay->getInputCharset() : 0;
}

// Keys typed in a character set other than Roman go in as UTF-16 when the
// first byte has its high bit set or the field's font is UTF-16; keys typed
// on a Roman keyboard are Mac Roman. Empty when nothing converts.
static std::string typedUnicode(const std::string &bytes, uint16_t charset, uint16_t keyboard,
                                LRFontMetrics *fieldFont)
{
    if (charset == 0 || bytes.empty() || (uint8_t(bytes[0]) < 0x80 && !fontIsTwoByte(fieldFont)))
        return std::string();
    // charset may come from the field's font, so the keyboard decides how the bytes are read.
    int from = keyboard == 0 ? int(CS_ROMAN) : int(charset);
    uint32_t needed = 0;
    convertToUnicode(bytes.data(), uint32_t(bytes.size()), nullptr, 0, needed, from);
    std::string units(needed, '\0');
    convertToUnicode(bytes.data(), uint32_t(bytes.size()), units.data(), needed, needed, from);
    units.resize(std::min<size_t>(needed, units.size()) & ~size_t(1));
    return units;
}

// The run that text typed at the caret joins: an empty run at the caret, or
// the run holding the byte before it (the first run at the start).
static LRTextRun *typingRun(LRTextParagraph *p)
{
    uint32_t caret = std::min(p->getCaret(), p->getLength());
    LRTextRun *head = p->getRuns(), *r = head;
    do {
        if (r->getStart() == caret && r->getLength() == 0)
            return r;
        r = r->next();
    } while (r != head);
    return p->runAt(caret == 0 ? LR_NO_OFFSET : caret - 1);
}

// When the typing's character set is not that of the run it joins, or the
// text is 8-bit text of another set than Roman, an empty run at the caret
// takes the font the display chooses for the set ("font,language" for
// UTF-16 text), so that the typed bytes go into a run of their own kind.
void LRField::fontForTyping(uint16_t charset, bool wide)
{
    LRFontMetrics *fieldFont = getTextFont();
    LRTextRun *run = typingRun(focusParagraph);
    // Nothing changes when the run already fits. 8-bit text of a set other than 0 falls through
    // even then, so the display is asked for a font.
    if (charset == run->getCharset(fieldFont) && wide == run->isUnicode() && (wide || charset == 0))
        return;
    std::string base;
    uint16_t size = 0, style = 0;
    // A run of another script has the family chosen for that script:
    // other text starts again from the field's own font.
    if (!run->getFont(base, size, style) || base.find(',') != std::string::npos) {
        uint16_t height = 0;
        getFontAttributes(base, height, size, style);
    }
    std::string name = base.substr(0, base.find(','));
    if (LRdisplay != nullptr) {
        // The returned string is owned here and released with delete[] once the family name before
        // its comma is copied.
        char *chosen = LRdisplay->fontForCharset(charset, base.c_str());
        if (chosen != nullptr) {
            name = std::string(chosen).substr(0, std::string(chosen).find(','));
            delete[] chosen;
        }
    }
    if (wide) {
        const char *language = charsetName(charset);
        name += std::string(",") + (language != nullptr && charset != 0 ? language : "Unicode");
    }
    uint32_t caret = focusParagraph->getCaret();
    // The range starts and ends at the caret, so existing text keeps its font; insertText must
    // follow at the same caret.
    focusParagraph->setRangeAttribute(caret, caret, P_TEXT_FONT, name, 0, 0, nullptr, "", 0);
}

// Keys, the Tab character and input method text share this path. The order of steps matters,
// because later ones use the caret and byte count left by earlier ones.
void LRField::typeText(int kind, LRStringRef text, uint16_t charset)
{
    if (text.empty() || focusParagraph == nullptr)
        return;
    deleteSelection(false);
    bool composing = LRinlineinput.active && LRinlineinput.field == this;
    if (composing)
        removeComposedText();
    setState(FS_TEXT_CHANGED, true);
    uint32_t s, e;
    // Read after both removals, since they can move the caret; s is where the new text begins.
    getSelectedRange(false, s, e, true, false);
    LRFontMetrics *fieldFont = getTextFont();
    uint16_t keyboard = LRdisplay != nullptr ? LRdisplay->getInputCharset() : 0;
    charset = typingCharset(kind, charset, fieldFont);
    std::string bytes(text.view());
    bool wide = kind == TK_UNICODE;
    if (!wide) {
        // The extendKey modifier types the byte with its high bit set.
        if ((LRmodifiers & (2u << LRextendkey)) != 0) {
            bytes.resize(1);
            bytes[0] = char(bytes[0] | 0x80);
        }
        std::string units = typedUnicode(bytes, charset, keyboard, fieldFont);
        if (!units.empty()) {
            bytes = std::move(units);
            wide = true;
        }
    }
    if (wide)
        bytes.resize(bytes.size() & ~size_t(1));
    if (bytes.empty())
        return;
    textIndex.invalidate();
    fontForTyping(charset, wide);
    bool made = focusParagraph->insertText(bytes.data(), uint32_t(bytes.size()));
    // start is set anew because deleting a selection can have moved the insertion point since
    // beginInlineInput.
    if (composing) {
        LRinlineinput.start = s;
        LRinlineinput.length = uint32_t(bytes.size());
    }
    // When the insertion made new paragraphs, the caret may lie in another one, so the focus is
    // looked up from the field offset. Otherwise laying out the one paragraph is enough.
    if (made) {
        relayout();
        uint32_t at = s + uint32_t(bytes.size()), end = at;
        focusParagraph = findParagraph(shown, at, end);
        focusParagraph->setSelection(at, at, false, false);
        focusY = getParagraphY(focusParagraph);
        redraw(rect, true);
    } else {
        relayoutFocusParagraph();
    }
    showCaret(true, true);
    recordTyping(this, s, uint32_t(bytes.size()));
}

// Returns true only when text was removed. force ends a drag selection even when there is nothing
// to delete; the result is still false then.
bool LRField::deleteSelection(bool force)
{
    if (focusParagraph == nullptr)
        return false;
    uint32_t s, e;
    bool has = getSelectedRange(false, s, e, true, false) && s != e;
    if (!has && !force)
        return false;
    endDragSelection();
    if (!has)
        return false;
    focusParagraph->removeEmptyRuns();
    // The copy is taken before replaceRange removes the text. The undo record takes it over, or it
    // is freed when no record is made.
    LRTextParagraph *kept = copySelectedParagraphs();
    if (LRUndoData *rec = pushTextUndo(this, UK_DELETE_TEXT, s))
        rec->paragraphs = kept;
    else
        deleteParagraphs(kept);
    replaceRange(0, s, e, LRStringRef(""), true);
    return true;
}

// The paragraphs form a ring starting at shown, so the last one has nothing to join.
void LRField::joinFocusWithNext()
{
    if (focusParagraph == nullptr || focusParagraph->next() == shown)
        return;
    textIndex.invalidate();
    int32_t height = 0;
    // Measured before the join, because the second paragraph is gone afterwards and relayoutEdited
    // is handed the old extents.
    LRLineExtents replaced = extentsOf(focusParagraph, focusParagraph->next()->next(), height);
    if (focusParagraph->joinNext())
        relayoutEdited(focusParagraph, focusParagraph->next(), replaced, height);
    redraw(rect, true);
}

void LRField::deleteKey(int action)
{
    if (shiftDown()) {
        cutSelection();
        return;
    }
    if (!deleteSelection(false)) {
        focusParagraph->removeEmptyRuns();
        LRTextParagraph *removed = nullptr;
        // A negative result means the deletion reaches back past the paragraph's start, a positive
        // one past its end; 0 means it was done within, with the text handed out in removed.
        int where = focusParagraph->deleteAtCaret(action, removed);
        bool joined = false;
        if (where < 0) {
            if (focusParagraph == shown)
                return;
            // The previous paragraph takes the focus with its caret where the join falls. Its
            // height is subtracted before the join changes it: focusY 60 less 20 gives 40.
            LRTextParagraph *previous = focusParagraph->previous();
            focusY -= previous->getHeight(fixedLineHeight);
            focusParagraph = previous;
            previous->setCaret(previous->getLength());
            joinFocusWithNext();
            joined = true;
        } else if (where > 0) {
            if (focusParagraph->next() == shown)
                return;
            joinFocusWithNext();
            joined = true;
        } else {
            textIndex.invalidate();
        }
        uint32_t caret = focusParagraph->getCaret();
        focusParagraph->setSelection(caret, caret, false, false);
        // A deleted line break keeps no text.
        if (LRUndoData *rec = pushTextUndo(this, UK_DELETE_TEXT, getParagraphOffset(focusParagraph) + caret))
            rec->paragraphs = removed;
        else
            deleteParagraphs(removed);
        if (!joined)
            relayoutFocusParagraph();
    }
    setState(FS_TEXT_CHANGED, true);
    showCaret(true, true);
}

// The caret's paragraph splits at the caret; the focus goes to the second
// half.
void LRField::splitFocusParagraph()
{
    uint32_t s, e;
    getSelectedRange(false, s, e, true, false);
    textIndex.invalidate();
    LRTextParagraph *p = focusParagraph;
    int32_t height = 0;
    LRLineExtents replaced = extentsOf(p, p->next(), height);
    p->splitAtCaret();
    relayoutEdited(p, p->next()->next(), replaced, height);
    // The paragraph break counts as one position: a caret at 7 puts the second half's start at 8.
    uint32_t at = s + 1, end = at;
    focusParagraph = findParagraph(shown, at, end);
    focusParagraph->setSelection(at, at, false, false);
    focusY = getParagraphY(focusParagraph);
    firstSelected = lastSelected = nullptr;
}

void LRField::returnKey()
{
    if (getFlag(FF_AUTO_TAB)) {
        LRRect caret = caretInWindow();
        LRRect area = getTextRect();
        // Auto-tab leaves the field when a further line would not fit: an area ending at 110 and a
        // caret at 80 of height 16 give 110 < 112, so no break is typed.
        if (area.y + getTextAreaHeight() < caret.y + 2 * caret.height) {
            if (LRCard *card = getCard(0))
                card->focusNext(false);
            return;
        }
    }
    if (!deleteSelection(false))
        focusParagraph->removeEmptyRuns();
    uint32_t s, e;
    getSelectedRange(false, s, e, true, false);
    splitFocusParagraph();
    redraw(rect, true);
    setState(FS_TEXT_CHANGED, true);
    showCaret(true, true);
    recordTyping(this, s, 1);
}

// Unless a handler takes the message, a Tab is typed in an unlocked field with FF_TAB_STOPS;
// elsewhere it moves the focus, backwards with Shift.
void LRField::tabKey(LRStringRef text)
{
    std::string tab = text.empty() ? std::string("\t") : std::string(text.view());
    if (messageWithText("tabKey", LRStringRef(tab)) == ES_NORMAL)
        return;
    if (!isLocked() && getFlag(FF_TAB_STOPS)) {
        typeText(0, LRStringRef("\t"), 0);
        return;
    }
    LRCard *card = getCard(0);
    if (card == nullptr)
        return;
    if (shiftDown())
        card->focusPrevious(false);
    else
        card->focusNext(false);
}

void LRField::focusKey(int action)
{
    LRCard *card = getCard(0);
    if (card == nullptr)
        return;
    switch (action) {
    case KA_FOCUS_FIRST: card->focusNext(true); break;
    case KA_FOCUS_LAST: card->focusPrevious(true); break;
    case KA_FOCUS_NEXT: card->focusNext(false); break;
    default: card->focusPrevious(false); break;
    }
}

// A list moves its chosen line by acting out a click: the action picks a y measured from the top
// of the text, and startSelection works from there.
void LRField::moveListLine(int action)
{
    int32_t lineHeight = fixedLineHeight != 0 ? fixedLineHeight : caretInWindow().height + 2;
    int32_t area = getTextAreaHeight();
    int32_t y;
    switch (action) {
    case KA_CHAR_LEFT:
    // Falls in the line before the focused one; on the first line the clamp below brings y back to
    // 0, so that line stays chosen.
    case KA_LINE_UP: y = focusY - 8; break;
    case KA_CHAR_RIGHT:
    case KA_LINE_DOWN: y = focusY + focusParagraph->getHeight(fixedLineHeight) + 4; break;
    // A page keeps one line in common with the last: focusY 200, line height 20 and area 100 give
    // 120 going up and 280 going down.
    case KA_PAGE_UP: y = focusY + lineHeight - area; break;
    case KA_PAGE_DOWN: y = focusY + area - lineHeight; break;
    case KA_LINE_END: y = area - lineHeight; break;
    default: return;
    }
    y = std::max(y, int32_t(0));
    clearSelection(false, false);
    uint8_t modifiers = LRmodifiers;
    // The mask 3 covers Shift and Command, so the click is a plain one; the saved modifiers go
    // back right after.
    LRinputstate.setModifiers(uint8_t(modifiers & ~3));
    startSelection(int16_t(textOriginX()), int16_t(textOriginY() + y + 1), false);
    LRinputstate.setModifiers(modifiers);
    // No mouse release will follow, so the tracking state is ended here.
    setState(FS_MOUSE_DOWN_TRACK, false);
    LRfieldmouse.endModes();
    showCaret(true, false);
    message("selectionChanged");
}

// Works out a target point for the move and leaves it to moveFocusToPoint to place the caret.
// Until that call, ty is measured from the top of the focused paragraph.
void LRField::moveCaretKey(int action)
{
    if (isList()) {
        moveListLine(action);
        return;
    }
    LRFieldMouseState &m = LRfieldmouse;
    // A move ends the typing an undo would take back.
    clearTextUndo();
    uint32_t s, e;
    bool ranged = getSelectedRange(false, s, e, true, false) && s != e;
    if (shiftDown()) {
        setState(FS_MOUSE_DOWN_TRACK, true);
        m.extendMode = true;
        if (firstSelected == nullptr) {
            firstSelected = lastSelected = focusParagraph;
            firstSelectedY = focusY;
        }
    } else {
        // Left or Right collapses a selection instead of moving on: with 4 to 9 selected, Left
        // goes to 4 and Right to 9.
        if ((action == KA_CHAR_LEFT || action == KA_CHAR_RIGHT) && ranged) {
            uint32_t at = action == KA_CHAR_LEFT ? s : e;
            selectRange(at, at, false);
            showCaret(true, true);
            m.endModes();
            return;
        }
        clearSelection(false, false);
    }
    LRFontMetrics *font = getTextFont();
    LRTextParagraph *p = focusParagraph;
    int32_t py = focusY;
    LRRect r = p->getCaretRect(LR_NO_OFFSET, textAlign, fixedLineHeight, font);
    int32_t lineHeight = fixedLineHeight != 0 ? fixedLineHeight : r.height + 2;
    int32_t area = getTextAreaHeight();
    int32_t tx = goalX, ty = r.y + r.height / 2;
    const int32_t far = 30000;
    switch (action) {
    case KA_LINE_UP: ty = r.y - 4; break;
    case KA_LINE_DOWN: ty = r.y + r.height + 4; break;
    case KA_PAGE_UP: ty = r.y + lineHeight - area; break;
    case KA_PAGE_DOWN: ty = r.y + area - lineHeight; break;
    case KA_LINE_START: tx = -far; break;
    case KA_LINE_END:
    case KA_LINE_END_2: tx = far; break;
    // Adding focusY below cancels -py, which leaves a point 30000 above the text's origin;
    // KA_TEXT_END ends as far below the text.
    case KA_TEXT_START: tx = -far; ty = -py - far; break;
    case KA_TEXT_END: tx = far; ty = textHeight - py + far; break;
    case KA_CHAR_LEFT:
    case KA_WORD_LEFT:
    case KA_CHAR_RIGHT:
    case KA_WORD_RIGHT: {
        // Holds by the order of the enum: 17 and 18 go left, 19 and 20 right.
        bool left = action <= KA_WORD_LEFT;
        uint32_t saved = p->getCaret();
        // Nonzero means the caret could not move within this paragraph, so it goes to the near end
        // of the neighbour, if there is one. Crossing the break completes a character move; a word
        // move runs once more.
        if (p->moveCaret(action) != 0) {
            if (left && p != shown) {
                p = p->previous();
                py -= p->getHeight(fixedLineHeight);
                p->setCaret(p->getLength());
                if (action == KA_WORD_LEFT)
                    p->moveCaret(action);
            } else if (!left && p->next() != shown) {
                py += p->getHeight(fixedLineHeight);
                p = p->next();
                p->setCaret(0);
                if (action == KA_WORD_RIGHT)
                    p->moveCaret(action);
            }
        }
        LRRect c = p->getCaretRect(LR_NO_OFFSET, textAlign, fixedLineHeight, font);
        tx = c.x;
        // The target may be in a neighbouring paragraph, so the distance between the two paragraph
        // tops is added: a step down past a height of 20 adds 20.
        ty = c.y + c.height / 2 + (py - focusY);
        // The trial move is taken back, and moveFocusToPoint makes the real one.
        if (p == focusParagraph && !m.extendMode)
            p->setCaret(saved);
        break;
    }
    default:
        return; // not a caret move
    }
    moveFocusToPoint(tx + textOriginX(), ty + focusY + textOriginY());
    showCaret(true, action != KA_LINE_UP && action != KA_LINE_DOWN);
    if (getStateBit(FS_MOUSE_DOWN_TRACK)) {
        setState(FS_MOUSE_DOWN_TRACK, false);
        message("selectionChanged");
    }
    m.endModes();
}

void LRField::killLine()
{
    // FS_KILLING marks a run of kills, and FS_KILLED_TEXT that the last one took text, not a line
    // break. Both are read before they are set again below.
    bool running = getStateBit(FS_KILLING);
    bool previousCutText = getStateBit(FS_KILLED_TEXT);
    clearSelection(false, false);
    LRTextParagraph *p = focusParagraph;
    textIndex.invalidate();
    if (p->getCaret() < p->getLength()) {
        LRTextParagraph *cut = p->splitOffAtCaret();
        cut->close();
        relayoutFocusParagraph();
        // The last argument is true for text that follows a killed break. Text, break, text in a
        // row pass the two flags as false false, true false, true true.
        storeCutLine(cut, running, running && !previousCutText);
        setState(FS_KILLED_TEXT, true);
    } else {
        if (p->next() == shown)
            return;
        joinFocusWithNext();
        // An empty paragraph stands for the break in the stored text.
        LRTextParagraph *lineBreak = new LRTextParagraph;
        lineBreak->setText(std::string());
        storeCutLine(lineBreak, running, false);
        setState(FS_KILLED_TEXT, false);
    }
    setState(FS_TEXT_CHANGED | FS_KILLING, true);
    showCaret(true, true);
}

void LRField::centerCaretLine()
{
    LRRect caret = caretInWindow();
    LRRect area = getTextRect();
    // Puts the caret's top on the middle of the area: middle 110, caret 150 and vscroll 30 give
    // 70.
    scrollTo(hscroll, vscroll + caret.y - (area.y + area.height / 2), true);
}

// One notch scrolls 15 percent of the visible size, sideways with Shift. Multiplying before
// dividing keeps the integer result close: a height of 90 gives 1350 / 100 = 13.
void LRField::wheelScroll(int action)
{
    int32_t direction = action == KA_SCROLL_DOWN ? 1 : -1;
    LRRect area = getTextRect();
    if (shiftDown())
        scrollTo(hscroll + direction * int32_t(area.width) * 15 / 100, vscroll, true);
    else
        scrollTo(hscroll, vscroll + direction * getTextAreaHeight() * 15 / 100, true);
}
