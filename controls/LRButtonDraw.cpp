// Drawing a button: its fill, default ring and frame by style, the label
// lines with accelerator text and mnemonic underline, the icon, the marks
// of check boxes and radio buttons and the selection handles, in the
// Motif, Macintosh or Windows 95 look, or through the theme for the
// widgets it draws. The Macintosh push button and its default ring are
// drawn by hand here; the kind-specific marks are in LRButtonMarks.cpp.
#include "controls/LRButton.h"

#include <algorithm>
#include <string>

#include "controls/LRButtonLooks.h"
#include "fields/LRField.h"
#include "controls/LRScrollbar.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "fields/LRTextFont.h"
#include "images/LRImage.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRTextAttributes.h"
#include "stacks/LRStack.h"

using namespace buttonlooks;

namespace {

// The ink for ordinary drawing. draw() changes the display's ink just when the button's ink
// differs from this one, and puts this one back before the selection handles.
constexpr uint8_t kCopyInk = 3;
// A button with this ink paints nothing of itself. draw() still shows its selection handles, so it
// can be seen while selected.
constexpr uint8_t kNoopInk = 5;
// Shared by fillBody and drawFrame so that the fill and the outline of a round rectangle follow
// the same corners.
constexpr uint16_t kRoundRadius = 15;
// drawLabelLine compares rightMargin with this to choose between two ways of placing the
// accelerator text.
constexpr int16_t kDefaultMargin = 4;
// Compared for equality with the F_ALIGNMENT bits of flags. A value that is neither this nor
// kAlignRight is laid out as left aligned.
constexpr uint32_t kAlignCentre = 0x200;
constexpr uint32_t kAlignRight = 0x400;
// Milliseconds between two steps of the theme's pulsing default button.
constexpr int32_t kPulseDelay = 44;

} // namespace

// ---------------------------------------------------------------------------
// What a drawing works out first

bool LRButton::hasOwnBackground() const
{
    // The index is thrown away: what counts is whether the button yields a back colour or pattern.
    // drawLook uses the answer to keep such a button from being a plain push button.
    uint16_t i;
    return getColorIndex(SLOT_BACK, i) || getPatternIndex(SLOT_BACK, i);
}

bool LRButton::pressedInside() const
{
    // The press lapses while the pointer is dragged outside the rectangle and returns when it
    // comes back, because the position is tested on each call.
    return (state & CS_PRESSED) && !(state & CS_SELECTED) && pointInRect(rect, mousex, mousey);
}

bool LRButton::macOptionOrCombo() const
{
    return getStyle() == BS_MENU && (menuMode == MM_OPTION || menuMode == MM_COMBOBOX) &&
           macintoshLook() && LRtheme == nullptr;
}

// Settles the questions of style and look once per drawing. draw() hands the result to the fill,
// frame and label steps, so that they agree on which variant they are painting.
LRButton::DrawLook LRButton::drawLook() const
{
    DrawLook look;
    uint8_t style = getStyle();
    // A standard button qualifies through the unthemed Macintosh look or a theme with push
    // buttons, a rectangle button just through a theme with bevel buttons.
    bool framedStyle = (macintoshLook() && LRtheme == nullptr && style == BS_STANDARD) ||
                       (themeSupports(TW_PUSH_BUTTON) && style == BS_STANDARD) ||
                       (themeSupports(TW_BEVEL_BUTTON) && style == BS_RECTANGLE);
    // One differing flag, such as a shadow or a missing border, sends the button down the general
    // fill and border path instead.
    look.pushButton = framedStyle && getFlag(F_SHOW_BORDER) && getFlag(F_3D) &&
                      !getFlag(BF_AUTO_ARM) && getFlag(F_OPAQUE) && !getFlag(F_SHADOW);
    // Narrower than pushButton: a back colour or pattern of the button's own rules it out, so that
    // the custom background is filled in the general way.
    look.plainPush = look.pushButton && !hasOwnBackground();
    bool emulatedMenu = style == BS_MENU && (menuMode == MM_OPTION || menuMode == MM_COMBOBOX);
    // A borderless auto-arm button counts as a menu item while it is armed; option and combo menus
    // count regardless of arming.
    bool armedItem = getFlag(BF_AUTO_ARM) && (state & BST_ARMED) && !getFlag(F_SHOW_BORDER);
    look.menuItem = !motifLook() && !macOptionOrCombo() && (emulatedMenu || armedItem);
    bool showsIcon = getFlag(BF_SHOW_ICON);
    // The content moves one pixel right and down while hilited. Check boxes and radio buttons take
    // part just when they show an icon. fillBody reads a non-zero offset as a reason not to use
    // the pressed fill as well.
    if (windows95Look() && getFlag(F_3D) && (state & CS_HILITED) &&
        (style == BS_STANDARD || ((style == BS_CHECKBOX || style == BS_RADIO) && showsIcon)))
        look.pressedOffset = 1;
    return look;
}

