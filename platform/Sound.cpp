#include "platform/Sound.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/GuiApp.h"

namespace platform {

namespace {

constexpr int kLongestToneMs = 10000;
using PlayTone = bool (*)(int, int, int);

std::chrono::steady_clock::time_point busyUntil;

// The device half of the sink (liblrsound.so): beside the running program
// or one folder up (the build tree), else where it is installed.
PlayTone deviceOutput()
{
    static bool looked = false;
    static PlayTone play = nullptr;
    if (looked)
        return play;
    looked = true;
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = n > 0 ? std::string(self, size_t(n)) : std::string();
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    const std::string candidates[] = {folder + "liblrsound.so", folder + "../liblrsound.so",
                                      std::string(LR_SOUND_MODULE_DIR) + "/liblrsound.so"};
    for (const std::string &path : candidates) {
        if (void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            play = reinterpret_cast<PlayTone>(dlsym(module, "lumorandPlayTone"));
            if (play != nullptr)
                break;
            dlclose(module);
        }
    }
    return play;
}

} // namespace

bool playTone(int pitch, int durationMs, int loudness)
{
    durationMs = std::clamp(durationMs, 0, kLongestToneMs);
    busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs);
    if (durationMs == 0 || !ensureGuiApplication())
        return false;
    PlayTone play = deviceOutput();
    return play != nullptr && play(pitch, durationMs, loudness);
}

bool soundBusy()
{
    return std::chrono::steady_clock::now() < busyUntil;
}

} // namespace platform
