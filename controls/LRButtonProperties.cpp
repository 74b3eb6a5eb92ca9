// The properties of buttons that scripts read and set.
#include <cstring>
#include <string>

#include "controls/LRButton.h"
#include "controls/LRKeyNames.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRPropertyRows.h"
#include "script/LRChunkText.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

namespace {

// The bits a style name adds after 0x6E7 (style, border, opaque, shadow,
// alignment) are cleared; the first name that matches wins.
struct StylePreset {
    const char *name;
    uint32_t bits;
};
// Names match without regard to case. "popup" and "menu" carry the same bits, so they can't be
// told apart once stored: P_STYLE answers "menu" for both, or "popup" when the stack's
// isHCAddressing holds.
const StylePreset kStylePresets[] = {
    {"popup", 0x20000265},  {"menu", 0x20000265},   {"checkbox", 0x3},
    {"radiobutton", 0x4},   {"roundrect", 0x40000261}, {"oval", 0x40000006},
    {"transparent", 0x200}, {"shadow", 0xE00002E0}, {"opaque", 0x60000240},
    {"rectangle", 0xE0000267},
};
// Taken when no name in the table matches, so an unknown style name gives a standard button and no
// error.
constexpr uint32_t kStandardPreset = 0xE0000260;
constexpr uint32_t kStyleBitsCleared = 0x6E7;

// Indexed by getStyle(); the places match the low three bits of the presets, so 0x40000261 gives
// 1, "roundrect", and 0xE0000267 gives 7, "rectangle". A null entry means the style number alone
// doesn't settle the name and the flags decide it.
const char *const kStyleNames[8] = {nullptr, "roundrect", nullptr, "checkbox",
                                    "radiobutton", "menu", "oval", "rectangle"};

constexpr LRWordValue kMenuModes[] = {
    {"tabbed", MM_TABBED}, {"pulldown", MM_PULLDOWN}, {"popup", MM_POPUP},
    {"option", MM_OPTION}, {"cascade", MM_CASCADE},   {"combobox", MM_COMBOBOX},
};

// Modifier names in the order they are listed.
struct ModifierName {
    const char *name;
    uint8_t bit;
};
// "alt" and "option" share bit 4, and "option" has to stay last: the listing loop stops after
// kListedModifiers entries, so a stored 4 is listed once, as "alt".
const ModifierName kModifierNames[] = {
    {"shift", 1}, {"command", 2}, {"control", 8}, {"alt", 4}, {"option", 4},
};
constexpr int kListedModifiers = 4; // "option" is read, never listed

// The index found here is cast to LRIconSlot, so the order must stay that of the slots in that
// enum.
const int kIconProperties[5] = {P_ARMED_ICON, P_DISABLED_ICON, P_HILITED_ICON, P_ICON,
                                P_VISITED_ICON};

// Gives -1 for a property that isn't an icon, which callers test before the cast to a slot.
int iconSlotOf(int which)
{
    for (int i = 0; i < 5; i++)
        if (kIconProperties[i] == which)
            return i;
    return -1;
}

// An integer within the range, else the error with the value.
bool integerIn(LRStringRef value, int32_t low, int32_t high, int32_t &out)
{
    // The number may already be in out when the range check fails, so callers use it only after a
    // true result.
    return stringToI32(value, out) != 0 && out >= low && out <= high;
}

} // namespace