void LRButton::getThemeDrawInfo(LRThemeDrawInfo &info)
{
    // The widget type is saved and put back around the base class call, so the caller's choice
    // holds whatever that call stores. The state bits are then built from zero.
    int32_t widget = info.widgetType;
    LRControl::getThemeDrawInfo(info);
    info.widgetType = widget;
    info.state = 0;
    bool inField = false; // the combo box's entry field takes its own clicks
    // Disabled rules out pressed but not the hilited, mouse-over and focused bits, which are
    // tested separately below.
    if (flags & F_DISABLED) {
        info.state |= TS_DISABLED;
    } else if ((state & CS_PRESSED) && !(state & CS_SELECTED) && pointInRect(rect, mousex, mousey) &&
               !inField && (widget != TW_PUSH_BUTTON || (state & CS_HILITED))) {
        info.state |= TS_PRESSED;
    }
    // A push button needs this same bit to count as pressed above; other widgets need just the
    // press with the pointer inside.
    if (state & CS_HILITED)
        info.state |= TS_HILITED;
    if (!(state & CS_SELECTED) && pointInRect(rect, mousex, mousey) && hovering)
        info.state |= TS_MOUSE_OVER;
    if (state & CS_KFOCUSED)
        info.state |= TS_FOCUSED;
}

bool LRButton::drawThemeWidget(LRDisplay *display, int32_t type, const LRRect &area, uint32_t addState)
{
    // False means that nothing was drawn, so a caller can fall back on its own drawing. It also
    // guards the use of LRtheme below.
    if (!themeSupports(type))
        return false;
    LRThemeDrawInfo info;
    info.widgetType = type;
    getThemeDrawInfo(info);
    // Added after getThemeDrawInfo, which resets the state and would wipe these bits if they were
    // set earlier.
    info.state |= addState;
    return LRtheme->drawWidget(display, info, area);
}

// ---------------------------------------------------------------------------
// The pipeline

void LRButton::draw(LRDisplay *display, const LRRect &)
{
    if (ink == kNoopInk) {
        if (state & CS_SELECTED)
            drawSelectionHandles(display);
        return;
    }
    // Remembered in a variable so that the restore near the end matches the change made here.
    bool inkChanged = ink != kCopyInk && LRdisplay != nullptr;
    if (inkChanged)
        LRdisplay->setInk(ink);
    DrawLook look = drawLook();
    // body is the area left to paint and shrinks step by step: first the label strip at the left,
    // then the shadow, the focus border and the default ring. rect itself stays untouched, because
    // hit tests and the shadow need the full size.
    LRRect body = rect;
    body.x = int16_t(body.x + labelWidth);
    body.width = uint16_t(std::max(0, body.width - labelWidth));
    // Room for the shadow is taken from the side it falls on. With shadowOffset -4, a body at
    // 10,10 sized 100 by 30 becomes 14,14 sized 96 by 26; with +4 it stays at 10,10 and just
    // shrinks to 96 by 26.
    if (flags & F_SHADOW) {
        int s = shadowOffset;
        if (s < 0) {
            body.x = int16_t(body.x - s);
            body.y = int16_t(body.y - s);
            s = -s;
        }
        // The clamp matters because the fields are unsigned: a negative difference would wrap to a
        // huge width.
        body.width = uint16_t(std::max(0, body.width - s));
        body.height = uint16_t(std::max(0, body.height - s));
    }
    // Left out for borderless auto-arm buttons, which act as menu items, and for tabbed menus.
    bool motifFocus = motifLook() && (state & CS_KFOCUSED) && !(extraFlags & EF_NO_FOCUS_BORDER) &&
                      !((flags & BF_AUTO_ARM) && !(flags & F_SHOW_BORDER)) && menuMode != MM_TABBED;
    if (motifFocus) {
        drawFocusBorder(display, body, uint16_t(LRfocusborderwidth));
        rectInset(body, body, LRfocusborderwidth);
    }
    // The centre of the space between the margins, not of the body. For body.x 10, width 100 and
    // margins 14 and 4 it is 10 + 14 + 82 / 2 = 65. It is worked out before the default ring
    // shrinks the body, which is harmless to centring since the ring takes the same amount from
    // each side.
    int cx = body.x + leftMargin + (body.width - leftMargin - rightMargin) / 2;
    int cy = body.y + topMargin + (body.height - topMargin - bottomMargin) / 2;
    if (flags & F_OPAQUE)
        fillBody(display, body, look);
    // Comes after the fill and before the frame: drawDefaultRing takes body by reference and
    // shrinks it, so the frame and label land inside the ring. With a theme, drawPushButton passes
    // the ring on as a state bit instead.
    if ((state & BST_DEFAULT_RING) && LRtheme == nullptr)
        drawDefaultRing(display, body);
    drawFrame(display, body, look);
    // Tells the icon step below whether the text step has dealt with the content. drawLabel paints
    // the icon beside its text itself, so painting it again in the centre must be avoided.
    bool labelled = false;
    if (entryField != nullptr) {
        // The entry field shows the combo box's text.
        entryField->draw(display, entryField->getRect());
        labelled = true;
    } else if (!(getStyle() == BS_MENU && menuMode == MM_TABBED)) {
        setLabelColor(display, look);
        labelled = drawLabel(display, body, cx, cy, look);
        // setLabelColor may have left a stippled fill for a disabled Motif label; without this
        // reset the marks that follow would be stippled too.
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    }
    uint8_t style = getStyle();
    // With BF_SHOW_HILITE set, the mark is drawn just while hilited. Without it the mark routine
    // is called in both states.
    if ((style == BS_CHECKBOX || style == BS_RADIO) && !(flags & BF_SHOW_ICON) &&
        ((state & CS_HILITED) || !(flags & BF_SHOW_HILITE))) {
        if (style == BS_CHECKBOX)
            drawCheckMark(display, body, look.menuItem);
        else
            drawRadioMark(display, body, look.menuItem);
    }
    // Reached with labelled false when the name is hidden or empty, or for a tabbed menu. The icon
    // then sits in the centre, moved by the pressed offset.
    LRImage *icon = getShownIcon();
    if (!labelled && (flags & BF_SHOW_ICON) && icon != nullptr)
        icon->drawCentered(display, int16_t(cx + look.pressedOffset), int16_t(cy + look.pressedOffset),
                           display->getDrawTarget());
    if (inkChanged)
        LRdisplay->setInk(kCopyInk);
    // Drawn last and after the ink is restored, so the handles lie on top and are not blended with
    // the button's ink.
    if (state & CS_SELECTED)
        drawSelectionHandles(display);
}

