/*
 * Keeps the ring of main stacks and serves as the object behind them: it passes messages to the
 * back scripts, answers properties with fixed defaults, and finds and loads stacks. The finders
 * walk the ring through eachMainStack and stop at the first answer; a stack name found nowhere in
 * memory goes on to loadStack, which tries folder after folder and hands the first stream it gets
 * to readStackFile. startup must run before such a search, since it records the start and engine
 * folders. A stack leaves through destroyStack, which redirects the global stack pointers before
 * the deletion.
 */
#include "objects/LRDispatch.h"
#include "display/LRFont.h"

#include <cerrno>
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
#include "media/LRAudioClip.h"
#include "objects/LRScriptList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"

// While the character at index 8 is 'X' the engine starts as an ordinary one. Otherwise the text
// from index 8 on is the decimal file offset that startStandalone reads; the 20 bytes leave room
// for 11 digits and the final null.
char LRstandalonemarker[20] = "ZYZYZYZYX";

bool isStandalone()
{
    return LRstandalonemarker[8] != 'X';
}

// The home stack is loaded when no stack is requested, the tools stack after the start-up stack,
// and the mini stack when the tools stack cannot be loaded.
static const char kHomeStack[] = "lrhome.lr";
static const char kToolsStack[] = "lrtools.lr";
static const char kMiniStack[] = "lrmini.lr";
// The folder loadStack tries last.
static const char kLastPrefix[] = "/usr/local/lumorand";

LRDispatch::LRDispatch()
{
    name = "dispatch";
    flags = 0;
    LRwindowevents = this;
}

// The dispatcher has no script of its own here, so only the back scripts see the message. Too deep
// a recursion ends in an error before any of them runs.
LRExecStatus LRDispatch::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool,
                                bool)
{
    if (recursionLimitReached(mainStacks))
        return ES_ERROR;
    LRExecStatus stat = sendToScriptList(LRbackscripts, kind, msg, params);
    // The notice goes to the target, not to the dispatcher, and is left out when the back scripts
    // pass the message.
    if (LRmessagemessages && stat != ES_PASS && LRtarget != nullptr)
        LRtarget->sendMessageNotice(kind, msg, false);
    return stat;
}

LRDispatch::~LRDispatch()
{
    // Each turn unlinks one stack before deleting it, so the ring stays whole for the ones that
    // remain. The fonts go only after the last stack.
    while (mainStacks != nullptr)
        delete static_cast<LRStack *>(mainStacks->removeFrom(&mainStacks));
    LRFont::freeList(&fonts);
    // The stacks' windows reach the dispatcher while they close; then the
    // window events go back to the engine's dispatcher when another one (a
    // test's) goes.
    if (LRwindowevents == this)
        LRwindowevents = LRdispatcher != this ? LRdispatcher : nullptr;
}

// The list belongs to the dispatcher, whose destructor frees it; callers must not keep the metrics
// beyond that.
LRFontMetrics *LRDispatch::findFont(const char *name, uint16_t size, uint16_t style)
{
    return LRFont::find(&fonts, name, size, style);
}

// The display's standard colours as pixels of a direct-colour screen
// (0x00RRGGBB), the only kind of screen so far.
static const uint32_t kBlackPixel = 0x000000;
static const uint32_t kWhitePixel = 0xFFFFFF;
// A light grey, with 220 in each of the three channels.
static const uint32_t kBackgroundPixel = 0xDCDCDC;

// Numbers are set and returned inside the switch, while the cases that choose a text leave it for
// the copyText at the end. The answers do not depend on any stored state.
LRExecStatus LRDispatch::getProperty(uint32_t, int which, LRExecContext &ctxt, LRStringRef, bool)
{
    const char *text = nullptr;
    switch (which) {
    case P_FORE_PIXEL: case P_HILITE_PIXEL: case P_BORDER_PIXEL: case P_BOTTOM_PIXEL:
    case P_SHADOW_PIXEL: case P_FOCUS_PIXEL:
        ctxt.setUInt(kBlackPixel & 0xFFFFFF);
        return ES_NORMAL;
    case P_BACK_PIXEL:
        ctxt.setUInt(kBackgroundPixel & 0xFFFFFF);
        return ES_NORMAL;
    case P_TOP_PIXEL:
        ctxt.setUInt(kWhitePixel & 0xFFFFFF);
        return ES_NORMAL;
    case P_BACK_COLOR: case P_HILITE_COLOR:
        text = "white";
        break;
    case P_FORE_COLOR: case P_BORDER_COLOR: case P_TOP_COLOR: case P_BOTTOM_COLOR:
    case P_SHADOW_COLOR: case P_FOCUS_COLOR:
        text = "black";
        break;
    case P_TEXT_ALIGN:
        text = "left";
        break;
    case P_TEXT_FONT:
        text = "helvetica";
        break;
    case P_TEXT_HEIGHT:
        ctxt.setUInt(18);
        return ES_NORMAL;
    case P_TEXT_SIZE:
        ctxt.setUInt(14);
        return ES_NORMAL;
    case P_TEXT_STYLE:
        text = "plain";
        break;
    default:
        // The range test needs the pattern properties from P_FORE_PATTERN to P_FOCUS_PATTERN to
        // have consecutive numbers. They read as empty.
        if (which >= P_FORE_PATTERN && which <= P_FOCUS_PATTERN) {
            ctxt.clear();
            return ES_NORMAL;
        }
        return execFailure(E_PROP_NOT_ANSWERED, 0, 0);
    }
    ctxt.copyText(text, uint32_t(strlen(text)));
    return ES_NORMAL;
}

