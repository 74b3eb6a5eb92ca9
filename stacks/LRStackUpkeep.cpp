// The tables and modes a stack keeps beside its cards: the window title,
// the stack-files table, the menu bar offset, background editing, and the
// copy of a whole stack.
#include <cstdio>
#include <string>

#include <algorithm>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "script/LRPropertyList.h"
#include "objects/LRSelection.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"
#include "stacks/LRStackRings.h"
#include "platform/Window.h"

namespace {

// Put on the temporary card that startEditingBackground makes; stopEditingBackground deletes that
// card, and its script with it.
const char kEditedCardScript[] =
    "This is not the card script, and all changes to this script\n"
    "will be discarded when you stop editing this background.";

// How far a copied stack lands from the centre of the default stack.
constexpr int kCloneOffset = 32;

// Window modes whose titles show the card number.
enum : int { MODE_TOPLEVEL = 1, MODE_LOCKED_TOPLEVEL = 2 };

} // namespace

// ---------------------------------------------------------------------------
// The window title

std::string LRStack::makeTitleText()
{
    const std::string &t = title.empty() ? name : title;
    if (editedBackground != nullptr)
        return t + " (background \"" + editedBackground->getName() + "\")";
    // A title that was set is shown as it is; only a name standing in for one gets the card number
    // and the mark.
    int m = getMode();
    if (!title.empty() || (m != MODE_TOPLEVEL && m != MODE_LOCKED_TOPLEVEL))
        return t;
    // For a stack "Notes" on the third of five cards, mode 1 gives "Notes (3) *" and mode 2 gives
    // "Notes (3)".
    const char *mark = m == MODE_TOPLEVEL ? " *" : "";
    // A ring of one card links to itself; its number would say nothing, so only the mark is added.
    if (cards == nullptr || cards->getNext() == cards)
        return t + mark;
    uint32_t number = 0;
    countObjects(CT_CARD, 0, currentCard, number);
    return t + " (" + std::to_string(number) + ")" + mark;
}

// Sends the title to the window only when its text differs from shownTitle, so callers may call it
// after any change that could affect the title.
void LRStack::updateTitle()
{
    if (openCount == 0 || name.empty())
        return;
    if (LRlockscreen > 0 || getStateBit(CS_DEFER_REDRAW)) {
        // While drawing is held back the title is only marked as due. Clearing shownTitle makes
        // the later call see a difference and set the window's title.
        shownTitle.clear();
        setState(CS_TITLE_DUE, true);
        return;
    }
    std::string text = makeTitleText();
    setState(CS_TITLE_DUE, false);
    if (text == shownTitle)
        return;
    shownTitle = std::move(text);
    if (getWindow() != nullptr && LRdisplay != nullptr)
        LRdisplay->setWindowTitle(getWindow(), shownTitle.c_str());
}

// ---------------------------------------------------------------------------
// Stack files

std::string LRStack::getStackFiles() const
{
    // Writes one "name,path" line for each entry, the form setStackFiles reads back.
    std::string text;
    for (const auto &[stackName, path] : stackFiles)
        text += stackName + "," + path + "\n";
    return text;
}

// Replaces the whole table. A line without a comma is dropped, and an empty text empties the
// table.
void LRStack::setStackFiles(LRStringRef text)
{
    stackFiles.clear();
    std::string_view rest = text.view();
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack its newline; the rest then becomes empty and ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // The split is at the first comma, so a path may hold commas but a name may not: "a,b,c"
        // gives the name "a" and the path "b,c".
        size_t comma = line.find(',');
        if (comma != std::string_view::npos)
            stackFiles.emplace_back(std::string(line.substr(0, comma)), std::string(line.substr(comma + 1)));
    }
    setFlag(F_STACK_FILES, !stackFiles.empty());
}

// The first entry whose name matches, ignoring case, decides the result; no match gives an empty
// string.
std::string LRStack::findStackFile(LRStringRef stackName) const
{
    for (const auto &[entry, path] : stackFiles) {
        if (!equalNoCase(LRStringRef(entry), stackName))
            continue;
        // A leading slash or a colon as the second character, as in "C:/x", counts as absolute.
        bool absolute = (!path.empty() && path[0] == '/') || (path.size() > 1 && path[1] == ':');
        if (absolute || fileName.empty())
            return path;
        // A relative path starts from the folder of this stack's file: with "/docs/main" as
        // fileName, "sub/a" becomes "/docs/sub/a". A fileName without a slash leaves the path as
        // it is.
        size_t slash = fileName.rfind('/');
        return slash == std::string::npos ? path : fileName.substr(0, slash + 1) + path;
    }
    return std::string();
}

