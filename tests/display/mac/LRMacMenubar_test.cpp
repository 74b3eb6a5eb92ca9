// The menu bar of a stack window: the menu buttons of the stack's menubar
// group shown in a bar above the card, their choices and command keys
// coming back as "menuPick" with the item's path. Runs on the offscreen
// plugin, and on X11 under Xvfb (windows.xvfb).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "controls/LRButton.h"
#include "controls/LRButtonMenu.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Menus.h"
#include "platform/Raster.h"
#include "platform/Window.h"
#include "stacks/LRGroup.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStackRings.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/WindowFixture.h"

namespace {

const char kLogger[] =
    "on menuPick t\n put \"menuPick\" && t & return after $LOG\nend menuPick\n"
    "on undoKey\n put \"undoKey\" & return after $LOG\nend undoKey\n"
    "on pasteKey\n put \"pasteKey\" & return after $LOG\nend pasteKey\n"
    "on mouseDown b\n put \"mouseDown\" && b && the short name of the target & return after $LOG\n"
    " if the short name of the target is \"bar\" then set the text of button \"Edit\" to \"Undo/Z\" & "
    "return & \"Again\"\nend mouseDown\n";

class MenubarWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (LRstacks == nullptr)
            LRstacks = ownStacks = new LROpenStackList;
        stack->setName("Menus");
        stack->setRect(LRRect{100, 120, 300, 200});
        stack->setScript(kLogger);
        setenv("LOG", "", 1);
        group = new LRGroup;
        group->setName("bar");
        group->setId(stack->newId());
        group->setOwner(stack);
        stack->appendControl(group);
        card->addControl(group, false);
        addMenu("File", "New/N\nOpen...\nRecent\n\tfield.lr\n\tstation.lr\n-\n(Print\nQuit/Q");
        addMenu("Edit", "Undo/Z\n!cBold\n&Tom && Jerry");
        group->setFlag(F_VISIBLE, false);
        ASSERT_EQ(stack->setPropertyText(P_MENUBAR, LRStringRef("bar")), ES_NORMAL);
    }
    void addMenu(const char *title, const char *items)
    {
        auto *b = new LRButton;
        b->setId(stack->newId());
        b->setName(title);
        group->appendChild(b);
        ASSERT_EQ(b->setPropertyText(P_STYLE, LRStringRef("menu")), ES_NORMAL);
        ASSERT_EQ(b->setPropertyText(P_MENU_MODE, LRStringRef("pulldown")), ES_NORMAL);
        ASSERT_EQ(b->setPropertyText(P_TEXT, LRStringRef(items)), ES_NORMAL);
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        if (ownStacks != nullptr) {
            delete ownStacks;
            LRstacks = ownStacks = nullptr;
        }
    }
    platform::Window *window() { return static_cast<platform::Window *>(stack->getWindow()->handle); }
    QMenuBar *bar() { return dynamic_cast<QMenuBar *>(window()->bar()); }
    static std::string log() { return getenv("LOG"); }

    LRGroup *group = nullptr;
    LROpenStackList *ownStacks = nullptr;
};

TEST_F(MenubarWindowTest, TheMenusShowAboveTheCardWhichKeepsItsSizeAndPlace)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr; }));
    settle();
    QMenuBar *b = bar();
    ASSERT_EQ(b->actions().size(), 2);
    EXPECT_EQ(b->actions()[0]->text().toStdString(), "File");
    QMenu *file = b->actions()[0]->menu();
    ASSERT_EQ(file->actions().size(), 6);
    EXPECT_EQ(file->actions()[0]->text().toStdString(), "New\tCtrl+N");
    ASSERT_NE(file->actions()[2]->menu(), nullptr);
    EXPECT_EQ(file->actions()[2]->menu()->actions().size(), 2);
    EXPECT_TRUE(file->actions()[3]->isSeparator());
    EXPECT_FALSE(file->actions()[4]->isEnabled());
    EXPECT_EQ(file->actions()[4]->text().toStdString(), "Print");
    QMenu *edit = b->actions()[1]->menu();
    EXPECT_TRUE(edit->actions()[1]->isChecked());
    // "&" shows as it is; "&&" as one.
    EXPECT_EQ(edit->actions()[2]->text().toStdString(), "Tom && Jerry");
    // No shortcut of the toolkit's: the engine takes the keys.
    for (QAction *a : file->actions())
        EXPECT_TRUE(a->shortcut().isEmpty());
    // The card keeps its size and its place; the bar lies above it.
    LRRect r;
    ASSERT_TRUE(LRdisplay->getWindowGeometry(stack->getWindow(), r));
    EXPECT_EQ(r.width, 300);
    EXPECT_EQ(r.height, 200);
    EXPECT_EQ(window()->surface().getHeight(), 200);
    EXPECT_EQ(w->height(), 200 + platform::menuBarHeight(*window()));
    EXPECT_GT(platform::menuBarHeight(*window()), 0);
}

