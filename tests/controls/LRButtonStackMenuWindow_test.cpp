// Menus made from a stack: a pulldown button whose menuName names another
// stack opens that stack in a menu window below itself; the stack's buttons
// are the items, chosen with the mouse or the keys.
#include "controls/LRButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/LRButtonMenu.h"
#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Window.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"
#include "tests/support/WindowFixture.h"

namespace {

const char kButtonLogger[] =
    "on menuPick t\n put \"menuPick\" && t & return after $LOG\nend menuPick\n"
    "on mouseRelease\n put \"mouseRelease\" & return after $LOG\nend mouseRelease\n";
const char kMenuLogger[] =
    "on openStack\n put \"openStack\" & return after $LOG\nend openStack\n"
    "on mouseUp\n put \"item\" && the short name of the target & return after $LOG\nend mouseUp\n";

class StackMenuWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LRlookandfeel = LF_MACINTOSH;
        stack->setName("Shop");
        stack->setRect(LRRect{100, 120, 300, 200});
        stack->setScript(kButtonLogger);
        button = place<LRButton>(card, "Fruit");
        button->setRect(LRRect{20, 20, 100, 24});
        ASSERT_EQ(button->setPropertyText(P_STYLE, LRStringRef("menu")), ES_NORMAL);
        ASSERT_EQ(button->setPropertyText(P_MENU_MODE, LRStringRef("pulldown")), ES_NORMAL);
        ASSERT_EQ(button->setPropertyText(P_MENU_NAME, LRStringRef("Fruit Menu")), ES_NORMAL);

        menu = new LRStack;
        menu->setName("Fruit Menu");
        menu->setOwner(LRdispatcher);
        menu->setRect(LRRect{0, 0, 120, 48});
        menu->setScript(kMenuLogger);
        menuCard = new LRCard;
        menu->appendCard(menuCard);
        menuCard->setId(menu->newId());
        LRdispatcher->appendStack(menu);
        for (const char *name : {"Apple", "Pear"})
            addItem(name);
        setenv("LOG", "", 1);
    }
    void addItem(const char *name)
    {
        auto *item = new LRButton;
        item->setId(menu->newId());
        item->setName(name);
        item->setOwner(menu);
        menu->appendControl(item);
        menuCard->addControl(item, false);
        int16_t n = int16_t(items.size());
        item->setRect(LRRect{2, int16_t(2 + 22 * n), 116, 20});
        ASSERT_EQ(item->setPropertyText(P_STYLE, LRStringRef("rectangle")), ES_NORMAL);
        ASSERT_EQ(item->setPropertyText(P_AUTO_ARM, LRStringRef("true")), ES_NORMAL);
        ASSERT_EQ(item->setPropertyText(P_TRAVERSAL_ON, LRStringRef("true")), ES_NORMAL);
        items.push_back(item);
    }
    std::string log() { return getenv("LOG") != nullptr ? getenv("LOG") : ""; }
    // The middle of item n of the menu, in the card of the button's stack.
    QPoint itemPoint(size_t n)
    {
        const LRRect &r = items[n]->getRect();
        return QPoint(r.x + r.width / 2 + menu->getRect().x - stack->getRect().x,
                      r.y + r.height / 2 + menu->getRect().y - stack->getRect().y);
    }
    void type(QWidget *w, int k, const QString &text)
    {
        key(w, QEvent::KeyPress, k, Qt::NoModifier, text);
        key(w, QEvent::KeyRelease, k, Qt::NoModifier, text);
    }
    LRButton *button = nullptr;
    LRStack *menu = nullptr;
    LRCard *menuCard = nullptr;
    std::vector<LRButton *> items;
};

} // namespace

