// The player's controller bar, drawn by the engine: a 16-pixel bar with
// the play/pause button at the left, the time slider (the selection shown
// in it when showSelection is on) and the step back and step forward
// buttons at the right; the badge in the movie's lower left corner while
// the bar is hidden. The mouse and the keys work it as a movie controller
// does: what it does reaches the script as the controller's messages.
#include <algorithm>
#include <string>

#include "core/LRGlobals.h"
#include "core/LRKeyCodes.h"
#include "display/LRDisplay.h"
#include "media/LRPlayer.h"
#include "platform/MediaPlayer.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// Also the side of the badge, and the height the player gains or loses when the bar is shown or
// hidden.
constexpr int kBar = 16;
constexpr int kButton = 16;
// The slider's ends that the thumb's centre does not reach.
constexpr int kSliderLead = 7;
// Lead and tail together take 15 pixels from the slider's width, so a slider 115 pixels wide
// leaves the thumb's centre 100 pixels of travel.
constexpr int kSliderTail = 8;
constexpr uint8_t kShiftKey = 0x1;
constexpr uint32_t kSpace = 0x20;

// Widens each 8-bit channel to 16 bits by multiplying by 0x101, which repeats the byte: 0xD8
// becomes 0xD8D8 and 0xFF becomes 0xFFFF, so full intensity stays full.
constexpr LRColor builtIn(uint32_t rgb)
{
    return LRColor{rgb, uint16_t((rgb >> 16 & 0xFF) * 0x101), uint16_t((rgb >> 8 & 0xFF) * 0x101),
                   uint16_t((rgb & 0xFF) * 0x101), 7};
}

constexpr LRColor kFace = builtIn(0xD8D8D8);
constexpr LRColor kShadow = builtIn(0x808080);
constexpr LRColor kGlyph = builtIn(0x000000);
constexpr LRColor kGroove = builtIn(0xFFFFFF);
constexpr LRColor kSelection = builtIn(0x5A6E9C);
constexpr LRColor kThumb = builtIn(0x505050);

// Negative sizes become 0 before the cast to unsigned; otherwise a width of -8 would wrap to
// 65528. Callers may therefore subtract freely and test for an empty rectangle afterwards.
LRRect makeRect(int x, int y, int w, int h)
{
    return LRRect{int16_t(x), int16_t(y), uint16_t(std::max(0, w)), uint16_t(std::max(0, h))};
}

// Leaves the foreground colour changed and relies on the fill style already being solid, which
// both drawing methods set first.
void fill(LRDisplay *display, const LRColor &color, const LRRect &r)
{
    display->setForeground(color);
    display->fillRect(r);
}

void triangle(LRDisplay *display, int x1, int y1, int x2, int y2, int x3, int y3)
{
    LRPoint points[3] = {{int16_t(x1), int16_t(y1)}, {int16_t(x2), int16_t(y2)}, {int16_t(x3), int16_t(y3)}};
    display->setForeground(kGlyph);
    display->fillPolygon(points, 3);
}

} // namespace

// ---------------------------------------------------------------------------
// Geometry

LRRect LRPlayer::contentRect() const
{
    LRRect r = rect;
    if (getFlag(F_SHOW_BORDER))
        rectInset(r, rect, getBorderWidth());
    return r;
}

// The height must exceed the bar's, not just equal it, so movieRect can subtract the bar and still
// keep at least one row of pictures.
bool LRPlayer::barAtBottom() const
{
    return contentRect().height > kBar && movie != nullptr && movie->showsPictures();
}

LRRect LRPlayer::barRect() const
{
    LRRect c = contentRect();
    // With content at y 10 and 100 high, a bottom bar starts at 94; a top bar starts at 10.
    int y = barAtBottom() ? c.y + c.height - kBar : c.y;
    return makeRect(c.x, y, c.width, std::min<int>(kBar, c.height));
}

bool LRPlayer::showsController() const
{
    return movie != nullptr && getFlag(PF_SHOW_CONTROLLER);
}

