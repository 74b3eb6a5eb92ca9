#include "platform/GuiApp.h"

#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace platform {

static QGuiApplication *ownApplication = nullptr;

// Qt's debug and warning chatter (a missing runtime folder, font
// fallbacks) stays off the engine's standard error; real failures pass.
static void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

static void deleteOwnApplication()
{
    delete ownApplication;
    ownApplication = nullptr;
}

bool qt::ensureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    static int argc = 3;
    static char name[] = "lumorand", option[] = "-platform", plugin[] = "offscreen";
    static char *argv[] = {name, option, plugin, nullptr};
    qInstallMessageHandler(quietMessages);
    ownApplication = new QGuiApplication(argc, argv);
    atexit(deleteOwnApplication);
    return true;
}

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
    qInstallMessageHandler(quietMessages);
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

bool qt::hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

bool qt::hasWindowSystem()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
}

} // namespace platform