TEST_F(StackMenuWindowTest, ThePressedMenuOpensBelowTheButtonAndTheReleasedItemIsPicked)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    mouse(w, QEvent::MouseMove, QPoint(40, 30), 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 1010);
    settle();
    ASSERT_NE(button->getShownMenu(), nullptr);
    EXPECT_EQ(button->getShownMenu()->stack, menu);
    EXPECT_EQ(button->getMenuStack(), menu);
    ASSERT_NE(menu->getWindow(), nullptr);
    EXPECT_EQ(menu->getMode(), WM_PULLDOWN);
    // The menu's window lies below the button, left edges aligned.
    EXPECT_EQ(menu->getRect().x, 100 + 20);
    EXPECT_EQ(menu->getRect().y, 120 + 44);
    platform::Rect g = static_cast<platform::Window *>(menu->getWindow()->handle)->geometry();
    EXPECT_EQ(g.left, 120);
    EXPECT_EQ(g.top, 164);
    // Dragged onto the second item, which arms, and released there.
    mouse(w, QEvent::MouseMove, itemPoint(1), 1100, Qt::LeftButton);
    settle();
    EXPECT_TRUE(items[1]->getStateBit(BST_ARMED));
    EXPECT_FALSE(items[0]->getStateBit(BST_ARMED));
    mouse(w, QEvent::MouseButtonRelease, itemPoint(1), 1300);
    settle();
    EXPECT_EQ(button->getShownMenu(), nullptr);
    EXPECT_EQ(menu->getOpenCount(), 0u);
    EXPECT_EQ(LRmenuobject, nullptr);
    EXPECT_EQ(button->getMenuHistory(), 2);
    EXPECT_EQ(log(), "openStack\nitem Pear\nmenuPick Pear\n");
}

TEST_F(StackMenuWindowTest, KeysChooseAnItemAndEscapeClosesWithoutAPick)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // Released on its button, the pulldown stays open with its first item
    // focused; Down moves to the second and Return picks it.
    mouse(w, QEvent::MouseMove, QPoint(40, 30), 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 1010);
    mouse(w, QEvent::MouseButtonRelease, QPoint(40, 30), 1100);
    settle();
    ASSERT_NE(button->getShownMenu(), nullptr);
    type(w, Qt::Key_Down, "");
    settle();
    EXPECT_TRUE(items[1]->getStateBit(CS_KFOCUSED));
    type(w, Qt::Key_Return, "\r");
    settle();
    EXPECT_EQ(button->getShownMenu(), nullptr);
    EXPECT_EQ(menu->getOpenCount(), 0u);
    EXPECT_EQ(log(), "openStack\nitem Pear\nmenuPick Pear\n");
    // Opened again: Escape closes it and nothing is picked.
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 2010);
    mouse(w, QEvent::MouseButtonRelease, QPoint(40, 30), 2100);
    settle();
    ASSERT_NE(button->getShownMenu(), nullptr);
    type(w, Qt::Key_Escape, "\x1b");
    settle();
    EXPECT_EQ(button->getShownMenu(), nullptr);
    EXPECT_EQ(menu->getOpenCount(), 0u);
    EXPECT_EQ(log(), "openStack\nitem Pear\nmenuPick Pear\nopenStack\n");
}

TEST_F(StackMenuWindowTest, AMenuStackDeletedWhileShownClosesTheMenuAndANameOfNoStackShowsNone)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    mouse(w, QEvent::MouseMove, QPoint(40, 30), 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 1010);
    settle();
    ASSERT_NE(button->getShownMenu(), nullptr);
    LRdispatcher->removeStack(menu);
    delete menu;
    menu = nullptr;
    EXPECT_EQ(button->getShownMenu(), nullptr);
    EXPECT_EQ(button->getMenuStack(), nullptr);
    EXPECT_EQ(LRmenuobject, nullptr);
    mouse(w, QEvent::MouseButtonRelease, QPoint(40, 30), 1100);
    settle();
    // The name names no stack now: a click opens nothing and reports no
    // error.
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 2010);
    settle();
    EXPECT_EQ(button->getShownMenu(), nullptr);
    mouse(w, QEvent::MouseButtonRelease, QPoint(40, 30), 2100);
    settle();
    EXPECT_EQ(errorCodes(), "");
}