void LRButton::fillBody(LRDisplay *display, const LRRect &body, const DrawLook &look)
{
    // Runs before the ring and frame are drawn, so it must allow for the space they will take. The
    // insets here have to stay in step with those in drawDefaultRing and drawFrame.
    uint8_t style = getStyle();
    bool showBorder = getFlag(F_SHOW_BORDER);
    if (LRtheme != nullptr && look.plainPush && showBorder && !getFlag(F_SHADOW) &&
        ((style == BS_STANDARD && themeSupports(TW_PUSH_BUTTON)) ||
         (style == BS_RECTANGLE && themeSupports(TW_BEVEL_BUTTON))))
        return; // the theme paints it with its frame
    LRRect f = body;
    // The outline of a round rectangle is drawn half a border width inside the body, so the fill
    // is pulled in by the same amount to meet it.
    if (style == BS_ROUNDRECT) {
        if (showBorder)
            rectInset(f, f, borderWidth / 2);
    } else if (showBorder && !(look.pushButton && look.plainPush)) {
        // The extra 4 matches the inset that drawDefaultRing applies later in the Motif look. A
        // border of 2 with a default ring therefore insets the fill by 6.
        rectInset(f, f, borderWidth + (motifLook() && (state & BST_DEFAULT_RING) ? 4 : 0));
    }
    bool hilite = (state & CS_HILITED) != 0, armed = (state & BST_ARMED) != 0;
    bool focused = (state & CS_KFOCUSED) != 0, menuShown = (state & BST_MENU_SHOWN) != 0;
    // An armed button without a border is filled outside the Motif look even if BF_ARM_FILL is
    // off, which is how a menu item shows that it is under the pointer.
    bool pressedFill = (hilite && getFlag(BF_HILITE_FILL)) ||
                       (armed && (getFlag(BF_ARM_FILL) || (!showBorder && !motifLook())));
    // A label that moves when pressed replaces the change of fill, and a check box or radio button
    // without an icon keeps its background because its mark carries the state.
    pressedFill = pressedFill && look.pressedOffset == 0 &&
                  (getFlag(BF_SHOW_ICON) || (style != BS_CHECKBOX && style != BS_RADIO));
    bool paired = pressedFill || (look.menuItem && focused && !menuShown) ||
                  (macOptionOrCombo() && menuShown);
    bool opaqueDefault = (look.menuItem || (armed && !showBorder)) && !macOptionOrCombo();
    // Set before the switch because the round, oval and rectangular fills share it. The plain push
    // button may replace it further down.
    setForeground(display, SLOT_BACK, paired, opaqueDefault);
    switch (style) {
    case BS_ROUNDRECT:
        display->fillRoundRect(f, kRoundRadius);
        return;
    case BS_STANDARD_2:
        return;
    case BS_OVAL:
        display->fillArc(f, 0, 360);
        return;
    default:
        break;
    }
    // The one-pixel inset keeps the square fill away from the outermost edge, where the rounded
    // frame cuts its corners. While hilited, the button's own hilite colour or pattern wins, and
    // grey stands in when it has neither.
    if (look.pushButton && look.plainPush) {
        rectInset(f, f, 1);
        if (hilite) {
            uint16_t i;
            if (getColorIndex(SLOT_HILITE, i) || getPatternIndex(SLOT_HILITE, i))
                setForeground(display, SLOT_HILITE, false, false);
            else
                useColor(display, *display->getGray());
        }
    }
    // The pane starts below the row of tabs. With an ascent of 12 the row is 19, so the fill moves
    // down 19 and loses 19 in height, stopping at zero for a very low button.
    if (style == BS_MENU && menuMode == MM_TABBED) {
        int row = fontAscent(LRLabelFont(this).metrics) + 7;
        f.y = int16_t(f.y + row);
        f.height = uint16_t(std::max(0, f.height - row));
    }
    display->fillRect(f);
}

