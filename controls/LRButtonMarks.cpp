// The parts of a button's picture that depend on its kind: the box of a
// check box, the mark of a radio button, the frames and indicators of
// pulldown, option, cascade and combo box menu buttons and the row of tabs
// of a tabbed button, in the Motif, Macintosh and Windows 95 looks or
// through the theme. The Macintosh radio mark is drawn here as well: a
// white ring (the button's own background when it has one), shaded while
// pressed, with a dot when hilited.
#include "controls/LRButton.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/LRButtonLooks.h"
#include "controls/LRScrollbar.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "fields/LRTextFont.h"

using namespace buttonlooks;

namespace {

constexpr uint16_t kNoTab = 65535;
constexpr int kCheckBox = 13;


// The lines of a text, split at line feeds.
std::vector<std::string> splitLines(const std::string &text)
{
    // Empty lines are kept because a line's position is its tab number: "Red", an empty line and
    // "Blue" make three tabs. textLines in the menu code must split the same way, since
    // measureTabs and chooseTab count with it.
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (!lines.empty() && lines.back().empty() && text.back() == '\n')
        lines.pop_back();
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------
// Check boxes and radio buttons

void LRButton::drawCheckMark(LRDisplay *display, const LRRect &body, bool menuItem)
{
    // In a body 21 high the box starts (21 - 13) / 2 + 1 = 5 pixels down and covers rows 5 to 17.
    LRRect box = makeRect(body.x + leftMargin - 2, body.y + (body.height - kCheckBox) / 2 + 1,
                          kCheckBox, kCheckBox);
    bool autoArm = getFlag(BF_AUTO_ARM), hilite = (state & CS_HILITED) != 0;
    bool disabled = getFlag(F_DISABLED), pressed = pressedInside();
    // The theme paints into the whole rect, not body, and when it answers true nothing more is
    // drawn.
    if (!autoArm && drawThemeWidget(display, TW_CHECK_BOX, rect, 0))
        return;
    // Takes back the two offsets above. The Motif box holds no tick: the hilite shows in the
    // border state, 2 instead of 0, and in the fill, so without F_3D the fill alone carries it.
    if (motifLook()) {
        box.x = int16_t(box.x + 2);
        box.y = int16_t(box.y - 1);
        if (getFlag(F_3D))
            draw3DBorder(display, box, hilite ? 2 : 0, 2);
        else
            drawBorder(display, box, 2);
        LRRect inside;
        rectInset(inside, box, 2);
        setForeground(display, SLOT_BACK, hilite, false);
        display->fillRect(inside);
        return;
    }
    if (macintoshLook() && !autoArm) {
        box.width = box.height = kCheckBox - 1;
        LRRect r;
        rectInset(r, box, 1);
        // Returns before the fill and the tick, so a disabled box looks the same hilited or not.
        if (disabled) {
            useColor(display, *display->getGray());
            display->drawRect(r);
            return;
        }
        if (pressed) {
            useColor(display, LRscrollbarcolors[0]);
            display->fillRect(r);
            draw3DBorder(display, r, 2, 1);
        } else {
            setForeground(display, SLOT_BACK, false, true);
            display->fillRect(r);
            draw3DBorder(display, r, 0, 1);
        }
        // The points count from the interior's corner. The black stroke goes from (1,4) to (4,7)
        // and up to (11,0), then back beside itself for thickness; the two strokes after it run
        // along its lower side as a shadow.
        if (hilite) {
            int h = r.x, v = r.y;
            useColor(display, *display->getBlack());
            drawPoints(display, {h + 1, v + 4, h + 4, v + 7, h + 11, v, h + 10, v, h + 4, v + 6, h + 2, v + 4});
            setForeground(display, SLOT_SHADOW, false, false);
            drawPoints(display, {h + 2, v + 6, h + 4, v + 8, h + 5, v + 8, h + 12, v + 1});
            useColor(display, LRscrollbarcolors[0]);
            drawPoints(display, {h + 4, v + 8, h + 11, v + 1});
        }
        // Drawn last, so that a tick reaching past the 10 pixel interior cannot break the frame.
        useColor(display, *display->getBlack());
        display->drawRect(box);
        return;
    }
    LRRect r;
    rectInset(r, box, 2);
    // In these looks a button with BF_AUTO_ARM gets no box, only the tick below. A disabled box is
    // left unfilled, and a background of the button's own takes precedence over the gray of a
    // press.
    if (!autoArm) {
        draw3DBorder(display, box, 2, 2);
        if (!disabled) {
            if (hasOwnBackground())
                setForeground(display, SLOT_BACK, false, false);
            else
                useColor(display, pressed ? *display->getGray() : *display->getWhite());
            display->fillRect(r);
        }
    }
    if (hilite) {
        int h = r.x, v = r.y;
        useColor(display, menuItem && (state & BST_ARMED) ? *display->getWhite() : *display->getBlack());
        // One line passes over the tick three times, each time a pixel lower: (1,3)-(3,5)-(7,1),
        // back over (7,2)-(3,6)-(1,4), then (1,5)-(3,7)-(7,3). The stroke comes out 3 pixels
        // thick.
        drawPoints(display, {h + 1, v + 3, h + 3, v + 5, h + 7, v + 1, h + 7, v + 2, h + 3, v + 6,
                             h + 1, v + 4, h + 1, v + 5, h + 3, v + 7, h + 7, v + 3});
    }
}

void LRButton::drawRadioMark(LRDisplay *display, const LRRect &body, bool menuItem)
{
    int d = body.x + leftMargin, c = body.y + body.height / 2;
    bool autoArm = getFlag(BF_AUTO_ARM), hilite = (state & CS_HILITED) != 0;
    bool disabled = getFlag(F_DISABLED), pressed = pressedInside();
    LRRect box = makeRect(body.x + leftMargin - 2, body.y + (body.height - kCheckBox) / 2 + 1,
                          kCheckBox, kCheckBox);
    if (!autoArm && themeSupports(TW_RADIO_BUTTON) && drawThemeWidget(display, TW_RADIO_BUTTON, rect, 0))
        return;
    if (motifLook()) {
        // Left, top, right and bottom corners, then a second left corner one pixel in and down. It
        // lets the upper edge (points 0 to 2) and the lower edge (2 to 4) take different shades.
        int px[5] = {d, d + 6, d + 12, d + 6, d + 1}, py[5] = {c - 1, c - 6, c - 1, c + 5, c};
        setForeground(display, SLOT_BACK, hilite, false);
        fillPoints(display, {px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], px[4], py[4]});
        // The dark half in a black nobody chose would outweigh the white
        // half at the mark's size and read as a check mark: Motif's own
        // dark shadow is a grey.
        auto shadow = [&](int slot) {
            if (slot == SLOT_BOTTOM && !slotSetInChain(SLOT_BOTTOM) && display->getDepth() > 1)
                useColor(display, *display->getGray());
            else
                setForeground(display, slot, false, false);
        };
        // Each pass moves the corners one pixel inwards, so the edge is 3 pixels thick: with c =
        // 10 the top is drawn at 4, 5 and 6. The hilite exchanges the light and dark halves.
        for (int ring = 0; ring < 3; ring++) {
            if (getFlag(F_3D)) {
                shadow(hilite ? SLOT_BOTTOM : SLOT_TOP);
                drawPoints(display, {px[0], py[0], px[1], py[1], px[2], py[2]});
                shadow(hilite ? SLOT_TOP : SLOT_BOTTOM);
                drawPoints(display, {px[2], py[2], px[3], py[3], px[4], py[4]});
            } else {
                setForeground(display, SLOT_BORDER, false, false);
                drawPoints(display, {px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], px[4],
                                     py[4]});
            }
            px[0]++;
            px[4]++;
            py[1]++;
            px[2]--;
            py[3]--;
        }
    } else if (macintoshLook() && !autoArm) {
        // A ring of 12 pixels beside the label, a lighter inner edge, and
        // a dot in it when hilited.
        LRRect ring = makeRect(box.x, box.y - 1, kCheckBox - 1, kCheckBox - 1);
        if (disabled) {
            useColor(display, *display->getGray());
            display->drawArc(ring, 0, 360);
            LRRect inner;
            rectInset(inner, ring, 1);
            display->drawArc(inner, 0, 360);
            return;
        }
        LRRect inside;
        rectInset(inside, ring, 1);
        // The order decides: the shade of a press wins over the button's own background, and that
        // wins over white.
        if (pressed)
            useColor(display, LRscrollbarcolors[0]);
        else if (hasOwnBackground())
            setForeground(display, SLOT_BACK, false, false);
        else
            useColor(display, *display->getWhite());
        display->fillArc(inside, 0, 360);
        if (!pressed) {
            useColor(display, LRscrollbarcolors[6]);
            display->drawArc(inside, 200, 180);
        }
        useColor(display, *display->getBlack());
        display->drawArc(ring, 0, 360);
        if (hilite) {
            // Three free pixels on each side leave a dot 12 - 6 = 6 across. The black of the ring
            // is still set here; only a pressed mark, whose inside is shaded, changes it to white.
            LRRect dot = makeRect(ring.x + 3, ring.y + 3, ring.width - 6, ring.height - 6);
            if (pressed)
                useColor(display, *display->getWhite());
            display->fillArc(dot, 0, 360);
        }
        return;
    } else {
        // In the Macintosh look only a button with BF_AUTO_ARM gets here. When disabled, both arcs
        // share one gray and the function returns before the inner line, the fill and the dot.
        bool grayRings = disabled && macintoshLook();
        if (grayRings)
            useColor(display, *display->getGray());
        else
            setForeground(display, SLOT_BOTTOM, false, false);
        drawPoints(display, {d, c + 3, d, c + 2, d - 1, c + 1, d - 1, c - 2, d, c - 3, d, c - 4,
                             d + 1, c - 5, d + 2, c - 5, d + 3, c - 6, d + 6, c - 6, d + 7, c - 5,
                             d + 8, c - 5});
        if (!grayRings)
            setForeground(display, SLOT_TOP, false, false);
        drawPoints(display, {d + 1, c + 4, d + 2, c + 4, d + 3, c + 5, d + 6, c + 5, d + 7, c + 4,
                             d + 8, c + 4, d + 9, c + 3, d + 9, c + 2, d + 10, c + 1, d + 10, c - 2,
                             d + 9, c - 3, d + 9, c - 4});
        if (grayRings)
            return;
        useColor(display, *display->getBlack());
        drawPoints(display, {d + 1, c + 2, d, c + 1, d, c - 2, d + 1, c - 3, d + 1, c - 4, d + 2, c - 4,
                             d + 3, c - 5, d + 6, c - 5, d + 7, c - 4, d + 8, c - 4});
        if (!disabled) {
            if (hasOwnBackground())
                setForeground(display, SLOT_BACK, false, false);
            else
                useColor(display, pressed ? *display->getGray() : *display->getWhite());
            // Being named, the list keeps its array alive for both calls. The first point comes
            // again at the end to close the outline, which covers edge pixels the fill may leave
            // out.
            std::initializer_list<int> inside = {d + 1, c + 1, d + 1, c - 2, d + 3, c - 4, d + 6, c - 4,
                                                 d + 8, c - 2, d + 8, c + 1, d + 6, c + 3, d + 3, c + 3,
                                                 d + 1, c + 1};
            fillPoints(display, inside);
            drawPoints(display, inside);
        }
    }
    if (!hilite)
        return;
    uint16_t i;
    // Only the answers of the lookups count, not the index stored in i. A colour or pattern in
    // SLOT_HILITE comes first, even on a disabled button.
    if (getColorIndex(SLOT_HILITE, i) || getPatternIndex(SLOT_HILITE, i))
        setForeground(display, SLOT_HILITE, false, false);
    else if (disabled)
        setForeground(display, SLOT_BOTTOM, false, false);
    else
        useColor(display, menuItem && (state & BST_ARMED) ? *display->getWhite() : *display->getBlack());
    // Two crossing bars make a 4 by 4 dot without its corners, 12 pixels in all, from d + 3 to d +
    // 6 and c - 2 to c + 1.
    display->fillRect(makeRect(d + 3, c - 1, 4, 2));
    display->fillRect(makeRect(d + 4, c - 2, 2, 4));
}

