// A stack: the top-level document and window. It owns its cards (in order,
// with the current card), the ring of its controls (card-level controls and
// groups), its audio and video clips, its substacks and its font table; its
// id is the counter every object of the stack takes its id from. With a
// user interface an open stack is shown in a window of its own.
#pragma once

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "core/LRColor.h"
#include "display/LRWindowEvents.h"
#include "objects/LRObject.h"
#include "script/LRKeywordLists.h"
#include "stacks/LRBackgroundIndex.h"
#include "stacks/LRControlIndex.h"
#include "stacks/LRStackState.h"

class LRAudioClip;
class LRButton;
class LRCard;
class LRControl;
class LRExecContext;
class LRExpression;
class LRField;
class LRGroup;
class LRVideoClip;
struct LRDrawable;
struct LRStream;

// Tool numbers (LRTool, T_*) come from the tool word list.

// Stored flag bits of stacks.
enum : uint32_t {
    F_STACK_STYLE = 0x7,
    F_LINK_COLORS = 0x20,        // the stack has link colours of its own
    F_CANT_DELETE = 0x4000,
    F_ALWAYS_BUFFER = 0x8000,
    F_CANT_ABORT = 0x10000,
    F_MENUBAR = 0x20000,         // a menubar name is present
    F_CANT_MODIFY = 0x40000,
    F_DYNAMIC_PATHS = 0x80000,
    F_WM_PLACE = 0x100000,
    F_DECORATIONS = 0x200000,    // the decorations are given explicitly
    F_HC_ADDRESSING = 0x400000,
    F_HC_STACK = 0x800000,
    F_RESIZABLE = 0x1000000,
    F_TITLE = 0x2000000,         // a title is present
    F_START_UP_ICONIC = 0x4000000,
    F_FORMAT_FOR_PRINTING = 0x8000000,
    F_DESTROY_WINDOW = 0x10000000,
    F_DESTROY_STACK = 0x20000000,
    F_STACK_FILES = 0x80000000,  // a stack-files list is present
    F_STACK_DEFAULTS = F_VISIBLE | F_RESIZABLE,
};

// The decoration word of a stack (while F_DECORATIONS is set).
enum : uint16_t {
    WD_TITLE = 0x1,
    WD_MENU = 0x2,
    WD_MINIMIZE = 0x4,
    WD_MAXIMIZE = 0x8,
    WD_CLOSE = 0x10,
    WD_SHAPE = 0x20,
    WD_METAL = 0x40,
    WD_NO_SHADOW = 0x80,
    WD_SYSTEM = 0x100,
    WD_LIVE_RESIZE = 0x200,
    WD_NUMBER = 0x8000,          // the value was given as a number (low 15 bits)
    WD_DEFAULTS = WD_TITLE | WD_MENU | WD_MINIMIZE | WD_MAXIMIZE | WD_CLOSE,
};

// Run-time state bits of stacks.
enum : uint32_t {
    CS_DEFER_REDRAW = 0x4000,  // a card change is under way
    CS_MARKED_ONLY = 0x20000,  // only marked cards count
    CS_OPENING = 0x8000,
    CS_CLOSING = 0x400000,
    CS_ICONIFIED = 0x40000,
    CS_POSITION_SET = 0x2000,  // the position was set from outside (the window moved)
    CS_REDRAW_ALL = 0x800000,  // the whole card is to be redrawn when the screen unlocks
    CS_BEING_DESTROYED = 0x1000000,
    CS_SUSPENDED = 0x10000,    // lost the focus while open: hears "resumeStack" at the next
    CS_TITLE_DUE = 0x4000000,  // the window title is recomputed at the next update
    CS_EDIT_MENUS = 0x8000000, // the menu bar group is shown inside the window
    CS_WINDOW_HANDED_ON = 0x2000000, // closing for a stack that takes the window: it stays up
};

// The first id a new stack hands out is one past this.
constexpr uint32_t LR_FIRST_STACK_ID = 1001;

