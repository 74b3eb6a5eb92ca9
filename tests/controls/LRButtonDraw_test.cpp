// Buttons drawn by the screen display into a pixmap, compared with
// reviewed reference pictures: push buttons plain, hilited, disabled and
// with the default ring, check boxes and radio buttons in their states,
// menu buttons (option, pulldown, combo box) and a row of tabs, in the
// Macintosh look; and the formatted size of buttons.
#include "controls/LRButton.h"

#include <gtest/gtest.h>

#include <string>

#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "platform/Raster.h"
#include "tests/stacks/StackFixture.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/RgbColor.h"

namespace {

// Draws buttons straight into an off-screen pixmap and matches the pixels against stored pictures.
// A test fills the drawn list through button(), calls drawAll() to open the card, paint the ground
// and draw the list in order, then calls check(), which needs the pixmap that drawAll() made.
// Press, selection and size tests open the card themselves first, and drawAll() then skips that
// step. The look is the global LRlookandfeel, so a test that wants another look sets it before
// drawing.
class ButtonPictures : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        // The display left by the base fixture is deleted before its pointer is overwritten, and
        // LRdisplay and the member then name the same object. This comes before any card is
        // opened, so the card and its buttons meet only the new display.
        delete LRdisplay;
        display = new LRMacDisplay;
        LRdisplay = display;
        card->setId(stack->newId());
        card->setSize(320, 240);
        // The font is fixed on the stack because no button here sets one; a different face or size
        // would move the label pixels in every picture.
        EXPECT_EQ(setProperty(stack, P_TEXT_FONT, "DejaVu Sans"), "");
        EXPECT_EQ(setProperty(stack, P_TEXT_SIZE, "12"), "");
    }
    void TearDown() override
    {
        // Still null when a test only measures and never draws, as the formatted size test does.
        // Otherwise the display must let go of the pixmap as its draw target before destroying it,
        // and both must happen while the display still exists, so before the base TearDown.
        if (pixmap != nullptr) {
            display->resetDrawTarget();
            display->destroyPixmap(pixmap);
        }
        card->close();
        StackFixture::TearDown();
    }
    LRButton *button(const char *buttonName, LRRect r,
                     std::initializer_list<std::pair<int, const char *>> properties)
    {
        auto *b = placeWithId<LRButton>(card, buttonName);
        b->setRect(r);
        // Properties are applied in the order listed, after the rectangle is set. An empty result
        // means the value was accepted; a refusal is reported with the value's text but does not
        // stop the test.
        for (const auto &p : properties)
            EXPECT_EQ(setProperty(b, p.first, p.second), "") << p.second;
        return b;
    }
    // Opens the card (once) and draws every button on a ground, light grey
    // unless given.
    void drawAll(uint16_t width, uint16_t height, uint32_t ground = 0xDDDDDD)
    {
        // Only the first call opens the card, so a test may open it early to press or select a
        // button and that state survives into the picture.
        if (card->getOpenCount() == 0)
            card->open();
        if (pixmap != nullptr) {
            display->resetDrawTarget();
            display->destroyPixmap(pixmap);
        }
        // Each call starts from a new pixmap, so nothing of an earlier drawing, perhaps in another
        // look, shows through.
        pixmap = display->createPixmap(width, height, 32);
        display->setDrawTarget(pixmap, 0);
        display->setForeground(rgbColor(ground));
        display->fillRect(LRRect{0, 0, width, height});
        // The rectangle is read at drawing time, not taken from the test's list, so a button that
        // has grown, such as the default one with its ring, is drawn whole.
        for (LRButton *b : drawn)
            b->draw(display, b->getRect());
    }
    void check(const char *name)
    {
        // The comparison returns an empty string on a match and a description of the problem
        // otherwise. The pixmap is dereferenced unchecked, so drawAll() must have run.
        std::string problem = compareWithReference(*pixmap->surface, "controls", name);
        EXPECT_TRUE(problem.empty()) << problem;
    }
    // An image of 12 by 12 pixels: a square of the colour on white.
    LRImage *icon(uint32_t color)
    {
        // Every icon gets the same name, so the id set next is what tells them apart; tests pass
        // that id as text to the icon properties.
        LRImage *made = place<LRImage>(card, "icon");
        made->setId(stack->newId());
        made->setRect(LRRect{0, 0, 12, 12});
        made->setFlag(IF_ALWAYS_BUFFER, true);
        std::string bytes;
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 12; x++) {
                // Columns and rows 2 to 9 take the colour, giving an 8 by 8 square inside a white
                // border 2 pixels wide.
                uint32_t p = x >= 2 && x < 10 && y >= 2 && y < 10 ? color : 0xFFFFFF;
                // Four bytes per pixel: a zero, then red, green and blue. 0xCC0000 becomes 00 CC
                // 00 00, and the whole image is 12 * 12 * 4 = 576 bytes.
                bytes += {'\0', char(p >> 16), char(p >> 8), char(p)};
            }
        LRExecContext ctxt;
        // The length is passed explicitly because the data is full of zero bytes, the very first
        // one included, and would end at once if read as a C string.
        ctxt.copyText(bytes.data(), uint32_t(bytes.size()));
        made->setProperty(0, P_IMAGE_DATA, ctxt, LRStringRef(), LRStringRef(), false);
        return made;
    }
    LRMacDisplay *display = nullptr;
    // Null until the first drawAll(); owned by this fixture and released through the display.
    LRDrawable *pixmap = nullptr;
    // The buttons to paint, in painting order. Tests also index it, so inserting a button into a
    // list shifts uses such as drawn[3] or drawn[6].
    std::vector<LRButton *> drawn;
};

} // namespace