// ---------------------------------------------------------------------------
// Menu frames and indicators

void LRButton::drawPulldownFrame(LRDisplay *display, const LRRect &body)
{
    if (borderWidth == 0)
        return;
    // A background of the button's own rules the theme out; then, or when the theme answers false,
    // the plain border is drawn.
    if (!hasOwnBackground() && drawThemeWidget(display, TW_PULLDOWN_FRAME, body, 0))
        return;
    draw3DBorder(display, body, 0, borderWidth);
}

void LRButton::drawOptionIndicator(LRDisplay *display, const LRRect &body)
{
    if (drawThemeWidget(display, TW_POPUP_BUTTON, rect, 0))
        return;
    if (motifLook()) {
        // With a body 100 wide and a border of 2 the mark starts at 100 - 16 - 2 = 82 and ends
        // before 94, which leaves 4 pixels to the border at 98.
        LRRect mark = makeRect(body.x + body.width - 16 - borderWidth, body.y + (body.height - 8) / 2, 12, 8);
        if (getFlag(F_3D)) {
            draw3DBorder(display, mark, 0, 2);
            draw3DBorder(display, body, 0, borderWidth);
        } else {
            drawBorder(display, mark, 2);
            drawBorder(display, body, borderWidth);
        }
        return;
    }
    if (!macintoshLook()) {
        drawComboIndicator(display, body);
        return;
    }
    // For a body of 100 by 22, i is 98 by 20. The bevel takes the first 98 - 20 = 78 pixels, and
    // the arrow box with side 18 starts at 98 - 1 - 18 = 79.
    LRRect i;
    rectInset(i, body, 1);
    if (!getFlag(F_DISABLED))
        draw3DBorder(display, makeRect(i.x, i.y, i.width - i.height, i.height),
                     (state & BST_ARMED) ? 2 : 0, 1);
    drawMacRoundFrame(display, body);
    int side = i.height - 2;
    drawMacArrowBox(display, makeRect(i.x + i.width - 1 - side, i.y + 1, side, side));
}

