// The Qt layer lives in two modules of its own, loaded on the first call
// that needs them, so that a script without an interface starts without
// Qt's libraries and runs where they are not installed: liblr_qtgui.so
// (Qt Gui: the GUI application, fonts and text measuring, the screens,
// the keys) and liblr_qt.so (Qt Widgets, Multimedia and PrintSupport:
// windows, dialogs, menus, the clipboard and drags, sound, players,
// printing), which is loaded after the first. The engine calls them
// through trampolines made from their exported functions at build time;
// the first call through any of them loads its module. The calls below
// decide what happens when a module cannot be loaded: the questions that
// need no module answer without loading it, and the starts of the window
// system, the GUI application and the players answer false (the engine
// then runs without them). Any other call without its module ends the
// engine with the reason on standard error.
#pragma once
#include <string>

namespace platform {

// Whether the GUI module, or the Qt module (and so both), is loaded
// (never loads them).
bool qtGuiModuleLoaded();
bool qtModuleLoaded();
// Load the module once (the Qt module loads the GUI module first); false
// when it cannot be, with the reason told once on standard error and kept
// in qtModuleError.
bool loadQtGuiModule();
bool loadQtModule();
const std::string &qtModuleError();
// The file of a module ("liblr_qt.so", "liblr_qtgui.so"): in the folder of
// $LR_QT_MODULE (the Qt module's path; not in a set-user-id engine), else
// beside the executable, else in ../lib/lumorand from it, else where the
// build put it.
std::string qtModulePath(const std::string &file);

} // namespace platform
