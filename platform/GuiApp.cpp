#include "platform/GuiApp.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace platform {

static QGuiApplication *ownApplication = nullptr;

static void deleteOwnApplication()
{
    delete ownApplication;
    ownApplication = nullptr;
}

bool ensureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    static int argc = 3;
    static char name[] = "lumorand", option[] = "-platform", plugin[] = "offscreen";
    static char *argv[] = {name, option, plugin, nullptr};
    ownApplication = new QGuiApplication(argc, argv);
    atexit(deleteOwnApplication);
    return true;
}

bool hasWindowSystem()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
}

} // namespace platform