void LRButton::drawMacArrowBox(LRDisplay *display, const LRRect &square)
{
    int x = square.x, y = square.y, w = square.width, h = square.height;
    if (getFlag(F_DISABLED)) {
        useColor(display, *display->getGray());
        display->drawLine(int16_t(x), int16_t(y - 1), int16_t(x), int16_t(y + h));
    } else {
        draw3DBorder(display, square, (state & BST_ARMED) ? 2 : 0, 1);
        useColor(display, LRscrollbarcolors[0]);
        drawPoints(display, {x, y + h, x + w - 1, y + h, x + w - 1, y + h - 1, x + w, y + h - 1, x + w, y});
    }
    // For a box 18 wide q is 4: both arrows have size 14 and start 2 pixels in, the upper at y - 1
    // and the lower at y + 5.
    int q = w / 4;
    bool shown = (state & BST_MENU_SHOWN) != 0;
    uint16_t size = uint16_t(std::max(0, w - q));
    drawDirectionArrow(display, int16_t(x + q / 2), int16_t(y - 1), size, DIR_UP, false, shown);
    drawDirectionArrow(display, int16_t(x + q / 2), int16_t(y + q + 1), size, DIR_DOWN, false, shown);
}

void LRButton::drawCascadeArrow(LRDisplay *display, const LRRect &body)
{
    int h = body.height, cy = body.y + h / 2;
    if (motifLook()) {
        // With h = 24 the tip is 24 / 4 + 1 = 7 pixels from the right edge, the base 9 pixels left
        // of the tip, and its corners 4 pixels above and below the middle.
        int t = body.x + body.width - h / 4 - 1;
        int px[3] = {t, t - h / 2 + 3, t - h / 2 + 3}, py[3] = {cy, cy - h / 4 + 2, cy + h / 4 - 2};
        if (state & (uint32_t(BST_ARMED) | CS_KFOCUSED)) {
            setForeground(display, SLOT_HILITE, false, false);
            fillPoints(display, {px[0], py[0], px[1], py[1], px[2], py[2]});
        }
        for (int ring = 0; ring < borderWidth; ring++) {
            setForeground(display, SLOT_TOP, false, false);
            drawPoints(display, {px[2], py[2], px[1], py[1], px[0], py[0]});
            setForeground(display, SLOT_BOTTOM, false, false);
            drawPoints(display, {px[0], py[0], px[2], py[2]});
            px[0]--;
            px[1]++;
            px[2]++;
            py[1]++;
            py[2]--;
        }
    } else {
        int r = body.x + body.width;
        // No colour is set here: the triangle takes the foreground the caller left on the display.
        fillPoints(display, {r - 9, cy, r - 13, cy + 4, r - 13, cy - 4});
    }
    if (getFlag(F_SHOW_BORDER) && !(LRtheme != nullptr && LRtheme->getLookAndFeel() == LF_NATIVE_THEME))
        draw3DBorder(display, body, 0, borderWidth);
}