TEST_F(ButtonPictures, PushButtonsPlainHilitedDisabledAndDefault)
{
    drawn = {
        button("Plain", {10, 10, 82, 24}, {}),
        button("Hilited", {110, 10, 82, 24}, {{P_HILITE, "true"}}),
        button("Disabled", {210, 10, 82, 24}, {{P_ENABLED, "false"}}),
        button("Default", {10, 50, 82, 24}, {{P_DEFAULT, "true"}}),
        button("Rectangle", {110, 50, 82, 24}, {{P_STYLE, "rectangle"}}),
        button("Round", {210, 50, 82, 24}, {{P_STYLE, "roundrect"}}),
        button("Shadow", {10, 90, 82, 24}, {{P_STYLE, "shadow"}}),
        button("Oval", {110, 90, 82, 24}, {{P_STYLE, "oval"}}),
        button("Clear", {210, 90, 82, 24}, {{P_STYLE, "transparent"}}),
        button("Two\nlines", {10, 124, 82, 36}, {{P_STYLE, "rectangle"}}),
        button("&Left", {110, 130, 82, 24}, {{P_TEXT_ALIGN, "left"}, {P_MNEMONIC, "1"}}),
    };
    // The width is checked after this call because it opens the card. The default button was given
    // 82 and reports 90, and the gap up to the next column at 110 leaves room for that growth.
    drawAll(300, 170);
    // The default button took its ring outside its rectangle.
    EXPECT_EQ(drawn[3]->getRect().width, 90);
    check("button-push");
}

TEST_F(ButtonPictures, CheckBoxesAndRadioButtonsInTheirStates)
{
    drawn = {
        button("Check", {10, 10, 120, 20}, {{P_STYLE, "checkbox"}}),
        button("Checked", {10, 34, 120, 20}, {{P_STYLE, "checkbox"}, {P_HILITE, "true"}}),
        button("Off", {10, 58, 120, 20}, {{P_STYLE, "checkbox"}, {P_ENABLED, "false"}}),
        button("Radio", {150, 10, 120, 20}, {{P_STYLE, "radiobutton"}}),
        button("Chosen", {150, 34, 120, 20}, {{P_STYLE, "radiobutton"}, {P_HILITE, "true"}}),
        button("Dimmed", {150, 58, 120, 20}, {{P_STYLE, "radiobutton"}, {P_ENABLED, "false"}}),
        button("Pressed", {10, 82, 120, 20}, {{P_STYLE, "checkbox"}}),
        button("Held", {150, 82, 120, 20}, {{P_STYLE, "radiobutton"}, {P_HILITE, "true"}}),
    };
    // Opened here rather than in drawAll() because the presses below must reach open buttons
    // before the picture is taken.
    card->open();
    // A press held inside shows the pressed box and ring.
    for (LRButton *b : {drawn[6], drawn[7]}) {
        // The button state and a point inside the button are set before mouseDown. For "Pressed"
        // at {10, 82} the point is (15, 87).
        LRinputstate.setMouseButtons(1);
        b->setMousePoint(int16_t(b->getRect().x + 5), int16_t(b->getRect().y + 5));
        b->mouseDown(1);
    }
    drawAll(280, 110);
    check("button-marks");
    // Released only after the comparison, since an earlier release would lose the pressed look,
    // and before TearDown closes the card.
    for (LRButton *b : {drawn[6], drawn[7]})
        b->mouseUp(1);
}