// Requires the controller flag to be off, so the badge and the bar's parts never have rectangles
// at the same time.
bool LRPlayer::showsBadge() const
{
    return movie != nullptr && movie->showsPictures() && getFlag(PF_SHOW_BADGE) && !getFlag(PF_SHOW_CONTROLLER) &&
           !getFlag(PF_ALWAYS_BUFFER);
}

LRRect LRPlayer::movieRect() const
{
    LRRect c = contentRect();
    // Only a bar at the bottom takes room from the pictures. A bar at the top leaves the full
    // content rectangle, even where the two overlap.
    if (showsController() && barAtBottom())
        c.height = uint16_t(c.height - kBar);
    return c;
}

LRRect LRPlayer::partRect(ControllerPart part) const
{
    if (part == CP_BADGE) {
        if (!showsBadge())
            return LRRect{};
        LRRect m = movieRect();
        return makeRect(m.x, m.y + m.height - kBar, std::min<int>(kBar, m.width), std::min<int>(kBar, m.height));
    }
    if (!showsController())
        return LRRect{};
    // In a bar too narrow for all of them the parts at the right go first.
    LRRect bar = barRect();
    // In a bar 200 wide at x 0, the slider covers 16 to 168, step back starts at 168 and step
    // forward at 184. At width 40, step back starts at 16 in full, step forward keeps 8 pixels
    // from 32, and the slider is empty.
    int right = bar.x + bar.width, x;
    switch (part) {
    case CP_PLAY: x = bar.x; break;
    // Gets what the three buttons leave, so it is empty in a bar of 48 pixels or less.
    case CP_SLIDER: return makeRect(bar.x + kButton, bar.y, bar.width - 3 * kButton, bar.height);
    case CP_STEP_BACK: x = std::max(bar.x + kButton, right - 2 * kButton); break;
    case CP_STEP_FORWARD: x = std::max(bar.x + 2 * kButton, right - kButton); break;
    default: return LRRect{};
    }
    return makeRect(x, bar.y, std::min(kButton, right - x), bar.height);
}

// Parts that are not shown have empty rectangles and are skipped, so a hidden bar cannot be hit.
LRPlayer::ControllerPart LRPlayer::partAt(int x, int y) const
{
    for (ControllerPart p : {CP_PLAY, CP_SLIDER, CP_STEP_BACK, CP_STEP_FORWARD, CP_BADGE}) {
        LRRect r = partRect(p);
        if (r.width > 0 && pointInRect(r, x, y))
            return p;
    }
    return CP_NONE;
}

int LRPlayer::sliderX(uint32_t time) const
{
    LRRect s = partRect(CP_SLIDER);
    int span = s.width - kSliderLead - kSliderTail;
    uint32_t duration = movieDuration();
    if (span <= 0 || duration == 0)
        return s.x + kSliderLead;
    // The product is taken in 64 bits because a long duration times the span can exceed 32. With a
    // span of 100 and a duration of 60000, time 15000 puts the centre 25 pixels past the lead.
    // Times past the end stay at the right end.
    return s.x + kSliderLead + int(int64_t(std::min(time, duration)) * span / duration);
}

uint32_t LRPlayer::sliderTime(int x) const
{
    LRRect s = partRect(CP_SLIDER);
    int span = s.width - kSliderLead - kSliderTail;
    if (span <= 0)
        return 0;
    // Clamping lets a drag run past either end of the slider: left of it gives time 0, right of it
    // the full duration. With a span of 100 and a duration of 60000, each pixel is worth 600 ms,
    // so times between pixels cannot be reached.
    int64_t along = std::clamp<int64_t>(x - s.x - kSliderLead, 0, span);
    return uint32_t(along * movieDuration() / span);
}

// A bar that does not reach the bottom of the rectangle (a movie without
// pictures in a taller locked rectangle) is not shown.
void LRPlayer::fitController()
{
    if (!getFlag(PF_SHOW_CONTROLLER) || movie == nullptr)
        return;
    LRRect bar = barRect(), c = contentRect();
    if (bar.y + bar.height < c.y + c.height)
        setFlag(PF_SHOW_CONTROLLER, false);
}

