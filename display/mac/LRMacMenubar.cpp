// The menu bars of the screen display. A stack's menus are the menu
// buttons of a group (the stack's menubar group, else the default menu
// bar): each visible button is a menu titled with its label, whose items
// are the lines of its text in the menu item markup; lines indented one
// tab deeper than the line before form that line's submenu. Each toplevel
// stack window shows its group's menus in a bar above its content, kept in
// step at every turn of the wait. A chosen item, or its command key,
// becomes "menuPick" to the menu's button with the item's path.
#include <cctype>
#include <cstdio>

#include "controls/LRButton.h"
#include "core/LRAllocationGuard.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "display/mac/LRMacMenu.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Menus.h"
#include "platform/Window.h"
#include "stacks/LRGroup.h"
#include "stacks/LRInterpreterState.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

namespace {

// The most menus a bar shows before its Help menu.
constexpr size_t kMaxBarMenus = 31; // before the Help menu

// An item as the engine reads it: Mac Roman texts, its command key.
struct LRBarItem {
    std::string text;
    char key = 0;
    bool enabled = true;
    bool separator = false;
    uint8_t mark = platform::MENU_NO_MARK;
    std::vector<LRBarItem> children;
};

LRBarItem barItem(std::string_view line)
{
    LRMenuItemText parsed;
    parseMenuItemText(line, true, parsed);
    LRBarItem item;
    item.text = parsed.display;
    // The platform's item parser: a leading "(" disables, "/" and a
    // character give the command key.
    item.enabled = parsed.insert.empty() || parsed.insert[0] != '(';
    size_t slash = parsed.insert.find('/');
    if (slash != std::string::npos && slash + 1 < parsed.insert.size())
        item.key = parsed.insert[slash + 1];
    item.separator = !item.text.empty() && item.text[0] == '-';
    if (item.separator)
        item.enabled = false;
    item.mark = parsed.mark == MENU_MARK_CHECK     ? platform::MENU_CHECK
                : parsed.mark == MENU_MARK_DIAMOND ? platform::MENU_DIAMOND
                                                   : platform::MENU_NO_MARK;
    return item;
}

uint16_t lineDepth(std::string_view line)
{
    LRMenuItemText parsed;
    parseMenuItemText(line, true, parsed);
    return parsed.depth;
}

} // namespace

// The items of a menu button's text; false (with what was read until
// then) when the first line is indented.
static bool buildMenuItems(const std::string &text, std::vector<LRBarItem> &out)
{
    out.clear();
    std::vector<std::vector<LRBarItem> *> levels{&out};
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        uint16_t depth = lineDepth(line);
        if (first && depth > 0)
            return false;
        first = false;
        size_t level = levels.size() - 1;
        // One level deeper at most, below the item before.
        if (depth > level && !levels.back()->empty() && levels.size() < 31) {
            levels.push_back(&levels.back()->back().children);
        } else {
            while (depth < levels.size() - 1)
                levels.pop_back();
        }
        levels.back()->push_back(barItem(line));
    }
    return true;
}

static void toPlatform(const std::vector<LRBarItem> &items, std::vector<platform::MenuEntry> &out)
{
    for (const LRBarItem &item : items) {
        platform::MenuEntry e;
        e.text = utf8FromMacRoman(item.text);
        e.enabled = item.enabled;
        e.separator = item.separator;
        e.mark = item.mark;
        if (item.key != 0) {
            char shown[16];
            // The command key is Ctrl here.
            std::snprintf(shown, sizeof shown, "Ctrl+%c", std::toupper(uint8_t(item.key)));
            e.keyText = shown;
        }
        toPlatform(item.children, e.children);
        out.push_back(std::move(e));
    }
}

// The group whose menus a stack's window shows: its menubar group, else
// the default menu bar.
static LRGroup *menubarGroupOf(LRStack *stack)
{
    if (stack == nullptr)
        return nullptr;
    if (!stack->getMenubarName().empty())
        if (auto *g = dynamic_cast<LRGroup *>(
                stack->findObjectByName(CT_GROUP, LRStringRef(stack->getMenubarName()))))
            return g;
    return dynamic_cast<LRGroup *>(LRdefaultmenubar);
}

// The menu buttons of the group that the bar shows, in order: the visible
// ones, at most 32.
// The menus of the bar: the visible ones among the first 31 menu buttons,
// then the last menu button (the Help menu, which this platform shows as
// the bar's last ordinary menu), whatever the count between.
static std::vector<LRButton *> shownMenuButtons(LRGroup *group)
{
    std::vector<LRButton *> all, out;
    if (group == nullptr)
        return out;
    for (uint16_t n = 0; n < UINT16_MAX; n++) {
        uint32_t counter = n;
        LRControl *c = group->findByNumber(CT_MENU, counter);
        if (c == nullptr || c == group)
            break;
        auto *button = dynamic_cast<LRButton *>(c);
        if (button != nullptr)
            all.push_back(button);
    }
    for (size_t n = 0; n < all.size(); n++) {
        bool last = n + 1 == all.size();
        if ((last || n < kMaxBarMenus) && all[n]->getFlag(F_VISIBLE))
            out.push_back(all[n]);
    }
    return out;
}

