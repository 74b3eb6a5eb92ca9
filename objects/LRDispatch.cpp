#include "objects/LRDispatch.h"

#include <cstdio>
#include <cstring>

#include "core/LRGlobals.h"
#include "core/LRErrorList.h"
#include "display/LRDisplay.h"
#include "objects/LRScriptList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"

char LRstandalonemarker[20] = "ZYZYZYZYX";

bool isStandalone()
{
    return LRstandalonemarker[8] != 'X';
}

static const char kHomeStack[] = "lrhome.lr";
static const char kToolsStack[] = "lrtools.lr";
static const char kMiniStack[] = "lrmini.lr";
static const char kLastPrefix[] = "/usr/local/lumorand";

LRDispatch::LRDispatch()
{
    name = "dispatch";
    flags = 0;
}

LRExecStatus LRDispatch::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool,
                                bool)
{
    if (recursionTooDeep()) {
        LRexecerrors->addAt(2, 0, 0);
        LRerrorobject = mainStacks;
        return ES_ERROR;
    }
    LRExecStatus stat = sendToScriptList(LRbackscripts, kind, msg, params);
    if (LRmessagemessages && stat != ES_PASS && LRtarget != nullptr)
        LRtarget->sendMessageNotice(kind, msg, false);
    return stat;
}

LRDispatch::~LRDispatch()
{
    while (mainStacks != nullptr)
        delete static_cast<LRStack *>(mainStacks->removeFrom(&mainStacks));
}

void LRDispatch::appendMainStack(LRStack *stack)
{
    stack->appendTo(&mainStacks);
}

static void stripTrailingSlash(std::string &folder)
{
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
}

bool LRDispatch::openStackFile(const std::string &file, std::string &path, LRStream *&stream)
{
    for (const std::string *folder : {&startFolder, &engineFolder}) {
        std::string candidate = *folder + "/" + file;
        stream = openStream(candidate.c_str(), "rb");
        if (stream != nullptr) {
            path = candidate;
            return true;
        }
    }
    return false;
}

bool LRDispatch::openStackFileOnPath(const std::string &file, const char *variable,
                                     std::string &path, LRStream *&stream, uint32_t offset)
{
    const char *value = getEnvironmentVariable(variable);
    if (value == nullptr)
        return false;
    std::string_view rest(value);
    while (true) {
        size_t colon = rest.find(':');
        std::string candidate = std::string(rest.substr(0, colon)) + "/" + file;
        stream = openStream(candidate.c_str(), "rb", offset);
        if (stream != nullptr) {
            path = candidate;
            return true;
        }
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

int LRDispatch::loadStack(const char *requested, LRStack *&stack)
{
    stack = nullptr;
    std::string name(requested);
    std::string path;
    LRStream *stream = openStream(name.c_str(), "rb");
    if (stream != nullptr) {
        if (name[0] == '/' || (name.size() > 1 && name[1] == ':')) {
            path = name;
        } else {
            std::string cwd = getCurrentFolder();
            stripTrailingSlash(cwd);
            path = cwd + "/" + name;
        }
    } else {
        size_t slash = name.rfind('/');
        std::string component = slash == std::string::npos ? name : name.substr(slash + 1);
        std::string cwd = getCurrentFolder();
        std::string candidate = cwd + "/" + component;
        if ((stream = openStream(candidate.c_str(), "rb")) != nullptr) {
            path = candidate;
        } else if (openStackFile(component, path, stream) ||
                   openStackFileOnPath(component, "LRPATH", path, stream, 0) ||
                   openStackFileOnPath(component, "PATH", path, stream, 0)) {
        } else {
            const char *home = getEnvironmentVariable("HOME");
            if (home != nullptr) {
                std::string h(home);
                stripTrailingSlash(h);
                for (const char *middle : {"/", "/stacks/", "/components/"}) {
                    candidate = h + middle + component;
                    if ((stream = openStream(candidate.c_str(), "rb")) != nullptr) {
                        path = candidate;
                        break;
                    }
                }
            }
            if (stream == nullptr) {
                candidate = std::string(kLastPrefix) + "/" + component;
                if ((stream = openStream(candidate.c_str(), "rb")) != nullptr)
                    path = candidate;
            }
        }
    }
    if (stream == nullptr)
        return 2;
    int status = readStackFile(stream, path, requested, stack);
    closeStream(stream);
    return status;
}

// Reads the rest of an open stream into a text.
static bool readWholeStream(LRStream *stream, std::string &text)
{
    if (fseek(stream->file, 0, SEEK_SET) != 0)
        return false;
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, stream->file)) > 0)
        text.append(chunk, n);
    return !ferror(stream->file);
}

int LRDispatch::readStackFile(LRStream *stream, const std::string &, const char *, LRStack *&stack)
{
    stack = nullptr;
    // Stack files proper are not read yet: every file is taken as a script
    // at start-up, and refused later.
    if (mainStacks == nullptr) {
        LRnoui = 1;
        if (LRdisplay == nullptr)
            LRdisplay = new LRDisplay;
        LRStack *scriptStack = new LRStack;
        scriptStack->setName("script");
        scriptStack->setOwner(this);
        scriptStack->appendCard(new LRCard);
        appendMainStack(scriptStack);
        LRdefaultstack = LRbasedefaultstack = scriptStack;
        std::string text;
        if (!readWholeStream(stream, text)) {
            LRresult->setText(LRStringRef("can't read file"));
            return 2;
        }
        text.push_back('\n');
        if (!scriptStack->setScriptFromText(std::move(text)))
            return 2;
        stack = scriptStack;
        return 0;
    }
    LRresult->setText(LRStringRef("file is not a stack"));
    return 2;
}

int LRDispatch::startup(const char *requested, const char *geometry)
{
    (void)geometry;
    startFolder = getCurrentFolder();
    const char *slash = strrchr(LRcommandname, '/');
    engineFolder = slash ? std::string(LRcommandname, size_t(slash - LRcommandname)) : std::string();

    if (isStandalone()) {
        // Appended stacks are read with the stack file format, not built yet.
        fprintf(stderr, "%s: Error reading file %s\n", LRcommandname, LRcommandname);
        return 2;
    }

    const char *toLoad = requested != nullptr ? requested : kHomeStack;
    LRStack *stack = nullptr;
    int status = loadStack(toLoad, stack);
    if (status != 0) {
        if (LRwindowid != 0 && LRdisplay == nullptr) {
            LRDisplay *d = new LRDisplay;
            d->setStatus("startup");
            delete d;
        }
        fprintf(stderr, "%s: Can't load stack or script %s\n", LRcommandname, toLoad);
        return status;
    }

    if (LRnoui) {
        if (LRdefaultstack != nullptr) {
            if (LRCard *card = LRdefaultstack->getCard(0))
                card->message(LRStringRef("startUp"));
            return 0;
        }
        fprintf(stderr, "%s: No script supplied\n", LRcommandname);
        return 2;
    }

    if (strcmp(toLoad, kToolsStack) != 0) {
        LRStack *tools = nullptr;
        if (loadStack(kToolsStack, tools) != 0)
            loadStack(kMiniStack, tools);
    }
    LRbasedefaultstack = LRdefaultstack = mainStacks;
    if (LRdefaultstack != nullptr)
        if (LRCard *card = static_cast<LRCard *>(LRdefaultstack->getCards()))
            card->message(LRStringRef("startUp"));
    return 0;
}