// Returns null when the table has no path for the name or the load fails.
LRStack *LRStack::loadFromStackFiles(LRStringRef stackName)
{
    std::string path = findStackFile(stackName);
    LRStack *loaded = nullptr;
    // A path holding a null character would be cut short by c_str and name another file, so it is
    // refused.
    if (path.empty() || path.find('\0') != std::string::npos || LRdispatcher == nullptr ||
        LRdispatcher->loadStack(path.c_str(), loaded) != 0 || loaded == nullptr)
        return nullptr;
    // The name may belong to a substack in the loaded file; otherwise the stack that was loaded is
    // the answer.
    LRStack *named = loaded->findSubstackByName(stackName);
    return named != nullptr ? named : loaded;
}

// ---------------------------------------------------------------------------
// The menu bar

int LRStack::getMenubarOffset()
{
    // The offset is the height of the strip at the card's top that the menu bar group covers; 0
    // means nothing is hidden.
    if (getStateBit(CS_EDIT_MENUS) || menubarName.empty() || currentCard == nullptr)
        return 0;
    // Only a window whose menu bar shows the group's menus hides the group.
    if (window == nullptr || (mode != WM_TOPLEVEL && mode != WM_TOPLEVEL_LOCKED))
        return 0;
    LRControl *group = currentCard->findControl(CT_GROUP, CT_EXPRESSION, LRStringRef(menubarName), 0);
    if (group == nullptr || group->getOpenCount() == 0 || !group->isShown())
        return 0;
    int bottom = group->getRect().y + group->getRect().height;
    // A group reaching the card's bottom would leave nothing to show.
    if (bottom <= 0 || bottom >= rect.height + menubarScroll)
        return 0;
    return bottom;
}

// Keeps rect.height plus menubarScroll equal to the card's full height. A closed stack gets an
// offset of 0, which gives the hidden strip back.
void LRStack::applyMenubarOffset()
{
    int offset = openCount > 0 ? getMenubarOffset() : 0;
    if (offset == menubarScroll)
        return;
    // The old offset is added back before the new one is taken off, so this must run before
    // menubarScroll changes. A height of 300 with an offset going from 0 to 20 becomes 280, and
    // going back to 0 makes it 300 again. The lower bound of 1 keeps the unsigned height from
    // wrapping.
    rect.height = uint16_t(std::max(1, rect.height + menubarScroll - offset));
    menubarScroll = uint16_t(offset);
    if (platform::Window *w = platformWindowOf(window))
        w->setScroll(offset);
}

// Does nothing unless the offset that is due differs from the one applied.
void LRStack::menubarChanged()
{
    if (openCount == 0 || getMenubarOffset() == menubarScroll)
        return;
    applyWindowGeometry();
    if (currentCard != nullptr) {
        // The card takes the full height, hidden strip included, since rect.height leaves that
        // strip out.
        currentCard->setSize(rect.width, uint16_t(rect.height + menubarScroll));
        redrawDirty(true);
    }
}

// Only an open stack with the focus may choose the menu bar, and not while LRlockmenus holds it.
void LRStack::updateMenubar()
{
    if (openCount == 0 || !getStateBit(CS_KFOCUSED) || LRlockmenus)
        return;
    int mode = getMode();
    // No group is used when the stack names none, when its menus are being edited in one of these
    // modes, or when a tool other than browse is chosen and a default menu bar exists.
    if (menubarName.empty() || (getStateBit(CS_EDIT_MENUS) && mode <= WM_SHEET && mode != WM_PALETTE) ||
        (getTool(this) != T_BROWSE && LRdefaultmenubar != nullptr))
        LRmenubar = nullptr;
    else
        LRmenubar = findObjectByName(CT_GROUP, LRStringRef(menubarName));
    if (LRdisplay != nullptr)
        LRdisplay->updateMenubar(false);
}

// ---------------------------------------------------------------------------
// The stack shown as a button's menu

void LRStack::addMenuUser(LRButton *button)
{
    // A button added twice is listed twice, and removeMenuUser takes off one entry per call.
    menuUsers.push_back(button);
}

void LRStack::removeMenuUser(LRButton *button)
{
    auto found = std::find(menuUsers.begin(), menuUsers.end(), button);
    if (found != menuUsers.end())
        menuUsers.erase(found);
}