// Every property is accepted without effect, so getProperty goes on giving its fixed answers.
LRExecStatus LRDispatch::setProperty(uint32_t, int, LRExecContext &, LRStringRef, LRStringRef, bool)
{
    return ES_NORMAL;
}

void LRDispatch::appendStack(LRStack *stack)
{
    stack->appendTo(&mainStacks);
}

void LRDispatch::removeStack(LRStack *stack)
{
    stack->removeFrom(&mainStacks);
    if (mainStacks == nullptr)
        return;
    // The main stacks that the removed one owned would keep a dangling
    // owner: the first main stack takes them, and the dispatcher it.
    LRListNode *node = mainStacks;
    // If A owned B and C and is removed, B becomes the first main stack and gets the dispatcher as
    // owner, and C gets B.
    do {
        LRStack *other = static_cast<LRStack *>(node);
        if (other->getOwner() == stack)
            other->setOwner(other == mainStacks ? static_cast<LRObject *>(this) : mainStacks);
        node = node->getNext();
    } while (node != mainStacks);
}

// Deletes the stack. With unlink false the caller must already have taken it out of the ring, or
// the ring would keep a pointer to it.
void LRDispatch::destroyStack(LRStack *stack, bool unlink)
{
    if (unlink)
        removeStack(stack);
    // The order matters: the stack is out of the ring by now, so mainStacks is one that remains,
    // or null. The base default stack is replaced first because the default stack falls back to
    // it.
    if (LRbasedefaultstack == stack)
        LRmainloop.setBaseDefaultStack(mainStacks);
    if (LRdefaultstack == stack)
        LRmainloop.setDefaultStack(LRbasedefaultstack);
    if (LRplayingstack == stack)
        LRplayingstack = nullptr;
    // Messages are locked while the stack is deleted, so that its end does not start handlers; the
    // old lock state comes back afterwards, also when it was locked already.
    uint8_t oldLock = LRlockmessages;
    LRlockstate.lockMessages();
    delete stack;
    LRlockstate.lockMessages(oldLock);
}

// Compares addresses only and reads nothing from the stack asked about. Substacks are not found.
bool LRDispatch::isMainStack(const LRStack *stack) const
{
    if (mainStacks == nullptr || stack == nullptr)
        return false;
    const LRListNode *node = mainStacks;
    do {
        if (node == stack)
            return true;
        node = node->getNext();
    } while (node != mainStacks);
    return false;
}

// Calls the visitor with each main stack in ring order until it answers
// something.
template <class Visit> static auto eachMainStack(LRStack *head, Visit visit) -> decltype(visit(head))
{
    if (head == nullptr)
        return nullptr;
    // The next link is read after the visit, so a visitor must not unlink or delete the stack it
    // is given. The head is fixed for the whole walk, as it marks the end of the ring.
    LRListNode *node = head;
    do {
        if (auto found = visit(static_cast<LRStack *>(node)))
            return found;
        node = node->getNext();
    } while (node != head);
    return nullptr;
}

void LRDispatch::listMainStacks(LRExecContext &ctxt)
{
    ctxt.clear();
    bool first = true;
    // The visitor answers null each time, which keeps the walk going through the whole ring.
    eachMainStack(mainStacks, [&](LRStack *stack) -> LRStack * {
        LRExecContext nameValue(ctxt);
        if (stack->getProperty(0, P_SHORT_NAME, nameValue, LRStringRef(), false) == ES_NORMAL) {
            // A name held as a number has no text to append until it is converted.
            if (nameValue.format == VF_NUMBER)
                nameValue.numberToText();
            ctxt.appendText(nameValue.text, SEP_LINE, first);
            // Cleared only after a name was appended, so a stack whose name cannot be read leaves
            // no empty line at the start.
            first = false;
        }
        return nullptr;
    });
}

