/*
 * Finds the running Qt application object, or makes an offscreen one when there is none, and tells
 * what kind it is. An application made elsewhere is used as it stands and is not deleted here; the
 * one made here is kept in ownApplication and deleted at exit.
 */
#include "platform/GuiApp.h"

#include <QCoreApplication>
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

void qt::quietQtMessages()
{
    qInstallMessageHandler(quietMessages);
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
    // Qt keeps referring to argc and argv as long as the application lives, and may take out the
    // options it has read, so both are static and writable.
    static int argc = 3;
    static char name[] = "lumorand", option[] = "-platform", plugin[] = "offscreen";
    static char *argv[] = {name, option, plugin, nullptr};
    quietQtMessages();
    ownApplication = new QGuiApplication(argc, argv);
    atexit(deleteOwnApplication);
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