// Turns a point on this stack into the other stack's coordinates by way of the screen: x 10 in a
// stack at 100 is 70 in a stack at 40. The y also loses this stack's own offset, because its card
// is scrolled up by that much.
void LRStack::mapPointToStack(const LRStack *other, int16_t &x, int16_t &y)
{
    if (other == nullptr || other == this)
        return;
    x = int16_t(x + rect.x - other->rect.x);
    y = int16_t(y + rect.y - other->rect.y - getMenubarOffset());
}

// The label (effective: the name without one) and the number on the card
// of a control that can be a pick: a field, or a button that opens no
// submenu.
static bool menuItemOf(LRCard *card, LRControl *control, std::string &pick, uint16_t &number)
{
    if (control == nullptr || (control->getType() != CT_FIELD && control->getType() != CT_BUTTON))
        return false;
    if (auto *button = dynamic_cast<LRButton *>(control))
        if (button->getMenuMode() == MM_CASCADE)
            return false;
    LRExecContext ctxt(control);
    if (control->getProperty(0, P_LABEL, ctxt, LRStringRef(), true) != ES_NORMAL)
        return false;
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    pick.assign(ctxt.text.view());
    if (auto *field = dynamic_cast<LRField *>(control)) {
        // A list's pick is its hilited line.
        uint32_t line = field->hilitedLine();
        // For a field the number is its hilited line, held to 65535 so that it fits 16 bits.
        number = uint16_t(std::min<uint32_t>(line, 65535));
        if (field->isList()) {
            if (line == 0)
                return false;
            LRExecContext lines(control);
            field->getText(0, lines);
            std::string_view all = lines.text.view();
            size_t at = 0;
            for (uint32_t n = 1; n < line && at != std::string_view::npos; n++) {
                at = all.find('\n', at);
                if (at != std::string_view::npos)
                    at++;
            }
            // The text has fewer lines than the hilite says, so there is no pick.
            if (at == std::string_view::npos || at > all.size())
                return false;
            size_t end = all.find('\n', at);
            pick.assign(all.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        }
        return true;
    }
    // A button's number is its place among the card's controls, or 0 when the count does not find
    // it.
    uint32_t counter = 0;
    bool counted = card->countControls(CT_LAYER, 0, control, counter, false);
    number = counted ? uint16_t(std::min<uint32_t>(counter, 65535)) : 0;
    return true;
}

// Turns this stack into a menu around one item: a single card with messages off, holding that
// item.
void LRStack::makeMenuStack(LRControl *item, uint16_t width, uint16_t height)
{
    setMessagesEnabled(false);
    rect.width = width;
    rect.height = height;
    setFlag(F_RESIZABLE, false);
    // Equal minimum and maximum sizes pin the stack to the size of the menu.
    minWidth = maxWidth = width;
    minHeight = maxHeight = height;
    auto *card = new LRCard;
    card->setMessagesEnabled(false);
    card->setOwner(this);
    appendCard(card);
    card->setId(newId());
    currentCard = card;
    card->setFlag(F_SHOW_BORDER, true);
    item->setId(newId());
    item->setMessagesEnabled(false);
    item->setOwner(this);
    // The item joins the stack's ring of controls first; the card is then given it as one of the
    // controls it shows.
    appendControl(item);
    card->addControl(item, false);
}

bool LRStack::getMenuPick(uint16_t button, std::string &pick, uint16_t &number)
{
    if (currentCard == nullptr)
        return false;
    // The control under the mouse wins; the one with the keyboard focus is used only when there is
    // none.
    LRControl *control = currentCard->getMouseFocusedControl();
    if (control == nullptr)
        control = currentCard->getKeyboardFocusedControl();
    // The pick is read before the mouse up is passed on, since handling that event can change the
    // focus or the hilite. The event goes to the card even when nothing was picked.
    bool found = menuItemOf(currentCard, control, pick, number);
    currentCard->mouseUp(button);
    return found;
}

bool LRStack::getMenuKeyPick(LRStringRef keyText, uint32_t keyCode, std::string &pick, uint16_t &number)
{
    if (currentCard == nullptr)
        return false;
    // Read before the key is handled, for the same reason as in getMenuPick.
    bool found = menuItemOf(currentCard, currentCard->getKeyboardFocusedControl(), pick, number);
    currentCard->keyDown(keyText, keyCode);
    // Handling the key may leave the stack without a current card, so it is tested again.
    if (currentCard != nullptr)
        currentCard->focusOut();
    return found;
}

// ---------------------------------------------------------------------------
// Background editing

void LRStack::startEditingBackground(LRGroup *group)
{
    if (openCount == 0 || group == nullptr || currentCard == nullptr)
        return;
    // An edit already under way is ended first; otherwise the saved members below would be
    // overwritten with the temporary card and the other group's controls.
    if (isEditingBackground()) {
        stopEditingBackground();
    } else {
        if (LRselection != nullptr)
            LRselection->clear(true);
        focusOut();
    }
    currentCard->close();
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(currentCard, nullptr);
    objectsChanged();
    // The stack's real controls and cards wait in the saved members until stopEditingBackground
    // puts them back.
    savedControls = controls;
    savedCurrentCard = currentCard;
    savedCards = cards;
    editedBackground = group;
    controls = group->getControls();
    // The group's children now serve as the stack's own controls, so the group lets go of them and
    // the ring has one holder.
    group->setChildren(nullptr);

    LRCard *edited = new LRCard;
    edited->setOwner(this);
    edited->setId(savedCurrentCard->getId());
    edited->setPropertyText(P_SCRIPT, LRStringRef(kEditedCardScript));
    // The head is cleared so that the temporary card forms a ring of its own; the real cards stay
    // linked through savedCards.
    cards = nullptr;
    edited->appendTo(&cards);
    currentCard = edited;
    forEachInRing(controls, [edited](LRControl *control) { edited->addControl(control, false); });
    edited->open();
    // As in menubarChanged, the hidden strip is added so that the card gets its full height.
    edited->setSize(rect.width, uint16_t(rect.height + getMenubarOffset()));
    redraw(rect, true);
    updateTitle();
}

// Undoes startEditingBackground: the controls go back to the group, the saved members return to
// their places, and the real card opens again.
void LRStack::stopEditingBackground()
{
    if (!isEditingBackground())
        return;
    if (LRselection != nullptr)
        LRselection->clear(true);
    // Both pointers are kept locally because the members are overwritten before the last use.
    LRCard *edited = currentCard;
    LRGroup *group = editedBackground;
    edited->close();
    edited->cacheRefs();
    // The children come back in the order they are layered on the card.
    LRControl *ring = nullptr;
    forEachInRing(edited->getRefs(), [&](LRControlRef *ref) {
        if (LRControl *control = ref->getControl()) {
            // Each control moves from the stack's ring to the new one, so a change of layers made
            // while editing becomes the group's order.
            control->removeFrom(&controls);
            control->appendTo(&ring);
        }
    });
    // A control the card did not layer stays with the group too.
    while (controls != nullptr)
        static_cast<LRControl *>(controls->removeFrom(&controls))->appendTo(&ring);
    group->setChildren(ring);
    group->computeRect(false);

    objectsChanged();
    controls = savedControls;
    currentCard = savedCurrentCard;
    cards = savedCards;
    savedControls = nullptr;
    LRControlIndex::forgetAll();
    savedCurrentCard = nullptr;
    savedCards = nullptr;
    // Cleared before updateTitle runs, so the title no longer names the background.
    editedBackground = nullptr;
    currentCard->open();
    currentCard->setSize(rect.width, uint16_t(rect.height + getMenubarOffset()));
    redraw(rect, true);
    // A handler may still run in the card: it goes after the event, or
    // at once when the stack itself is going.
    if (isBeingDestroyed()) {
        delete edited;
        updateTitle();
        return;
    }
    LRmainloop.deleteLater(edited);
    focusIn();
    updateTitle();
    if (LRtool == T_POINTER)
        group->select();
}

// ---------------------------------------------------------------------------
// Whole-stack commands

LRStack *LRStack::cloneStack()
{
    // Editing ends first so that the copy is made from the real cards and a group that has its
    // children, not from the temporary card.
    stopEditingBackground();
    LRStack *copy = new LRStack(*this);
    if (LRdispatcher != nullptr) {
        LRdispatcher->appendStack(copy);
        LRStack *home = LRdispatcher->getHomeStack();
        // The home stack owns the copy, unless the copy has itself become the home stack; it then
        // belongs to the dispatcher, as a stack cannot own itself.
        copy->setOwner(home != copy ? static_cast<LRObject *>(home) : LRdispatcher);
    }
    // The template stack keeps a position it was given.
    bool placed = this == LRtemplatestack && (rect.x != 0 || rect.y != 0);
    if (LRdefaultstack != nullptr && !placed) {
        copy->positionRelativeTo(LRdefaultstack->getRect(), 3, 8);
        // Moves the copy from the place just worked out: one put at 200, 150 ends at 232, 182.
        LRRect r = copy->getRect();
        r.x = int16_t(r.x + kCloneOffset);
        r.y = int16_t(r.y + kCloneOffset);
        copy->setRect(r);
    }
    // Sent last, so a handler finds the copy already listed, owned and placed.
    copy->message("newStack");
    return copy;
}