void LRButton::drawComboIndicator(LRDisplay *display, const LRRect &body)
{
    if (themeSupports(TW_COMBO_BOX)) {
        LRThemeDrawInfo info;
        info.widgetType = TW_COMBO_BOX;
        // The value fields are set after this call so that it cannot replace them. LRtheme is used
        // without a null check, so themeSupports must answer false when there is no theme.
        getThemeDrawInfo(info);
        info.valueKind = TV_OBJECT;
        info.values = this;
        if (LRtheme->drawWidget(display, info, body))
            return;
    }
    LRRect square = makeRect(body.x + body.width - body.height, body.y, body.height, body.height);
    bool hilite = (state & CS_HILITED) != 0;
    int bw = borderWidth;
    if (motifLook() || !macintoshLook()) {
        if (motifLook()) {
            setForeground(display, SLOT_BACK, false, false);
            display->fillRect(square);
            // The max keeps the unsigned size of a low button from wrapping: height 8 and border 2
            // give 8 - 4 - 6 = -2, which becomes 0 and not 65534.
            drawDirectionArrow(display, int16_t(square.x + bw), int16_t(body.y + 2 * bw + 1),
                               uint16_t(std::max(0, body.height - 2 * bw - 6)), DIR_DOWN, true, hilite);
        } else {
            drawDirectionArrow(display, int16_t(square.x + bw), int16_t(body.y + bw),
                               uint16_t(std::max(0, body.height - 2 * bw)), DIR_DOWN, true, hilite);
        }
        draw3DBorder(display, body, 2, uint16_t(bw));
        return;
    }
    // The text part and the arrow square are framed apart with 2 pixels between them: in a body of
    // 100 by 20 the first is 78 wide and the square starts at 80.
    drawBorder(display, makeRect(body.x, body.y, body.width - body.height - 2, body.height), 1);
    setForeground(display, SLOT_BACK, (state & BST_MENU_SHOWN) != 0, false);
    display->fillRect(square);
    drawMacRoundFrame(display, square);
    LRRect arrows;
    rectInset(arrows, square, 2);
    drawMacArrowBox(display, arrows);
}