// A stack opened as a menu by a script: "go ... as" a menu mode or the
// pulldown, popup and option commands in a plain button's mouseDown track
// the stack as that button's menu, placed by the button (below it, at the
// mouse, over it with the current item on it); the released item is
// picked. A handler of no button answers error 230 for go.
TEST_F(StackMenuWindowTest, ScriptsOpenAStackAsTheMenuOfTheirButton)
{
    struct Case {
        const char *statement;
        int mode;
        int16_t left, top; // the menu on the screen
    };
    // The plain button lies at 20,60 (80 by 24) in the card at 100,120;
    // the press is at 40,70. Pear, picked before the option menu opens,
    // is its current item: its centre (34) lies at the button's (192).
    const Case cases[] = {
        {"go stack \"Fruit Menu\" as pulldown", WM_PULLDOWN, 120, 204},
        {"pulldown stack \"Fruit Menu\"", WM_PULLDOWN, 120, 204},
        {"go stack \"Fruit Menu\" as popup", WM_POPUP, 140, 190},
        {"popup stack \"Fruit Menu\"", WM_POPUP, 140, 190},
        {"option stack \"Fruit Menu\"", WM_OPTION, 120, 192 - 34},
    };
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    auto *plain = place<LRButton>(card, "Plain");
    plain->setRect(LRRect{20, 60, 80, 24});
    uint32_t time = 1000;
    std::string heard;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        plain->setScript(std::string("on mouseDown\n") + c.statement + "\nend mouseDown\n");
        mouse(w, QEvent::MouseMove, QPoint(40, 70), time, Qt::NoButton);
        mouse(w, QEvent::MouseButtonPress, QPoint(40, 70), time + 10);
        settle();
        ASSERT_NE(plain->getShownMenu(), nullptr) << errorCodes();
        EXPECT_EQ(menu->getMode(), c.mode);
        EXPECT_EQ(menu->getRect().x, c.left);
        EXPECT_EQ(menu->getRect().y, c.top);
        mouse(w, QEvent::MouseMove, itemPoint(1), time + 100, Qt::LeftButton);
        settle();
        mouse(w, QEvent::MouseButtonRelease, itemPoint(1), time + 300);
        settle();
        EXPECT_EQ(plain->getShownMenu(), nullptr);
        EXPECT_EQ(menu->getOpenCount(), 0u);
        EXPECT_EQ(LRmenuobject, nullptr);
        heard += "openStack\nitem Pear\nmenuPick Pear\n";
        EXPECT_EQ(log(), heard);
        EXPECT_EQ(plain->getMenuHistory(), 2);
        time += 1000;
    }
    // From the card's handler go has no button to track the menu.
    stack->setScript("on doIt\n go stack \"Fruit Menu\" as pulldown\nend doIt\n");
    EXPECT_EQ(card->message(LRStringRef("doIt"), nullptr, true, true), ES_ERROR);
    EXPECT_NE(errorCodes().find("230"), std::string::npos) << errorCodes();
    EXPECT_EQ(menu->getOpenCount(), 0u);
}

