// Beeps: tones played through the sound sink on the default audio output,
// or, without one, a null sink that stays busy for the sound's real duration.
#pragma once

namespace platform {

// Plays a sine tone of the pitch (Hz) for the duration (ms) at the
// loudness (0-100) without waiting for it; false when no audio output
// exists (the null sink took it).
bool playTone(int pitch, int durationMs, int loudness);
// Whether a sound is still playing, on a device or the null sink.
bool soundBusy();

} // namespace platform