// ---------------------------------------------------------------------------
// Tabs

void LRButton::drawTabs(LRDisplay *display, const LRRect &body)
{
    std::vector<std::string> tabs = splitLines(text);
    LRLabelFont f(this);
    LRFontMetrics *font = f.metrics;
    display->setFont(f.name.c_str(), f.size, f.style, font);
    int ascent = fontAscent(font);
    int u = ascent + 10 - (macintoshLook() ? 2 : 0);
    int x = body.x + 2, v = body.y, baseline = body.y + ascent + 4;
    // menuHistory counts from 1; a value of 0 gives -1 here and no tab is drawn as selected.
    int selected = int(menuHistory) - 1;
    uint16_t pressedTab = kNoTab;
    // A tab looks pressed only while the pointer is over the one recorded in LRbuttonpressedtab,
    // so sliding off it shows it normal again.
    if ((state & CS_PRESSED) && LRbuttonpressedtab != kNoTab &&
        measureTabs(int16_t(rect.x + 2)) == LRbuttonpressedtab)
        pressedTab = LRbuttonpressedtab;
    uint16_t i;
    bool ownShadow = getColorIndex(SLOT_SHADOW, i) || getPatternIndex(SLOT_SHADOW, i);
    bool disabledButton = getFlag(F_DISABLED);
    int selectedLeft = -1, selectedRight = -1, selectedWidth = 0;
    for (size_t n = 0; n < tabs.size(); n++) {
        const std::string &tab = tabs[n];
        bool disabledTab = disabledButton || (!tab.empty() && tab[0] == '(');
        // The "(" that disables a tab is neither drawn nor measured; measureTabs must skip it too,
        // or clicks would land beside the drawn tabs.
        size_t skip = !tab.empty() && tab[0] == '(' ? 1 : 0;
        const char *label = tab.data() + skip;
        uint32_t length = uint32_t(tab.size() - skip);
        int w = display->textWidth(font, label, length);
        bool isSelected = int(n) == selected, isPressed = n == pressedTab;
        int textX, textY = baseline, advance;
        if (macintoshLook()) {
            // Each side slopes over s pixels. With u = 20 and a label 40 wide, s is 6 and the foot
            // is 12 + 40 + 10 = 62 wide; advance is 40 + 13 + 9 = 62 too, so the next tab starts
            // where this one ends.
            int s = (u - 2) / 3;
            if (isSelected)
                setForeground(display, SLOT_BACK, false, false);
            else if (isPressed)
                useColor(display, LRscrollbarcolors[0]);
            else if (ownShadow)
                setForeground(display, SLOT_SHADOW, false, false);
            else
                useColor(display, LRscrollbarcolors[6]); // a shade lighter than the pane
            // The fill reaches 2 pixels below the pane's edge at v + u. Together with the gap left
            // in the pane's outline, this makes the selected tab open into the pane.
            fillPoints(display, {x, v + u + 2, x + s, v + 3, x + s + 2, v + 1, x + s + 4, v,
                                 x + s + w + 6, v, x + s + w + 8, v + 1, x + s + w + 10, v + 3,
                                 x + 2 * s + w + 10, v + u + 2});
            useColor(display, *display->getBlack());
            drawPoints(display, {x, v + u, x + s, v + 3, x + s + 2, v + 1, x + s + 4, v, x + s + w + 6, v,
                                 x + s + w + 8, v + 1, x + s + w + 10, v + 3, x + 2 * s + w + 10, v + u});
            if (!isSelected) {
                setForeground(display, SLOT_BOTTOM, false, false);
                drawPoints(display, {x + 1, v + u, x + s + 1, v + 3, x + s + 2, v + 2, x + s + 4, v + 1,
                                     x + s + w + 5, v + 1, x + s + w + 7, v + 2, x + s + w + 9, v + 3,
                                     x + 2 * s + w + 9, v + u});
            }
            setForeground(display, SLOT_TOP, false, false);
            drawPoints(display, {x + 2, v + u, x + s + 1, v + 5, x + s + 3, v + 3, x + s + 4, v + 2,
                                 x + s + w + 6, v + 2});
            if (isSelected) {
                selectedLeft = x;
                selectedRight = x + 2 * s + w + 10;
            }
            textX = x + u / 2 + 2;
            advance = w + 2 * u / 3 + 9;
        } else {
            if (isSelected) {
                setForeground(display, SLOT_BACK, false, false);
                display->fillRect(makeRect(x + 1, v + 1, w + 16, u + 2));
                setForeground(display, SLOT_TOP, false, false);
                drawPoints(display, {x, v + u, x, v + 2, x + 2, v, x + w + 12, v});
                setForeground(display, SLOT_BOTTOM, false, false);
                drawPoints(display, {x + w + 13, v + 2, x + w + 13, v + u});
                useColor(display, *display->getBlack());
                drawPoints(display, {x + w + 13, v + 1, x + w + 14, v + 2, x + w + 14, v + u});
                selectedLeft = x;
                selectedWidth = w;
            } else {
                setForeground(display, ownShadow ? SLOT_SHADOW : SLOT_BACK, false, false);
                display->fillRect(makeRect(x + 3, v + 2, w + 7, u - 3));
                setForeground(display, SLOT_TOP, false, false);
                // The tab after the selected one leaves out its left edge, which would fall on the
                // selected tab's right side: with that tab at 54 and 40 wide, both are at 108 (54
                // + 40 + 14 and 106 + 2).
                if (int(n) == selected + 1 && selected >= 0)
                    drawPoints(display, {x + 2, v + 4, x + 4, v + 2, x + w + 11, v + 2});
                else
                    drawPoints(display, {x + 2, v + u - 1, x + 2, v + 4, x + 4, v + 2, x + w + 11, v + 2});
                // Likewise the tab before the selected one leaves out its right edge, as the
                // selected tab's left edge runs in that column.
                if (int(n) != selected - 1) {
                    setForeground(display, SLOT_BOTTOM, false, false);
                    drawPoints(display, {x + w + 12, v + 4, x + w + 12, v + u - 1});
                    useColor(display, *display->getBlack());
                    drawPoints(display, {x + w + 12, v + 3, x + w + 13, v + 4, x + w + 13, v + u - 1});
                }
                textY += 2;
            }
            textX = x + 8;
            advance = w + 12;
        }
        if (disabledTab) {
            if (motifLook()) {
                setForeground(display, SLOT_FORE, false, false);
                display->setFillStyle(FS_STIPPLED, nullptr, 0, 0);
            } else if (macintoshLook()) {
                useColor(display, *display->getGray());
            } else {
                setForeground(display, SLOT_TOP, false, false);
                // The light copy, a pixel right and down, has to come before the front copy, which
                // the common drawString below lays over it.
                if (!defaultTopBlendsIn(display))
                    display->drawString(int16_t(textX + 1), int16_t(textY + 1), label, length, font, false);
                setEmbossedFront(display);
            }
        } else if (macintoshLook() && isPressed) {
            setForeground(display, SLOT_BACK, false, false);
        } else {
            setForeground(display, SLOT_FORE, false, false);
        }
        display->drawString(int16_t(textX), int16_t(textY), label, length, font, false);
        // Ends the stipple of a disabled Motif tab, which would otherwise carry over to the next
        // tabs and the pane.
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
        x += advance;
    }
    int bx = body.x, by = body.y, bw = body.width, bh = body.height;
    if (macintoshLook()) {
        int t = body.y + u;
        int sx = selectedLeft, ex = selectedRight;
        if (sx < 0)
            sx = ex = bx + bw / 2; // no tab chosen: the top edge runs unbroken
        useColor(display, *display->getBlack());
        // The line starts at the selected tab's left end, goes round the pane and stops at its
        // right end, so the edge stays open under the tab. The next two lines repeat this one and
        // two pixels further in.
        drawPoints(display, {sx, t, bx, t, bx, by + bh - 1, bx + bw - 1, by + bh - 1, bx + bw - 1, t, ex, t});
        setForeground(display, SLOT_BOTTOM, false, false);
        drawPoints(display, {sx + 1, t + 1, bx + 1, t + 1, bx + 1, by + bh - 2, bx + bw - 2, by + bh - 2,
                             bx + bw - 2, t + 1, ex, t + 1});
        setForeground(display, SLOT_TOP, false, false);
        drawPoints(display, {sx + 1, t + 2, bx + 2, t + 2, bx + 2, by + bh - 3, bx + bw - 3, by + bh - 3,
                             bx + bw - 3, t + 2, ex, t + 2});
        return;
    }
    int y = by + u, h = bh - u;
    setForeground(display, SLOT_TOP, false, false);
    if (selectedLeft < 0) {
        drawPoints(display, {bx + 2, y + h - 2, bx + 2, y, bx + bw - 2, y});
    } else {
        drawPoints(display, {bx + 2, y + h - 2, bx + 2, y, selectedLeft, y});
        // Goes on one pixel after the selected tab's black right side: with the tab at 54 and 40
        // wide, that side is at 108 and the line starts at 109.
        drawPoints(display, {selectedLeft + selectedWidth + 15, y, bx + bw - 2, y});
    }
    setForeground(display, SLOT_BOTTOM, false, false);
    drawPoints(display, {bx + 2, y + h - 2, bx + bw - 2, y + h - 2, bx + bw - 2, y + 1});
    useColor(display, *display->getBlack());
    drawPoints(display, {bx + 1, y + h - 1, bx + bw - 1, y + h - 1, bx + bw - 1, y + 1});
}