// Shrinks the caller's body by the space the ring takes: 4 in the Motif look, 1 in the Windows 95
// look and 3 in the Macintosh look. What is drawn afterwards depends on that change.
void LRButton::drawDefaultRing(LRDisplay *display, LRRect &body)
{
    if (motifLook()) {
        // Two borders share the width: half goes to a 3D edge and half to a plain one over it.
        // With a borderWidth of 2 each is one pixel wide.
        draw3DBorder(display, body, 2, uint16_t(borderWidth / 2));
        drawBorder(display, body, uint16_t(borderWidth / 2));
        rectInset(body, body, 4);
    } else if (windows95Look()) {
        drawBorder(display, body, 1);
        rectInset(body, body, 1);
    } else {
        drawMacDefaultRing(display, body);
        rectInset(body, body, 3);
    }
}

void LRButton::drawFrame(LRDisplay *display, const LRRect &body, const DrawLook &look)
{
    // Styles with a frame of their own return from the switch. Those that leave it by break reach
    // the shared part below, with the shadow and the flat or 3D border.
    uint8_t style = getStyle();
    bool showBorder = getFlag(F_SHOW_BORDER);
    bool hilite = (state & CS_HILITED) != 0, armed = (state & BST_ARMED) != 0;
    bool focused = (state & CS_KFOCUSED) != 0;
    // A check box or radio button shows its state in its mark: hilited
    // it grows no frame unless it has a border or shows an icon.
    bool markOnly = (style == BS_CHECKBOX || style == BS_RADIO) && !showBorder &&
                    !getFlag(BF_SHOW_ICON);
    bool hiliteBorder = hilite && getFlag(BF_HILITE_BORDER) && !markOnly;
    // Focus counts as arming here, so a button reached by the keyboard shows the same border as
    // one under the pointer.
    bool armBorder = (armed || focused) && getFlag(BF_ARM_BORDER);
    switch (style) {
    case BS_ROUNDRECT:
        // A zero width must skip the drawing, since the line width passed is borderWidth - 1 and
        // would wrap around as an unsigned value. The line attributes are reset afterwards so that
        // later lines are thin again.
        if (borderWidth != 0) {
            display->setLineAttributes(uint16_t(borderWidth - 1), 1, 0, 0);
            setForeground(display, SLOT_FORE, false, false);
            LRRect r = body;
            rectInset(r, r, borderWidth / 2);
            display->drawRoundRect(r, kRoundRadius);
            display->setLineAttributes(0, 1, 0, 0);
        }
        return;
    case BS_STANDARD_2:
        return;
    case BS_MENU:
        switch (menuMode) {
        case MM_TABBED: drawTabs(display, body); return;
        case MM_PULLDOWN:
            if (showBorder || (motifLook() && armed))
                drawPulldownFrame(display, body);
            return;
        case MM_OPTION: drawOptionIndicator(display, body); return;
        case MM_COMBOBOX: drawComboIndicator(display, body); return;
        case MM_CASCADE:
            // The break leaves just the inner switch; the one after it leaves the outer switch and
            // leads to the shared frame code.
            if (!getFlag(BF_AUTO_ARM))
                return;
            break; // an item of an emulated menu: the default frame
        default:
            return;
        }
        break;
    case BS_OVAL:
        if (hiliteBorder || showBorder || armBorder) {
            setForeground(display, SLOT_FORE, false, false);
            display->drawArc(body, 0, 360);
        }
        return;
    default:
        break;
    }
    // Given the full rect rather than body, because draw() has already taken the shadow's offset
    // out of body.
    if (flags & F_SHADOW)
        drawShadow(display, rect, shadowOffset);
    // Flat buttons end here, with one plain border for being hilited, armed or bordered alike.
    if (!getFlag(F_3D)) {
        if (hiliteBorder || showBorder || armBorder)
            drawBorder(display, body, borderWidth);
        return;
    }
    bool markStyle = style == BS_CHECKBOX || style == BS_RADIO;
    // The hilited or armed case goes first, so a button that also has a border does not reach the
    // ordinary frame below. Auto-arm buttons come in this way just in the Motif look.
    if (hiliteBorder || (getFlag(BF_AUTO_ARM) && armed && getFlag(BF_ARM_BORDER) && !markStyle && motifLook())) {
        if (look.pushButton && look.plainPush)
            drawPushButton(display, body);
        else if (!motifLook() && (state & BST_DEFAULT_RING) && borderWidth == 2) {
            setForeground(display, SLOT_BOTTOM, false, false);
            display->drawRect(body);
        } else
            draw3DBorder(display, body, showBorder ? 3 : 0, borderWidth);
    } else if (showBorder || (motifLook() && armBorder)) {
        if (look.pushButton && look.plainPush)
            drawPushButton(display, body);
        else
            draw3DBorder(display, body, borderWidth >= body.height || hiliteBorder ? 3 : 0, borderWidth);
    }
    return;
}

// ---------------------------------------------------------------------------
// The label

