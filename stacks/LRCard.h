// The card object: one page of a stack. A card owns no controls; it holds
// references to controls of its stack in layer order (bottom first), routes
// the window's events to them, moves the keyboard focus among them, answers
// its properties, finds and counts its controls for chunks, and takes its
// step of the message path together with its background groups.
#pragma once

#include <vector>

#include "objects/LRObject.h"
#include "stacks/LRCardControlIndex.h"
#include "stacks/LRCardRefIndex.h"

struct LRStream;
class LRButton;
class LRDisplay;
class LRCardContent;
class LRControlRef;

// Stored flag bits of cards.
enum : uint32_t {
    F_CARD_CANT_DELETE = 0x4000,
    F_CARD_MARKED = 0x8000,
    F_CARD_DONT_SEARCH = 0x10000,
};

// Run-time state bits of cards.
enum : uint32_t {
    CS_CARD_DETACHED = 0x4000, // outside its stack's card list; owns its card controls
    CS_MOUSE_INSIDE = 0x8000,
    CS_MARQUEE = 0xF00,
};

// Whether the control is a group with background behaviour (one that cards
// may share).
bool isBackgroundGroup(const LRObject *control);
// The control lying on the card that holds the control (itself or the
// outermost group around it).
LRControl *outermost(LRControl *control);

class LRCard : public LRObject {
public:
    // An empty card without a border.
    LRCard();
    // The object part and a reference by id for each of the source's
    // references; focus, default buttons and pending contents start empty.
    LRCard(const LRCard &other);
    ~LRCard() override;

    LRChunkType getType() const override { return CT_CARD; }
    const char *getTypeName() const override { return "card"; }
    LR_OBJECT_EVENTS
    void setMouseFocus(LRControl *control) override;
    bool isUnobscured(LRObject *control, const LRRect &area) override;
    // Redraws the area through the stack's window.
    void redraw(const LRRect &area, bool whole) override;
    // Draws the area of the card into the display's target: the card's
    // background, then every control that meets it, bottom first.
    void render(LRDisplay *display, const LRRect &area);
    // Fills the area with the card's background colour or pattern.
    void drawBackground(LRDisplay *display, const LRRect &area);
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    // The card's own script, its background groups for a card-level
    // message, then its stack (never card-level).
    LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                        bool cardLevel) override;
    // Not for a closed card: its references are resolved while a message
    // walks it.
    bool ownScriptFirst() const override { return getOpenCount() != 0; }
    LRExecStatus continuePath(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                              bool cardLevel, LRExecStatus stat) override;
    void relayout() override;
    // Takes the card out of its stack (E_CANT_DELETE_CONTROL when it may not
    // go): it becomes detached, owns its card controls and keeps their contents.
    bool deleteObject() override;

    // Layering and membership.
    LRControlRef *getRefs() const { return refs; }
    // The references changed otherwise than by a control put on top or
    // taken off (a reference's id or control, their order).
    void forgetRefIndex()
    {
        refIndex.forget();
        controlIndex.forget();
        groupIdsEpoch = 0;
    }
    // The references let go of their controls, still naming the same ones.
    void forgetRefsById() { refIndex.forget(); }
    // Puts a reference to the control on top; an open card owns and opens
    // it. Answers the reference.
    LRControlRef *addControl(LRControl *control, bool redraw);
    // Takes the control's reference off the card; false when none holds it.
    bool removeControl(LRControl *control, bool redraw, bool forgetFocus);
    // As addControl, at that position among the references (1 the bottom).
    LRControlRef *addControlAt(LRControl *control, uint32_t position);
    // Moves a control of the card to that layer among all its
    // controls (1 the bottom); a grouped control moves only with
    // relayerGroupedControls, which also lets controls enter groups.
    // False when the control cannot be moved.
    bool setControlLayer(LRControl *control, uint32_t layer);
    bool hasControlId(uint32_t controlId) const;
    // Drops every reference to the id (the control left the stack's list).
    void forgetControlId(uint32_t controlId);
    void changeControlId(uint32_t oldId, uint32_t newId);
    // Whether the card passes the stack's card filters.
    bool isControlOnCard(uint32_t backgroundId, bool onlyMarked) const;
    void setMarked(bool on) { setFlag(F_CARD_MARKED, on); }
    void setSize(uint16_t width, uint16_t height);

    // Reference resolution: a closed card resolves at the start of a walk
    // over its controls and clears the cache at the end.
    void resolveRefs();
    void clearRefCache();
    void cacheRefs();

    // Chunk lookups: selectors 10-19 first to tenth, 20 last, 23 middle,
    // 24 any, 26 by id, 27 by name or number; scope 0, 43 card, 42
    // background.
    LRControl *findControl(int type, int selector, LRStringRef text, int scope);
    bool countControls(int type, int scope, LRControl *target, uint32_t &count,
                       bool useDefaultScope);

    // A creation tool pressed on the card: the new control starts growing
    // with the mouse.
    bool startNewControl(int tool);
    // An image as large as the card, on top, the mouse-focus control: what
    // a paint tool pressed on a card without images paints into.
    LRControl *addNewImage();
    // The pointer tool's marquee: selects or deselects the control (or,
    // with selectGroupedControls, a group's children) as the marquee
    // grows from the old rectangle to the new, widening dirty by each
    // control that changed.
    void marqueeSelect(LRControl *control, const LRRect &oldMarquee, const LRRect &newMarquee,
                       LRRect &dirty);

    // Keyboard and mouse focus.
    bool setKeyboardFocus(LRControl *control);
    LRControl *getKeyboardFocusedControl();
    LRControl *getMouseFocusedControl();
    // A drag took over the pressed mouse: moves go to what is under it.
    void forgetMouseDown() { mousePressed = 0; }
    void replaceFocusRef(LRControlRef *oldRef, LRControlRef *newRef);
    void setActiveDefaultButton(LRButton *button) { activeDefault = button; }
    LRButton *getActiveDefaultButton() const { return activeDefault; }
    void setDefaultButton(LRButton *button) { defaultButton = button; }
    LRButton *getDefaultButton() const { return defaultButton; }
    void forgetDefaultButton(LRButton *button);

    // Sends the message to this card once for each background group the
    // other card does not reference, with the group's id; false when a send
    // failed.
    bool sendBackgroundMessage(const char *message, LRCard *other);
    void installAccelerators(LRStack *stack);
    void removeAccelerators(LRStack *stack);

    // Per-card contents of a card that is detached or a fresh copy.
    LRCardContent *getPendingContents() const { return pending; }
    // The source's pending contents, else a copy of each control's content
    // for the source, in reference order.
    void copyCardContents(LRCard *source);
    // Hands the pending contents back to the controls in reference order;
    // with a stack each control is then relocated to it.
    void restoreCardContents(LRStack *stack);

    // The union of the shown controls' rectangles; an empty rectangle at
    // the centre of a card without one.
    LRRect getContentRect();
    // The card when the type is 43 and the name designates it.
    LRCard *matchName(int type, LRStringRef cardName);
    LRCard *matchId(int type, uint32_t cardId, bool alsoAltId);

    // ---- Stack files (stacks/LRStackFile.cpp) ----
    // The card record after its tag: the common record, the property sets
    // and the references to its controls (tag 7 and the control id each).
    int load(LRStream *stream, const char *version);
    int save(LRStream *stream);
    // The ids its references hold in layer order, bottom first, and a new
    // reference on top by id alone.
    std::vector<uint32_t> getControlIds() const;
    void addControlId(uint32_t controlId);
    // ---- end of stack files ----