// The tables and handlers for properties that need no code of their own in getProperty and
// setProperty. A handler runs after or in place of the plain store, and brings the menu, the icon
// or the screen in line with the new value.
template <> struct LRPropertyCode<LRButton> {
    static void redrawChanged(LRButton &b) { b.redrawNow(); }
    // The flag already has its new value here, so it is read back and passed on to move the ring
    // and the card's default button along with it.
    static void showDefault(LRButton &b) { b.setDefault(b.getFlag(BF_DEFAULT)); }
    static void menuChanged(LRButton &b) { b.disposeMenu(); }
    static void menuModeChanged(LRButton &b)
    {
        // parseButtonMenuItems reads the markup according to the mode, so items built for the old
        // mode can't be kept.
        b.disposeMenu();
        b.redrawNow();
    }
    // A label width of none is not kept in the file.
    static void setLabelWidth(LRButton &b, int64_t v)
    {
        // The row limits the value to 0 to UINT16_MAX, so the cast loses nothing.
        b.labelWidth = uint16_t(v);
        b.setFlag(BF_HAS_LABEL_WIDTH, b.labelWidth != 0);
        if (b.openCount != 0)
            b.redraw(b.rect, true);
    }
    // The mnemonic is registered again under its new letter.
    static void setMnemonic(LRButton &b, int64_t v)
    {
        // Removal comes first, while the member still holds the letter the button was registered
        // under.
        b.removeMnemonic();
        b.mnemonic = uint8_t(v);
        b.installMnemonic();
        b.redrawNow();
    }
    // Armed and visited buttons show their own icons.
    static bool isArmed(const LRButton &b) { return b.getStateBit(BST_ARMED); }
    static bool isVisited(const LRButton &b) { return b.getStateBit(BST_VISITED); }
    static void setStateShown(LRButton &b, uint32_t bit, bool on)
    {
        // Setting the state it already has costs no icon choice and no drawing.
        if (on == b.getStateBit(bit))
            return;
        b.setState(bit, on);
        // The icon is chosen after the state bit is set and before drawing, so that the drawing
        // shows the icon of the new state.
        b.selectIcon();
        b.redrawNow();
    }
    static void setArmed(LRButton &b, bool on) { setStateShown(b, BST_ARMED, on); }
    static void setVisited(LRButton &b, bool on) { setStateShown(b, BST_VISITED, on); }

    // The stored flags of the boolean properties; extra: what a change
    // does (the button drawn again, or the default ring shown or hidden).
    static constexpr LRFlagRow<void (*)(LRButton &)> flagRows[] = {
        {P_AUTO_ARM, BF_AUTO_ARM, redrawChanged},           {P_AUTO_HILITE, BF_AUTO_HILITE, redrawChanged},
        {P_ARM_BORDER, BF_ARM_BORDER, redrawChanged},       {P_ARM_FILL, BF_ARM_FILL, redrawChanged},
        {P_HILITE_BORDER, BF_HILITE_BORDER, redrawChanged}, {P_HILITE_FILL, BF_HILITE_FILL, redrawChanged},
        {P_SHARED_HILITE, BF_SHARED_HILITE, redrawChanged}, {P_SHOW_HILITE, BF_SHOW_HILITE, redrawChanged},
        {P_SHOW_ICON, BF_SHOW_ICON, redrawChanged},         {P_SHOW_NAME, BF_SHOW_NAME, redrawChanged},
        {P_DEFAULT, BF_DEFAULT, showDefault},
    };
    static constexpr LRFlagTable<void (*)(LRButton &)> flags{flagRows};

    // The number properties a button keeps in one member; the file keeps
    // each of these in four bits.
    static constexpr LRValueRow<LRButton> rows[] = {
        LR_RANGE_ROW(LRButton, P_MENU_MOUSE_BUTTON, menuMouseButton, 0, 15, E_BAD_MENU_MOUSE_BUTTON,
                     false),
        LR_RANGE_ROW(LRButton, P_FAMILY, family, 0, 15, E_BAD_FAMILY, false),
        LR_SETTER_ROW(LRButton, P_LABEL_WIDTH, VK_RANGE, labelWidth, 0, UINT16_MAX, E_BAD_MARGINS,
                      setLabelWidth),
        LR_SETTER_ROW(LRButton, P_MNEMONIC, VK_RANGE, mnemonic, 0, UINT8_MAX, E_BAD_MNEMONIC, setMnemonic),
    };
    static constexpr LRPropertyRows<LRValueRow<LRButton>> values{rows};

    static constexpr LRTextRow<LRButton> textRows[] = {
        LR_TEXT_ROW(LRButton, P_MENU_NAME, menuName, menuChanged),
        LR_TEXT_ROW(LRButton, P_ACCELERATOR_TEXT, acceleratorText, redrawChanged),
    };
    static constexpr LRPropertyRows<LRTextRow<LRButton>> texts{textRows};

    static constexpr LRWordRow<LRButton> wordRows[] = {
        LR_WORD_ROW(LRButton, P_MENU_MODE, kMenuModes, MM_NONE, menuMode, menuModeChanged),
    };
    static constexpr LRPropertyRows<LRWordRow<LRButton>> words{wordRows};

    // These two live in the state bits and not in the stored flags, which is why they have their
    // own getters and setters instead of rows in flagRows.
    static constexpr LRTruthRow<LRButton> truthRows[] = {
        {P_ARMED, TP_TEXT, E_NOT_A_BOOLEAN, isArmed, setArmed},
        {P_VISITED, TP_TEXT, E_NOT_A_BOOLEAN, isVisited, setVisited},
    };
    static constexpr LRPropertyRows<LRTruthRow<LRButton>> truths{truthRows};
};