// Adjusts the height only; apart from fitController clearing it, the controller flag is not
// changed here. A locked rectangle keeps its size.
void LRPlayer::showController(bool on)
{
    LRRect before = rect;
    if (!getFlag(F_LOCK_LOCATION)) {
        if (movie != nullptr && !movie->showsPictures())
            rect.height = uint16_t(kBar + (getFlag(F_SHOW_BORDER) ? 2 * getBorderWidth() : 0));
        else
            rect.height = uint16_t(on ? std::min(32767, rect.height + kBar) : std::max(kBar, rect.height - kBar));
    }
    // Must follow the height change, because it compares the bar with the new content rectangle.
    fitController();
    if (openCount > 0) {
        // The union covers the old and new rectangles, so the strip given up when the player
        // shrinks is drawn again too.
        LRRect both;
        rectUnion(both, before, rect);
        redraw(both, true);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void LRPlayer::drawController(LRDisplay *display)
{
    LRRect bar = barRect();
    if (bar.width == 0 || bar.height == 0)
        return;
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    fill(display, kFace, bar);
    fill(display, kShadow, makeRect(bar.x, bar.y, bar.width, 1));
    int top = bar.y + 4, bottom = bar.y + 12, middle = bar.y + 8;
    LRRect play = partRect(CP_PLAY);
    // Parts are drawn from the most to the least durable as the bar narrows; each early return
    // leaves the rest as plain bar face.
    if (play.width < kButton)
        return;
    fill(display, kShadow, makeRect(play.x + play.width - 1, bar.y, 1, bar.height));
    if (isPlaying()) {
        fill(display, kGlyph, makeRect(play.x + 5, top, 2, 8));
        fill(display, kGlyph, makeRect(play.x + 9, top, 2, 8));
    } else {
        triangle(display, play.x + 5, top, play.x + 5, bottom, play.x + 11, middle);
    }
    LRRect back = partRect(CP_STEP_BACK), forward = partRect(CP_STEP_FORWARD);
    // Step forward is the first button to be cut, so its full width proves that step back is whole
    // as well.
    if (forward.width < kButton)
        return;
    fill(display, kShadow, makeRect(back.x, bar.y, 1, bar.height));
    fill(display, kGlyph, makeRect(back.x + 4, top, 2, 8));
    triangle(display, back.x + 11, top, back.x + 11, bottom, back.x + 7, middle);
    fill(display, kShadow, makeRect(forward.x, bar.y, 1, bar.height));
    triangle(display, forward.x + 5, top, forward.x + 5, bottom, forward.x + 9, middle);
    fill(display, kGlyph, makeRect(forward.x + 10, top, 2, 8));
    LRRect slider = partRect(CP_SLIDER);
    if (slider.width <= kSliderLead + kSliderTail)
        return;
    // The inset of 4 matches the thumb, which reaches 3 pixels to each side of its centre: at time
    // 0 and at the end its edges line up with the groove's ends.
    LRRect groove = makeRect(slider.x + 4, bar.y + 6, slider.width - 8, 5);
    fill(display, kShadow, groove);
    fill(display, kGroove, makeRect(groove.x + 1, groove.y + 1, groove.width - 2, groove.height - 2));
    // UINT32_MAX marks a selection end that is not set.
    if (getFlag(PF_SHOW_SELECTION) && startTime != UINT32_MAX && endTime != UINT32_MAX && endTime > startTime) {
        int from = sliderX(startTime), to = sliderX(endTime);
        // At least one pixel wide, so a selection shorter than a pixel's worth of time still
        // shows.
        fill(display, kSelection, makeRect(from, groove.y + 1, std::max(1, to - from), groove.height - 2));
    }
    uint32_t at = movie != nullptr ? uint32_t(std::clamp<int64_t>(movie->position(), 0, UINT32_MAX - 1)) : 0;
    int x = sliderX(at);
    fill(display, kGlyph, makeRect(x - 3, bar.y + 3, 7, 11));
    fill(display, kThumb, makeRect(x - 2, bar.y + 4, 5, 9));
}

void LRPlayer::drawBadge(LRDisplay *display)
{
    LRRect b = partRect(CP_BADGE);
    // The badge is drawn whole or not at all.
    if (b.width < kBar || b.height < kBar)
        return;
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    fill(display, kGlyph, makeRect(b.x + 1, b.y + 1, 14, 14));
    fill(display, kFace, makeRect(b.x + 2, b.y + 2, 12, 12));
    triangle(display, b.x + 5, b.y + 4, b.x + 5, b.y + 12, b.x + 11, b.y + 8);
}

void LRPlayer::redrawController()
{
    if (showsController() && openCount > 0 && getFlag(F_VISIBLE))
        redraw(barRect(), false);
}

// ---------------------------------------------------------------------------
// What the controller does

void LRPlayer::goToTime(uint32_t time)
{
    if (movie == nullptr)
        return;
    time = std::min(time, movieDuration());
    movie->setPosition(time);
    lastPolled = time;
    // Callbacks before the new time count as fired and those at or after it are armed again. With
    // callbacks at 1000 and 5000, going to 5000 marks the first and arms the second.
    for (Callback &c : callbackTable)
        c.fired = c.time < time;
    redrawController();
    // The movie has been moved even so; only the message is dropped, so a drag that stays on one
    // pixel does not repeat it.
    if (time == currentTime)
        return;
    currentTime = time;
    messageWithText("currentTimeChanged", LRStringRef(std::to_string(time)));
}

void LRPlayer::changeSelection(uint32_t start, uint32_t end)
{
    // A shift-drag to the left of its anchor gives the times in reverse: anchor 8000 and pointer
    // 3000 become the selection 3000 to 8000.
    if (start > end)
        std::swap(start, end);
    if (start == startTime && end == endTime)
        return;
    startTime = start;
    endTime = end;
    redrawController();
    messageWithText("selectionChanged", LRStringRef());
}

void LRPlayer::pressPart(ControllerPart part)
{
    // Kept until the button is released: mouseMove uses it to follow a slider drag, and mouseUp to
    // know that the bar took the click. The badge does nothing on the press; releasePart acts on
    // it.
    pressed = part;
    switch (part) {
    // Passing the playing state as the stop argument makes this a toggle.
    case CP_PLAY: startOrStop(isPlaying()); break;
    case CP_STEP_BACK: step(-1); break;
    case CP_STEP_FORWARD: step(+1); break;
    case CP_SLIDER: {
        uint32_t to = sliderTime(mousex);
        // Decided once at the press, so letting go of shift during the drag does not turn it into
        // a seek.
        selecting = getFlag(PF_SHOW_SELECTION) && (LRmodifiers & kShiftKey) != 0;
        if (selecting) {
            // The anchor is the movie's current position, not the point clicked. It is held below
            // UINT32_MAX, which would read as an unset selection end.
            anchorTime = movie != nullptr ? uint32_t(std::clamp<int64_t>(movie->position(), 0, UINT32_MAX - 1)) : 0;
            changeSelection(anchorTime, to);
        } else {
            goToTime(to);
        }
        break;
    }
    default: break;
    }
}

// A click on the badge brings the bar back, the player 16 pixels higher.
void LRPlayer::releasePart()
{
    ControllerPart was = pressed;
    pressed = CP_NONE;
    selecting = false;
    // The hit test comes before the flag is set, since setting it hides the badge and empties its
    // rectangle. Releasing elsewhere cancels the click.
    if (was == CP_BADGE && pointInRect(partRect(CP_BADGE), mousex, mousey)) {
        setFlag(PF_SHOW_CONTROLLER, true);
        LRRect before = rect;
        if (!getFlag(F_LOCK_LOCATION))
            rect.height = uint16_t(std::min(32767, rect.height + kBar));
        fitController();
        LRRect both;
        rectUnion(both, before, rect);
        redraw(both, true);
    }
}

// ---------------------------------------------------------------------------
// The mouse and the keys

bool LRPlayer::mouseDown(uint16_t button)
{
    if (state & CS_PRESSED)
        return false;
    if (state & CS_MENU_OPEN)
        return LRControl::mouseDown(button);
    if (getFlag(F_DISABLED) && currentTool() == T_BROWSE)
        return false;
    state |= CS_PRESSED;
    if (getFlag(F_TRAVERSAL_ON) && !(state & CS_KFOCUSED))
        if (LRCard *card = getCard())
            card->setKeyboardFocus(this);
    int tool = (state & CS_NO_MESSAGES) ? T_BROWSE : currentTool();
    if (button != 1) {
        messageWithNumber("mouseDown", button);
        return true;
    }
    switch (tool) {
    case T_HELP: return true;
    case T_POINTER:
    case T_PLAYER:
        // The editing tools stop the movie before the player is selected or dragged.
        startOrStop(true);
        pointerMouseDown(true);
        return true;
    case T_BROWSE:
        // A press on a part goes to the bar alone, with no mouseDown message; mouseUp likewise
        // keeps its release from the script.
        if (ControllerPart part = partAt(mousex, mousey); part != CP_NONE) {
            pressPart(part);
            return true;
        }
        messageWithNumber("mouseDown", 1);
        return true;
    default: return false;
    }
}

bool LRPlayer::mouseMove(int16_t x, int16_t y)
{
    // Only a slider drag is handled here. It goes on when the pointer leaves the bar, as
    // sliderTime looks at x alone.
    if (pressed != CP_SLIDER || !(state & CS_PRESSED))
        return LRControl::mouseMove(x, y);
    setMousePoint(x, y);
    uint32_t to = sliderTime(x);
    if (selecting)
        changeSelection(anchorTime, to);
    else
        goToTime(to);
    return true;
}

bool LRPlayer::mouseUp(uint16_t button)
{
    if (!(state & CS_PRESSED))
        return false;
    if (state & CS_MENU_OPEN)
        return LRControl::mouseUp(button);
    state &= ~CS_PRESSED;
    // A grab is ended first, ahead of the bar and the tools, so a drag of the player never ends as
    // a click.
    if (state & CS_GRABBED) {
        endGrab(button);
        return true;
    }
    // What the bar took does not reach the script.
    if (pressed != CP_NONE) {
        releasePart();
        return true;
    }
    int tool = (state & CS_NO_MESSAGES) ? T_BROWSE : currentTool();
    bool inside = pointInRect(rect, mousex, mousey);
    if (button == 1 && tool == T_HELP) {
        message("help");
        return true;
    }
    if (button == 1 && (tool == T_POINTER || tool == T_PLAYER)) {
        pointerMouseUp();
        return true;
    }
    if (button == 1 && tool != T_BROWSE)
        return false;
    // A release outside the player's rectangle is reported under its own name, so a script can
    // tell a cancelled click.
    messageWithNumber(inside ? "mouseUp" : "mouseRelease", button);
    return true;
}

void LRPlayer::loseMouse()
{
    // Drops the press without calling releasePart, so a badge click interrupted this way does not
    // bring the bar back.
    pressed = CP_NONE;
    selecting = false;
    LRControl::loseMouse();
}

// Space plays and pauses, the left and right arrows step, while the
// player takes the keys (traversalOn).
bool LRPlayer::keyDown(LRStringRef text, uint32_t keyCode)
{
    // The script gets the key first, and a key it handles does not reach the movie.
    if (!(state & CS_NO_MESSAGES) && LRObject::keyDown(text, keyCode))
        return true;
    if (movie == nullptr || !getFlag(F_TRAVERSAL_ON))
        return false;
    poll();
    switch (keyCode) {
    case kSpace: startOrStop(isPlaying()); return true;
    case KEY_LEFT: step(-1); return true;
    case KEY_RIGHT: step(+1); return true;
    default: return false;
    }
}