// One entry of a stack's font table: the text font, size and style the
// stack's objects refer to by index.
struct LRFontEntry {
    std::string name;
    uint16_t size = 0;
    uint16_t style = 0;
};

// Deletes the groups that ungroup kept for the stack.
void forgetUngroupedGroups(LRStack *stack);

struct LRExternalModules;
class LRStack : public LRObject {
public:
    LRStack();
    LRStack(const LRStack &other);
    ~LRStack() override;

    LRChunkType getType() const override { return CT_STACK; }
    const char *getTypeName() const override { return "stack"; }
    LRStack *getStack() override { return this; }
    // Redraws the area of the window (collected while the screen is
    // locked).
    void redraw(const LRRect &area, bool) override { redrawRect(area); }
    // A new rectangle moves and sizes the window.
    void setRect(const LRRect &newRect) override;
    // ---- Stack properties (stacks/LRStackProperties.cpp) ----
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    // The stack's link colours, or the engine's when it has none.
    const LRLinkColors &getLinkColors() const;
    // The stack's level of the message path: its own script, then the
    // dynamic path card, then the next stack or the dispatcher.
    LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                        bool cardLevel) override;
    // The rest of the path for a message the stack's own script did not
    // answer or passed: the external modules, then the levels beyond.
    LRExecStatus handleUnanswered(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                                  bool cardLevel, LRExecStatus stat);
    // Not while the dynamic path hands the stack's level to its dynamic card.
    bool ownScriptFirst() const override;
    LRExecStatus continuePath(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                              bool cardLevel, LRExecStatus stat) override;

    // ---- Window events (stacks/LRStackEvents.cpp; open in LRStack.cpp,
    // close in LRStackWindow.cpp) ----
    // The first open joins the open-stack list at the front. close closes
    // an open stack: "closeCard", "closeBackground" and "closeStack" go to
    // its current card, whose results are not consulted. The others do
    // nothing unless the stack is open and not closing; most pass on to the
    // current card. Losing the focus while open suspends the stack
    // ("suspendStack"); the next focus resumes it ("resumeStack"). A key
    // goes to the card first; then the arrow keys go from card to card. The
    // timer "idle" goes to the card while the stack has the focus and the
    // browse tool is in effect.
    LR_OBJECT_EVENTS
    // The focus command: the control on the current card takes the
    // keyboard focus. Without a focused window the stack becomes the
    // focused stack. False when the control is not on the current card or
    // refuses it.
    bool setFocus(LRControl *control);

    // ---- External modules (stacks/LRExternals.cpp) ----
    const std::string &getExternals() const { return externals; }
    LRExternalModules *&externalModuleList() { return externalModules; }
    // A module's idle routine, called before each "idle" the stack hears;
    // queues "idle" at the idle rate.
    void scheduleExternalIdle(void (*routine)());
    void callExternalIdle();

    // Takes the text as the stack's script and compiles it. Reports a
    // failure or a script without handlers on standard error.
    bool setScriptFromText(std::string text);

    // The offscreen buffer: the card is drawn into it and copied to the
    // window. One is made (or made again at the window's size) when
    // alwaysBuffer is set, when forced, or when the stack has one already;
    // without one the stack draws straight into its window.
    void createBuffer(bool force = false);
    void destroyBuffer();
    // alwaysBuffer set or cleared on an open stack: the buffer is made or
    // destroyed and the card drawn again.
    void applyAlwaysBuffer(bool on);
    // What the card is drawn into: the buffer, else the window.
    LRDrawable *getBuffer() const { return buffer != nullptr ? buffer : window; }
    // Whether what is drawn into the window shows now: the stack is open
    // in it, not iconified, and no card change holds its drawing back.
    bool showsDrawing() const;
    // Shows the area of what was drawn straight into the window (a
    // player's frame).
    void showArea(const LRRect &area);

    // ---- Card navigation and lookups (stacks/LRStackNavigation.cpp) ----
    // Makes the card current, sending "closeCard", "closeBackground",
    // "preOpenBackground", "preOpenCard", "openBackground" and "openCard"
    // (without a window as well); with the record flag the card joins the
    // recent cards. False when a message failed and the change stopped
    // with the failing card current.
    bool setCurrentCard(LRCard *card, bool record, bool dynamic);
    // Links the card after the current card and goes to it, then sends
    // "newCard"; the status of that message.
    LRExecStatus insertCard(LRCard *card);
    // A copy of the card after the current card, gone to: its card
    // controls copied with new ids and their contents, its background
    // groups shared; a card of another stack brings copies of its
    // backgrounds too, its controls' fonts entered in this stack's table.
    LRCard *cloneCard(LRCard *source);
    // Unlinks the card, going elsewhere first when it is current; the last
    // card is replaced by a copy of the template card. The caller deletes
    // the card.
    void deleteCard(LRCard *card);
    // Goes n cards forward in ring order (0 shows the current card).
    void advanceCards(int count);
    // Shows the current card with the queued visual effects (dropped
    // without a window, kept while the screen is locked); true when the
    // user aborted them.
    bool showWithEffects();
    // The card a selector designates (9 this, 10-19 first to tenth, 20
    // last, 21 next, 22 previous, 23 middle, 24 any, 26 by id, 27 by name or
    // number), honouring the card filters; none for another type than 43.
    LRCard *findCard(int selector, LRStringRef text, int type);
    // The background group a selector designates (type 45).
    LRGroup *findBackground(int selector, LRStringRef text, int type);
    // The audio clip (type 40) or video clip a selector designates.
    LRObject *findClip(int selector, LRStringRef text, int type);
    // Objects by id and by name: this stack, its family, then every open
    // stack.
    LRObject *findObjectById(int type, uint32_t objectId);
    LRObject *findObjectByName(int type, LRStringRef objectName);
    // Stacks by name or altId: this stack's family, then the dispatcher.
    LRStack *findStackByName(LRStringRef stackName);
    LRStack *findStackByAltId(uint16_t wanted);
    void clearMarkedOnly() { setMarkedOnly(false); }
    void clearBackgroundFilter() { backgroundFilter = 0; }
    // The main stack of this stack's family.
    LRStack *getMainStack();
    // ---- end of card navigation ----

    // The id counter: the next id of an object of this stack.
    uint32_t newId() { return ++id; }
    // Keeps the counter at or above an id given by a script.
    void reserveId(uint32_t used) { id = std::max(id, used); }
    bool isHCAddressing() const { return getFlag(F_HC_ADDRESSING); }

    LRCard *getCards() const { return cards; }
    LRCard *getCurrentCard() const { return currentCard; }
    LRCard *findCardById(uint32_t cardId) const;
    void appendCard(LRCard *card);

    // The ring of the stack's controls (card-level controls and groups);
    // ids and owners are set by the caller.
    LRControl *getControls() const { return controls; }
    void appendControl(LRControl *control);
    void removeControl(LRControl *control);
    // Gives the group's children back to the current card (on top, linked
    // into the control list before it) and keeps the emptied group in
    // LRungroupedgroups for a later group command; false when the current
    // card does not hold the group.
    bool ungroup(LRGroup *group);
    // Every card of the stack lets go of its references to the id.
    void forgetControlOnCards(uint32_t controlId);
    LRControl *findControlById(int type, uint32_t controlId) const;
    // The control the index holds for the id when no other control can
    // hold it too; null when only a walk of the controls can tell.
    LRControl *findIndexedControl(uint32_t controlId) const;
    // Whether the index knows that no control of the stack holds the id
    // (false when only a walk can tell).
    bool lacksControl(uint32_t controlId) const;
    LRControl *findControlByName(int type, LRStringRef controlName) const;

    // This stack when it is of the type (39) and the name designates its
    // name or its whole file name.
    LRStack *matchName(int type, LRStringRef stackName);
    // This stack when the name designates it, else a substack of the main
    // stack by name or (from a main stack) by number.
    LRStack *findSubstackByName(LRStringRef stackName);
    LRStack *findSubstackByAltId(uint16_t wanted);
    // The object of that type and id or name in this stack's family: the
    // main stack, then each substack.
    LRObject *findObjectByIdInFamily(int type, uint32_t objectId);
    LRObject *findObjectByNameInFamily(int type, LRStringRef objectName);

    // The font table (LRStackFonts.cpp): the index of the entry with that
    // name, size and style, appended when missing; an entry's attributes,
    // with "helvetica", 14 and plain outside the table.
    uint16_t findOrAddFont(std::string_view fontName, uint16_t size, uint16_t style);
    void getFontAttributes(uint16_t index, std::string &fontName, uint16_t &size,
                           uint16_t &style) const;

    const std::string &getFileName() const { return fileName; }
    // The absolute, normalised path of the HyperCard file the stack was
    // imported from; empty for other stacks.
    const std::string &getImportedFrom() const { return importedFrom; }
    void setImportedFrom(std::string path) { importedFrom = std::move(path); }

    // ---- Stack files (stacks/LRStackFile.cpp) ----
    // Reads the stack record after its tag (3, or 22 for a protected stack)
    // with the contained records; the stream status, 0 for success.
    int load(LRStream *stream, const char *version, uint8_t tag);
    // Writes the tag, the record, the contained records and the substacks.
    int save(LRStream *stream);
    // Reads the substack records that follow a main stack's record.
    int loadSubstacks(LRStream *stream, const char *version);
    // Sends "saveStackRequest" to the current card and, unless a handler
    // keeps it, saves the main stack: to the given path, else to its own
    // file. A failure leaves its text in the result.
    void requestSave(LRStringRef path);
    // Prints cards into the printing display, which is open (stacks/
    // LRStackPrint.cpp): mode 1 every card, 3 the card (or the current
    // one) and count-1 after it, 4 the marked cards, 5 count cards from
    // the current one; an area of the card scaled into a destination on
    // the page when both are given. 0 when done, 2 for another mode.
    int printCards(int mode, uint32_t count, LRCard *card, const LRRect *area, const LRRect *destination);
    // Compacts every control's per-card data and destroys the groups
    // without background behaviour that no card shows, in this stack and
    // its substacks (stacks/LRStackCompact.cpp).
    void compact();
    // Takes the path with "/../", "/./" and "//" collapsed (empty: none).
    void setFileName(std::string_view path);
    bool isProtected() const { return !passwordDigest.empty(); }
    bool isUnlocked() const { return getStateBit(CS_UNLOCKED); }
    // Sets the password: a new digest bound to the identification string, or
    // none for an empty password.
    void setPassword(LRStringRef password);

    // The stack state bits of the file: unlocked (no password, or the
    // passKey was given) and read from an ISO-8859-1 file.
    enum : uint32_t {
        CS_UNLOCKED = 0x100000,
        CS_ISO_FILE = 0x10000000,
    };
    // ---- end of stack files ----

    // ---- Stack windows (stacks/LRStackWindow.cpp) ----
    // Opens the stack in a mode (16: its current mode when open, else its
    // style + 2, else 1) and sends "preOpenStack", "preOpenBackground",
    // "preOpenCard", "openStack", "openBackground" and "openCard" to its
    // current card; an open stack asked for its own mode is only brought
    // forward, one asked for another (or open without a window, as a
    // created stack is) is closed and opened again. Without windows the
    // stack is open without one. False when an open message reported an
    // error.
    // A menu mode's placement is relative to the menu reference (the
    // button's rectangle on the screen) when one is given; modal stacks
    // and sheets are centred on the default stack's window.
    bool openWindow(int requestedMode, const LRRect *menuReference = nullptr);
    // The rectangle windows open relative to: the default stack's, else the
    // top stack's when the default stack is not open.
    static LRRect defaultReferenceRect();
    // Moves the stack for the mode it opens in, relative to the reference.
    void placeForMode(const LRRect &reference, bool menuReference);
    // The vertical centre of button number item of the current card, else
    // the default, becomes the point an option menu is placed by.
    void setMenuItemPosition(uint16_t item, int16_t byDefault);
    // Brings an open stack forward: its window uniconified or raised (a
    // stack that does not draw now redraws whole later), the keyboard
    // focus taken except by palettes and menus, the top of the open stacks.
    void bringWindowForward();
    // Takes the stack out of the main stacks (or its main stack's
    // substacks) after "deleteStack" to its current card, closing it first;
    // false for a stack without owner, one with a handler running and the
    // home stack. The caller disposes of the stack.
    bool deleteObject() override;
    // Takes over the other stack's window for this one (go ... in window):
    // the other stack is closed and this one takes its place and mode.
    // False when the other stack's close was refused.
    bool takeWindowFrom(LRStack *other);
    // The window of an open stack (null without an interface), and where
    // drawing goes: the window, else the display's root drawable.
    LRDrawable *getWindow() const { return openCount > 0 ? window : nullptr; }
    LRDrawable *getDrawTarget();
    // This stack or the first of its substacks whose window that is.
    LRStack *findByWindow(const LRDrawable *w);
    // Makes the window for the mode (nothing without an interface), and
    // the platform class and attributes the mode and decorations give.
    void createWindow();
    void getWindowClass(uint32_t &attributes, int &windowClass) const;
    // Fits a resizable stack's size between its limits and the screen.
    void constrainSize();
    // Moves and sizes the window to the stack's rectangle.
    void applyWindowGeometry();
    // Minimum height and width, then maximum height and width.
    void getSizeLimits(uint16_t limits[4]) const;
    // Places the new window for the stack, draws the card into it and
    // shows it (unless the stack is invisible).
    void showWindow();
    // Makes the window again after its kind changed (mode, style or
    // decorations): nothing without a window of its own.
    void recreateWindow();
    // The window's title: the stack's title, else its name.
    void updateWindowTitle();
    // Draws the area of the current card into the window and shows it;
    // deferred into the dirty rectangle while the screen is locked or the
    // window is being placed.
    void redrawRect(const LRRect &area);
    void renderRect(const LRRect &area);
    void addDirtyRect(const LRRect &area);
    // Shows the collected dirty rectangle, or the whole card.
    void redrawDirty(bool everything);
    // Leaves the open-stack list once the last open is closed.
    void leaveOpenStacks();
    // An open stack asked to open again in its own mode becomes the front
    // open stack.
    void bringToFront();
    // Whether the stack is shown in a platform window of its own; stacks
    // open without one (scripts run without an interface) do not keep the
    // engine running.
    bool isShownInWindow() const { return getWindow() != nullptr; }
    // ---- end of stack windows ----

    // ---- Stack contents upkeep (stacks/LRStackUpkeep.cpp) ----
    // The window title: the stack's title when it has one, else its name,
    // marked while a background is edited, and for a toplevel (with " *")
    // or locked toplevel window of more than one card followed by the
    // number of the current card in parentheses.
    std::string makeTitleText();
    // Computes the title again for an open, named stack; deferred (the
    // title due) while the screen is locked or a card change is under way.
    void updateTitle();
    // The title last computed for the window (empty: none yet).
    const std::string &getShownTitle() const { return shownTitle; }
    // The title property (empty: none).
    const std::string &getTitle() const { return title; }
    // The stack-files table: lines of a stack name, a comma and a path.
    std::string getStackFiles() const;
    void setStackFiles(LRStringRef text);
    // The path of the stack of that name in the table (case-insensitive),
    // relative paths taken beside the stack's own file; empty for none.
    std::string findStackFile(LRStringRef stackName) const;
    // The stack of that name read from the file the stackFiles give for
    // it (a substack of that name, else the stack the file holds).
    LRStack *loadFromStackFiles(LRStringRef stackName);
    // The menu bar group's bottom edge, by which the card is shifted down
    // in the window (0 with editMenus or without a shown menu bar group).
    int getMenubarOffset();
    // The card rows hidden above the window's content: the window shows
    // the card from the menu bar group's bottom edge down, and the stack's
    // height is the part shown (applyMenubarOffset keeps them in step).
    uint16_t getMenubarScroll() const { return menubarScroll; }
    void applyMenubarOffset();
    // The menu bar group or editMenus changed: the window follows.
    void menubarChanged();
    const std::string &getMenubarName() const { return menubarName; }
    // The focused stack's menus become the menu bar (LRmenubar).
    void updateMenubar();
    // The control ring of the edited background: the group's children
    // are shown on a card of their own until editing stops.
    void startEditingBackground(LRGroup *group);
    void stopEditingBackground();
    // A copy of the stack among the main stacks, placed 32 pixels right of
    // and below the centre of the default stack; it hears "newStack".
    LRStack *cloneStack();
    // ---- end of stack contents upkeep ----
    // ---- Window geometry and window requests (stacks/LRStackGeometry.cpp) ----
    // The window code reads the platform window's rectangle after a move,
    // grow or zoom and hands it here (x and y -1: no position given):
    // nothing while the screen is locked or the stack is closed; a new
    // position is stored and, with the send flag, marked as set from
    // outside and announced with "moveStack" (left, top); a new size is
    // stored and applied (applyWindowResize).
    void takeWindowGeometry(const LRRect &reported, bool send);
    // After the stack's size changed: the buffer is made again, and when
    // the current card's size differs it takes the stack's and hears
    // "resizeStack" (new width, new height, old width, old height); then
    // the whole card is redrawn.
    void applyWindowResize(uint16_t oldWidth, uint16_t oldHeight);
    // The window was collapsed or expanded: "iconifyStack" or
    // "uniconifyStack" to the current card, once for each change.
    void iconify();
    void uniconify();
    // The mouse came into the window: the cursor of the tool and
    // "mouseEnter" to the current card.
    void enterWindow();
    // Queues a closed main stack with destroyStack set for destruction
    // after the event (not the home stack, nor one whose substacks are open).
    void scheduleDestroy();
    // ---- end of window geometry ----

    // ---- Stack object ----
    // The window mode: 0 while closed, 12 while iconified.
    int getMode() const;
    int getStyle() const { return int(flags & F_STACK_STYLE); }
    // The decoration word (WD_ bits) while the decorations are explicit;
    // the window takes the defaults of its mode otherwise.
    bool hasExplicitDecorations() const { return getFlag(F_DECORATIONS); }
    uint16_t getDecorations() const { return decorations; }
    // The size limits the window keeps.
    uint16_t getMinWidth() const { return minWidth; }
    uint16_t getMinHeight() const { return minHeight; }
    uint16_t getMaxWidth() const { return maxWidth; }
    uint16_t getMaxHeight() const { return maxHeight; }
    bool isHCStack() const { return getFlag(F_HC_STACK); }
    bool isCantModify() const { return getFlag(F_CANT_MODIFY); }
    bool isEditingBackground() const { return editedBackground != nullptr; }
    LRGroup *getEditedBackground() const { return editedBackground; }
    bool isBeingDestroyed() const { return getStateBit(CS_BEING_DESTROYED); }
    // The tool in effect for an object of this stack: the browse tool (the
    // help tool stays) for an object that cannot be selected or outside an
    // editable toplevel window, else the engine's tool.
    int getTool(const LRObject *object) const;
    // The entry of the engine's cursor table for the object's tool.
    uint16_t chooseCursor(const LRObject *object) const;
    // Shows the cursor in the stack's window; nothing without a window.
    void setCursor(uint16_t cursor, bool force);
    void resetCursor(bool force) { setCursor(chooseCursor(this), force); }
    void beginIBeam();
    void endIBeam();

    // The card filters: only marked cards, and only cards that hold the
    // group of the background filter (0 none).
    bool cardPassesFilters(const LRCard *card) const;
    void setMarkedOnly(bool on) { setState(CS_MARKED_ONLY, on); }
    void setBackgroundFilter(uint32_t groupId) { backgroundFilter = groupId; }
    uint32_t getBackgroundFilter() const { return backgroundFilter; }
    // Counts objects of the type up to and including the target (all
    // without one): substacks, clips, cards that pass the filters,
    // backgrounds, or the current card's controls. Always 1.
    int countObjects(int type, int scope, LRObject *target, uint32_t &count);
    // The sort command on the cards (or only the marked ones, the others
    // keyed empty): keys computed with each card current, a stable sort,
    // then the stack goes to the first card of the new order.
    void sortCards(LRExecContext &ctxt, int order, int type, LRExpression *key, bool markedOnly);
    // The find command (stacks/LRStackFind.cpp): searches the fields of the
    // cards from the current one (after the previous found text) for the
    // text by the mode, in one field only when one is given; goes to the
    // matching card and keeps the found text, or leaves "not found" in the
    // result.
    void find(LRExecContext &ctxt, int mode, LRStringRef text, LRField *only);
    // Mark and unmark: every card (no expression), the cards where the
    // expression is true with each card standing as the current one, or
    // the cards where the find would succeed.
    void markCardsWhere(LRExecContext &ctxt, LRExpression *where, bool mark);
    void markCardsByFind(LRExecContext &ctxt, int mode, LRStringRef text, LRField *only, bool mark);
    // Moves the card to position n (1 the first card; past the last: last).
    void moveCardTo(LRCard *card, int32_t n);

    LRStack *getSubstacks() const { return substacks; }
    // Links a substack at the end of the ring; this stack owns it.
    void appendSubstack(LRStack *stack);
    LRAudioClip *getAudioClips() const { return audioClips; }
    LRVideoClip *getVideoClips() const { return videoClips; }
    // Links the clip, owns it and gives it a new id.
    void addAudioClip(LRAudioClip *clip);
    void addVideoClip(LRVideoClip *clip);
    // A copy of the audio or video clip added to this stack under a new id.
    LRObject *addClipCopy(LRObject *clip);
    void removeAudioClip(LRAudioClip *clip);
    void removeVideoClip(LRVideoClip *clip);
    // The clip of that id or name: audio clips for type 40, else video.
    LRObject *findClipById(int type, uint32_t clipId) const;
    LRObject *findClipByName(int type, LRStringRef clipName) const;

    // The stack's font table, which objects index.
    const std::vector<LRFontEntry> &getFonts() const { return fonts; }

    // The stack's mnemonic table of {lower-case key, button}.
    void addMnemonic(LRButton *button, uint8_t key);
    void removeMnemonic(LRButton *button);
    LRButton *findMnemonic(uint8_t key) const;

    // The buttons that show this stack as their menu (menuName); each is
    // told when the stack goes.
    void addMenuUser(LRButton *button);
    void removeMenuUser(LRButton *button);
    // A point in this stack's window in another stack's window.
    void mapPointToStack(const LRStack *other, int16_t &x, int16_t &y);
    // After a release or a choosing key in this stack shown as a menu: the
    // label of the control under the mouse (else the focused one) and its
    // number on the card; false when there is none. The event then goes
    // on to the card (the key's card loses the focus after it).
    bool getMenuPick(uint16_t button, std::string &pick, uint16_t &number);
    bool getMenuKeyPick(LRStringRef keyText, uint32_t keyCode, std::string &pick, uint16_t &number);
    // Makes this new, empty stack the menu showing the control (a button's
    // list): its one card holds it, the stack is exactly that size, and
    // neither sends messages.
    void makeMenuStack(LRControl *item, uint16_t width, uint16_t height);
    // ---- end of stack object ----