// Makes a file name from a stack name: characters awkward in file names become '_', the rest is
// lowercased. "My Stack?" with ".lr" gives "my_stack_.lr".
std::string stackFileNameFor(LRStringRef name, const char *extension)
{
    std::string file;
    file.reserve(name.length + strlen(extension));
    for (uint32_t i = 0; i < name.length; i++) {
        char c = name.ptr[i];
        // strchr also finds the null that ends its string, so a null character is excluded
        // explicitly; it stays in the name, and findStackByName does not load such a file.
        if (strchr("\r\n\t *?<>/\\()[]{}|'`\"", c) != nullptr && c != '\0')
            c = '_';
        file.push_back(char(lowerMacRoman(uint8_t(c))));
    }
    file += extension;
    return file;
}

// Goes from cheap to costly: the stacks in memory with their substacks, then the stack files that
// the main stacks know, then the disk. The second walk starts only when the first has found
// nothing in the whole ring, so a loaded stack wins over one still to be loaded.
LRStack *LRDispatch::findStackByName(LRStringRef stackName)
{
    if (stackName.length == 0)
        return nullptr;
    if (LRStack *found = eachMainStack(mainStacks, [&](LRStack *stack) {
            return stack->findSubstackByName(stackName);
        }))
        return found;
    if (LRStack *found = eachMainStack(mainStacks, [&](LRStack *stack) {
            return stack->loadFromStackFiles(stackName);
        }))
        return found;
    std::string asIs(stackName.view());
    // "Home Page" is tried as it is, then as "home_page.lr" and "home_page.hlv". A null character
    // would cut the name short in c_str, so such names are skipped.
    for (const std::string &file :
         {asIs, stackFileNameFor(stackName, ".lr"), stackFileNameFor(stackName, ".hlv")}) {
        LRStack *loaded = nullptr;
        if (file.find('\0') == std::string::npos && loadStack(file.c_str(), loaded) == 0 &&
            loaded != nullptr)
            return loaded;
    }
    return nullptr;
}

LRStack *LRDispatch::findImportedStack(const std::string &path) const
{
    // An empty path would match a stack that has no import path.
    if (path.empty())
        return nullptr;
    return eachMainStack(mainStacks, [&path](LRStack *stack) {
        return stack->getImportedFrom() == path ? stack : nullptr;
    });
}

LRStack *LRDispatch::findStackByAltId(uint16_t wanted)
{
    // 0 is not looked up, so it can stand for no id.
    if (wanted == 0)
        return nullptr;
    return eachMainStack(mainStacks, [wanted](LRStack *stack) { return stack->findSubstackByAltId(wanted); });
}

// The first main stack in ring order whose family has the object wins.
LRObject *LRDispatch::findObjectById(int type, uint32_t objectId)
{
    return eachMainStack(mainStacks, [type, objectId](LRStack *stack) {
        return stack->findObjectByIdInFamily(type, objectId);
    });
}

LRObject *LRDispatch::findImage(int type, LRStringRef imageName)
{
    // Images fetched by a name with ":" (files and URLs) are not kept yet.
    return eachMainStack(mainStacks, [type, imageName](LRStack *stack) {
        return stack->findObjectByNameInFamily(type, imageName);
    });
}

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
    // The callers add "/" themselves. The root folder "/" becomes empty, so that it still gives
    // "/name" and not "//name".
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
}

// Tries the folder the engine was started in before the engine's own. path is set only on success;
// after a failure stream is null.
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