using ButtonRows = LRPropertyCode<LRButton>;

void LRButton::redrawNow()
{
    // A button that isn't open has nothing on screen; its new values show when it is next drawn.
    if (openCount != 0)
        redraw(rect, LRmacosx != 0);
}

LRExecStatus LRButton::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                   bool effective)
{
    if (const auto *f = ButtonRows::flags.find(which)) {
        answerBool(ctxt, getFlag(f->bit));
        return ES_NORMAL;
    }
    if (answerFromRows(*this, which, ctxt))
        return ES_NORMAL;
    int slot = iconSlotOf(which);
    if (slot >= 0) {
        ctxt.setUInt(getIconId(LRIconSlot(slot)));
        return ES_NORMAL;
    }
    switch (which) {
    case P_STYLE: {
        uint8_t style = getStyle();
        const char *styleName = kStyleNames[style];
        if (style == BS_MENU && getStack() != nullptr && getStack()->isHCAddressing())
            styleName = "popup";
        // Tested in this order: without F_OPAQUE the answer is "transparent" whatever the other
        // flags say, and a missing border counts only for an opaque button without a shadow.
        if (styleName == nullptr)
            styleName = !getFlag(F_OPAQUE)       ? "transparent"
                        : getFlag(F_SHADOW)      ? "shadow"
                        : !getFlag(F_SHOW_BORDER) ? "opaque"
                                                  : "standard";
        answerText(ctxt, styleName);
        return ES_NORMAL;
    }
    case P_HILITE: {
        // The state has three values: 0 is off, 1 is on and 2 is mixed. It is asked for by card,
        // since the answer can depend on cardId.
        uint8_t hilite = getHilite(cardId);
        if (hilite == 2)
            answerText(ctxt, "mixed");
        else
            answerBool(ctxt, hilite != 0);
        return ES_NORMAL;
    }
    case P_MENU_HISTORY: ctxt.setUInt(menuHistory); return ES_NORMAL;
    case P_MENU_LINES: ctxt.setUInt(menuLines); return ES_NORMAL;
    case P_ACCELERATOR_KEY: {
        // Codes up to 255 are single characters and higher ones are named keys: 97 answers "a", 0
        // answers empty, and a high code without a name also answers empty.
        if (acceleratorKey == 0) {
            ctxt.clear();
        } else if (acceleratorKey <= 255) {
            char c = char(acceleratorKey);
            ctxt.copyText(&c, 1);
        } else {
            const char *keyName = keyNameOf(acceleratorKey);
            answerText(ctxt, keyName != nullptr ? keyName : "");
        }
        return ES_NORMAL;
    }
    case P_ACCELERATOR_MODIFIERS: {
        std::string names;
        // Names come out in table order, not in the order they were set: bits 5 give "shift,alt".
        for (int i = 0; i < kListedModifiers; i++)
            if (acceleratorModifiers & kModifierNames[i].bit)
                names += (names.empty() ? "" : ",") + std::string(kModifierNames[i].name);
        answerText(ctxt, names);
        return ES_NORMAL;
    }
    case P_LABEL:
        // The effective form asks getLabelText(); the plain form answers the stored label, even
        // when that is empty.
        answerText(ctxt, effective ? getLabelText() : label);
        return ES_NORMAL;
    case P_TEXT: answerText(ctxt, text); return ES_NORMAL;
    case P_FORMATTED_WIDTH: ctxt.setInt(formattedWidth()); return ES_NORMAL;
    case P_FORMATTED_HEIGHT: ctxt.setInt(formattedHeight()); return ES_NORMAL;
    default:
        return LRControl::getProperty(cardId, which, ctxt, name, effective);
    }
}

