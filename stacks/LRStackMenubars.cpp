#include "stacks/LRStackMenubars.h"

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "objects/LRGlobalProperties.h"
#include "stacks/LRGroup.h"
#include "stacks/LRInterpreterState.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

namespace {

// The most menus a bar shows before its Help menu.
constexpr size_t kMaxBarMenus = 31;

// The group whose menus a stack's window shows: its menubar group, else
// the default menu bar.
LRGroup *menubarGroupOf(LRStack *stack)
{
    if (stack == nullptr)
        return nullptr;
    if (!stack->getMenubarName().empty())
        if (auto *g = dynamic_cast<LRGroup *>(
                stack->findObjectByName(CT_GROUP, LRStringRef(stack->getMenubarName()))))
            return g;
    return dynamic_cast<LRGroup *>(LRdefaultmenubar);
}

// The menus of the bar: the visible ones among the first 31 menu buttons,
// then the last menu button (the Help menu, which this platform shows as
// the bar's last ordinary menu), whatever the count between.
std::vector<LRButton *> shownMenuButtons(LRGroup *group)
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

class LRStackMenubars final : public LRMenuEvents {
public:
    void openStacks(std::vector<LRStack *> &stacks) override
    {
        if (LRdefaultmenubar == nullptr)
            LRdefaultmenubar = LRmenubar;
        stacks.clear();
        if (LRstacks == nullptr)
            return;
        for (uint32_t n = 1;; n++) {
            LRStack *stack = LRstacks->getStackAt(n);
            if (stack == nullptr)
                break;
            stacks.push_back(stack);
        }
    }

    void barMenus(LRStack *stack, std::vector<LRBarMenu> &menus) override
    {
        menus.clear();
        for (LRButton *button : shownMenuButtons(menubarGroupOf(stack))) {
            LRBarMenu menu;
            menu.title = button->getLabelText();
            menu.items = button->getText();
            menu.enabled = !button->getFlag(F_DISABLED);
            menus.push_back(std::move(menu));
        }
    }

    void menubarShown(LRStack *stack) override { stack->menubarChanged(); }

    bool menuPicked(LRStack *stack, size_t menu, uint16_t item, LRStringRef pick) override
    {
        std::vector<LRButton *> buttons = shownMenuButtons(menubarGroupOf(stack));
        if (menu >= buttons.size())
            return false;
        buttons[menu]->setMenuHistoryValue(item);
        buttons[menu]->messageWithText("menuPick", pick);
        return true;
    }

    bool menubarPressed(LRStack *stack) override
    {
        LRGroup *group = menubarGroupOf(stack);
        if (group == nullptr)
            return false;
        group->messageWithText("mouseDown", LRStringRef("1"));
        if (LRlockmenus)
            resetInterpreterState(true);
        return true;
    }
};

} // namespace

LRMenuEvents &stackMenubars()
{
    static LRStackMenubars menubars;
    return menubars;
}