// Tries the folders of a colon-separated environment variable in turn. The offset is where reading
// starts in the file, which startStandalone needs for a stack that follows the engine.
bool LRDispatch::openStackFileOnPath(const std::string &file, const char *variable,
                                     std::string &path, LRStream *&stream, uint32_t offset)
{
    const char *value = getEnvironmentVariable(variable);
    if (value == nullptr)
        return false;
    std::string_view rest(value);
    while (true) {
        // For "/a:/b" the first turn tries "/a" and the second "/b"; there colon is npos, substr
        // takes all that is left, and a miss ends the search.
        size_t colon = rest.find(':');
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

// Finds a file for the requested name and reads it; 0 means success and 2 that no file was found,
// other values come from readStackFile. The name is tried as given first, then its last component
// in the current folder, the start and engine folders, LRPATH, PATH, the home folders and the last
// prefix.
int LRDispatch::loadStack(const char *requested, LRStack *&stack)
{
    stack = nullptr;
    std::string name(requested);
    std::string path;
    LRStream *stream = openRegularFileStream(name.c_str());
    if (stream != nullptr) {
        // A leading '/' or a colon as second character, as in "C:", marks a full path. Other names
        // are completed with the current folder, so that the path stays right if that folder
        // changes later.
        if (name[0] == '/' || (name.size() > 1 && name[1] == ':')) {
            path = name;
        } else {
            std::string cwd = getCurrentFolder();
            stripTrailingSlash(cwd);
            path = cwd + "/" + name;
        }
    } else {
        size_t slash = name.rfind('/');
        // The search elsewhere drops the folders of the request: "sub/x.lr" is looked for as
        // "x.lr".
        std::string component = slash == std::string::npos ? name : name.substr(slash + 1);
        std::string cwd = getCurrentFolder();
        std::string candidate = cwd + "/" + component;
        if ((stream = openRegularFileStream(candidate.c_str())) != nullptr) {
            // These helpers fill in path and stream themselves, so after a hit the branch has
            // nothing left to do.
            path = candidate;
        } else if (openStackFile(component, path, stream) ||
                   openStackFileOnPath(component, "LRPATH", path, stream, 0) ||
                   openStackFileOnPath(component, "PATH", path, stream, 0)) {
        } else {
            const char *home = getEnvironmentVariable("HOME");
            if (home != nullptr) {
                std::string h = engineText(home);
                stripTrailingSlash(h);
                // The home folder itself comes before its two subfolders.
                for (const char *middle : {"/", "/stacks/", "/components/"}) {
                    candidate = h + middle + component;
                    if ((stream = openRegularFileStream(candidate.c_str())) != nullptr) {
                        path = candidate;
                        break;
                    }
                }
            }
            if (stream == nullptr) {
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

// Starts an engine that carries its stack in its own file. Unlike startup it loads neither a home
// nor a tools stack.
int LRDispatch::startStandalone()
{
    if (LRdisplay == nullptr)
        LRdisplay = createScreenDisplay();
    if (!LRdisplay->open())
        return 2;
    LRdisplay->setStatus("loading");
    // The number begins at index 8: "ZYZYZYZY4096" gives the offset 4096.
    uint32_t offset = uint32_t(strtoul(LRstandalonemarker + 8, nullptr, 10));
    std::string path = LRcommandname;
    LRStream *stream = openNativeFileStream(LRcommandname, "rb", offset);
    // A command typed without its folder may not open directly; it is then looked up on PATH, and
    // path becomes the full path found.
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
    // LRcommandname is a bare pointer, so the path is kept in a member that outlives this call.
    foundCommandPath = path;
    LRcommandname = foundCommandPath.c_str();
    // The default stacks are set before startUp is sent, so its handlers already find them.
    LRmainloop.setDefaultStacks(stack);
    LRdisplay->resetCursors();
    LRImage::setDefaultToolShapes();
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

// Starts the engine and returns 0, or a status other than 0 when it cannot start. The folders are
// recorded first because loading a stack searches them.
int LRDispatch::startup(const char *requested, const char *geometry)
{
    startFolder = getCurrentFolder();
    // "/opt/lr/engine" gives the engine folder "/opt/lr".
    const char *slash = strrchr(LRcommandname, '/');
    engineFolder = slash ? engineText(std::string_view(LRcommandname, size_t(slash - LRcommandname)))
                         : std::string();

    if (isStandalone())
        return startStandalone();

    const char *toLoad = requested != nullptr ? requested : kHomeStack;
    LRStack *stack = nullptr;
    int status = loadStack(toLoad, stack);
    if (status != 0) {
        // Without a display yet, a temporary one is made just to set the status for the other
        // program's window.
        if (LRwindowid != 0 && LRdisplay == nullptr) {
            LRDisplay *d = new LRDisplay;
            d->setStatus("startup");
            delete d;
        }
        fprintf(stderr, "%s: Can't load stack or script %s\n", LRcommandname, toLoad);
        return status;
    }

    // Without a user interface the start ends here: the first card gets startUp, and no tools
    // stack is loaded.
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
        // A home stack that cannot be loaded does not stop the start, as the requested stack is
        // there already.
        homeToo = loadStack(kHomeStack, home) == 0;
    }
    // When the tools stack was itself requested it is not loaded a second time.
    if (strcmp(toLoad, kToolsStack) != 0) {
        LRStack *tools = nullptr;
        status = loadStack(kToolsStack, tools);
        if (status != 0)
            status = loadStack(kMiniStack, tools);
        // Doing without both tools stacks ends the start only if F_HOME_LOADED is set.
        if (status != 0 && getFlag(F_HOME_LOADED)) {
            fprintf(stderr, "%s: Can't load stack %s\n", LRcommandname, kToolsStack);
            if (LRdisplay != nullptr)
                LRdisplay->close(true);
            return status;
        }
    }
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
    // LRquitting is tested after startUp was sent, since a handler may have asked to quit; then no
    // window opens.
    if (hasStackWindows() && LRdefaultstack != nullptr && LRquitting == 0) {
        LRRect r = LRdefaultstack->getRect();
        // Parsing starts from the stack's own rectangle, which stays in force when the geometry is
        // missing or cannot be parsed.
        if (geometry != nullptr && LRdisplay->parseGeometry(geometry, r))
            LRdefaultstack->setRect(r);
        LRdefaultstack->openWindow(16);
    }
    return 0;
}
