// Work the engine does outside any statement or message: what the window
// layer hands it (a paint, an input event, a drag, an input method's
// question, a movie's news), a due timer, the data of a socket or a
// process, a signal, the event loop's own housekeeping. Statements and
// messages end by themselves when they cannot get their memory; this is
// the same for the work around them. An allocation failure ends that piece
// of work where it is and the engine goes on: the failure never unwinds
// the window system's frames, which are not made for it, nor ends the
// engine. A paint that fails has drawn what it could; the window shows the
// rest at its next paint.
#pragma once

#include <new>
#include <utility>

// Runs the work; false when it could not get its memory and ended there.
template <class Work> bool runGuarded(Work &&work) noexcept
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}
