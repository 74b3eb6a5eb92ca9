#include "platform/QtModule.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef LR_QT_LAZY
// Made at build time from each module's exported functions: one slot per
// trampoline, the names in the same order, each ended by a NUL.
extern "C" {
extern void *lr_qtgui_slots[];
extern const char lr_qtgui_names[];
extern const uint32_t lr_qtgui_count;
extern void *lr_qt_slots[];
extern const char lr_qt_names[];
extern const uint32_t lr_qt_count;
}
#endif

namespace platform {

namespace {

enum class ModuleState : uint8_t { NotTried, Loaded, Missing };

struct Module {
    const char *file;
    const char *lost; // what the engine goes without when it is missing
#ifdef LR_QT_LAZY
    void **slots;
    const char *names;
    const uint32_t *count;
    ModuleState state = ModuleState::NotTried;
#else
    ModuleState state = ModuleState::Loaded; // linked in
#endif
};

#ifdef LR_QT_LAZY
Module gui{"liblr_qtgui.so", "windows, fonts, sound and players", lr_qtgui_slots, lr_qtgui_names, &lr_qtgui_count};
Module widgets{"liblr_qt.so", "windows, sound and players", lr_qt_slots, lr_qt_names, &lr_qt_count};
#else
Module gui{"liblr_qtgui.so", "windows, fonts, sound and players"};
Module widgets{"liblr_qt.so", "windows, sound and players"};
#endif
std::string failure;

std::string folderOf(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string executableFolder()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length <= 0 ? std::string(".") : folderOf(std::string(path, size_t(length)));
}

bool fileExists(const std::string &path)
{
    return access(path.c_str(), R_OK) == 0;
}

#ifdef LR_QT_LAZY
std::string readable(const char *mangled)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), free);
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(mangled);
}

// Points every slot of the module at its function of that name.
bool bindSlots(const Module &module, void *handle)
{
    const char *name = module.names;
    for (uint32_t i = 0; i < *module.count; i++, name += strlen(name) + 1) {
        void *function = dlsym(handle, name);
        if (function == nullptr) {
            failure = std::string(module.file) + " has no " + readable(name);
            return false;
        }
        module.slots[i] = function;
    }
    return true;
}

bool load(Module &module)
{
    if (module.state != ModuleState::NotTried)
        return module.state == ModuleState::Loaded;
    std::string path = qtModulePath(module.file);
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *reason = dlerror();
        failure = reason != nullptr ? reason : path + ": cannot be loaded";
    } else if (!bindSlots(module, handle)) {
        dlclose(handle);
        handle = nullptr;
    }
    if (handle == nullptr) {
        module.state = ModuleState::Missing;
        fprintf(stderr, "lr: %s are not available: %s\n", module.lost, failure.c_str());
        return false;
    }
    module.state = ModuleState::Loaded;
    return true;
}

// The trampolines' first call: loads the module and gives the function
// its slot now points to. Without the module the call cannot be made.
void *resolve(bool (*loader)(), const Module &module, uint32_t index)
{
    if (loader())
        return module.slots[index];
    const char *name = module.names;
    for (uint32_t i = 0; i < index; i++)
        name += strlen(name) + 1;
    fprintf(stderr, "lr: %s needs the Qt module\n", readable(name).c_str());
    fflush(stdout);
    exit(1);
}
#endif

} // namespace

#ifdef LR_QT_LAZY
bool loadQtGuiModule()
{
    return load(gui);
}

bool loadQtModule()
{
    // Without the GUI module the Qt module is missing too, and only the
    // first failure is told.
    if (widgets.state == ModuleState::NotTried && !loadQtGuiModule())
        widgets.state = ModuleState::Missing;
    return load(widgets);
}
#else
bool loadQtGuiModule() { return true; }
bool loadQtModule() { return true; }
#endif

bool qtGuiModuleLoaded()
{
    return gui.state == ModuleState::Loaded;
}

bool qtModuleLoaded()
{
    return widgets.state == ModuleState::Loaded;
}

const std::string &qtModuleError()
{
    return failure;
}

std::string qtModulePath(const std::string &file)
{
    // Not taken from the environment of a set-user-id or set-group-id
    // engine, as the dynamic loader's own variables are not.
    const char *chosen = secure_getenv("LR_QT_MODULE");
    if (chosen != nullptr && *chosen != '\0')
        return folderOf(chosen) + "/" + file;
    std::string folder = executableFolder();
    for (const char *relative : {"/", "/../lib/lumorand/"})
        if (fileExists(folder + relative + file))
            return folder + relative + file;
#ifdef LR_QT_BUILT_MODULES
    if (fileExists(LR_QT_BUILT_MODULES + ("/" + file)))
        return LR_QT_BUILT_MODULES + ("/" + file);
#endif
    return folder + "/" + file;
}

} // namespace platform

#ifdef LR_QT_LAZY
extern "C" void *lr_qtgui_resolve(uint32_t index)
{
    return platform::resolve(platform::loadQtGuiModule, platform::gui, index);
}

extern "C" void *lr_qt_resolve(uint32_t index)
{
    return platform::resolve(platform::loadQtModule, platform::widgets, index);
}
#endif