TEST_F(ButtonPictures, IconsFollowTheStateAndTheAlignment)
{
    // The id strings are kept in locals because the property lists hold only their c_str()
    // pointers, which must stay valid until button() has applied them. The images themselves are
    // not in the drawn list, so they appear only through the buttons.
    std::string plain = std::to_string(icon(0xCC0000)->getId());
    std::string lit = std::to_string(icon(0x0000CC)->getId());
    std::string off = std::to_string(icon(0x999999)->getId());
    drawn = {
        // Centred: the icon above the label.
        button("Above", {10, 10, 70, 44}, {{P_ICON, plain.c_str()}, {P_HILITED_ICON, lit.c_str()}}),
        // Hilited: the hilite icon.
        button("Lit", {90, 10, 70, 44},
               {{P_ICON, plain.c_str()}, {P_HILITED_ICON, lit.c_str()}, {P_HILITE, "true"}}),
        // Disabled: the disabled icon.
        button("Off", {170, 10, 70, 44}, {{P_ICON, plain.c_str()}, {P_DISABLED_ICON, off.c_str()},
                                          {P_ENABLED, "false"}}),
        // Left-aligned: the icon on the right; right-aligned: on the left.
        button("Left", {10, 64, 110, 24}, {{P_ICON, plain.c_str()}, {P_TEXT_ALIGN, "left"}}),
        button("Right", {130, 64, 110, 24}, {{P_ICON, plain.c_str()}, {P_TEXT_ALIGN, "right"}}),
        // Without its name the icon sits in the middle.
        button("Hidden", {10, 96, 40, 30}, {{P_ICON, plain.c_str()}, {P_SHOW_NAME, "false"}}),
    };
    drawAll(250, 136);
    check("button-icons");
}

TEST_F(ButtonPictures, MenuButtonsAndTabs)
{
    // The "(" before "Sol" marks that tab as disabled, so the row shows both enabled and disabled
    // tabs.
    drawn = {
        button("Option", {10, 10, 130, 22},
               {{P_STYLE, "menu"}, {P_MENU_MODE, "option"}, {P_TEXT, "Carex\nJuncus"}}),
        button("Pulldown", {160, 10, 130, 22}, {{P_STYLE, "menu"}, {P_MENU_MODE, "pulldown"}}),
        button("Combo", {10, 44, 130, 22}, {{P_STYLE, "menu"}, {P_MENU_MODE, "combobox"}}),
        button("Tabs", {10, 80, 280, 90},
               {{P_STYLE, "menu"}, {P_MENU_MODE, "tabbed"}, {P_TEXT, "Station\n(Sol\nFlore"}}),
    };
    drawAll(300, 180);
    check("button-menus");
}

TEST_F(ButtonPictures, TheMnemonicIsUnderlinedOutsideTheMacintoshLook)
{
    // Only "Save" is given a mnemonic, so it alone can show the underline in this picture.
    LRlookandfeel = LF_WINDOWS_95;
    drawn = {
        button("Save", {10, 10, 82, 24}, {{P_MNEMONIC, "1"}}),
        button("Off", {110, 10, 82, 24}, {{P_ENABLED, "false"}}),
        button("Check", {10, 44, 100, 20}, {{P_STYLE, "checkbox"}, {P_HILITE, "true"}}),
        button("Radio", {110, 44, 100, 20}, {{P_STYLE, "radiobutton"}, {P_HILITE, "true"}}),
    };
    drawAll(220, 74);
    check("button-windows95");
}

TEST_F(ButtonPictures, TheMotifLookBevelsItsMarksAndOptionMenus)
{
    LRlookandfeel = LF_MOTIF;
    drawn = {
        button("Push", {10, 10, 82, 26}, {{P_HILITE, "true"}}),
        button("Check", {110, 10, 100, 22}, {{P_STYLE, "checkbox"}, {P_HILITE, "true"}}),
        button("Radio", {110, 40, 100, 22}, {{P_STYLE, "radiobutton"}}),
        button("Option", {10, 44, 90, 24},
               {{P_STYLE, "menu"}, {P_MENU_MODE, "option"}, {P_TEXT, "Carex\nJuncus"}}),
        button("Tabs", {10, 76, 200, 50},
               {{P_STYLE, "menu"}, {P_MENU_MODE, "tabbed"}, {P_TEXT, "Sol\nFlore"}}),
    };
    drawAll(220, 134);
    check("button-motif");
}

