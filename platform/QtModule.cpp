#include "platform/QtModule.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

enum class ModuleState : uint8_t { NotTried, Loaded, Missing };

#ifdef LR_QT_LAZY
ModuleState state = ModuleState::NotTried;
#else
ModuleState state = ModuleState::Loaded; // linked in
#endif
std::string failure;

std::string executableFolder()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    std::string folder(path, size_t(length));
    size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool fileExists(const std::string &path)
{
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

} // namespace

} // namespace platform

#ifdef LR_QT_LAZY
// Made at build time from the module's exported functions: one slot per
// trampoline, the names in the same order, each ended by a NUL.
extern "C" void *lr_qt_slots[];
extern "C" const char lr_qt_names[];
extern "C" const uint32_t lr_qt_count;

namespace platform {

namespace {

std::string readable(const char *mangled)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), free);
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(mangled);
}

// Points every slot at the module's function of its name.
bool bindSlots(void *module)
{
    const char *name = lr_qt_names;
    for (uint32_t i = 0; i < lr_qt_count; i++, name += strlen(name) + 1) {
        void *function = dlsym(module, name);
        if (function == nullptr) {
            failure = "the module has no " + readable(name);
            return false;
        }
        lr_qt_slots[i] = function;
    }
    return true;
}

} // namespace

bool loadQtModule()
{
    if (state != ModuleState::NotTried)
        return state == ModuleState::Loaded;
    std::string path = qtModulePath();
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char *reason = dlerror();
        failure = reason != nullptr ? reason : path + ": cannot be loaded";
    } else if (!bindSlots(module)) {
        dlclose(module);
        module = nullptr;
    }
    if (module == nullptr) {
        state = ModuleState::Missing;
        fprintf(stderr, "lr: windows, fonts, sound and players are not available: %s\n", failure.c_str());
        return false;
    }
    state = ModuleState::Loaded;
    return true;
}

} // namespace platform

// The trampolines' first call: loads the module and gives the function
// the slot now points to. Without the module the call cannot be made.
extern "C" void *lr_qt_resolve(uint32_t index)
{
    if (platform::loadQtModule())
        return lr_qt_slots[index];
    const char *name = lr_qt_names;
    for (uint32_t i = 0; i < index; i++)
        name += strlen(name) + 1;
    fprintf(stderr, "lr: %s needs the Qt module\n", platform::readable(name).c_str());
    fflush(stdout);
    exit(1);
}
#else
namespace platform {
bool loadQtModule() { return true; }
} // namespace platform
#endif

namespace platform {

bool qtModuleLoaded()
{
    return state == ModuleState::Loaded;
}

const std::string &qtModuleError()
{
    return failure;
}

std::string qtModulePath()
{
    // Not taken from the environment of a set-user-id or set-group-id
    // engine, as the dynamic loader's own variables are not.
    const char *chosen = secure_getenv("LR_QT_MODULE");
    if (chosen != nullptr && *chosen != '\0')
        return chosen;
    std::string folder = executableFolder();
    for (const char *relative : {"/liblr_qt.so", "/../lib/lumorand/liblr_qt.so"})
        if (fileExists(folder + relative))
            return folder + relative;
#ifdef LR_QT_BUILT_MODULE
    if (fileExists(LR_QT_BUILT_MODULE))
        return LR_QT_BUILT_MODULE;
#endif
    return folder + "/liblr_qt.so";
}

} // namespace platform
