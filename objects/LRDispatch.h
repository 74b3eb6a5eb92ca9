// The root object at the end of the message path ("dispatch"): it holds the
// ring of main stacks and loads stacks at start-up and on request.
#pragma once

#include <string>
#include <vector>

#include "display/LRDragTarget.h"
#include "display/LRWindowEvents.h"
#include "objects/LRDragState.h"
#include "objects/LRMovingObjects.h"
#include "objects/LRObject.h"

struct LRDrawable;
struct LRStream;
class LRFont;
struct LRFontMetrics;

// "ZYZYZYZY" and, in a standalone, the offset of the appended stack; a plain
// engine has "X" as the ninth character.
extern char LRstandalonemarker[20];
bool isStandalone();

class LRField;

// Stored flag of the dispatcher: a home stack is loaded (the first main
// stack is the home stack).
enum : uint32_t {
    F_HOME_LOADED = 0x8000,
};

// The stack file name tried for a stack name: the lower-cased name with
// blanks, wildcards, brackets, slashes, quotes and the like turned into "_",
// followed by the extension.
std::string stackFileNameFor(LRStringRef name, const char *extension);

class LRDispatch : public LRObject, public LRWindowEvents, public LRDragTarget {
public:
    LRDispatch();
    ~LRDispatch() override;

