/*
 * Turns a name into a running process. launchProgram tries the name as a program, first along the
 * PATH and then as a path, and otherwise hands it to xdg-open as a document; both ways end in
 * spawnDetached. A nonzero process id means success, and 0 means that the failure text has been
 * set.
 */
#include "system/LRProcessLaunch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/LRFiles.h"

extern char **environ;

namespace {

bool isProgramFile(const std::string &native)
{
    struct stat info;
    // X_OK on a folder means the right to search it, so a folder could pass that test too; only
    // regular files count.
    return stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(native.c_str(), X_OK) == 0;
}

// A bare name (no "/") is looked up through the PATH.
bool findOnPath(const std::string &name, std::string &found)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    const char *path = getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a trailing colon give one last, empty element, which means the current folder:
    // with "/bin:" the passes try "/bin/name" and then "./name".
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string candidate = folders.substr(start, end - start);
        candidate = (candidate.empty() ? std::string(".") : candidate) + "/" + name;
        if (isProgramFile(candidate)) {
            found = candidate;
            return true;
        }
        start = end + 1;
    }
    return false;
}

int spawnDetached(const std::string &program, const char *argument, std::string &failure)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The engine ignores broken pipes; the program gets the default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // An ignored signal stays ignored across exec, and the set of defaults takes effect only with
    // this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char *argv[3] = {const_cast<char *>(program.c_str()), const_cast<char *>(argument), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report it through errno.
    int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        failure = "error " + std::to_string(error);
        return 0;
    }
    return int(pid);
}

} // namespace

int launchProgram(const std::string &program, const std::string &document, bool withDocument,
                  std::string &failure)
{
    std::string native;
    if (findOnPath(program, native) || (nativePath(program, native) && isProgramFile(native))) {
        std::string doc;
        // A document without a native path is passed on as it was given.
        if (withDocument && !nativePath(document, doc))
            doc = document;
        return spawnDetached(native, withDocument ? doc.c_str() : nullptr, failure);
    }
    // Not a program: without a document it is the document itself, a file
    // or a URL, which opens in the desktop's application for it.
    std::string opener, doc;
    bool isUrl = program.find("://") != std::string::npos;
    // nativePath also fills doc here, which the last line opens when the name is no URL.
    if (withDocument || (!isUrl && (!nativePath(program, doc) || access(doc.c_str(), F_OK) != 0)) ||
        !findOnPath("xdg-open", opener)) {
        failure = "no such program";
        return 0;
    }
    return spawnDetached(opener, isUrl ? program.c_str() : doc.c_str(), failure);
}
