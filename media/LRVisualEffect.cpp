/*
 * Plays queued transitions by stepping the window's pixels from the picture on screen to a new one
 * rendered offscreen. Effects wait in a singly linked list held by the media state;
 * playVisualEffects detaches that list, then for each effect prepares the picture, starts the
 * sound, runs the timed frames and frees the effect. Each effect starts from what the previous one
 * left on screen, so their order matters. A user interrupt skips the remaining frames, but the
 * final pictures are still put up.
 */
#include "media/LRVisualEffect.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "display/LRDrawable.h"
#include "media/LRAudioClip.h"
#include "media/LREffectSteppers.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObjectKinds.h"
#include "platform/Raster.h"
#include "platform/Window.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRStream.h"

void queueVisualEffect(LRVisualEffect *effect)
{
    // The link is cleared first because the walk below stops at a null next; a stale pointer would
    // join foreign nodes to the queue.
    effect->next = nullptr;
    LRVisualEffect *last = LRpendingeffects;
    if (last == nullptr) {
        LRmediastate.setPendingEffects(effect);
        return;
    }
    while (last->next != nullptr)
        last = last->next;
    last->next = effect;
}

void freeVisualEffect(LRVisualEffect *effect)
{
    delete effect;
}

void freeVisualEffects()
{
    // The list is detached before anything is deleted, so the media state does not keep pointing
    // at freed effects.
    LRVisualEffect *effect = LRmediastate.takePendingEffects();
    while (effect != nullptr) {
        LRVisualEffect *next = effect->next;
        freeVisualEffect(effect);
        effect = next;
    }
}

uint32_t effectDuration(uint16_t kind, uint16_t speed)
{
    // A last "very" without a speed word after it is very slow.
    int step = std::clamp(int(speed) - EW_VERY, 1, EW_VERY_FAST - EW_VERY);
    // A negative rate counts as 0, which the minimum below turns into 1 ms. With a rate of 1500
    // and normal speed (step 3) the result is 500 ms, or 1000 ms for a dissolve.
    uint32_t rate = LReffectrate > 0 ? uint32_t(LReffectrate) : 0;
    uint32_t d = std::max<uint32_t>(rate / uint32_t(step), 1);
    return kind == EW_DISSOLVE ? 2 * d : d;
}

namespace {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Waits in the display's event wait without dispatching; true when the
// user interrupted.
bool pause(double milliseconds)
{
    return LRdisplay != nullptr && LRdisplay->wait(milliseconds / 1000.0, false, false);
}

// The new picture of one effect: the card, or the colour it goes to.
void preparePicture(LRStack *stack, LRDrawable *buffer, const LRRect &card, uint16_t image)
{
    platform::Surface &s = *buffer->surface;
    auto fill = [&](uint32_t rgb) {
        for (int y = card.y; y < card.y + int(card.height); y++)
            for (int x = card.x; x < card.x + int(card.width); x++)
                s.setColor(x, y, rgb);
    };
    switch (image) {
    case EW_BLACK: fill(0x000000); break;
    case EW_WHITE: fill(0xFFFFFF); break;
    case EW_GRAY:
        // The gray stipple: black and white pixels in turn.
        for (int y = card.y; y < card.y + int(card.height); y++)
            for (int x = card.x; x < card.x + int(card.width); x++)
                s.setColor(x, y, ((x + y) & 1) != 0 ? 0xFFFFFF : 0x000000);
        break;
    default:
        // The card draws into the buffer only while it is the draw target; without the reset,
        // later drawing would go there too.
        LRdisplay->setDrawTarget(buffer, 32);
        stack->getCurrentCard()->render(LRdisplay, card);
        LRdisplay->resetDrawTarget();
        // The mask keeps the complement within 24 bits: 0x102030 becomes 0xEFDFCF.
        if (image == EW_INVERSE)
            for (int y = card.y; y < card.y + int(card.height); y++)
                for (int x = card.x; x < card.x + int(card.width); x++)
                    s.setColor(x, y, ~s.getColor(x, y) & 0xFFFFFF);
        break;
    }
}

// The effect's sound: an audio clip of the stack, else a sound file; it
// plays while the effect runs. True when the user interrupted the pause.
bool startSound(LRStack *stack, const LRVisualEffect &effect)
{
    if (!effect.hasSound || effect.sound.empty() || !hasSoundSupport())
        return false;
    LRStringRef name(effect.sound);
    auto *clip = static_cast<LRAudioClip *>(stack->findObjectByName(CT_AUDIO_CLIP, name));
    if (clip == nullptr) {
        LRStream *file = effect.sound.size() < 4096 ? openRegularFileStream(effect.sound.c_str()) : nullptr;
        if (file == nullptr)
            return false;
        clip = newFromTemplate<LRAudioClip>();
        clip->setTemporary(true);
        bool read = clip->importSound(name, file);
        closeStream(file);
        if (!read) {
            // Only a clip that failed to import is deleted here; one that was read goes on to the
            // media state as the playing clip.
            delete clip;
            return false;
        }
    }
    stopSound();
    LRmediastate.setPlayingClip(clip);
    checkSoundDone();
    // The playing clip is read again after checkSoundDone, so a timer is queued only if one is
    // still set.
    if (LRplayingclip != nullptr)
        queueSoundTimer(LRplayingclip);
    return pause(LRsyncrate);
}

// Runs one effect's frames from the window's picture to the buffer's.
void playFrames(LREffectFrame &frame, LREffectStepper step, uint32_t duration, platform::Window *window,
                bool &aborted)
{
    // One progress record serves all steps of a run, letting a stepper carry state from frame to
    // frame.
    LREffectProgress progress;
    auto show = [&]() {
        window->flush(platform::Rect{frame.area.x, frame.area.y, frame.area.x + int(frame.area.width),
                                     frame.area.y + int(frame.area.height)});
    };
    // Step 0 runs and is shown before the clock starts, so its cost does not shorten the effect.
    step(frame, progress, 0, duration);
    show();
    double start = nowMs();
    uint32_t t = 1;
    while (true) {
        bool drew = step(frame, progress, t, duration);
        // The last step is not flushed here: the caller copies the complete picture over it and
        // flushes that.
        if (t >= duration)
            break;
        if (drew) {
            show();
            aborted = pause(0) || aborted;
        } else {
            // With nothing new to show, waiting a sync interval keeps the loop from spinning.
            aborted = pause(LRsyncrate) || aborted;
        }
        double elapsed = nowMs() - start;
        // Time follows the clock, so slow drawing skips steps instead of lengthening the effect,
        // and t never goes back. With a duration of 500, 0.4 ms elapsed leaves t at 1, 37.8 gives
        // 37 and 612 gives 500.
        uint32_t next = elapsed > duration ? duration : std::max(t, uint32_t(elapsed));
        t = aborted ? duration : next;
    }
}

} // namespace