    const char *getTypeName() const override { return "dispatch"; }
    // The values at the top of every inheritance chain.
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    // Accepts and ignores every property.
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    // The end of the message path: the back scripts.
    LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                        bool cardLevel) override;
    // The dispatcher's level is the back scripts alone.
    bool ownScriptFirst() const override { return false; }

    // Loads the start-up stacks and sends "startUp". Answers 0 when
    // start-up may go on.
    int startup(const char *name, const char *geometry);
    // Finds the named stack file along the search path and reads it.
    // 0 with the stack, 2 when no file was found.
    int loadStack(const char *name, LRStack *&stack);
    // Reads a stack file from an open stream at its start (stacks/LRStackFile.cpp).
    // 0 with the stack (none when a "reloadStack" handler removed it); 2
    // with the error text in the result. At start-up a file that is not a
    // stack is taken as a script.
    int readStackFile(LRStream *stream, const std::string &path, const char *name, LRStack *&stack);
    // Writes the stack to the path, or to its own file name when the path is
    // empty: a new file beside it moved into place, with a "~" backup while
    // it is written. 0, or 2 with the error text in the result.
    int saveStack(LRStack *stack, LRStringRef path);
    // After a failed save: closes the stream and deletes the new file at the
    // path and the backup; the stack file itself was not touched.
    void discardFailedSave(LRStream *&stream, const std::string &path, const std::string *backup);

    bool openStackFile(const std::string &name, std::string &path, LRStream *&stream);
    bool openStackFileOnPath(const std::string &name, const char *variable, std::string &path,
                             LRStream *&stream, uint32_t offset);

    // The ring of main stacks.
    LRStack *getMainStacks() const { return mainStacks; }
    void appendStack(LRStack *stack);
    // Takes the stack out of the ring; main stacks that it owned are owned
    // by the new first main stack (which the dispatcher owns).
    void removeStack(LRStack *stack);
    // Deletes a stack (taken out of the ring first with the unlink flag)
    // with messages locked, moving the default stacks off it.
    void destroyStack(LRStack *stack, bool unlink);
    // The first main stack: the home stack once one is loaded.
    LRStack *getHomeStack() const { return mainStacks; }
    // Whether the stack is the home stack that was loaded as such.
    bool isHomeStack(const LRStack *stack) const { return stack == mainStacks && getFlag(F_HOME_LOADED); }
    bool isMainStack(const LRStack *stack) const;
    // The short names of the main stacks, one per line.
    void listMainStacks(LRExecContext &ctxt);
    // The font cache: the metrics of a font name, size and style, made on
    // first use and kept until the dispatcher goes.
    LRFontMetrics *findFont(const char *name, uint16_t size, uint16_t style);

    // ---- The mouse (objects/LRDispatchMouse.cpp) ----
    // The one entry of mouse events into the engine, from the platform's
    // windows and from the click and drag commands alike, in the
    // coordinates of the stack's window. The caller keeps LRmodifiers and
    // LRmousebuttons. A move makes the stack the mouse stack (the one it
    // leaves loses the mouse); a press makes it the click stack at the
    // mouse point. While a button's menu is tracked its owner takes them.
    void windowMouseMove(LRStack *stack, int16_t x, int16_t y) override;
    void windowMouseDown(LRStack *stack, uint16_t button) override;
    void windowMouseUp(LRStack *stack, uint16_t button) override;

    // The stack of that name: a main stack, then a stack file found under
    // the name or the file name made from it.
    LRStack *findStackByName(LRStringRef name);
    LRStack *findStackByAltId(uint16_t altId);
    // The first object of that type and id in the main stack families.
    LRObject *findObjectById(int type, uint32_t objectId);
    // The first object of that type and name in the main stack families;
    // images loaded from files and URLs are not kept yet.
    LRObject *findImage(int type, LRStringRef imageName);

    // Window events (objects/LRDispatchWindows.cpp). The window code finds
    // the stack of the platform window and calls these; a null stack (a
    // window of no stack) does nothing.
    // The close box: "closeStackRequest" to the current card; unless a
    // handler took it, the stack loses the focus, closes and is queued for
    // destruction (when destroyStack is set).
    void windowCloseRequest(LRStack *stack) override;
    void windowFocusIn(LRStack *stack) override;
    void windowFocusOut(LRStack *stack) override;
    // The keys go to a tracked menu's owner, else to the stack; an Option
    // key the stack left may be a mnemonic of a menu button of the open
    // stacks.
    bool windowKeyDown(LRStack *stack, LRStringRef text, uint32_t keyCode) override;
    void windowKeyUp(LRStack *stack, LRStringRef text, uint32_t keyCode) override;
    // The mouse coming into and leaving the window (moves, presses and
    // releases are above); double clicks go to a tracked menu's owner
    // like the other presses.
    void windowMouseEnter(LRStack *stack) override;
    void windowMouseLeave(LRStack *stack) override;
    void windowDoubleDown(LRStack *stack, uint16_t button) override;
    void windowDoubleUp(LRStack *stack, uint16_t button) override;
    // After a drag, grow or zoom: the rectangle the platform reports.
    void windowConfigured(LRStack *stack, const LRRect &reported) override;
    // The window was collapsed into the dock, or expanded from it.
    void windowIconified(LRStack *stack, bool iconified) override;
    // The window lost part of its picture: the card draws it again.
    void windowRedraw(LRStack *stack, const LRRect &area) override;
    // The stack (a main stack or substack, or a stack open as a menu)
    // shown in the window.
    LRStack *findStackByWindow(const LRDrawable *window) override;
    // The temporary stacks that show buttons' menus, for window lookup.
    void addMenuStack(LRStack *stack);
    // The rest of the window code's view of the engine.
    LRDrawable *windowOfStack(LRStack *stack) override;
    LRDrawable *windowForSheet() override;
    void windowShowCursor(LRStack *stack) override;
    bool windowBrowsing(LRStack *stack) override;
    bool windowTextInput(LRStack *stack, const std::string &utf8, bool commit, uint32_t caret) override;
    LRInputCaret windowInputCaret(const LRDrawable *window, int32_t offset, LRRect &caret) override;
    void windowsIdle() override;
    bool sendDueMessages(double &now, double &nextDue, bool dispatch) override;
    void *imageCursor(uint16_t id) override;
    void windowSizeLimits(LRStack *stack, uint16_t limits[4]) override;
    void applicationSuspended(bool suspended) override;
    void backdropClick(bool down, uint16_t button) override;
    void redrawWindows() override;
    void raisePalettes() override;
    bool scriptMayAbort() override;
    void removeMenuStack(LRStack *stack);

    // The ends of drags (objects/LRDispatchDrag.cpp).
    void dragBegins(LRStack *stack) override;
    LRDropResult dragEnds(LRStack *target) override;
    void dragEndsElsewhere(bool moved) override;
    void foreignDragOver() override { LRdragstate.forgetDragSource(); }
    bool dragCopies() override;

private:
    // The main stack of exactly that name.
    LRStack *findMainStackNamed(const std::string &stackName) const;
    // The main stack imported from the HyperCard file at that absolute,
    // normalised path, or null.
    LRStack *findImportedStack(const std::string &path) const;
    int readNonStackFile(LRStream *stream, const std::string &path, LRStack *&stack);
    // The stack file appended to a standalone engine: the first main stack.
    int readAppendedStack(LRStream *stream, const char *path, LRStack *&stack);
    // Start-up of a standalone: reads the appended stack and sends "startUp".
    int startStandalone();

    LRStack *mainStacks = nullptr; // ring of main stacks
    std::vector<LRStack *> menuStacks;
    LRFont *fonts = nullptr;       // the font cache
    std::string startFolder;       // current folder at start-up
    std::string engineFolder;      // folder of the engine file
    std::string foundCommandPath;  // a standalone's file, when found along PATH
    // The running moves; gone after the stacks, whose controls leave it.
    LRMovingObjects movingObjects;
};