// An item of a stack menu that is a cascade button naming another stack
// opens that stack as its submenu, right of itself, when the mouse moves
// onto it; released on an item of the submenu, the cascade item gets the
// pick and every menu closes.
TEST_F(StackMenuWindowTest, ACascadeItemOpensItsStackAsASubmenu)
{
    addItem("More");
    LRButton *more = items.back();
    ASSERT_EQ(more->setPropertyText(P_STYLE, LRStringRef("menu")), ES_NORMAL);
    ASSERT_EQ(more->setPropertyText(P_MENU_MODE, LRStringRef("cascade")), ES_NORMAL);
    ASSERT_EQ(more->setPropertyText(P_MENU_NAME, LRStringRef("Sub Menu")), ES_NORMAL);
    ASSERT_EQ(more->setPropertyText(P_AUTO_ARM, LRStringRef("true")), ES_NORMAL);
    more->setScript("on menuPick t\n put \"more picked\" && t & return after $LOG\nend menuPick\n");
    auto *sub = new LRStack;
    sub->setName("Sub Menu");
    sub->setOwner(LRdispatcher);
    sub->setRect(LRRect{0, 0, 100, 24});
    auto *subCard = new LRCard;
    sub->appendCard(subCard);
    subCard->setId(sub->newId());
    LRdispatcher->appendStack(sub);
    auto *plum = new LRButton;
    plum->setId(sub->newId());
    plum->setName("Plum");
    plum->setOwner(sub);
    sub->appendControl(plum);
    subCard->addControl(plum, false);
    plum->setRect(LRRect{2, 2, 96, 20});
    ASSERT_EQ(plum->setPropertyText(P_STYLE, LRStringRef("rectangle")), ES_NORMAL);
    ASSERT_EQ(plum->setPropertyText(P_AUTO_ARM, LRStringRef("true")), ES_NORMAL);
    menu->setRect(LRRect{0, 0, 120, 70});

    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    mouse(w, QEvent::MouseMove, QPoint(40, 30), 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 1010);
    settle();
    ASSERT_NE(button->getShownMenu(), nullptr);
    mouse(w, QEvent::MouseMove, itemPoint(2), 1100, Qt::LeftButton);
    settle();
    ASSERT_NE(sub->getWindow(), nullptr);
    EXPECT_EQ(sub->getOpenCount(), 1u);
    EXPECT_EQ(sub->getMode(), WM_CASCADE);
    // Right of the item, its top 4 pixels above the item's.
    EXPECT_EQ(sub->getRect().x, menu->getRect().x + more->getRect().x + more->getRect().width - 4);
    EXPECT_EQ(sub->getRect().y, menu->getRect().y + more->getRect().y - 4);
    const QPoint plumPoint(sub->getRect().x + 50 - stack->getRect().x, sub->getRect().y + 12 - stack->getRect().y);
    mouse(w, QEvent::MouseMove, plumPoint, 1200, Qt::LeftButton);
    settle();
    EXPECT_TRUE(plum->getStateBit(BST_ARMED));
    mouse(w, QEvent::MouseButtonRelease, plumPoint, 1400);
    settle();
    EXPECT_EQ(button->getShownMenu(), nullptr);
    EXPECT_EQ(more->getShownMenu(), nullptr);
    EXPECT_EQ(sub->getOpenCount(), 0u);
    EXPECT_EQ(menu->getOpenCount(), 0u);
    EXPECT_EQ(LRmenuobject, nullptr);
    // The cascade item hears the pick; the release then reaches the top
    // menu, where the cascade item is no pick: "mouseRelease" for its button.
    EXPECT_EQ(log(), "openStack\nmore picked Plum\nitem More\nmouseRelease\n");
}

// The keys of a menu stack's items work in the menu button's stack: Ctrl
// with an item's key picks it without the menu showing; a disabled item's
// key and a key of no item pick nothing.
TEST_F(StackMenuWindowTest, TheKeysOfAMenuStacksItemsPickThem)
{
    // The open stacks hold the keys (the engine makes the list at start).
    std::unique_ptr<LROpenStackList> own;
    if (LRstacks == nullptr)
        own.reset(LRstacks = new LROpenStackList);
    ASSERT_EQ(items[1]->setPropertyText(P_ACCELERATOR_KEY, LRStringRef("p")), ES_NORMAL);
    ASSERT_EQ(items[1]->setPropertyText(P_ACCELERATOR_MODIFIERS, LRStringRef("command")), ES_NORMAL);
    ASSERT_EQ(items[0]->setPropertyText(P_ACCELERATOR_KEY, LRStringRef("a")), ES_NORMAL);
    ASSERT_EQ(items[0]->setPropertyText(P_ACCELERATOR_MODIFIERS, LRStringRef("command")), ES_NORMAL);
    ASSERT_EQ(items[0]->setPropertyText(P_ENABLED, LRStringRef("false")), ES_NORMAL);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(LRstacks->findAccelerator(stack, 'p', 2), button);
    until([&] { return stack->getStateBit(CS_KFOCUSED); });
    for (auto [k, text] : {std::pair{Qt::Key_P, "\x10"}, {Qt::Key_A, "\x01"}, {Qt::Key_Z, "\x1a"}}) {
        key(w, QEvent::KeyPress, k, Qt::ControlModifier, text);
        key(w, QEvent::KeyRelease, k, Qt::ControlModifier, text);
        settle();
    }
    EXPECT_EQ(button->getShownMenu(), nullptr);
    EXPECT_EQ(menu->getOpenCount(), 0u);
    EXPECT_EQ(log(), "menuPick Pear\n");
    stack->close();
    if (own != nullptr)
        LRstacks = nullptr;
}