private:
    // The mouse over the card, no control under it.
    void moveOverCard(int16_t x, int16_t y);
    // The controls a top-level reference's control passes for a lookup.
    static bool passesScope(LRControl *control, int type, int scope);
    int effectiveScope(int type, int scope);
    // Asks each control from one reference through the ring once (forward
    // or backward) for the focus until one takes it.
    LRControlRef *askForFocus(LRControlRef *start, bool forward, bool restart);
    // focusNext (forward) or focusPrevious.
    bool moveFocus(bool forward, bool restart);
    void focusOutRef(LRControlRef *ref);
    // The list of the background groups or of every group.
    void listGroups(LRExecContext &ctxt, bool backgroundsOnly, int which);
    LRControlRef *findRef(const LRControl *control) const;
    // The index of the references of an open card (made when it is not
    // kept); null when the references are to be walked.
    LRCardRefIndex *keptRefIndex() const;
    // The controls of the kind in the scope of an open card, when the
    // index can answer for them; null when the references are walked.
    LRCardControlIndex::Kind *indexedKind(int type, int scope);
    // Whether the card passes messages to its background groups by their
    // ids (a closed card), and whether it knows them as nothing but names
    // has changed since.
    bool namesGroupsById() const;
    bool knowsClosedGroups();
    // The message to the background groups of a closed card, top first.
    LRExecStatus passToClosedGroups(LRHandlerKind kind, LRStringRef msg, LRParameter *params,
                                    LRExecStatus stat);
    // findControl by id through the indexes of the card and the stack;
    // sure is false when they cannot tell and the references are walked.
    LRControl *findIndexedById(int type, uint32_t wantedId, int scope, bool &sure) const;
    // Links a lone reference at the layer above the control below (none:
    // the bottom for layer 1, else the top).
    void placeRef(LRControlRef *ref, LRControl *below, uint32_t layer);
    // The tool in effect for the card.
    int tool();

    LRControlRef *refs = nullptr;        // layer order, bottom first
    mutable LRCardRefIndex refIndex;     // the references by id, and the groups'
    LRCardControlIndex controlIndex;     // the controls by kind, in walk order
    std::vector<uint32_t> groupIds;      // a closed card's references to groups
    uint64_t groupIdsEpoch = 0;          // LRobjectepoch when made; 0: not made
    LRControlRef *focused = nullptr;     // has the keyboard focus
    LRControlRef *oldFocused = nullptr;  // had it before the last move
    LRControlRef *mouseFocused = nullptr;
    LRButton *activeDefault = nullptr;
    LRButton *defaultButton = nullptr;
    uint8_t mousePressed = 0;
    int16_t lastMouseX = 0, lastMouseY = 0; // the last point mouseMove had
    int16_t marqueeX = 0, marqueeY = 0;      // where the marquee started
    LRRect marquee{};
    LRCardContent *pending = nullptr;    // ring of contents while detached
};