void playVisualEffects(LRStack *stack, const LRRect &area, bool &aborted)
{
    aborted = false;
    LRVisualEffect *effects = LRmediastate.takePendingEffects();
    LRDrawable *window = stack != nullptr ? stack->getWindow() : nullptr;
    platform::Window *platformWindow = platformWindowOf(window);
    if (platformWindow == nullptr || LRdisplay == nullptr || stack->getCurrentCard() == nullptr) {
        // The detached list is put back so that freeVisualEffects can find and delete it; the
        // other early exits do the same.
        LRmediastate.setPendingEffects(effects);
        freeVisualEffects();
        if (stack != nullptr)
            stack->redrawRect(area);
        return;
    }
    platform::Surface &screen = *window->surface;
    int offset = stack->getMenubarOffset();
    // The card lies below the menu bar: a 400 pixel high window with an offset of 22 leaves 378
    // rows from y 22. An offset beyond the height gives an empty card, not a wrapped height.
    LRRect card{0, int16_t(offset), screen.getWidth(), uint16_t(std::max(0, int(screen.getHeight()) - offset))};
    LRRect r;
    rectIntersect(r, area, card);
    if (r.width == 0 || r.height == 0 || effects == nullptr) {
        LRmediastate.setPendingEffects(effects);
        freeVisualEffects();
        stack->redrawRect(area);
        return;
    }
    // The buffer has the window's full size, so the same coordinates apply to both surfaces.
    LRDrawable *buffer = LRdisplay->createPixmap(screen.getWidth(), screen.getHeight(), 32);
    if (buffer == nullptr) {
        LRmediastate.setPendingEffects(effects);
        freeVisualEffects();
        stack->redrawRect(area);
        return;
    }
    // The earlier lock value is saved and put back at the end, so a lock the caller already held
    // survives.
    uint8_t lockMessages = LRlockmessages;
    LRlockstate.lockMessages();
    bool endedOnCard = true;
    while (effects != nullptr) {
        LRVisualEffect *effect = effects;
        effects = effect->next;
        std::unique_ptr<platform::Surface> old;
        // These two kinds get a copy of the old picture, taken before their frames overwrite the
        // screen.
        if (effect->kind == EW_DISSOLVE || effect->kind == EW_SHRINK) {
            old = std::make_unique<platform::Surface>(screen.getWidth(), screen.getHeight(), 32);
            copySurfaceRect(screen, *old, r);
        }
        preparePicture(stack, buffer, card, effect->image);
        // Inverse counts as not ending on the card, just like the plain colours, so the card is
        // redrawn after the loop.
        endedOnCard = effect->image == EW_CARD;
        aborted = startSound(stack, *effect) || aborted;
        LREffectStepper step = stepperFor(effect->kind);
        // Without a stepper, or after an interrupt, the effect is a plain cut to its new picture.
        if (step != nullptr && !aborted) {
            LREffectFrame frame;
            frame.screen = &screen;
            frame.picture = buffer->surface;
            frame.old = old.get();
            frame.area = r;
            frame.direction = effect->direction;
            frame.mouseX = LRmousex;
            frame.mouseY = LRmousey;
            playFrames(frame, step, effectDuration(effect->kind, effect->speed), platformWindow, aborted);
        }
        // The new picture complete, whatever the effect drew.
        copySurfaceRect(*buffer->surface, screen, r);
        platformWindow->flush(platform::Rect{r.x, r.y, r.x + int(r.width), r.y + int(r.height)});
        freeVisualEffect(effect);
    }
    LRdisplay->destroyPixmap(buffer);
    LRlockstate.lockMessages(lockMessages);
    // An effect that ended on a colour is followed by the card itself.
    if (!endedOnCard)
        stack->redrawRect(card);
}
