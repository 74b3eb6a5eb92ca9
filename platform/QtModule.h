// The Qt layer (windows, fonts, sound, players, dialogs, printing) lives
// in a module of its own, liblr_qt.so, loaded on the first call that needs
// it, so that a script without an interface starts without Qt's libraries
// and runs where they are not installed. The engine calls the module
// through trampolines made from its exported functions at build time;
// the first call through any of them loads it. The calls below decide
// what happens when it cannot be loaded: the questions that need no
// module answer without loading it, and the starts of the window system,
// the GUI application and the players answer false (the engine then
// runs without them). Any other call without the module ends the engine
// with the reason on standard error.
#pragma once
#include <string>

namespace platform {

// Whether the module is loaded (never loads it).
bool qtModuleLoaded();
// Loads the module once; false when it cannot be, with the reason told
// once on standard error and kept in qtModuleError.
bool loadQtModule();
const std::string &qtModuleError();
// The file the module is looked for in: $LR_QT_MODULE (not in a
// set-user-id engine), else liblr_qt.so beside the executable, else in
// ../lib/lumorand from it, else where the build put it.
std::string qtModulePath();

} // namespace platform
