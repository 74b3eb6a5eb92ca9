// The menu bars of the screen display. A stack's menus come from the
// engine (display/LRMenuEvents.h): each is titled, and its items are the
// lines of its text in the menu item markup; lines indented one
// tab deeper than the line before form that line's submenu. Each toplevel
// stack window shows its group's menus in a bar above its content, kept in
// step at every turn of the wait. A chosen item, or its command key, goes
// back to the engine with the item's path.
#include <cctype>
#include <cstdio>

#include "core/LRAllocationGuard.h"
#include "core/LRGlobals.h"
#include "display/LRMenuEvents.h"
#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "display/mac/LRMacMenu.h"
#include "platform/Menus.h"
#include "platform/Window.h"

namespace {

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

// A window that carries a menu bar: a toplevel one.
static bool carriesMenubar(LRStack *stack)
{
    LRDrawable *w = stack != nullptr && LRwindowevents != nullptr ? LRwindowevents->windowOfStack(stack) : nullptr;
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
    if (LRmenuevents == nullptr)
        return;
    std::vector<LRStack *> stacks;
    LRmenuevents->openStacks(stacks);
    if (LRlockmenus && !force)
        return;
    std::vector<LRBarMenu> menus;
    for (LRStack *stack : stacks) {
        if (!carriesMenubar(stack))
            continue;
        LRmenuevents->menubarShown(stack);
        LRmenuevents->barMenus(stack, menus);
        std::vector<platform::MenuTitle> titles;
        for (const LRBarMenu &menu : menus) {
            platform::MenuTitle title;
            title.title = utf8FromMacRoman(menu.title);
            title.enabled = menu.enabled;
            std::vector<LRBarItem> items;
            buildMenuItems(menu.items, items);
            toPlatform(items, title.items);
            titles.push_back(std::move(title));
        }
        platform::setMenuBar(*platformWindowOf(LRwindowevents->windowOfStack(stack)), titles);
    }
}

bool LRMacDisplay::sendMenuPick(LRStack *stack, int menu, const std::vector<uint16_t> &path)
{
    if (LRmenuevents == nullptr)
        return false;
    std::vector<LRBarMenu> menus;
    LRmenuevents->barMenus(stack, menus);
    if (menu < 0 || size_t(menu) >= menus.size() || path.empty())
        return false;
    std::vector<LRBarItem> items;
    buildMenuItems(menus[size_t(menu)].items, items);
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
    return LRmenuevents->menuPicked(stack, size_t(menu), path.back(), LRStringRef(pick));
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
    if (key == 0 || !carriesMenubar(stack) || LRmenuevents == nullptr)
        return false;
    std::vector<LRBarMenu> menus;
    LRmenuevents->barMenus(stack, menus);
    for (size_t m = 0; m < menus.size(); m++) {
        if (!menus[m].enabled)
            continue;
        std::vector<LRBarItem> items;
        buildMenuItems(menus[m].items, items);
        std::vector<uint16_t> path;
        if (findMenuKey(items, key, path))
            return sendMenuPick(stack, int(m), path);
    }
    return false;
}

void LRMacDisplay::menubarPressed(LRStack *stack)
{
    // What the handler changed shows in the menu about to open.
    if (LRmenuevents != nullptr && LRmenuevents->menubarPressed(stack))
        updateMenubar(true);
}
