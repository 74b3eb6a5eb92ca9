// The widget application of an interface, in the Qt module (the GUI
// application alone, for fonts and screens, is in the GUI module).
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/GuiApp.h"

namespace platform {

bool qt::startWidgetApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    static int argc = 1;
    static char name[] = "lumorand", option[] = "-platform";
    static char plugins[64];
    static char *argv[] = {name, option, plugins, nullptr};
    // Without a choice in the environment, the window systems are tried in
    // turn; the offscreen plugin keeps the engine running when none answers.
    const char *chosen = getenv("QT_QPA_PLATFORM");
    if (chosen == nullptr || *chosen == '\0') {
        snprintf(plugins, sizeof plugins, "%s",
                 getenv("WAYLAND_DISPLAY") != nullptr ? "wayland;xcb;offscreen" : "xcb;offscreen");
        argc = 3;
    }
    quietQtMessages();
    // The windows paint the engine's own surfaces and need no OpenGL; without
    // it on X the movie engine hands its frames over in memory (its OpenGL
    // path stalls a movie on a busy machine). The environment may choose.
    setenv("QT_XCB_GL_INTEGRATION", "none", 0);
    // The application lives until the process ends: Qt's own statics (the
    // input devices events were made with) may be gone before an exit
    // handler could delete it.
    static QApplication *app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false);
    return true;
}

} // namespace platform
