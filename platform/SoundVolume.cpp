// The volume of every sound, kept out of the Qt module: asking it does not
// load the module.
#include "platform/SoundSink.h"

namespace platform {

static int defaultVolume = 100;

int defaultSoundVolume() { return defaultVolume; }
void setDefaultSoundVolume(int percent) { defaultVolume = percent < 0 ? 0 : percent > 100 ? 100 : percent; }

} // namespace platform