protected:
    template <class> friend struct LRPropertyCode;

    // Puts an object read from the stack's records with the others of its
    // kind: a card, a clip or a control (stacks/LRStackFile.cpp).
    void holdLoaded(LRObject *made);
    // The setters of the link colours, the main stack and the substacks
    // (stacks/LRStackProperties.cpp).
    LRExecStatus setLinkColor(int which, LRExecContext &ctxt);
    void makeDecorationsExplicit();
    // The window's properties that are more than a member (its mode, ids,
    // decorations, style and iconic state) and the protection's (password, passKey,
    // cantModify); ES_NOT_FOUND for the others.
    LRExecStatus getWindowProperty(int which, LRExecContext &ctxt);
    LRExecStatus setWindowProperty(int which, LRExecContext &ctxt, LRStringRef text);
    LRExecStatus setProtection(int which, LRExecContext &ctxt, LRStringRef text);
    // The lists of cards, backgrounds, substacks, recent cards and
    // externals; the main stack, substacks, stack files and externals set.
    LRExecStatus getListProperty(int which, LRExecContext &ctxt);
    LRExecStatus setRelation(int which, LRStringRef text);
    LRExecStatus setMainStack(LRStringRef stackName);
    LRExecStatus setSubstacks(LRStringRef text);
    bool takesEvents() const;
    bool navigate(uint32_t key);
    bool activateMnemonic(LRStringRef text);
    bool isMainStack() const;

    LRCard *cards = nullptr;   // head of the ring of cards
    LRCard *currentCard = nullptr;
    LRControl *controls = nullptr; // head of the ring of controls
    std::string fileName;
    std::string importedFrom;

    // ---- Stack object ----
    LRStack *substacks = nullptr;       // ring, owned
    LRAudioClip *audioClips = nullptr;  // ring, owned
    LRVideoClip *videoClips = nullptr;  // ring, owned
    LRGroup *editedBackground = nullptr;
    uint32_t backgroundFilter = 0;
    int32_t mode = 0;                   // the mode the window was last opened in
    int16_t menuItemAnchor = 0;         // an option menu's current item's centre
    LRDrawable *window = nullptr;       // the platform window, owned
    LRDrawable *buffer = nullptr;       // the offscreen buffer, owned; null for none
    LRRect dirtyRect{};                 // the area to redraw once unlocked
    bool hasDirtyRect = false;
    std::vector<LRFontEntry> fonts;
    std::vector<std::pair<uint8_t, LRButton *>> mnemonics;
    std::vector<LRButton *> menuUsers;
    uint16_t menubarScroll = 0;
    // ---- end of stack object ----
    // ---- Stack files ----
    std::string identification;  // bound into the password digest
    std::string passwordDigest;  // empty: not protected
    uint32_t iconId = 0;
    std::string title;
    uint16_t decorations = 0;
    uint32_t windowShapeId = 0;
    uint16_t minWidth = 32, minHeight = 32, maxWidth = 65535, maxHeight = 65535;
    std::string externals;
    LRExternalModules *externalModules = nullptr; // the loaded ones
    void (*externalIdle)() = nullptr;             // a module's idle routine
    std::vector<std::pair<std::string, std::string>> stackFiles; // name, path
    std::string shownTitle;
    // While a background is edited: the stack's own cards, current card
    // and controls.
    LRCard *savedCards = nullptr;
    LRCard *savedCurrentCard = nullptr;
    LRControl *savedControls = nullptr;
    // The controls of both rings by id (findControlById).
    friend class LRControlIndex;
    mutable LRControlIndex controlIndex;
    LRBackgroundIndex backgroundIndex; // the groups of the control ring by number
    std::string menubarName;
    bool hasLinkColors = false;
    LRLinkColors linkColors;
    // ---- end of stack files ----
};

// The path with "/../" (with the component before it), "/./" and "//"
// collapsed, each run completely.
std::string normalisedPath(std::string_view path);
// The path made absolute from the current folder and normalised: how two
// spellings of one file compare.
std::string absoluteFilePath(std::string_view path);