TEST_F(MenubarWindowTest, ChoosingAnItemSendsMenuPickWithItsPath)
{
    ASSERT_NE(openAndShow(), nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr; }));
    ASSERT_TRUE(platform::triggerMenuBarItem(*window(), 0, {3, 2}));
    ASSERT_TRUE(until([] { return !log().empty(); }));
    EXPECT_EQ(log(), "menuPick Recent|station.lr\n");
    ASSERT_TRUE(platform::triggerMenuBarItem(*window(), 0, {2}));
    ASSERT_TRUE(until([] { return log().size() > 27; }));
    EXPECT_EQ(log(), "menuPick Recent|station.lr\nmenuPick Open...\n");
    // A disabled item cannot be chosen.
    EXPECT_FALSE(platform::triggerMenuBarItem(*window(), 0, {5}));
}

TEST_F(MenubarWindowTest, ACommandKeyChoosesItsItem)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr; }));
    key(w, QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, "\x11");
    key(w, QEvent::KeyRelease, Qt::Key_Q, Qt::ControlModifier, "\x11");
    settle();
    EXPECT_EQ(log(), "menuPick Quit\n");
    // The editing key's message comes only when no item has the key.
    for (auto [k, text] : {std::pair{Qt::Key_Z, "\x1a"}, std::pair{Qt::Key_V, "\x16"}}) {
        key(w, QEvent::KeyPress, k, Qt::ControlModifier, text);
        key(w, QEvent::KeyRelease, k, Qt::ControlModifier, text);
    }
    settle();
    EXPECT_EQ(log(), "menuPick Quit\nmenuPick Undo\npasteKey\n");
}

TEST_F(MenubarWindowTest, APressOnTheBarSendsMouseDownToTheGroupFirst)
{
    ASSERT_NE(openAndShow(), nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr; }));
    QMenuBar *b = bar();
    QRect title = b->actionGeometry(b->actions()[1]);
    mouse(b, QEvent::MouseButtonPress, title.center(), 1000);
    // The handler changed the Edit menu before it opened.
    EXPECT_EQ(log(), "mouseDown 1 bar\n");
    QMenu *edit = bar()->actions()[1]->menu();
    ASSERT_EQ(edit->actions().size(), 2);
    EXPECT_EQ(edit->actions()[1]->text().toStdString(), "Again");
    edit->hide();
}

TEST_F(MenubarWindowTest, AGroupThatClosesTheStackOnThePressLeavesNoWindowBehind)
{
    group->setScript("on mouseDown\n close this stack\nend mouseDown\n");
    ASSERT_NE(openAndShow(), nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr; }));
    QMenuBar *b = bar();
    QRect title = b->actionGeometry(b->actions()[0]);
    mouse(b, QEvent::MouseButtonPress, title.center(), 1000);
    EXPECT_EQ(stack->getWindow(), nullptr);
    settle(); // the window's widget goes once its press is over
}

