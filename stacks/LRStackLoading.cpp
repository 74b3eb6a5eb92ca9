// The dispatcher's loading of stacks: finding a stack file in the folders
// and paths it is looked for in, reading it, and the stacks of start-up.
#include "objects/LRDispatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/LRCharsetConverter.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"

static const char kHomeStack[] = "lrhome.lr";
static const char kToolsStack[] = "lrtools.lr";
static const char kMiniStack[] = "lrmini.lr";
static const char kLastPrefix[] = "/usr/local/lumorand";

// Names from the system (the environment, the engine's own path) are UTF-8;
// the paths the engine builds from them are in its own text.
static std::string engineText(std::string_view native)
{
    std::string text;
    utf8ToNative(native, text);
    return text;
}

static void stripTrailingSlash(std::string &folder)
{
    // A folder "/" becomes empty, so that adding "/" and a name gives "/name" and not "//name".
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
}

// Tries the folder the engine was started in, then the engine's own. On success the caller gets
// the full path and an open stream that it must close; on failure stream is null and path is
// unchanged.
bool LRDispatch::openStackFile(const std::string &file, std::string &path, LRStream *&stream)
{
    for (const std::string *folder : {&startFolder, &engineFolder}) {
        std::string candidate = *folder + "/" + file;
        stream = openRegularFileStream(candidate.c_str());
        if (stream != nullptr) {
            path = candidate;
            return true;
        }
    }
    return false;
}

