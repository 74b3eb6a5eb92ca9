// The open menu of a button on the screen: each shown level of its items
// (the top one and every open cascade) in a plain window of its own,
// frameless and on top, placed where the items lie over the button's
// card, and drawn by the engine. The pointer stays with the button's
// window while the menu is open, so the button hears the mouse and keys
// and the windows only show what it decides.
#include <algorithm>
#include <map>
#include <vector>

#include "display/LRFont.h"
#include "display/LRMenuPresenter.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"
#include "platform/Window.h"

namespace {

// One window of an open menu. The handle in drawable owns the platform window, which showLevels
// and hideMenu delete by hand; copies of the struct share it, so none may outlive the entry in
// shownLevels.
struct LRMenuLevel {
    LRDrawable drawable;
    LRRect area{}; // in card coordinates
    int owner = -1; // the cascade item the level opens from, -1 the top
};

// The windows of each open menu, by button.
std::map<LRButton *, std::vector<LRMenuLevel>> shownLevels;

constexpr int kCheckRoom = 13;
constexpr int kTextInset = 8;

// The colour is allocated with the display before it is returned, ready for setForeground.
LRColor rgb(uint16_t r, uint16_t g, uint16_t b)
{
    LRColor c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.flags = 7;
    LRdisplay->allocColor(c, false);
    return c;
}

// The owners of the levels shown now: the top, then each open cascade.
std::vector<int> levelOwners(const LRShownMenu &menu)
{
    std::vector<int> owners{-1};
    for (int open : menu.openCascades)
        owners.push_back(open);
    return owners;
}

// The rectangle round all items that open from one owner. An owner without items gives a zero
// size, which showLevels takes as nothing to show.
LRRect levelArea(const LRShownMenu &menu, int owner)
{
    LRRect area{};
    bool first = true;
    for (const LRMenuItem &item : menu.items) {
        if (item.parent != owner)
            continue;
        // The first item sets the area; joining it to the empty one would draw in the card's
        // corner. Items at 10,20 and 10,36, each 100 by 16, give 10,20 with 100 by 32, and with
        // the frame 9,19 with 102 by 34.
        if (first)
            area = item.rect;
        else
            rectUnion(area, area, item.rect);
        first = false;
    }
    if (!first) {
        // A pixel of frame round the items.
        area.x = int16_t(area.x - 1);
        area.y = int16_t(area.y - 1);
        area.width = uint16_t(area.width + 2);
        area.height = uint16_t(area.height + 2);
    }
    return area;
}

// A short stroke down and a long one up, each drawn twice a pixel apart to make the mark two
// pixels thick.
void drawCheck(int x, int y)
{
    LRdisplay->drawLine(int16_t(x), int16_t(y + 3), int16_t(x + 2), int16_t(y + 5));
    LRdisplay->drawLine(int16_t(x + 2), int16_t(y + 5), int16_t(x + 7), int16_t(y));
    LRdisplay->drawLine(int16_t(x), int16_t(y + 4), int16_t(x + 2), int16_t(y + 6));
    LRdisplay->drawLine(int16_t(x + 2), int16_t(y + 6), int16_t(x + 7), int16_t(y + 1));
}

// Draws one item into the current draw target; r is its place within the level's window. The
// highlight is filled first, since the text goes over it.
void drawItem(LRButton *button, const LRShownMenu &menu, size_t index, const LRRect &r, LRFontMetrics *font)
{
    const LRMenuItem &item = menu.items[index];
    LRColor black = rgb(0, 0, 0), white = rgb(0xFFFF, 0xFFFF, 0xFFFF);
    LRColor gray = rgb(0x8888, 0x8888, 0x8888), hilite = rgb(0x2020, 0x4C4C, 0xA0A0);
    if (item.separator) {
        LRdisplay->setForeground(gray);
        LRdisplay->drawLine(r.x, int16_t(r.y + r.height / 2), int16_t(r.x + r.width - 1),
                            int16_t(r.y + r.height / 2));
        return;
    }
    bool focused = int(index) == menu.focused && !item.disabled;
    if (focused) {
        LRdisplay->setForeground(hilite);
        LRdisplay->fillRect(r);
    }
    LRdisplay->setForeground(item.disabled ? gray : focused ? white : black);
    int ascent = font != nullptr ? font->ascent : 0, descent = font != nullptr ? font->descent : 0;
    // Centres the text: with a height of 16, ascent 10 and descent 2 the baseline is 12 down,
    // leaving 2 pixels above and below.
    int baseline = r.y + (r.height + ascent - descent) / 2;
    int x = r.x + kTextInset;
    // The room is left whether the item is marked or not, so that the label does not shift when
    // the mark changes.
    if (item.checkStyle || item.radio) {
        if (item.hilited && item.radio)
            LRdisplay->fillArc(LRRect{int16_t(x), int16_t(baseline - ascent / 2 - 3), 6, 6}, 0, 360);
        else if (item.hilited)
            drawCheck(x - 1, baseline - ascent / 2 - 3);
        x += kCheckRoom;
    }
    LRdisplay->drawString(int16_t(x), int16_t(baseline), item.label.data(), uint32_t(item.label.size()), font,
                          false);
    if (!item.acceleratorText.empty()) {
        // Set against the right edge: in an item 100 wide, a text of 20 starts at 100 - 8 - 20 =
        // 72.
        int w = LRdisplay->textWidth(font, item.acceleratorText.data(), uint32_t(item.acceleratorText.size()));
        LRdisplay->drawString(int16_t(r.x + r.width - kTextInset - w), int16_t(baseline),
                              item.acceleratorText.data(), uint32_t(item.acceleratorText.size()), font, false);
    }
    if (item.cascade) {
        int ax = r.x + r.width - kTextInset - 4, ay = r.y + r.height / 2;
        LRPoint arrow[3] = {{int16_t(ax), int16_t(ay - 4)}, {int16_t(ax + 4), int16_t(ay)},
                            {int16_t(ax), int16_t(ay + 4)}};
        LRdisplay->fillPolygon(arrow, 3);
    }
    (void)button;
}

// Draws a level into its window: white, a frame, the items.
void drawLevel(LRButton *button, const LRShownMenu &menu, LRMenuLevel &level)
{
    LRFontMetrics *font = menu.font;
    LRdisplay->setDrawTarget(&level.drawable, 0);
    LRdisplay->setFillStyle(FS_SOLID, nullptr, 0, 0);
    LRRect whole{0, 0, level.area.width, level.area.height};
    LRdisplay->setForeground(rgb(0xFFFF, 0xFFFF, 0xFFFF));
    LRdisplay->fillRect(whole);
    LRdisplay->setForeground(rgb(0, 0, 0));
    LRdisplay->setLineAttributes(1, 0, 0, 0);
    LRdisplay->drawRect(whole);
    if (font != nullptr)
        LRdisplay->setFont(menu.fontName.c_str(), menu.fontSize, menu.fontStyle, font);
    for (size_t i = 0; i < menu.items.size(); i++) {
        if (menu.items[i].parent != level.owner)
            continue;
        LRRect r = menu.items[i].rect;
        // From card to window coordinates: an item at 10,20 in a level at 9,19 is drawn at 1,1,
        // just inside the frame.
        r.x = int16_t(r.x - level.area.x);
        r.y = int16_t(r.y - level.area.y);
        drawItem(button, menu, i, r, font);
    }
    // The target is let go after each level, so the display does not hold on to a drawable that
    // may be moved or removed later.
    LRdisplay->resetDrawTarget();
    LRdisplay->flush(&level.drawable);
}

// Where a rectangle of the button's card lies on the screen.
platform::Rect onScreen(const LRShownMenu &menu, const LRRect &area)
{
    platform::Rect g{};
    if (platform::Window *w = menu.window != nullptr ? platformWindowOf(menu.window) : nullptr) {
        g = w->geometry();
        // The reverse of globalToWindow: with the top at 100 and a scroll of 40, a card y of 70
        // lies at 130 on the screen.
        g.top -= w->scroll();
    }
    return platform::Rect{g.left + area.x, g.top + area.y, g.left + area.x + area.width,
                          g.top + area.y + area.height};
}

// Brings the windows of a button's menu in line with its open cascades, keeping those that still
// fit. Used both to open a menu and to follow its changes.
void showLevels(LRButton *button, const LRShownMenu &menu)
{
    std::vector<LRMenuLevel> &levels = shownLevels[button];
    std::vector<int> owners = levelOwners(menu);
    // Levels no longer open go; the others follow the menu.
    while (levels.size() > owners.size() ||
           (!levels.empty() && levels.back().owner != owners[levels.size() - 1])) {
        // Closes from the deepest level up. With levels -1, 3, 7 shown and -1, 5 wanted, 7 and 3
        // go and the top stays; 5 is opened below.
        delete platformWindowOf(&levels.back().drawable);
        levels.pop_back();
    }
    for (size_t n = 0; n < owners.size(); n++) {
        LRRect area = levelArea(menu, owners[n]);
        // A level without items opens no window, nor do the cascades after it.
        if (area.width == 0 || area.height == 0)
            break;
        if (n == levels.size()) {
            LRMenuLevel level;
            level.owner = owners[n];
            level.area = area;
            auto *w = new platform::Window(onScreen(menu, area), platform::WindowKind::Plain,
                                           platform::WF_NO_SHADOW, nullptr);
            level.drawable.kind = DK_WINDOW;
            level.drawable.handle = w;
            level.drawable.surface = &w->surface();
            level.drawable.mode = WM_POPUP;
            // Stored before it is drawn, because drawing uses the address of the drawable in the
            // vector. It is shown only after that, so the window appears with its contents.
            levels.push_back(level);
            drawLevel(button, menu, levels.back());
            w->show(false);
            continue;
        }
        LRMenuLevel &level = levels[n];
        // The window is moved only when its area has changed, but its contents are redrawn each
        // time, since focus or marks may differ.
        if (!(level.area == area)) {
            level.area = area;
            platformWindowOf(&level.drawable)->setGeometry(onScreen(menu, area));
        }
        drawLevel(button, menu, level);
    }
}

void showMenu(LRButton *button, const LRShownMenu &menu)
{
    showLevels(button, menu);
}

void updateMenu(LRButton *button, const LRShownMenu &menu)
{
    // An update for a button with no menu open is ignored; showLevels would otherwise make an
    // entry and open windows for it.
    if (shownLevels.count(button) != 0)
        showLevels(button, menu);
}

// Closes all levels of a button's menu; without an open one it does nothing.
void hideMenu(LRButton *button)
{
    auto found = shownLevels.find(button);
    if (found == shownLevels.end())
        return;
    for (LRMenuLevel &level : found->second) {
        // The display must not keep a draw target whose window is about to be deleted.
        if (LRdisplay->getDrawTarget() == &level.drawable)
            LRdisplay->resetDrawTarget();
        delete platformWindowOf(&level.drawable);
    }
    shownLevels.erase(found);
}

} // namespace

// Hooks these functions into the presenter, through which the engine opens, updates and closes
// menus.
void installMenuPresenter()
{
    LRmenupresenter.show = showMenu;
    LRmenupresenter.update = updateMenu;
    LRmenupresenter.hide = hideMenu;
}

// Puts the presenter back to its defaults. Windows still open are not closed here.
void removeMenuPresenter()
{
    LRmenupresenter = LRMenuPresenter();
}

// The windows of a button's open menu, the top level first, or none. They remain owned by
// shownLevels, so the pointers hold only until the menu changes or closes.
std::vector<platform::Window *> menuWindowsOf(LRButton *button)
{
    std::vector<platform::Window *> out;
    auto found = shownLevels.find(button);
    if (found != shownLevels.end())
        for (LRMenuLevel &level : found->second)
            out.push_back(platformWindowOf(&level.drawable));
    return out;
}