// A shown menu bar group at the top of the card: its menus are in the bar,
// so the window shows the card from the group's bottom edge down and is
// that much lower; clicks land on the card where they are shown.
TEST_F(MenubarWindowTest, AShownGroupIsHiddenAboveTheWindowAndClicksHitTheCardBelowIt)
{
    group->setFlag(F_VISIBLE, true);
    int16_t x = 0;
    forEachInRing(group->getControls(), [&](LRControl *c) {
        c->setRect(LRRect{x, 0, 60, 24});
        x = int16_t(x + 60);
    });
    group->computeRect(false);
    auto *below = placeWithId<LRButton>(card, "Below");
    below->setRect(LRRect{20, 60, 100, 30});
    ASSERT_EQ(below->setPropertyText(P_BACK_COLOR, LRStringRef("255,0,0")), ES_NORMAL);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr; }));
    settle();
    // The group's bottom edge (its buttons and its margins).
    const int offset = group->getRect().y + group->getRect().height;
    ASSERT_GT(offset, 20);
    ASSERT_LT(offset, 60);
    EXPECT_EQ(stack->getMenubarOffset(), offset);
    EXPECT_EQ(propertyText(stack, P_VSCROLL), std::to_string(offset));
    // The window shows the card's rows below the group.
    EXPECT_EQ(stack->getRect().height, 200 - offset);
    EXPECT_EQ(card->getRect().height, 200);
    LRRect r;
    ASSERT_TRUE(LRdisplay->getWindowGeometry(stack->getWindow(), r));
    EXPECT_EQ(r.height, 200 - offset);
    EXPECT_EQ(window()->scroll(), offset);
    int top = platform::menuBarHeight(*window());
    EXPECT_EQ(w->height(), 200 - offset + top);
    // What the screen shows at the window's first row is the card's row
    // below the group: the red button's top edge lies that much higher.
    platform::Rect g = window()->geometry();
    platform::Surface *shown = platform::grabScreen(g);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getColor(70, 60 - offset + 5), 0xFF0000u);
    EXPECT_NE(shown->getColor(70, 60 - offset - 5), 0xFF0000u);
    delete shown;
    // A click where the red button shows reaches it.
    QPoint onBelow(70, top + 75 - offset);
    mouse(w, QEvent::MouseMove, onBelow, 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, onBelow, 1010);
    mouse(w, QEvent::MouseButtonRelease, onBelow, 1020);
    settle();
    EXPECT_EQ(log(), "mouseDown 1 Below\n");
    // The group hidden, the window shows the whole card.
    runForOutput("hide group \"bar\"");
    settle();
    EXPECT_EQ(stack->getRect().height, 200);
    EXPECT_EQ(window()->scroll(), 0);
    group->setFlag(F_VISIBLE, true);
    settle();
    EXPECT_EQ(stack->getRect().height, 200 - offset);
    // Closed, the stack has its whole height again.
    stack->close();
    EXPECT_EQ(stack->getRect().height, 200);
}

// The group's buttons placed by a script: the group's rectangle follows
// them, so the window hides exactly the band they take, and follows a
// later move too.
TEST_F(MenubarWindowTest, AScriptPlacingTheMenuButtonsMovesTheHiddenBand)
{
    runForOutput("set the margins of group \"bar\" to 0\n"
                 "set the rect of button \"File\" to 0,0,60,22\n"
                 "set the rect of button \"Edit\" to 60,0,120,22\n"
                 "show group \"bar\"");
    EXPECT_EQ(propertyText(group, P_RECT), "0,0,120,22");
    ASSERT_NE(openAndShow(), nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr; }));
    settle();
    EXPECT_EQ(stack->getMenubarOffset(), 22);
    EXPECT_EQ(stack->getRect().height, 200 - 22);
    runForOutput("set the height of button \"File\" to 30\nset the top of button \"File\" to 0");
    settle();
    EXPECT_EQ(propertyText(group, P_RECT), "0,0,120,30");
    EXPECT_EQ(stack->getRect().height, 200 - 30);
}

// The last menu button is the Help menu, shown as the bar's last menu
// after at most 31 others, however many menus lie between.
TEST_F(MenubarWindowTest, TheLastMenuIsTheHelpMenuAfterAtMostThirtyOneOthers)
{
    for (int n = 3; n <= 35; n++)
        addMenu(("M" + std::to_string(n)).c_str(), "Item");
    auto *help = static_cast<LRButton *>(group->getControls()->getPrevious());
    ASSERT_EQ(help->getName(), "M35");
    help->setScript("on menuPick t\n put \"help\" && t & return after $LOG\nend menuPick\n");
    ASSERT_EQ(help->setPropertyText(P_TEXT, LRStringRef("Contents\n-\nAbout Menus")), ES_NORMAL);
    ASSERT_NE(openAndShow(), nullptr);
    ASSERT_TRUE(until([&] { return bar() != nullptr && bar()->actions().size() == 32; }));
    EXPECT_EQ(bar()->actions()[30]->text().toStdString(), "M31");
    EXPECT_EQ(bar()->actions()[31]->text().toStdString(), "M35");
    ASSERT_TRUE(platform::triggerMenuBarItem(*window(), 31, {3}));
    ASSERT_TRUE(until([] { return !log().empty(); }));
    EXPECT_EQ(log(), "help About Menus\n");
}