// Tries the folders listed in an environment variable, in their order. The offset is handed on to
// the opening of the stream, for a stack that does not begin at the start of its file.
bool LRDispatch::openStackFileOnPath(const std::string &file, const char *variable,
                                     std::string &path, LRStream *&stream, uint32_t offset)
{
    // When the variable is not set, stream is left as it was, so callers pass one that is already
    // null.
    const char *value = getEnvironmentVariable(variable);
    if (value == nullptr)
        return false;
    std::string_view rest(value);
    while (true) {
        size_t colon = rest.find(':');
        // For "/a:/b" this tries "/a/" and then "/b/" with the file name. At the last entry colon
        // is npos, and substr takes all that remains.
        std::string candidate = engineText(rest.substr(0, colon)) + "/" + file;
        stream = openRegularFileStream(candidate.c_str(), offset);
        if (stream != nullptr) {
            path = candidate;
            return true;
        }
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

// Finds a stack file, reads it and returns the status of the reading, or 2 when no file can be
// opened. The name is tried as given first; after that its last component is looked for in one
// folder after another, and the first file that opens wins.
int LRDispatch::loadStack(const char *requested, LRStack *&stack)
{
    stack = nullptr;
    std::string name(requested);
    std::string path;
    LRStream *stream = openRegularFileStream(name.c_str());
    if (stream != nullptr) {
        // A name that begins with a slash or a drive letter and colon is already a full path. Any
        // other was opened relative to the current folder, which is put in front.
        if (name[0] == '/' || (name.size() > 1 && name[1] == ':')) {
            path = name;
        } else {
            std::string cwd = getCurrentFolder();
            stripTrailingSlash(cwd);
            path = cwd + "/" + name;
        }
    } else {
        // The folders in the name are dropped for the search: "parts/tool.lr" is looked for as
        // "tool.lr".
        size_t slash = name.rfind('/');
        std::string component = slash == std::string::npos ? name : name.substr(slash + 1);
        std::string cwd = getCurrentFolder();
        std::string candidate = cwd + "/" + component;
        if ((stream = openRegularFileStream(candidate.c_str())) != nullptr) {
            // The body is empty because the helper that succeeds has already set both path and
            // stream. The order of the calls is the order of precedence, with LRPATH before PATH.
            path = candidate;
        } else if (openStackFile(component, path, stream) ||
                   openStackFileOnPath(component, "LRPATH", path, stream, 0) ||
                   openStackFileOnPath(component, "PATH", path, stream, 0)) {
        } else {
            const char *home = getEnvironmentVariable("HOME");
            if (home != nullptr) {
                std::string h = engineText(home);
                stripTrailingSlash(h);
                // With HOME as "/home/u" the tries are "/home/u/", "/home/u/stacks/" and
                // "/home/u/components/", each followed by the component.
                for (const char *middle : {"/", "/stacks/", "/components/"}) {
                    candidate = h + middle + component;
                    if ((stream = openRegularFileStream(candidate.c_str())) != nullptr) {
                        path = candidate;
                        break;
                    }
                }
            }
            if (stream == nullptr) {
                // The fixed folder comes last, so a copy in any of the folders above takes
                // precedence over it.
                candidate = std::string(kLastPrefix) + "/" + component;
                if ((stream = openRegularFileStream(candidate.c_str())) != nullptr)
                    path = candidate;
            }
        }
    }
    if (stream == nullptr)
        return 2;
    int status = readStackFile(stream, path, requested, stack);
    // The stream is closed here whether or not the reading succeeded.
    closeStream(stream);
    return status;
}

// Starts an engine that has its stack appended to its own file. It returns 0 on success and 2 if
// the display, the file or the stack fails.
int LRDispatch::startStandalone()
{
    if (LRdisplay == nullptr)
        LRdisplay = createScreenDisplay();
    if (!LRdisplay->open())
        return 2;
    LRdisplay->setStatus("loading");
    // The offset of the stack is read as decimal digits from the ninth byte of the marker on.
    uint32_t offset = uint32_t(strtoul(LRstandalonemarker + 8, nullptr, 10));
    std::string path = LRcommandname;
    LRStream *stream = openNativeFileStream(LRcommandname, "rb", offset);
    // A command name that does not open as it stands is looked for along PATH, and path then
    // becomes the full path of the file found there.
    if (stream == nullptr && !openStackFileOnPath(engineText(LRcommandname), "PATH", path, stream, offset)) {
        fprintf(stderr, "%s: Can't dopen file %s, error was %d\n", LRcommandname, LRcommandname, errno);
        return 2;
    }
    LRStack *stack = nullptr;
    int status = readAppendedStack(stream, path.c_str(), stack);
    closeStream(stream);
    if (status != 0) {
        fprintf(stderr, "%s: Error reading file %s\n", LRcommandname, LRcommandname);
        return 2;
    }
    // LRcommandname points into the text of this member from here on, so the string has to stay
    // unchanged for as long as the name is in use.
    foundCommandPath = path;
    LRcommandname = foundCommandPath.c_str();
    LRmainloop.setDefaultStacks(stack);
    LRdisplay->resetCursors();
    LRImage::setDefaultToolShapes();
    // The message goes out before the window opens, so its handler can prepare the stack or quit;
    // LRquitting is tested afterwards for that reason.
    if (LRCard *card = stack->getCurrentCard())
        card->message(LRStringRef("startUp"));
    // Unless the engine watches another program's window the stack opens:
    // in a window when there are windows.
    if (LRwindowid == 0 && LRquitting == 0) {
        if (hasStackWindows())
            stack->openWindow(16);
        else
            stack->open();
    }
    return 0;
}

// Sets up the folders, loads the requested stack or else the home stack, then the tools, and opens
// the default stack. A standalone engine takes its own way and ignores both arguments.
int LRDispatch::startup(const char *requested, const char *geometry)
{
    // Both folders have to be set before the first loadStack, whose search reads them.
    startFolder = getCurrentFolder();
    // "/opt/lr/engine" gives "/opt/lr"; a command name without a slash gives an empty folder.
    const char *slash = strrchr(LRcommandname, '/');
    engineFolder = slash ? engineText(std::string_view(LRcommandname, size_t(slash - LRcommandname)))
                         : std::string();

    if (isStandalone())
        return startStandalone();

    const char *toLoad = requested != nullptr ? requested : kHomeStack;
    LRStack *stack = nullptr;
    int status = loadStack(toLoad, stack);
    if (status != 0) {
        // There is no display yet to carry the status, so one is made for this single call and
        // deleted again.
        if (LRwindowid != 0 && LRdisplay == nullptr) {
            LRDisplay *d = new LRDisplay;
            d->setStatus("startup");
            delete d;
        }
        fprintf(stderr, "%s: Can't load stack or script %s\n", LRcommandname, toLoad);
        return status;
    }

    // Without a user interface the work ends with the startUp message to the first card: no tools
    // are loaded and no window is opened.
    if (LRnoui) {
        if (LRdefaultstack != nullptr) {
            if (LRCard *card = LRdefaultstack->getCard(0))
                card->message(LRStringRef("startUp"));
            return 0;
        }
        fprintf(stderr, "%s: No script supplied\n", LRcommandname);
        return 2;
    }

    // With the Command key down the home stack is loaded as well.
    bool homeToo = requested != nullptr && LRdisplay != nullptr && (LRdisplay->queryModifiers() & 2);
    if (homeToo) {
        LRStack *home = nullptr;
        homeToo = loadStack(kHomeStack, home) == 0;
    }
    // The tools are not loaded a second time when they are the stack that was asked for.
    if (strcmp(toLoad, kToolsStack) != 0) {
        LRStack *tools = nullptr;
        status = loadStack(kToolsStack, tools);
        if (status != 0)
            status = loadStack(kMiniStack, tools);
        // The mini stack stands in for missing tools. If that fails too, start-up ends just when
        // the home stack is loaded; otherwise it goes on without tools.
        if (status != 0 && getFlag(F_HOME_LOADED)) {
            fprintf(stderr, "%s: Can't load stack %s\n", LRcommandname, kToolsStack);
            if (LRdisplay != nullptr)
                LRdisplay->close(true);
            return status;
        }
    }
    // This comes before the uses of LRdefaultstack below, which send startUp and open the window.
    LRmainloop.setDefaultStacks(mainStacks);
    if (LRdefaultstack != nullptr)
        if (LRCard *card = static_cast<LRCard *>(LRdefaultstack->getCards()))
            card->message(LRStringRef("startUp"));
    // With windows the start-up stack opens in one, at the geometry given;
    // without them no stack is opened.
    if (LRdisplay != nullptr) {
        LRdisplay->resetCursors();
        LRImage::setDefaultToolShapes();
    }
    if (hasStackWindows() && LRdefaultstack != nullptr && LRquitting == 0) {
        // The geometry is parsed into a copy, so one that cannot be parsed leaves the stack's own
        // rectangle in force.
        LRRect r = LRdefaultstack->getRect();
        if (geometry != nullptr && LRdisplay->parseGeometry(geometry, r))
            LRdefaultstack->setRect(r);
        LRdefaultstack->openWindow(16);
    }
    return 0;
}
