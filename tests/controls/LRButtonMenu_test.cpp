#include "controls/LRButtonMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "stacks/LROpenStackList.h"
#include "tests/controls/ButtonFixture.h"

namespace {

const char kLogger[] =
    "on mouseUp n\n put \"up\" && n\nend mouseUp\n"
    "on mouseRelease n\n put \"release\" && n\nend mouseRelease\n"
    "on menuPick t, o\n put \"pick [\" & t & \"][\" & o & \"]\"\nend menuPick\n";

class LRButtonMenuTest : public ButtonFixture {
protected:
    LRButtonMenuTest() : ButtonFixture(kLogger) {}
    LRButton *menu(const char *mode, const char *items, const char *buttonName = "m",
                   LRRect at = LRRect{20, 10, 100, 20})
    {
        auto *b = new LRButton;
        b->setId(stack->newId());
        b->setName(buttonName);
        b->setOwner(stack);
        stack->appendControl(b);
        card->addControl(b, false);
        b->setRect(at);
        EXPECT_EQ(setProperty(b, P_STYLE, "menu"), "");
        EXPECT_EQ(setProperty(b, P_MENU_MODE, mode), "");
        EXPECT_EQ(setProperty(b, P_TEXT, items), "");
        card->open();
        return b;
    }
    // A click on the button; while its menu is open the window entry
    // points hand the events to it.
    static void press(LRButton *b, int16_t x, int16_t y)
    {
        LRStack *s = b->getStack();
        if (LRmenuobject != nullptr) {
            LRdispatcher->windowMouseMove(s, x, y);
            LRdispatcher->windowMouseDown(s, 1);
        } else {
            b->mouseMove(x, y);
            b->mouseDown(1);
        }
        if (LRmenuobject != nullptr)
            LRdispatcher->windowMouseUp(s, 1);
        else
            b->mouseUp(1);
    }
    static std::string capture(const std::function<void()> &run)
    {
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }
};

TEST(LRButtonMenuItems, ReadsTheMarkupPerMode)
{
    std::vector<LRMenuItem> items;
    parseButtonMenuItems("!cBold\n(Paste/V\n-\n!rLeft\nA//B\n((Note\nE&xit\nFile\n\t\t\tRecent\nQuit/", MM_PULLDOWN,
                         false, items);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_TRUE(items[0].hilited && items[0].checkStyle && !items[0].radio);
    EXPECT_EQ(items[1].label, "Paste");
    EXPECT_TRUE(items[1].disabled);
    EXPECT_EQ(items[1].acceleratorKey, 'v');
    EXPECT_EQ(items[1].acceleratorText, "Cmd+V");
    EXPECT_TRUE(items[2].separator);
    EXPECT_TRUE(items[3].radio && items[3].hilited);
    EXPECT_EQ(items[4].label, "A/B");
    EXPECT_EQ(items[5].label, "(Note");
    EXPECT_FALSE(items[5].disabled);
    EXPECT_EQ(items[6].label, "Exit");
    EXPECT_EQ(items[6].mnemonic, 2);
    // Three tabs open one level only.
    EXPECT_TRUE(items[7].cascade);
    EXPECT_EQ(items[8].depth, 1);
    EXPECT_EQ(items[8].parent, 7);
    // A "/" that ends the line is shown.
    EXPECT_EQ(items[9].label, "Quit/");
    EXPECT_EQ(items[9].acceleratorKey, 0);
    EXPECT_EQ(items[9].depth, 0);
    // An option menu shows "&" and "/" as they are.
    parseButtonMenuItems("E&xit/Q", MM_OPTION, true, items);
    EXPECT_EQ(items[0].label, "E&xit/Q");
    EXPECT_TRUE(items[0].disabled);
}

TEST_F(LRButtonMenuTest, PulldownStaysOpenOnItsButtonAndChoosesAnItem)
{
    LRButton *b = menu("pulldown", "Open\nSave\nFile\n\tRecent");
    EXPECT_EQ(capture([&] { press(b, 30, 15); }), "");
    ASSERT_NE(b->getShownMenu(), nullptr);
    EXPECT_EQ(LRmenuobject, b);
    EXPECT_EQ(capture([&] { b->chooseMenuItem(2); }), "pick [Save][]\n");
    EXPECT_EQ(b->getShownMenu(), nullptr);
    EXPECT_EQ(LRmenuobject, nullptr);
    EXPECT_EQ(b->getMenuHistory(), 2);
    // A second click on the button closes it with "mouseUp".
    press(b, 30, 15);
    EXPECT_EQ(capture([&] { press(b, 30, 15); }), "up 1\n");
    EXPECT_EQ(b->getShownMenu(), nullptr);
    // A release on the item that opens a submenu keeps the menu open; a
    // pick in the submenu carries the path.
    press(b, 30, 15);
    const LRRect &file = b->getShownMenu()->items[2].rect;
    EXPECT_EQ(capture([&] { press(b, int16_t(file.x + 5), int16_t(file.y + 5)); }), "");
    ASSERT_NE(b->getShownMenu(), nullptr);
    EXPECT_EQ(capture([&] { b->chooseMenuItem(4); }), "pick [File|Recent][]\n");
}

TEST_F(LRButtonMenuTest, OptionMenuKeepsItsTimingAndEscapeSendsNothing)
{
    LRButton *b = menu("option", "Red\nGreen\nBlue");
    press(b, 30, 15);
    // Released at once: the menu stays open.
    ASSERT_NE(b->getShownMenu(), nullptr);
    EXPECT_EQ(capture([&] { b->getStack()->keyDown(LRStringRef(), 0xFF1B); }), "");
    EXPECT_EQ(b->getShownMenu(), nullptr);
    EXPECT_EQ(propertyText(b, P_LABEL), "Red");
    press(b, 30, 15);
    EXPECT_EQ(capture([&] { b->chooseMenuItem(3); }), "pick [Blue][]\n");
    EXPECT_EQ(propertyText(b, P_LABEL), "Blue");
    EXPECT_EQ(b->getSelectedText(), "Blue");
    EXPECT_EQ(b->getSelectedLineChunk(), "line 3 of button 1");
    EXPECT_EQ(b->getSelectedChunk(), "char 11 to 14 of button 1");
    // Keys: Down moves to the first item (a press opened the menu and
    // focused none), Return chooses it.
    press(b, 30, 15);
    EXPECT_EQ(capture([&] {
                  b->getStack()->keyDown(LRStringRef(), 0xFF54);
                  b->getStack()->keyDown(LRStringRef(), 0xFF0D);
              }),
              "pick [Red][]\n");
    EXPECT_EQ(propertyText(b, P_LABEL), "Red");
}

TEST_F(LRButtonMenuTest, MenuHistoryPastTheLinesFormatsTheChunkFromOne)
{
    LRButton *b = menu("option", "a\nb\n");
    EXPECT_EQ(capture([&] { EXPECT_EQ(setProperty(b, P_MENU_HISTORY, "7"), ""); }), "pick [b][a]\n");
    EXPECT_EQ(b->getMenuHistory(), 2);
    EXPECT_EQ(b->getSelectedChunk(), "char 3 to 3 of button 1");
}

TEST_F(LRButtonMenuTest, TabbedButtonChoosesOnReleaseUnderTheMacintoshLook)
{
    LRButton *b = menu("tabbed", "One\n(Two\nThree");
    EXPECT_EQ(capture([&] { press(b, 22, 15); }), "up 1\n");
    EXPECT_EQ(b->getMenuHistory(), 1);
    // Walk right until another tab answers; the disabled one sends nothing.
    std::string seen;
    for (int16_t x = 22; x < 120 && b->getMenuHistory() == 1; x += 2)
        seen += capture([&] { press(b, x, 15); });
    EXPECT_NE(seen.find("pick [Three][One]"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("Two"), std::string::npos) << seen;
    LRlookandfeel = 2;
    EXPECT_EQ(capture([&] { press(b, 22, 15); }), "pick [One][Three]\nup 1\n");
}

} // namespace

namespace {

class LRButtonMenuRowTest : public LRButtonMenuTest {
protected:
    LRButton *second(const char *items) { return menu("pulldown", items, "e", LRRect{130, 10, 100, 20}); }
    static void key(LRButton *b, uint32_t code) { LRdispatcher->windowKeyDown(b->getStack(), LRStringRef(), code); }
};

TEST_F(LRButtonMenuRowTest, RightAndLeftGoIntoCascadesThenAlongTheRowWrappingRound)
{
    LRButton *file = menu("pulldown", "Open\nRecent\n\tfield.lr\n\tstation.lr");
    LRButton *edit = second("Undo\nRedo");
    press(file, 30, 15);
    ASSERT_NE(file->getShownMenu(), nullptr);
    EXPECT_EQ(file->getShownMenu()->focused, 0);
    key(file, 0xFF54); // Down to Recent
    key(file, 0xFF53); // Right into its submenu
    EXPECT_EQ(file->getShownMenu()->focused, 2);
    EXPECT_EQ(file->getShownMenu()->openCascades.size(), 1u);
    key(file, 0xFF51); // Left out of it
    EXPECT_EQ(file->getShownMenu()->focused, 1);
    EXPECT_TRUE(file->getShownMenu()->openCascades.empty());
    key(file, 0xFF53); // Right: into the submenu again
    key(file, 0xFF51);
    key(file, 0xFF51); // Left from the top level: the menu before, round to Edit
    EXPECT_EQ(file->getShownMenu(), nullptr);
    ASSERT_NE(edit->getShownMenu(), nullptr);
    EXPECT_EQ(LRmenuobject, edit);
    key(edit, 0xFF09); // Tab: the next, round to File
    EXPECT_EQ(edit->getShownMenu(), nullptr);
    ASSERT_NE(file->getShownMenu(), nullptr);
    EXPECT_EQ(capture([&] { key(file, 0xFF0D); }), "pick [Open][]\n");
    EXPECT_EQ(LRmenuobject, nullptr);
}

// Tab in an open menu sends rawKeyDown and tabKey first; a handled tabKey
// keeps the menu, an unhandled one goes along the row, and the keyboard
// focus stays where it was either way.
TEST_F(LRButtonMenuRowTest, TabInAnOpenMenuSendsItsMessagesFirst)
{
    struct Case {
        const char *script;
        const char *printed;
        bool moves;
    } cases[] = {
        {"on tabKey\n put \"tab\"\nend tabKey", "tab\n", false},
        {"on rawKeyDown k\n put \"raw\" && k\n pass rawKeyDown\nend rawKeyDown", "raw 65289\n", true},
    };
    LRButton *file = menu("pulldown", "Open\nSave");
    LRButton *edit = second("Undo\nRedo");
    for (const Case &c : cases) {
        ASSERT_EQ(setProperty(file, P_SCRIPT, c.script), "");
        press(file, 30, 15);
        ASSERT_NE(file->getShownMenu(), nullptr);
        LRControl *focus = card->getKeyboardFocusedControl();
        EXPECT_EQ(capture([&] { key(file, 0xFF09); }), c.printed) << c.script;
        EXPECT_EQ(file->getShownMenu() == nullptr, c.moves) << c.script;
        EXPECT_EQ(edit->getShownMenu() != nullptr, c.moves) << c.script;
        EXPECT_EQ(card->getKeyboardFocusedControl(), focus) << c.script;
        (c.moves ? edit : file)->closeMenu(true, true);
        EXPECT_EQ(LRmenuobject, nullptr);
    }
}

TEST_F(LRButtonMenuRowTest, MovingOntoTheNextPulldownOpensItsMenu)
{
    LRButton *file = menu("pulldown", "Open\nSave");
    LRButton *edit = second("Undo\nRedo");
    press(file, 30, 15);
    ASSERT_NE(file->getShownMenu(), nullptr);
    LRdispatcher->windowMouseMove(file->getStack(), 150, 15);
    EXPECT_EQ(file->getShownMenu(), nullptr);
    ASSERT_NE(edit->getShownMenu(), nullptr);
    EXPECT_EQ(capture([&] { edit->chooseMenuItem(2); }), "pick [Redo][]\n");
}

TEST_F(LRButtonMenuRowTest, SpaceOnAFocusedOptionMenuOpensItAtTheFirstItem)
{
    LRButton *b = menu("option", "Red\nGreen");
    // Under the Macintosh look a menu button takes no focus; under Motif
    // it does.
    LRlookandfeel = 2;
    card->setKeyboardFocus(b);
    b->keyDown(LRStringRef(), 0x20);
    ASSERT_NE(b->getShownMenu(), nullptr);
    EXPECT_EQ(b->getShownMenu()->focused, 0);
    key(b, 0xFF54);
    EXPECT_EQ(capture([&] { key(b, 0xFF0D); }), "pick [Green][]\n");
    EXPECT_EQ(b->getLabel(), "Green");
}

} // namespace

namespace {

TEST_F(LRButtonMenuRowTest, AnItemsCommandKeyPicksItThroughCascades)
{
    LRButton *b = menu("pulldown", "Open\n(Gone/G\nRecent\n\tStation/T");
    LRinputstate.setModifiers(2);
    EXPECT_EQ(capture([&] { b->activate(true, 't'); }), "pick [Recent|Station][]\n");
    EXPECT_EQ(b->getMenuHistory(), 4);
    // A disabled item's key picks nothing.
    EXPECT_EQ(capture([&] { b->activate(true, 'g'); }), "pick [][]\n");
    // Option opens the menu, as a mnemonic does.
    LRinputstate.setModifiers(4);
    b->activate(true, 'o');
    EXPECT_NE(b->getShownMenu(), nullptr);
}

} // namespace