void LRButton::setEmbossedFront(LRDisplay *display) const
{
    // The front colour of disabled Windows 95 text, with grey in place of a bottom colour that is
    // not set. drawLabel calls it for each line because it switches back to the top colour in
    // between.
    if (slotSetInChain(SLOT_BOTTOM))
        setForeground(display, SLOT_BOTTOM, false, false);
    else
        useColor(display, *display->getGray());
}

void LRButton::setLabelColor(LRDisplay *display, const DrawLook &look)
{
    // Each look greys its text differently: Motif by a stippled fill in the normal colour, Windows
    // 95 by the light half of an embossed pair that drawLabel completes, Macintosh by plain grey.
    // Returning here keeps the hilite colours off disabled text.
    if (flags & F_DISABLED) {
        if (motifLook()) {
            setForeground(display, SLOT_FORE, false, false);
            display->setFillStyle(FS_STIPPLED, nullptr, 0, 0);
        } else if (windows95Look()) {
            setForeground(display, SLOT_TOP, false, false);
        } else {
            useColor(display, *display->getGray());
        }
        return;
    }
    bool focused = (state & CS_KFOCUSED) != 0, menuShown = (state & BST_MENU_SHOWN) != 0;
    bool armedMenu = !motifLook() && getStyle() == BS_MENU && getFlag(F_OPAQUE) && (state & BST_ARMED) &&
                     !getFlag(F_SHOW_BORDER);
    // Text on a reversed background takes the back slot as its colour. The conditions follow those
    // in fillBody, so a change to one may leave text unreadable on the other.
    if ((look.menuItem && focused && !menuShown) ||
        (look.pushButton && look.plainPush && (state & CS_HILITED) && !LRmacosx) || armedMenu)
        setForeground(display, SLOT_BACK, false, true);
    else if (motifFilledInDefaultHilite())
        useColor(display, *display->getWhite()); // black would not read on the accent colour
    else
        setForeground(display, SLOT_FORE, false, false);
}

bool LRButton::motifFilledInDefaultHilite() const
{
    uint8_t style = getStyle();
    // True when fillBody has used the hilite fill and neither the hilite nor the fore slot is set.
    // A colour chosen in either slot is respected, and the label then keeps the fore colour.
    return motifLook() && getFlag(F_OPAQUE) && (state & CS_HILITED) && getFlag(BF_HILITE_FILL) &&
           (getFlag(BF_SHOW_ICON) || (style != BS_CHECKBOX && style != BS_RADIO)) &&
           !slotSetInChain(SLOT_HILITE) && !slotSetInChain(SLOT_FORE);
}

