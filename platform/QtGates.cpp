// The calls into the Qt modules that decide, before any other, whether
// one is needed: the questions about what exists answer without loading
// it (nothing of Qt exists before it is loaded), and the starts load it
// and answer false without it. The GUI application, fonts and screens are
// the GUI module's; windows, dialogs, the clipboard, players and printing
// the Qt module's.
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/GuiApp.h"
#include "platform/MediaPlayer.h"
#include "platform/PrinterSession.h"
#include "platform/QtModule.h"
#include "platform/ThemeStyle.h"
#include "platform/Window.h"

namespace platform {

bool ensureGuiApplication()
{
    return loadQtGuiModule() && qt::ensureGuiApplication();
}

bool startWidgetApplication()
{
    return loadQtModule() && qt::startWidgetApplication();
}

bool hasGuiApplication()
{
    return qtGuiModuleLoaded() && qt::hasGuiApplication();
}

bool hasWindowSystem()
{
    return qtGuiModuleLoaded() && qt::hasWindowSystem();
}

bool themeAvailable()
{
    return qtModuleLoaded() && qt::themeAvailable();
}

bool dialogsAvailable()
{
    return qtModuleLoaded() && qt::dialogsAvailable();
}

// The clipboard needs a GUI application only (one made for fonts will do).
bool clipboardAvailable()
{
    return hasGuiApplication() && loadQtModule() && qt::clipboardAvailable();
}

bool startWindowSystem()
{
    return startWidgetApplication();
}

bool MediaPlayer::available()
{
    return loadQtModule() && qtAvailable();
}

std::unique_ptr<MediaPlayer> MediaPlayer::open(const std::string &source, int timeoutMs, std::string &error)
{
    if (!loadQtModule()) {
        error = "could not initialize quicktime";
        return nullptr;
    }
    return qtOpen(source, timeoutMs, error);
}

std::string MediaPlayer::engineVersion()
{
    return loadQtModule() ? qtEngineVersion() : std::string("0.0");
}

const std::vector<std::string> &fontFamilies()
{
    static const std::vector<std::string> none;
    return loadQtGuiModule() ? qt::fontFamilies() : none;
}

int fontNumber(const std::string &family)
{
    return loadQtGuiModule() ? qt::fontNumber(family) : 0;
}

bool fontIsScalable(int number)
{
    return loadQtGuiModule() && qt::fontIsScalable(number);
}

std::vector<int> fontBitmapSizes(int number)
{
    return loadQtGuiModule() ? qt::fontBitmapSizes(number) : std::vector<int>();
}

Font *Font::get(int number, int size, int face)
{
    return loadQtGuiModule() ? qtGet(number, size, face) : nullptr;
}

QPrinter *sessionPrinter()
{
    return loadQtModule() ? qt::sessionPrinter() : nullptr;
}

bool hasPrintSession()
{
    return qtModuleLoaded() && qt::hasPrintSession();
}

void releasePrintSession()
{
    if (qtModuleLoaded())
        qt::releasePrintSession();
}

} // namespace platform