void LRButton::setStyle(LRStringRef styleName)
{
    flags &= ~kStyleBitsCleared;
    uint32_t bits = kStandardPreset;
    for (const StylePreset &p : kStylePresets)
        if (equalNoCase(styleName, LRStringRef(p.name))) {
            bits = p.bits;
            break;
        }
    flags |= bits;
    // A radio button never keeps the shared hilite flag across a change of style, even if it was
    // set before.
    if ((bits & BF_STYLE) == BS_RADIO)
        flags &= ~BF_SHARED_HILITE;
}

void LRButton::setIconId(LRIconSlot slot, LRStringRef value)
{
    uint32_t newId = 0;
    // A number is taken as the id as it stands, without a look for such an image. Other text is
    // looked up as an image name, and text that matches none leaves 0, which clears the slot.
    if (!stringToU32(value, newId)) {
        newId = 0;
        if (LRStack *stack = getStack())
            if (LRObject *image = stack->findObjectByName(CT_IMAGE, value))
                newId = image->getId();
    }
    // The slots are allocated when first needed and owned by the button; they are deleted again
    // below once each id is 0, so icons may be null elsewhere.
    if (icons == nullptr)
        icons = new LRButtonIcons;
    // Compared before the store, since the old id is gone afterwards.
    bool changed = icons->ids[slot] != newId;
    icons->ids[slot] = newId;
    bool any = false;
    for (uint32_t id : icons->ids)
        any = any || id != 0;
    if (!any) {
        flags &= ~(uint32_t(BF_SHOW_ICON) | BF_HAS_ICONS);
        delete icons;
        icons = nullptr;
    } else if (changed) {
        // Only a new id turns the icon display on; setting the same id again leaves a BF_SHOW_ICON
        // that was switched off as it is.
        flags |= BF_SHOW_ICON | BF_HAS_ICONS;
        selectIcon();
    }
}

void LRButton::setDefault(bool on)
{
    LRCard *card = getCard();
    // Stops when the button is closed or the ring already is as wanted, so repeated calls don't
    // touch the card.
    if (openCount == 0 || on == ((state & BST_DEFAULT_RING) != 0))
        return;
    if (card != nullptr) {
        if (on) {
            card->setActiveDefaultButton(this);
            card->setDefaultButton(this);
        } else {
            card->forgetDefaultButton(this);
            // Cleared only if the card still names this button, so that another button's place as
            // default survives.
            if (card->getDefaultButton() == this)
                card->setDefaultButton(nullptr);
        }
    }
    showDefaultRing(on);
}

LRExecStatus LRButton::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                   LRStringRef key, bool effective)
{
    bool changed = false;
    if (LRExecStatus stat; storeFromRows(*this, which, ctxt, stat))
        return stat;
    if (const auto *f = ButtonRows::flags.find(which)) {
        // On a value that is no boolean the error is already in the context and the flag's handler
        // doesn't run.
        if (!setTruthFlag(ctxt, f->bit, changed))
            return ES_ERROR;
        if (changed)
            f->extra(*this);
        return ES_NORMAL;
    }
    int slot = iconSlotOf(which);
    LRStringRef value = propertyValueText(ctxt);
    if (slot >= 0) {
        setIconId(LRIconSlot(slot), value);
        redrawNow();
        return ES_NORMAL;
    }
    switch (which) {
    case P_ID: return setIdProperty(value);
    case P_NAME: {
        // The mnemonic is taken out under the old name and put back whatever the status, so a
        // refused name doesn't leave the button without it.
        removeMnemonic();
        LRExecStatus stat = LRControl::setProperty(cardId, which, ctxt, name, key, effective);
        installMnemonic();
        return stat;
    }
    case P_STYLE:
        setStyle(value);
        if (openCount != 0)
            redraw(rect, true);
        return ES_NORMAL;
    case P_HILITE: {
        bool on = false;
        uint8_t hilite;
        if (equalNoCase(value, LRStringRef("mixed")))
            hilite = 2;
        else if (stringToBoolean(value, on))
            hilite = on ? 1 : 0;
        else
            return execFailure(E_NOT_A_BOOLEAN, 0, 0, value);
        // The family is unhilited only when this button goes fully on; off and mixed leave the
        // others alone. If the state didn't change, nothing is drawn.
        if (setHiliteState(cardId, hilite)) {
            if (hilite == 1)
                unhiliteFamily();
            selectIcon();
            redrawNow();
        }
        return ES_NORMAL;
    }
    case P_LABEL:
        if (value.view() == std::string_view(label))
            return ES_NORMAL;
        removeMnemonic();
        label.assign(value.view());
        setFlag(BF_HAS_LABEL, !label.empty());
        installMnemonic();
        redrawNow();
        return ES_NORMAL;
    case P_TEXT:
        // The text is then taken from ctxt.text, not from value, which was read before this call.
        makeChunkText(ctxt);
        if (ctxt.text.view() == std::string_view(text))
            return ES_NORMAL;
        text.assign(ctxt.text.view());
        setFlag(BF_HAS_TEXT, !text.empty());
        // The old items were read from the old text, so they go before the selection is refreshed
        // from the new one, starting again at the first line.
        disposeMenu();
        menuHistory = 1;
        if (refreshMenuSelection() || menuMode == MM_TABBED)
            redrawNow();
        return ES_NORMAL;
    default:
        // ES_NOT_FOUND means only that the property isn't a menu one; any other status, errors
        // included, is final and doesn't reach LRControl.
        if (LRExecStatus stat = setMenuProperty(which, value); stat != ES_NOT_FOUND)
            return stat;
        return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    }
}