bool LRButton::drawLabel(LRDisplay *display, const LRRect &body, int cx, int cy, const DrawLook &look)
{
    const std::string &shown = getLabelText();
    // Returning false lets draw() centre the icon instead, since no text claims the space.
    if (!(flags & BF_SHOW_NAME) || shown.empty())
        return false;
    LRLabelFont f(this);
    LRFontMetrics *font = f.metrics;
    uint16_t h = f.height, textStyle = f.style;
    int a = fontAscent(font), d = fontDescent(font);
    // Each newline adds a line, so "A\nB" gives 2 and a trailing newline gives an empty last line
    // that still takes up height.
    int lines = 1 + int(std::count(shown.begin(), shown.end(), '\n'));
    int labelHeight = lines == 1 ? a : lines * h;
    // The baseline of the first line, with the block of lines centred on cy. For cy 50, line
    // height 14, ascent 11 and descent 3, one line gives 50 - 7 + 12 = 55; two lines give 48 and
    // then 62.
    int y = cy - (lines * h) / 2 + a + d - 2;
    // With a border of 2 the last two terms cancel and the text starts exactly at the left margin;
    // a thicker border pushes it further in.
    int x0 = body.x + leftMargin + borderWidth - 2;
    uint8_t style = getStyle();
    uint32_t align = flags & F_ALIGNMENT;
    int16_t p = look.pressedOffset;
    LRImage *icon = getShownIcon();
    if ((flags & BF_SHOW_ICON) && icon != nullptr) {
        int iw = icon->getRect().width;
        int ix, iy;
        // Centred text puts the icon above it and moves the baseline to the bottom. For a body at
        // y 0 that is 60 high, bottom margin 4 and descent 3, one line has its baseline at 52. The
        // other alignments put the icon on the side opposite the text.
        if (align == kAlignCentre) {
            ix = cx;
            iy = cy - labelHeight / 2 - 1;
            y = body.y + body.height - bottomMargin - labelHeight + a - d - 1;
        } else if (align == kAlignRight) {
            ix = body.x + leftMargin + iw / 2;
            iy = cy;
        } else {
            ix = body.x + body.width - rightMargin - iw / 2;
            iy = cy;
        }
        icon->drawCentered(display, int16_t(ix + p), int16_t(iy + p), display->getDrawTarget());
        // Chosen again so that the text does not depend on whatever colour the icon's drawing left
        // behind.
        setLabelColor(display, look);
    }
    display->setFont(f.name.c_str(), f.size, textStyle, font);
    bool optionOrCombo = style == BS_MENU && (menuMode == MM_OPTION || menuMode == MM_COMBOBOX);
    bool cascade = style == BS_MENU && menuMode == MM_CASCADE;
    bool disabled = (flags & F_DISABLED) != 0;
    int firstBaseline = y;
    int firstWidth = 0, firstX = 0;
    size_t start = 0;
    for (int n = 0; n < lines; n++) {
        size_t end = shown.find('\n', start);
        if (end == std::string::npos)
            end = shown.size();
        LRStringRef line(shown.data() + start, uint32_t(end - start));
        int w = display->textWidth(font, line.ptr, line.length);
        int x;
        // The shift to the left balances the space used at the right: 12 for an option or combo
        // menu, half the button's height for a cascade item. A cascade item 20 high moves its text
        // left by 10.
        if (align == kAlignCentre) {
            x = cx - w / 2 - (optionOrCombo ? 12 : 0) - (cascade ? rect.height / 2 : 0);
        } else if (align == kAlignRight) {
            x = body.x + body.width - rightMargin - w - borderWidth + 2 -
                (style == BS_MENU && menuMode == MM_OPTION ? 24 : 0) - (cascade ? rect.height : 0);
        } else {
            x = x0;
            // The first line steps over the mark; formattedWidth allows leftMargin + 13 for the
            // same space. The one-pixel drop in the Windows 95 look carries on to later lines,
            // because y is advanced from here.
            if (n == 0 && (style == BS_CHECKBOX || style == BS_RADIO) && !(flags & BF_SHOW_ICON)) {
                x += leftMargin + (windows95Look() ? 12 : 13);
                if (windows95Look())
                    y++;
            }
            if (n == 0 && LRmacosx && nativeTheme() &&
                ((style == BS_STANDARD && look.plainPush) || (style == BS_MENU && menuMode == MM_OPTION)))
                x += 5;
        }
        // Kept for two later uses: the name in the strip at the left shares the first baseline,
        // and the focus rectangle of a check box or radio button is fitted around the first line.
        if (n == 0) {
            firstBaseline = y;
            firstWidth = w;
            firstX = x;
        }
        // The embossed effect is two passes: the line one pixel right and down in the light colour
        // that setLabelColor set, then the darker front over it. The light pass is dropped when
        // that colour would blend in.
        if (windows95Look() && disabled) {
            if (!defaultTopBlendsIn(display))
                drawLabelLine(display, int16_t(x + p + 1), int16_t(y + p + 1), w, body, line,
                              uint32_t(start), font, textStyle);
            setEmbossedFront(display);
        }
        drawLabelLine(display, int16_t(x + p), int16_t(y + p), w, body, line, uint32_t(start), font,
                      textStyle);
        if (windows95Look() && disabled)
            setForeground(display, SLOT_TOP, false, false);
        y += h;
        // Steps over the newline. After the last line start lies past the end of the string, but
        // the loop counts lines and so does not search from there.
        start = end + 1;
    }
    if (cascade)
        drawCascadeArrow(display, body);
    // The name goes in the strip that draw() cut off the body, hence rect.x and not body.x.
    if (labelWidth != 0 && !name.empty())
        display->drawString(int16_t(rect.x + leftMargin), int16_t(firstBaseline), name.data(),
                            uint32_t(name.size()), font, false);
    // The dotted focus mark hugs the text of a one-line check box or radio button and otherwise
    // runs 3 pixels inside the body. For text at x 30, baseline 40, width 50, ascent 11 and
    // descent 3 it is 29,29 sized 52 by 14.
    if (windows95Look() && (state & CS_KFOCUSED) && !(flags & BF_AUTO_ARM) && !look.menuItem) {
        LRRect mark;
        if (lines == 1 && (style == BS_CHECKBOX || style == BS_RADIO))
            mark = makeRect(firstX - 1, firstBaseline - a, firstWidth + 2, a + d);
        else
            rectInset(mark, body, 3);
        setForeground(display, SLOT_BACK, false, false);
        display->setBackground(*display->getBlack());
        display->setFillStyle(FS_OPAQUE_STIPPLED, nullptr, 0, 0);
        // The edges are filled as one-pixel rectangles because the stipple that makes the dots is
        // a fill style. The background and solid fill are put back afterwards, or later drawing
        // would come out dotted.
        const LRRect edges[4] = {
            makeRect(mark.x, mark.y, mark.width, 1),
            makeRect(mark.x, mark.y + mark.height - 1, mark.width, 1),
            makeRect(mark.x, mark.y, 1, mark.height),
            makeRect(mark.x + mark.width - 1, mark.y, 1, mark.height),
        };
        for (const LRRect &e : edges)
            display->fillRect(e);
        display->setBackground(*display->getWhite());
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    }
    return true;
}