TEST_F(MenubarWindowTest, AStackWithoutMenusHasNoBar)
{
    ASSERT_EQ(stack->setPropertyText(P_MENUBAR, LRStringRef("")), ES_NORMAL);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(w->height(), 200);
}

} // namespace

namespace {

const char kPickLogger[] =
    "on menuPick t\n put \"menuPick\" && t & return after $LOG\nend menuPick\n"
    "on mouseUp b\n put \"mouseUp\" && b & return after $LOG\nend mouseUp\n";

// A popup menu button opened with the mouse in a stack window: its items
// show in a window of their own over the card, drawn by the engine.
class ButtonMenuWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stack->setName("Popups");
        stack->setRect(LRRect{100, 120, 300, 200});
        stack->setScript(kPickLogger);
        button = place<LRButton>(card, "Parts");
        button->setRect(LRRect{20, 20, 100, 24});
        ASSERT_EQ(button->setPropertyText(P_STYLE, LRStringRef("menu")), ES_NORMAL);
        ASSERT_EQ(button->setPropertyText(P_MENU_MODE, LRStringRef("popup")), ES_NORMAL);
        ASSERT_EQ(button->setPropertyText(P_TEXT, LRStringRef("Sepal\nPetal\n-\n(Stem\nLeaf/L")), ES_NORMAL);
    }
    std::string log() { return getenv("LOG") != nullptr ? getenv("LOG") : ""; }
    // The middle of item n (from 0) of the open menu, in the card.
    QPoint itemPoint(size_t n)
    {
        const LRRect &r = button->getShownMenu()->items[n].rect;
        return QPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    LRButton *button = nullptr;
};

TEST_F(ButtonMenuWindowTest, APopupOpensInAWindowAndTheReleasedItemIsPicked)
{
    setenv("LOG", "", 1);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    mouse(w, QEvent::MouseMove, QPoint(40, 30), 1000);
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 1010);
    settle();
    ASSERT_NE(button->getShownMenu(), nullptr);
    std::vector<platform::Window *> shown = menuWindowsOf(button);
    ASSERT_EQ(shown.size(), 1u);
    // The menu lies one pixel right of and below the click.
    platform::Rect g = shown[0]->geometry();
    platform::Rect card = static_cast<platform::Window *>(stack->getWindow()->handle)->geometry();
    EXPECT_EQ(g.left - card.left, 41);
    EXPECT_EQ(g.top - card.top, 31);
    mouse(w, QEvent::MouseMove, itemPoint(1), 1100);
    settle();
    EXPECT_EQ(button->getShownMenu()->focused, 1);
    EXPECT_EQ(compareWithReference(menuWindowsOf(button)[0]->surface(), "display/mac", "popup_menu"), "");
    mouse(w, QEvent::MouseButtonRelease, itemPoint(1), 1200);
    settle();
    EXPECT_EQ(button->getShownMenu(), nullptr);
    EXPECT_TRUE(menuWindowsOf(button).empty());
    EXPECT_EQ(log(), "menuPick Petal\n");
}

TEST_F(ButtonMenuWindowTest, EscapeClosesThePopupWithoutMenuPick)
{
    setenv("LOG", "", 1);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    mouse(w, QEvent::MouseMove, QPoint(40, 30), 1000);
    mouse(w, QEvent::MouseButtonPress, QPoint(40, 30), 1010);
    // Released where it opened: the menu stays open.
    mouse(w, QEvent::MouseButtonRelease, QPoint(41, 31), 1400);
    settle();
    ASSERT_EQ(menuWindowsOf(button).size(), 1u);
    key(w, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    key(w, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    settle();
    EXPECT_TRUE(menuWindowsOf(button).empty());
    EXPECT_EQ(log(), "");
}

} // namespace