LRExecStatus LRButton::setMenuProperty(int which, LRStringRef value)
{
    int32_t n;
    switch (which) {
    case P_MENU_HISTORY:
        if (!integerIn(value, INT32_MIN, INT32_MAX, n))
            return execFailure(E_BAD_MENU_HISTORY, 0, 0, value);
        setMenuHistory(n);
        return ES_NORMAL;
    case P_MENU_LINES:
        // Empty restores the default of 5 lines and marks the count as not set, which differs from
        // setting 5 outright.
        if (value.length == 0) {
            menuLines = 5;
            flags &= ~BF_MENU_LINES_SET;
            return ES_NORMAL;
        }
        if (!integerIn(value, 0, 65535, n))
            return execFailure(E_BAD_MENU_LINES, 0, 0, value);
        menuLines = uint16_t(n);
        disposeMenu();
        flags |= BF_MENU_LINES_SET;
        return ES_NORMAL;
    case P_ACCELERATOR_KEY: {
        uint16_t code = 0;
        if (value.length > 1)
            code = uint16_t(keyCodeOf(value));
        // A single character, or a longer text that keyCodeOf gives 0 for, is stored as its first
        // byte; empty text stores 0, no key. The uint8_t cast keeps bytes above 127 within 128 to
        // 255: a signed 0xE9 would otherwise become 65513 and be read back as a named key.
        if (code == 0 && value.length != 0)
            code = uint8_t(value.ptr[0]);
        acceleratorKey = code;
        // The members are set even without a stack list; when there is one, it is told the key and
        // modifiers together, as either may have changed.
        if (LRstacks != nullptr)
            LRstacks->changeAccelerator(this, acceleratorKey, acceleratorModifiers);
        return ES_NORMAL;
    }
    case P_ACCELERATOR_MODIFIERS: {
        uint8_t bits = 0;
        for (uint32_t at = 0; at < value.length;) {
            // Blanks are skipped only before a word. In "shift, option" the words start at 0 and
            // 7, and the bits are 1 | 4 = 5. A blank before a comma stays in the word and makes it
            // fail.
            while (at < value.length && (value.ptr[at] == ' ' || value.ptr[at] == '\t'))
                at++;
            uint32_t end = at;
            while (end < value.length && value.ptr[end] != ',')
                end++;
            LRStringRef word(value.ptr + at, end - at);
            const ModifierName *found = nullptr;
            for (const ModifierName &m : kModifierNames)
                if (equalNoCase(word, LRStringRef(m.name)))
                    found = &m;
            // One unknown word refuses the whole list, and since bits is still local the old
            // modifiers stay.
            if (found == nullptr)
                return execFailure(E_BAD_ACCELERATOR_MODIFIERS, 0, 0, value);
            bits |= found->bit;
            // Steps over the comma, so a single trailing comma ends the loop without an error,
            // while two in a row give an empty word and fail.
            at = end + 1;
        }
        // Replaces the whole set rather than adding to it; an empty value skips the loop and
        // clears the modifiers.
        acceleratorModifiers = bits;
        if (LRstacks != nullptr)
            LRstacks->changeAccelerator(this, acceleratorKey, acceleratorModifiers);
        return ES_NORMAL;
    }
    default:
        return ES_NOT_FOUND;
    }
}