void LRButton::drawLabelLine(LRDisplay *display, int16_t x, int16_t baseline, int32_t lineWidth,
                             const LRRect &body, LRStringRef line, uint32_t lineOffset,
                             LRFontMetrics *font, uint16_t textStyle)
{
    if (getStyle() == BS_MENU && menuMode == MM_OPTION && !windows95Look())
        x = int16_t(x + 2);
    if (LRmacosx && nativeTheme() &&
        (getStyle() == BS_STANDARD || (getStyle() == BS_MENU && menuMode == MM_OPTION)))
        baseline = int16_t(baseline - 1);
    display->drawString(x, baseline, line.ptr, line.length, font, false);
    if (!acceleratorText.empty()) {
        int right = body.x + body.width;
        int w = display->textWidth(font, acceleratorText.data(), uint32_t(acceleratorText.size()));
        // With the default margin the text is set to end 4 pixels from the right edge; with
        // another margin it starts at that margin. For a right edge of 110 and a text 30 wide,
        // margin 4 gives 76 and margin 40 gives 70.
        int ax = rightMargin == kDefaultMargin ? right - 4 - w : right - rightMargin;
        display->drawString(int16_t(ax), baseline, acceleratorText.data(),
                            uint32_t(acceleratorText.size()), font, false);
    }
    if (textStyle & FA_UNDERLINE)
        display->drawLine(x, int16_t(baseline + 1), int16_t(x + lineWidth), int16_t(baseline + 1));
    if (textStyle & FA_STRIKEOUT) {
        int16_t sy = int16_t(baseline - fontAscent(font) / 2);
        display->drawLine(x, sy, int16_t(x + lineWidth), sy);
    }
    if (macintoshLook() || mnemonic == 0)
        return;
    // mnemonic counts from 1 over the whole label, newlines included, and 0 means none. In
    // "Open\nSave" a mnemonic of 6 gives 5, which is the offset of the second line, so the S is
    // underlined there and the first line returns below.
    uint32_t at = mnemonic - 1u;
    if (at < lineOffset || at >= lineOffset + line.length)
        return;
    uint32_t before = at - lineOffset;
    int ux = x + display->textWidth(font, line.ptr, before);
    int uw = display->textWidth(font, line.ptr + before, 1);
    // One pixel lower than the underline of the text style, so that the two stay distinct.
    display->drawLine(int16_t(ux), int16_t(baseline + 2), int16_t(ux + uw), int16_t(baseline + 2));
}

// ---------------------------------------------------------------------------
// The Macintosh push button, its rounded frame and its default ring

void LRButton::drawPushButton(LRDisplay *display, const LRRect &area)
{
    uint8_t style = getStyle();
    if ((style == BS_RECTANGLE && themeSupports(TW_BEVEL_BUTTON)) ||
        (style == BS_STANDARD && themeSupports(TW_PUSH_BUTTON))) {
        // The theme draws the default ring as part of the widget, so it is passed as an added
        // state bit.
        uint32_t ring = (state & BST_DEFAULT_RING) ? uint32_t(TS_DEFAULT) : 0u;
        drawThemeWidget(display, style == BS_STANDARD ? TW_PUSH_BUTTON : TW_BEVEL_BUTTON, area, ring);
        // Each drawing on the main display asks for the next step of the pulse. Drawing to another
        // display, such as an off-screen one, must not start timers.
        if (ring && !(flags & F_DISABLED) && style == BS_STANDARD && nativeTheme() && LRmacosx &&
            display == LRdisplay)
            LRpendingmessages.addTimer(this, kPulseMessage, kPulseDelay);
        return;
    }
    // r and b are the last column and row inside the area, hence the - 1: x 10 and width 100 give
    // 109.
    int x = area.x, y = area.y, r = area.x + area.width - 1, b = area.y + area.height - 1;
    drawMacRoundFrame(display, area);
    if (flags & F_DISABLED)
        return;
    bool hilite = (state & CS_HILITED) != 0;
    const LRColor &grey = LRscrollbarcolors[0];
    // The shading of two nested edges at the lower right is swapped by hiliting: normally the
    // inner one has the bottom colour and the outer one grey, while hilited it is the reverse. The
    // light edge at the upper left is left out while hilited, which makes the button look sunken.
    if (hilite)
        useColor(display, grey);
    else
        setForeground(display, SLOT_BOTTOM, false, false);
    drawPoints(display, {x + 1, b - 2, r - 3, b - 2, r - 3, b - 3, r - 2, b - 3, r - 2, y + 1});
    if (!hilite) {
        setForeground(display, SLOT_TOP, false, false);
        drawPoints(display, {x + 2, b - 2, x + 2, y + 2, x + 3, y + 3, x + 2, y + 2, r - 2, y + 2});
    }
    if (hilite)
        setForeground(display, SLOT_BOTTOM, false, false);
    else
        useColor(display, grey);
    drawPoints(display, {x + 2, b - 1, r - 2, b - 1, r - 2, b - 2, r - 1, b - 2, r - 1, y + 2});
}

void LRButton::drawMacRoundFrame(LRDisplay *display, const LRRect &area)
{
    int x = area.x, y = area.y, r = area.x + area.width - 1, b = area.y + area.height - 1;
    useColor(display, (flags & F_DISABLED) ? *display->getGray() : *display->getBlack());
    // An outline with its corners cut by 2 pixels, ending on its first point to close it. A 20 by
    // 10 area at the origin runs from 2,0 to 17,0, then 19,2, and so on round to 2,0.
    drawPoints(display, {x + 2, y, r - 2, y, r, y + 2, r, b - 2, r - 2, b, x + 2, b, x, b - 2, x, y + 2,
                       x + 2, y});
}

