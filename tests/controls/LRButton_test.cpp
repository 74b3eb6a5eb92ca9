#include "controls/LRButton.h"

#include <gtest/gtest.h>

#include <string>

#include "core/LRGlobals.h"
#include "stacks/LRCardContent.h"
#include "stacks/LROpenStackList.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"
#include "tests/controls/ButtonFixture.h"

namespace {

// Every mouse and focus message a button sends, with its parameter.
const char kLogger[] =
    "on mouseDown n\n put \"down\" && n && the short name of the target\nend mouseDown\n"
    "on mouseUp n\n put \"up\" && n && the short name of the target\nend mouseUp\n"
    "on mouseRelease n\n put \"release\" && n && the short name of the target\nend mouseRelease\n"
    "on menuPick t\n put \"pick [\" & t & \"]\"\nend menuPick\n";

class LRButtonTest : public ButtonFixture {
protected:
    LRButtonTest() : ButtonFixture(kLogger) {}
    LRButton *button(const char *buttonName, int16_t x, uint8_t style = BS_STANDARD)
    {
        auto *b = placeWithId<LRButton>(card, buttonName);
        b->setRect(LRRect{x, 10, 40, 20});
        if (style != BS_STANDARD) {
            EXPECT_EQ(setProperty(b, P_STYLE, style == BS_RADIO ? "radiobutton" : "checkbox"), "");
        }
        return b;
    }
    // A press at the point, moves through the points, a release at the last.
    static std::string click(LRButton *b, std::initializer_list<LRPoint> path, uint16_t which = 1)
    {
        testing::internal::CaptureStdout();
        LRinputstate.setMouseButtons(which == 3 ? 4 : which);
        auto at = path.begin();
        b->setMousePoint(at->x, at->y);
        b->mouseDown(which);
        for (++at; at != path.end(); ++at)
            b->mouseMove(at->x, at->y);
        LRinputstate.setMouseButtons(0);
        b->mouseUp(which);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(LRButtonTest, PushButtonFollowsThePressAndSendsUpOrRelease)
{
    LRButton *b = button("push", 10);
    card->open();
    LRinputstate.setMouseButtons(1);
    b->setMousePoint(20, 15);
    testing::internal::CaptureStdout();
    b->mouseDown(1);
    EXPECT_TRUE(b->getStateBit(CS_HILITED));
    b->mouseMove(200, 150);
    EXPECT_FALSE(b->getStateBit(CS_HILITED));
    b->mouseMove(25, 15);
    EXPECT_TRUE(b->getStateBit(CS_HILITED));
    LRinputstate.setMouseButtons(0);
    b->mouseUp(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "down 1 push\nup 1 push\n");
    EXPECT_FALSE(b->getStateBit(CS_HILITED));
    EXPECT_EQ(propertyText(b, P_VISITED), "true");

    EXPECT_EQ(click(b, {{20, 15}, {200, 150}}), "down 1 push\nrelease 1 push\n");
    EXPECT_FALSE(b->getStateBit(CS_HILITED));
    EXPECT_EQ(propertyText(b, P_HILITE), "false");
    // The right button: released outside it is a release with its number.
    EXPECT_EQ(click(b, {{20, 15}, {200, 150}}, 3), "down 3 push\nrelease 3 push\n");
    // A release on a button pressed elsewhere still sends "mouseUp".
    testing::internal::CaptureStdout();
    b->mouseUp(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "up 1 push\n");
}

TEST_F(LRButtonTest, CheckBoxesToggleAtThePressUnderMotifAndAtTheReleaseOtherwise)
{
    LRButton *box = button("box", 10, BS_CHECKBOX);
    card->open();
    // Macintosh look: nothing at the press, the release inside toggles.
    LRinputstate.setMouseButtons(1);
    box->setMousePoint(20, 15);
    testing::internal::CaptureStdout();
    box->mouseDown(1);
    EXPECT_FALSE(box->getStateBit(CS_HILITED));
    LRinputstate.setMouseButtons(0);
    box->mouseUp(1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(propertyText(box, P_HILITE), "true");
    click(box, {{20, 15}, {200, 150}}); // released outside: unchanged
    EXPECT_EQ(propertyText(box, P_HILITE), "true");
    click(box, {{20, 15}});
    EXPECT_EQ(propertyText(box, P_HILITE), "false");

    // Motif: the press toggles and the release keeps it.
    LRlookandfeel = 2;
    LRinputstate.setMouseButtons(1);
    box->setMousePoint(20, 15);
    testing::internal::CaptureStdout();
    box->mouseDown(1);
    EXPECT_TRUE(box->getStateBit(CS_HILITED));
    LRinputstate.setMouseButtons(0);
    box->mouseUp(1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(propertyText(box, P_HILITE), "true");
}

TEST_F(LRButtonTest, RadioFamiliesKeepOneHilited)
{
    LRButton *a = button("a", 10, BS_RADIO);
    LRButton *b = button("b", 60, BS_RADIO);
    LRButton *loner = button("c", 110, BS_RADIO);
    for (LRButton *r : {a, b})
        EXPECT_EQ(setProperty(r, P_FAMILY, "1"), "");
    card->open();
    click(a, {{20, 15}});
    click(loner, {{120, 15}});
    EXPECT_EQ(propertyText(a, P_HILITE), "true");   // family 0 unhilites nothing
    click(b, {{70, 15}});
    EXPECT_EQ(propertyText(b, P_HILITE), "true");
    EXPECT_EQ(propertyText(a, P_HILITE), "false");
    EXPECT_EQ(propertyText(loner, P_HILITE), "true");
    // A hilited radio button clicked again stays hilited.
    click(b, {{70, 15}});
    EXPECT_EQ(propertyText(b, P_HILITE), "true");
    // So does one set from a script: the family follows.
    EXPECT_EQ(setProperty(a, P_HILITE, "true"), "");
    EXPECT_EQ(propertyText(b, P_HILITE), "false");
}

TEST_F(LRButtonTest, HilitesAreKeptPerCardUnlessShared)
{
    LRButton *b = button("b", 10);
    LRCard *other = addCard();
    card->open();
    EXPECT_EQ(setProperty(b, P_SHARED_HILITE, "false"), "");
    // Another card's hilite changes nothing shown.
    EXPECT_FALSE(b->setHiliteState(other->getId(), 1));
    EXPECT_FALSE(b->getStateBit(CS_HILITED));
    EXPECT_EQ(b->getHilite(other->getId()), 1);
    EXPECT_EQ(b->getHilite(0), 0);
    EXPECT_TRUE(b->setHiliteState(0, 2));
    EXPECT_TRUE(b->getStateBit(BST_MIXED));
    EXPECT_FALSE(b->setHiliteState(0, 7)); // stored, not shown
    EXPECT_TRUE(b->getStateBit(BST_MIXED));
    // Shared: one record for every card.
    EXPECT_EQ(setProperty(b, P_SHARED_HILITE, "true"), "");
    b->setHiliteState(other->getId(), 1);
    EXPECT_EQ(b->getHilite(card->getId()), 1);
    EXPECT_EQ(b->getHilite(12345), 1);
}

TEST_F(LRButtonTest, KeysActivateTheDefaultAndFocusedButtons)
{
    LRButton *ok = button("ok", 10);
    LRButton *box = button("box", 60, BS_CHECKBOX);
    LRButton *off = button("off", 110);
    EXPECT_EQ(setProperty(ok, P_DEFAULT, "true"), "");
    EXPECT_EQ(setProperty(off, P_DISABLED, "true"), "");
    card->open();
    // The ring grows the rectangle and the saved rectangle leaves it out.
    EXPECT_EQ(ok->getRect(), (LRRect{6, 6, 48, 28}));
    EXPECT_EQ(propertyText(ok, P_RECT), "10,10,50,30");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ok->keyDown(LRStringRef("\r"), 0xFF0D));
    EXPECT_TRUE(ok->keyDown(LRStringRef(""), 0xFF8D));
    LRinputstate.setModifiers(4); // Option held: not activated
    EXPECT_FALSE(ok->keyDown(LRStringRef("\r"), 0xFF0D));
    LRinputstate.setModifiers(0);
    // Return on a button without the ring or the arm does nothing; space
    // activates; a disabled button sends nothing.
    EXPECT_FALSE(box->keyDown(LRStringRef("\r"), 0xFF0D));
    EXPECT_TRUE(box->keyDown(LRStringRef(" "), 0x20));
    off->activate(false, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "up 1 ok\nup 1 ok\nup 1 box\n");
    // A push button flashes and ends unhilited and visited; a check box
    // ends flipped.
    EXPECT_FALSE(ok->getStateBit(CS_HILITED));
    EXPECT_TRUE(ok->getStateBit(BST_VISITED));
    EXPECT_EQ(propertyText(box, P_HILITE), "true");
    // Turning the ring off and on gives back the first rectangle.
    ok->showDefaultRing(false);
    EXPECT_EQ(ok->getRect(), (LRRect{10, 10, 40, 20}));
    ok->showDefaultRing(true);
    ok->showDefaultRing(true);
    EXPECT_EQ(ok->getRect(), (LRRect{6, 6, 48, 28}));
    card->close();
    EXPECT_EQ(ok->getRect(), (LRRect{10, 10, 40, 20}));
}

TEST_F(LRButtonTest, MnemonicsAndAcceleratorsAreRegisteredWhileOpen)
{
    LRButton *b = button("Open", 10);
    EXPECT_EQ(setProperty(b, P_MNEMONIC, "2"), "");
    EXPECT_EQ(setProperty(b, P_ACCELERATOR_KEY, "o"), "");
    EXPECT_EQ(setProperty(b, P_ACCELERATOR_MODIFIERS, "command"), "");
    EXPECT_EQ(stack->findMnemonic('p'), nullptr);
    card->open();
    EXPECT_EQ(stack->findMnemonic('P'), b);
    EXPECT_EQ(LRstacks->findAccelerator(stack, 'o', 2), b);
    // A new key moves the entry; a mnemonic past the label installs none.
    EXPECT_EQ(setProperty(b, P_ACCELERATOR_KEY, "f5"), "");
    EXPECT_EQ(LRstacks->findAccelerator(stack, 0xFFC2, 2), b);
    EXPECT_EQ(setProperty(b, P_MNEMONIC, "9"), "");
    EXPECT_EQ(stack->findMnemonic('p'), nullptr);
    EXPECT_EQ(setProperty(b, P_LABEL, "Save"), "");
    EXPECT_EQ(setProperty(b, P_MNEMONIC, "1"), "");
    EXPECT_EQ(stack->findMnemonic('s'), b);
    // The table's click: a mnemonic or accelerator activates it.
    testing::internal::CaptureStdout();
    stack->findMnemonic('s')->activate(true, 's');
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "up 1 Open\n");
    card->close();
    EXPECT_EQ(stack->findMnemonic('s'), nullptr);
    EXPECT_EQ(LRstacks->findAccelerator(stack, 0xFFC2, 2), nullptr);
}

TEST_F(LRButtonTest, AFocusedButtonBorrowsTheDefaultRing)
{
    LRButton *ok = button("ok", 10);
    LRButton *other = button("other", 100);
    LRButton *combo = button("combo", 200);
    EXPECT_EQ(setProperty(ok, P_DEFAULT, "true"), "");
    EXPECT_EQ(setProperty(combo, P_MENU_MODE, "comboBox"), "");
    card->open();
    // Under the Macintosh look a plain push button is never tabbed to; a
    // combo box and the button with the ring are.
    EXPECT_FALSE(other->focusNext(false));
    EXPECT_TRUE(combo->focusNext(false));
    EXPECT_TRUE(ok->focusNext(false));
    // Under Windows 95 a focused standard button takes the ring from the
    // card's default button and gives it back when it loses the focus.
    LRlookandfeel = 5;
    EXPECT_TRUE(other->focusNext(false));
    other->focusIn();
    EXPECT_TRUE(other->getStateBit(BST_DEFAULT_RING));
    EXPECT_FALSE(ok->getStateBit(BST_DEFAULT_RING));
    EXPECT_EQ(card->getActiveDefaultButton(), other);
    EXPECT_EQ(other->getRect(), (LRRect{99, 9, 42, 22}));
    other->focusOut();
    EXPECT_FALSE(other->getStateBit(BST_DEFAULT_RING));
    EXPECT_EQ(other->getRect(), (LRRect{100, 10, 40, 20}));
    EXPECT_TRUE(ok->getStateBit(BST_DEFAULT_RING));
    EXPECT_EQ(card->getActiveDefaultButton(), ok);
}

// The button written and read back, and the bytes of the second writing.
std::string saved(LRButton *b)
{
    LRStream stream;
    stream.file = tmpfile();
    EXPECT_EQ(b->save(&stream), 0);
    rewind(stream.file);
    std::string bytes;
    readToEnd(&stream, bytes);
    fclose(stream.file);
    return bytes;
}

int readBack(const std::string &bytes, LRButton &into, const char *version)
{
    LRStream stream;
    stream.file = tmpfile();
    fwrite(bytes.data(), 1, bytes.size(), stream.file);
    fputc(0, stream.file); // the byte after the record
    rewind(stream.file);
    uint8_t tag;
    readU8(tag, &stream);
    EXPECT_EQ(tag, 8);
    int r = into.load(&stream, version);
    fclose(stream.file);
    return r;
}

TEST_F(LRButtonTest, TheRecordRoundTripsWithItsPerCardHilites)
{
    LRButton *b = button("b", 10);
    LRCard *other = addCard();
    EXPECT_EQ(setProperty(b, P_SHARED_HILITE, "false"), "");
    EXPECT_EQ(setProperty(b, P_FAMILY, "15"), "");
    EXPECT_EQ(setProperty(b, P_MENU_MOUSE_BUTTON, "3"), "");
    EXPECT_EQ(setProperty(b, P_MENU_MODE, "combobox"), "");
    b->setHiliteState(card->getId(), 2);
    b->setHiliteState(other->getId(), 1);
    std::string first = saved(b);
    LRButton copy;
    copy.setOwner(stack);
    ASSERT_EQ(readBack(first, copy, "2.7"), 0);
    EXPECT_EQ(propertyText(&copy, P_FAMILY), "15");
    EXPECT_EQ(propertyText(&copy, P_MENU_MOUSE_BUTTON), "3");
    EXPECT_EQ(propertyText(&copy, P_MENU_MODE), "combobox");
    // A mixed hilite is stored as on.
    EXPECT_EQ(copy.getHilite(card->getId()), 1);
    EXPECT_EQ(copy.getHilite(other->getId()), 1);
    // Default margins are never written: what was read saves as much (the
    // per-card records in the order they were last asked for).
    std::string second = saved(&copy);
    EXPECT_EQ(second.size(), first.size());
    LRButton again;
    again.setOwner(stack);
    ASSERT_EQ(readBack(second, again, "2.7"), 0);
    EXPECT_EQ(saved(&again), second);
    // The menu mode 11 is stored as 10, in the byte after the one that
    // packs the family (high four bits) and the menu mouse button.
    size_t packed = second.find(char(0xF3));
    ASSERT_NE(packed, std::string::npos);
    EXPECT_EQ(second[packed + 1], 10);
    // Cut anywhere, the record is a short read, never a crash.
    for (size_t n = 1; n < second.size(); n += 3) {
        LRButton cut;
        cut.setOwner(stack);
        LRStream stream;
        stream.file = tmpfile();
        fwrite(second.data() + 1, 1, n - 1, stream.file);
        rewind(stream.file);
        EXPECT_NE(cut.load(&stream, "2.7"), 0) << n;
        fclose(stream.file);
    }
}

TEST_F(LRButtonTest, OldFilesAreBroughtUpToDate)
{
    LRButton *b = button("b", 10);
    b->setRect(LRRect{0, 0, 100, 40});
    EXPECT_EQ(setProperty(b, P_DEFAULT, "true"), "");
    // A record of 2.0 always holds an icon id after the common record,
    // where a newer one holds none without icons: a zero id goes in.
    std::string bytes = saved(b);
    std::string common;
    {
        LRStream stream;
        stream.file = tmpfile();
        b->saveAttributes(&stream);
        common.resize(size_t(ftell(stream.file)));
        fclose(stream.file);
    }
    bytes.insert(1 + common.size(), std::string(4, '\0'));
    LRButton old;
    old.setOwner(stack);
    ASSERT_EQ(readBack(bytes, old, "2.0"), 0);
    EXPECT_EQ(old.getRect(), (LRRect{4, 4, 92, 32}));
}

} // namespace