TEST_F(ButtonPictures, InkNoopDrawsOnlyTheSelectionHandles)
{
    LRButton *b = button("Quiet", {20, 20, 60, 30}, {{P_INK, "noop"}});
    drawn = {b};
    card->open();
    // Selecting comes after the card is opened and before the drawing, because the handles are the
    // only thing this ink leaves to see.
    b->select();
    drawAll(100, 70);
    // Nothing but the handles: the middle of the button keeps the ground.
    const platform::Surface &s = *pixmap->surface;
    // (50, 35) is the centre of the button: 20 + 60 / 2 and 20 + 30 / 2. The mask drops the top
    // byte of the 32-bit pixel so that only the colour is compared.
    EXPECT_EQ(s.getPixel(50, 35) & 0xFFFFFF, 0xDDDDDDu);
    // The top left corner, where a handle covers the ground; without this check a button that drew
    // nothing at all would pass.
    EXPECT_NE(s.getPixel(20, 20) & 0xFFFFFF, 0xDDDDDDu);
}

TEST_F(ButtonPictures, FormattedSizeFollowsTheLabelTheFontAndTheMarks)
{
    LRButton *push = button("Go", {10, 10, 50, 20}, {});
    LRButton *check = button("Go", {10, 40, 50, 20}, {{P_STYLE, "checkbox"}});
    LRButton *empty = button("", {10, 70, 50, 20}, {});
    card->open();
    int32_t text = display->textWidth(nullptr, "Go", 2);
    std::string fontName;
    uint16_t height, size, style;
    push->getFontAttributes(fontName, height, size, style);
    int32_t w = std::stoi(propertyText(push, P_FORMATTED_WIDTH));
    EXPECT_GT(w, 8);
    // With the same label and font, the check box must be exactly 17 pixels wider than the push
    // button, whatever width the font gives the text.
    EXPECT_EQ(std::stoi(propertyText(check, P_FORMATTED_WIDTH)), w + 4 + 13);
    EXPECT_EQ(propertyText(empty, P_FORMATTED_WIDTH), "0");
    int32_t h = std::stoi(propertyText(push, P_FORMATTED_HEIGHT));
    // The height is held only between 18 and 28, both excluded, which leaves room for differences
    // in font metrics.
    EXPECT_GT(h, 8 + 10);
    EXPECT_LT(h, 8 + 20);
    EXPECT_GE(std::stoi(propertyText(check, P_FORMATTED_HEIGHT)), 13);
    (void)text;
}

// Each look on a white card: push buttons plain, hilited and disabled,
// check boxes and radio buttons off, on and disabled, and an option menu.
TEST_F(ButtonPictures, EachLookOnAWhiteCard)
{
    // drawAll() paints its own ground and not the card, so the card's colour and the ground passed
    // below must both be white for the buttons to match what surrounds them.
    EXPECT_EQ(setProperty(card, P_BACK_COLOR, "white"), "");
    drawn = {
        button("Plain", {10, 10, 82, 24}, {}),
        button("Hilited", {100, 10, 82, 24}, {{P_HILITE, "true"}}),
        button("Disabled", {190, 10, 82, 24}, {{P_ENABLED, "false"}}),
        button("Check", {10, 44, 90, 20}, {{P_STYLE, "checkbox"}}),
        button("Checked", {10, 68, 90, 20}, {{P_STYLE, "checkbox"}, {P_HILITE, "true"}}),
        button("Off", {10, 92, 90, 20}, {{P_STYLE, "checkbox"}, {P_ENABLED, "false"}}),
        button("Radio", {110, 44, 90, 20}, {{P_STYLE, "radiobutton"}}),
        button("Chosen", {110, 68, 90, 20}, {{P_STYLE, "radiobutton"}, {P_HILITE, "true"}}),
        button("Dimmed", {110, 92, 90, 20}, {{P_STYLE, "radiobutton"}, {P_ENABLED, "false"}}),
        button("Option", {200, 44, 80, 22},
               {{P_STYLE, "menu"}, {P_MENU_MODE, "option"}, {P_TEXT, "Carex\nJuncus"}}),
    };
    struct Look {
        uint16_t look;
        const char *picture;
    };
    // The same open buttons are redrawn for each look, so a look must take effect at drawing time
    // and leave nothing behind for the next one.
    for (Look look : {Look{LF_WINDOWS_95, "button-looks-windows95"}, Look{LF_MOTIF, "button-looks-motif"},
                      Look{LF_MACINTOSH, "button-looks-macintosh"}}) {
        // Names the look in any failure inside this round, as all three share the same check()
        // line.
        SCOPED_TRACE(look.picture);
        LRlookandfeel = look.look;
        drawAll(290, 120, 0xFFFFFF);
        check(look.picture);
    }
}
