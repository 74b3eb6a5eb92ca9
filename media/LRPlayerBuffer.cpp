// The player's offscreen world. A buffered player (alwaysBuffer, or while
// it is selected) takes each new frame into a picture of its own, and the
// stack draws its rectangle again with everything in it, so that what lies
// over the player shows over the movie; its picture is copied from the
// world whenever the card is drawn. A player without it draws each new
// frame straight into its window, over whatever lies there (within its
// groups), until the card is drawn again.
#include "media/LRPlayer.h"

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRDrawable.h"
#include "platform/MediaPlayer.h"
#include "platform/Raster.h"
#include "stacks/LRStack.h"

namespace {

platform::Rect toRect(const LRRect &r)
{
    return platform::Rect{r.x, r.y, r.x + int(r.width), r.y + int(r.height)};
}

} // namespace

bool LRPlayer::buffered() const
{
    return getFlag(PF_ALWAYS_BUFFER) || getStateBit(CS_SELECTED);
}

void LRPlayer::freeOffscreen()
{
    offscreen.reset();
    offscreenStale = true;
}

void LRPlayer::frameArrived()
{
    if (buffered()) {
        offscreenStale = true;
        redraw(rect, true);
    } else {
        showFrameInWindow();
    }
}

void LRPlayer::showFrameInWindow()
{
    LRStack *stack = getStack();
    LRDrawable *window = stack != nullptr ? stack->getWindow() : nullptr;
    // Held back while the screen is locked or the window waits for its
    // card: then the stack draws it with the rest.
    if (movie == nullptr || !movie->showsPictures() || window == nullptr || window->surface == nullptr ||
        LRlockscreen > 0 || !stack->showsDrawing()) {
        redraw(rect, false);
        return;
    }
    // Only the part that the enclosing groups show, as when the card draws it.
    LRRect pictures = movieRect();
    LRRect shown = clipToGroups(pictures);
    if (shown.width == 0 || shown.height == 0)
        return;
    platform::Surface &surface = *window->surface;
    platform::Rect kept = surface.port.clip;
    surface.port.clip = toRect(shown);
    movie->drawFrame(surface, pictures.x, pictures.y, pictures.width, pictures.height);
    surface.port.clip = kept;
    stack->showArea(shown);
}

void LRPlayer::drawMovie(platform::Surface &target)
{
    if (movie == nullptr || !movie->showsPictures()) {
        freeOffscreen();
        return;
    }
    LRRect pictures = movieRect();
    if (!buffered()) {
        freeOffscreen();
        movie->drawFrame(target, pictures.x, pictures.y, pictures.width, pictures.height);
        return;
    }
    if (offscreen == nullptr || offscreen->getWidth() != pictures.width || offscreen->getHeight() != pictures.height) {
        offscreen = std::make_unique<platform::Surface>(pictures.width, pictures.height, 32);
        offscreenStale = true;
    }
    if (!offscreen->valid()) {
        freeOffscreen();
        return;
    }
    if (offscreenStale && movie->drawFrame(*offscreen, 0, 0, pictures.width, pictures.height))
        offscreenStale = false;
    platform::Rect to = toRect(pictures).intersected(target.port.clip).intersected(target.bounds());
    for (int y = to.top; y < to.bottom; y++)
        for (int x = to.left; x < to.right; x++)
            target.setColor(x, y, offscreen->getColor(x - pictures.x, y - pictures.y));
}
