// The Qt modules are loaded by the first call that needs them, in a
// process of its own here (a death test re-runs the test binary), so that
// nothing else has loaded them before: the call that loads one reaches it
// with its arguments whole, and keys and fonts load the GUI module alone;
// without the modules the starts answer false,
// fonts, players and sounds answer as on a machine without them, and a
// call that cannot be made without it ends the engine with its name.
#include <gtest/gtest.h>

#include <Qt>

#include <cstdlib>

#include "platform/Fonts.h"
#include "platform/GuiApp.h"
#include "platform/Keys.h"
#include "platform/MediaPlayer.h"
#include "platform/QtModule.h"
#include "platform/SoundSink.h"
#include "platform/Window.h"

namespace {

// Exits 0 when every check held, else with the number of the first that
// failed.
[[noreturn]] void exitWithFirstFailure(std::initializer_list<bool> checks)
{
    int number = 1;
    for (bool held : checks) {
        if (!held)
            exit(number);
        number++;
    }
    exit(0);
}

} // namespace

TEST(QtModule, FirstCallLoadsItAndKeepsTheArguments)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("LR_QT_MODULE");
            bool before = platform::qtGuiModuleLoaded();
            uint32_t control = platform::eventCharacter(Qt::Key_C, 'c', platform::MOD_CONTROL);
            bool guiAlone = platform::qtGuiModuleLoaded() && !platform::qtModuleLoaded();
            size_t queued = platform::queuedEventCount();
            exitWithFirstFailure({!before, guiAlone, control == 3, platform::keyCodeForKey(Qt::Key_S, false) == 1,
                                  queued == 0 && platform::qtModuleLoaded()});
        },
        testing::ExitedWithCode(0), "");
}

TEST(QtModule, WithoutItTheStartsFailAndTheRestAnswersAsWithoutQt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("LR_QT_MODULE", "/nonexistent/liblr_qt.so", 1);
            bool windows = platform::startWindowSystem();
            uint8_t samples[8000] = {};
            platform::SoundLayout layout;
            std::unique_ptr<platform::SoundSink> sound = platform::SoundSink::start(samples, sizeof samples, layout, 100);
            std::string error;
            exitWithFirstFailure({!windows, !platform::ensureGuiApplication(), !platform::hasGuiApplication(),
                                  !platform::qtModuleLoaded() && !platform::qtGuiModuleLoaded(), platform::fontFamilies().empty(),
                                  platform::fontNumber("Sans") == 0, platform::Font::get(0, 12, 0) == nullptr,
                                  platform::MediaPlayer::engineVersion() == "0.0",
                                  platform::MediaPlayer::open("/nonexistent.mov", 100, error) == nullptr &&
                                      error == "could not initialize quicktime",
                                  sound != nullptr && !sound->onDevice() && sound->duration() == 1.0 &&
                                      sound->busy()});
        },
        testing::ExitedWithCode(0),
        "^lr: windows, fonts, sound and players are not available: /nonexistent/liblr_qtgui.so: cannot open "
        "shared object file: No such file or directory\n$");
    EXPECT_EXIT(
        {
            setenv("LR_QT_MODULE", "/nonexistent/liblr_qt.so", 1);
            platform::keyCodeForKey(Qt::Key_S, false);
            exit(0);
        },
        testing::ExitedWithCode(1), "lr: platform::keyCodeForKey\\(int, bool\\) needs the Qt module");
}