// A stack whose window carries a menu bar: open in a toplevel window.
static bool carriesMenubar(LRStack *stack)
{
    LRDrawable *w = stack != nullptr ? stack->getWindow() : nullptr;
    return w != nullptr && (w->mode == WM_TOPLEVEL || w->mode == WM_TOPLEVEL_LOCKED);
}

// A press on a window's menu bar, answered before its menu opens.
static void menubarPressHandler(platform::Window *window)
{
    // Answered from inside the window system's event handling: what cannot
    // get its memory ends before it returns there.
    auto *screen = dynamic_cast<LRMacDisplay *>(LRdisplay);
    if (screen != nullptr)
        runGuarded([&] { screen->menubarPressed(screen->stackOf(screen->windowRecordOf(window))); });
}

void LRMacDisplay::updateMenubar(bool force)
{
    platform::setMenuBarPressHandler(menubarPressHandler);
    if (LRdefaultmenubar == nullptr)
        LRdefaultmenubar = LRmenubar;
    if ((LRlockmenus && !force) || LRstacks == nullptr)
        return;
    for (uint32_t n = 1;; n++) {
        LRStack *stack = LRstacks->getStackAt(n);
        if (stack == nullptr)
            break;
        if (!carriesMenubar(stack))
            continue;
        // A group shown, hidden or moved since changes what the window hides.
        stack->menubarChanged();
        std::vector<platform::MenuTitle> titles;
        for (LRButton *button : shownMenuButtons(menubarGroupOf(stack))) {
            platform::MenuTitle title;
            title.title = utf8FromMacRoman(button->getLabelText());
            title.enabled = !button->getFlag(F_DISABLED);
            std::vector<LRBarItem> items;
            buildMenuItems(button->getText(), items);
            toPlatform(items, title.items);
            titles.push_back(std::move(title));
        }
        platform::setMenuBar(*platformWindowOf(stack->getWindow()), titles);
    }
}

bool LRMacDisplay::sendMenuPick(LRStack *stack, int menu, const std::vector<uint16_t> &path)
{
    std::vector<LRButton *> buttons = shownMenuButtons(menubarGroupOf(stack));
    if (menu < 0 || size_t(menu) >= buttons.size() || path.empty())
        return false;
    LRButton *button = buttons[size_t(menu)];
    std::vector<LRBarItem> items;
    buildMenuItems(button->getText(), items);
    std::string pick;
    const std::vector<LRBarItem> *level = &items;
    for (size_t i = 0; i < path.size(); i++) {
        if (path[i] == 0 || path[i] > level->size())
            return false;
        const LRBarItem &item = (*level)[path[i] - 1u];
        pick += item.text;
        if (i + 1 < path.size())
            pick += '|';
        level = &item.children;
    }
    button->setMenuHistoryValue(path.back());
    button->messageWithText("menuPick", LRStringRef(pick));
    return true;
}

// The path of the first enabled item with the key, depth first.
static bool findMenuKey(const std::vector<LRBarItem> &items, char key, std::vector<uint16_t> &path)
{
    for (size_t i = 0; i < items.size(); i++) {
        path.push_back(uint16_t(i + 1));
        const LRBarItem &item = items[i];
        if (item.enabled && item.children.empty() && item.key != 0 &&
            std::tolower(uint8_t(item.key)) == std::tolower(uint8_t(key)))
            return true;
        if (item.enabled && findMenuKey(item.children, key, path))
            return true;
        path.pop_back();
    }
    return false;
}

bool LRMacDisplay::pickMenuKey(LRStack *stack, char key)
{
    if (key == 0 || !carriesMenubar(stack))
        return false;
    std::vector<LRButton *> buttons = shownMenuButtons(menubarGroupOf(stack));
    for (size_t m = 0; m < buttons.size(); m++) {
        if (buttons[m]->getFlag(F_DISABLED))
            continue;
        std::vector<LRBarItem> items;
        buildMenuItems(buttons[m]->getText(), items);
        std::vector<uint16_t> path;
        if (findMenuKey(items, key, path))
            return sendMenuPick(stack, int(m), path);
    }
    return false;
}

void LRMacDisplay::menubarPressed(LRStack *stack)
{
    LRGroup *group = menubarGroupOf(stack);
    if (group == nullptr)
        return;
    group->messageWithText("mouseDown", LRStringRef("1"));
    if (LRlockmenus)
        resetInterpreterState(true);
    // What the handler changed shows in the menu about to open.
    updateMenubar(true);
}