void LRButton::drawMacDefaultRing(LRDisplay *display, const LRRect &area)
{
    int x = area.x, y = area.y, r = area.x + area.width - 1, b = area.y + area.height - 1;
    bool disabled = (flags & F_DISABLED) != 0;
    useColor(display, disabled ? *display->getGray() : *display->getBlack());
    // The same closed shape as the button's frame but cut by 3 at the corners, in step with the 3
    // pixels that drawDefaultRing takes off the body for the button inside.
    drawPoints(display, {x + 3, y, r - 3, y, r, y + 3, r, b - 3, r - 3, b, x + 3, b, x, b - 3, x, y + 3,
                       x + 3, y});
    // A disabled ring is just the grey outline, without the shading that gives it depth.
    if (disabled)
        return;
    setForeground(display, SLOT_BOTTOM, false, false);
    drawPoints(display, {x + 4, y + 2, r - 4, y + 2, r - 4, y + 3, r - 3, y + 3, r - 3, y + 4,
                       r - 2, y + 3, r - 2, b - 3, r - 3, b - 4, r - 3, b - 3, r - 4, b - 3,
                       r - 3, b - 2, x + 2, b - 2, x + 4, b - 3, x + 3, b - 3, x + 3, b - 4,
                       x + 2, b - 3, x + 2, y + 4, x + 3, y + 4, x + 3, y + 3, x + 4, y + 3});
    useColor(display, LRscrollbarcolors[0]);
    drawPoints(display, {x + 3, b - 1, r - 3, b - 1, r - 1, b - 3, r - 1, y + 3});
}

bool LRButton::intersectsRect(const LRRect &area)
{
    // A tabbed menu is hit just on its row of tabs, so an area over its pane alone does not meet
    // it. With the pointer tool the whole rectangle counts, as for other buttons.
    if (getStyle() != BS_MENU || menuMode != MM_TABBED || currentTool() == T_POINTER)
        return LRControl::intersectsRect(area);
    // Tested here because this path does not go through the base class.
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    LRRect row = rect;
    if (LRmacosx && nativeTheme())
        rectInset(row, row, 8);
    // The clamp keeps the row within the button: an ascent of 12 gives 20, but a button 15 high
    // gives 15. It comes after the inset, which may already have made the row lower.
    row.height = uint16_t(std::clamp(fontAscent(LRLabelFont(this).metrics) + 8, 0, int(row.height)));
    LRRect overlap;
    rectIntersect(overlap, area, row);
    return overlap.width != 0 && overlap.height != 0;
}

// ---------------------------------------------------------------------------
// Formatted sizes

int32_t LRButton::formattedWidth()
{
    const std::string &shown = getLabelText();
    // An empty label gives 0 outright, without margins, icon or mark.
    if (shown.empty())
        return 0;
    LRFontMetrics *font = LRLabelFont(this).metrics;
    int32_t widest = 0;
    size_t start = 0;
    // The test includes the end of the string so that an empty last line is visited too. It still
    // ends, because start becomes size + 1 after the last piece.
    while (start <= shown.size()) {
        size_t end = shown.find('\n', start);
        if (end == std::string::npos)
            end = shown.size();
        // Without a display there is nothing to measure with, and the result is built from margins
        // and extras alone.
        if (LRdisplay != nullptr)
            widest = std::max(widest, LRdisplay->textWidth(font, shown.data() + start, uint32_t(end - start)));
        start = end + 1;
    }
    int32_t width = leftMargin + rightMargin + widest;
    uint8_t style = getStyle();
    LRImage *icon = getShownIcon();
    // An icon replaces the mark, so no space is added for one. The width is the larger of text and
    // icon, not their sum.
    if ((flags & BF_SHOW_ICON) && icons != nullptr) {
        if (icon != nullptr)
            width = std::max<int32_t>(width, icon->getRect().width);
    } else if (style == BS_CHECKBOX || style == BS_RADIO) {
        // The mark's space, as used by drawLabel. With margins of 4 and text 50 wide the total is
        // 58 + 17 = 75.
        width += leftMargin + 13;
    }
    if (style == BS_MENU && menuMode == MM_OPTION)
        width += 12;
    else if (style == BS_MENU && menuMode == MM_CASCADE)
        width += rect.height;
    return width;
}

int32_t LRButton::formattedHeight()
{
    LRFontMetrics *font = LRLabelFont(this).metrics;
    // Built from the ascent and descent of one line. An icon can raise the result to its own
    // height, without margins added to it.
    int32_t height = topMargin + bottomMargin + fontAscent(font) + fontDescent(font);
    uint8_t style = getStyle();
    LRImage *icon = getShownIcon();
    if ((flags & BF_SHOW_ICON) && icons != nullptr) {
        if (icon != nullptr)
            height = std::max<int32_t>(height, icon->getRect().height);
    } else if (style == BS_CHECKBOX || style == BS_RADIO) {
        // Keeps room for the mark when the font is small: margins of 0 with ascent 8 and descent 2
        // give 13 instead of 10.
        height = std::max<int32_t>(height, 13);
    }
    return height;
}
