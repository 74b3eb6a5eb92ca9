// The base class of every scriptable object: identity, ownership, stored
// flags and run-time state, colour and pattern slots, the script (compiled
// in its base, script/LRHandlerOwner.h), custom property sets, the forty
// operations every class overrides, and the message path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRColor.h"
#include "core/LRListNode.h"
#include "core/LRListOrder.h"
#include "core/LRObjectEpoch.h"
#include "core/LRRect.h"
#include "core/LRTypes.h"
#include "core/LRColor.h"
#include "core/LRMessageState.h"
#include "script/LRChunkTypes.h"
#include "script/LRPropertyList.h"
#include "script/LRHandler.h"
#include "script/LRHandlerOwner.h"

class LRStack;
class LRCard;
class LRControl;
class LRParameter;
class LRHandlerTable;
class LRExecContext;
class LRVariable;
class LRUndoRecord;
class LRDisplay;
struct LRDrawable;
struct LRStream;

// Stored flag bits of every object.
enum : uint32_t {
    F_HAS_TEXT_ATTRIBUTES = 0x8,
    F_SCRIPT = 0x10,
    F_SHOW_BORDER = 0x20,
    F_OPAQUE = 0x40,
    F_SHADOW = 0x80,
    F_3D = 0x100,
    F_ALIGNMENT = 0x600,
    F_VISIBLE = 0x800,
    F_DISABLED = 0x1000,
    F_TRAVERSAL_ON = 0x2000,
    F_LOCK_LOCATION = 0x8000000,
    F_OBJECT_DEFAULTS = 0x960,
};

// Run-time state bits of every object.
enum : uint32_t {
    CS_NO_MESSAGES = 0x1,
    CS_SELECTED = 0x8,
    CS_KFOCUSED = 0x10,
    CS_MENU_MOUSE_DOWN = 0x20,
    CS_HILITED = 0x40,
    CS_EDITING = 0xF80, // a move or resize by the pointer tool is under way
    CS_MENU_OPEN = 0x80000000,
};

// Extra flag bits.
enum : uint8_t {
    EF_CANT_SELECT = 0x1,
    EF_NO_FOCUS_BORDER = 0x4,
};

// Script info bits.
enum : uint8_t {
    SI_IDLE = 0x1,
    SI_MOUSE_WITHIN = 0x2,
    SI_MOUSE_STILL_DOWN = 0x4,
    SI_FAILED = 0x8,
};

// The eight colour and pattern slots.
enum LRColorSlot : int {
    SLOT_FORE = 0,
    SLOT_BACK,
    SLOT_HILITE,
    SLOT_BORDER,
    SLOT_TOP,
    SLOT_BOTTOM,
    SLOT_SHADOW,
    SLOT_FOCUS,
    SLOT_COUNT,
};

// What a colour lookup found.
enum LRColorLookup : int {
    LOOKUP_PATTERN = 0,
    LOOKUP_COLOR = 1,
};

// The names of the inks, indexed by the ink field.
constexpr int LR_INK_COUNT = 26;
extern const char *const LRinknames[LR_INK_COUNT];

// Built-in pattern numbers a script gives (0 to 135) are kept shifted past
// them so that they cannot meet image ids.
uint32_t storedPatternId(uint32_t scriptId);
uint32_t reportedPatternId(uint32_t storedId);

// The events of the user and the engine an object answers, declared in
// one line by each class that answers them all: LRObject has a default
// for each, and a class passes on to its base the ones it leaves alone.
#define LR_OBJECT_EVENTS                                                                           \
    void open() override;                                                                          \
    void close() override;                                                                         \
    void focusIn() override;                                                                       \
    bool focusNext(bool restart) override;                                                         \
    bool focusPrevious(bool restart) override;                                                     \
    void focusOut() override;                                                                      \
    bool keyDown(LRStringRef text, uint32_t keyCode) override;                                     \
    bool keyUp(LRStringRef text, uint32_t keyCode) override;                                       \
    bool mouseMove(int16_t x, int16_t y) override;                                                 \
    void loseMouse() override;                                                                     \
    bool mouseDown(uint16_t button) override;                                                      \
    bool mouseUp(uint16_t button) override;                                                        \
    bool doubleDown(uint16_t button) override;                                                     \
    bool doubleUp(uint16_t button) override;                                                       \
    void timer(LRStringRef message, LRParameter *params) override;

class LRObject : public LRHandlerOwner {
public:
    LRObject() = default;
    LRObject(const LRObject &other);
    LRObject &operator=(const LRObject &) = delete;
    ~LRObject() override;

    // The virtual operations every class overrides, in slot order after the
    // destructors and the list base's icon operations.
    virtual LRChunkType getType() const { return CT_UNDEFINED; }
    virtual const char *getTypeName() const { return "control"; }
    virtual void open();
    virtual void close();
    virtual void focusIn() {}
    // Whether the object can take the keyboard focus.
    virtual bool focusNext(bool restart);
    virtual bool focusPrevious(bool restart);
    virtual void focusOut() {}
    virtual bool keyDown(LRStringRef text, uint32_t keyCode);
    virtual bool keyUp(LRStringRef text, uint32_t keyCode);
    virtual bool mouseMove(int16_t x, int16_t y);
    virtual void setMouseFocus(LRControl *child);
    virtual void loseMouse() {}
    virtual bool mouseDown(uint16_t button);
    virtual bool mouseUp(uint16_t button);
    virtual bool doubleDown(uint16_t) { return false; }
    virtual bool doubleUp(uint16_t) { return false; }
    virtual bool isUnobscured(LRObject *child, const LRRect &area);
    virtual void redraw(const LRRect &area, bool whole);
    // A due pending message.
    virtual void timer(LRStringRef message, LRParameter *params);
    virtual int outsideMargin() const { return 0; }
    virtual void setRect(const LRRect &newRect) { rect = newRect; }
    // Reads a property into the context; card id 0 is the current card.
    virtual LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                     LRStringRef name, bool effective);
    // The properties property: an array of the properties of the object's
    // type, each under its name; no value for other types.
    void getPropertiesArray(LRExecContext &ctxt);
    // Sets each property the array names by a key to its element; other
    // keys and a value that is not an array change nothing.
    void setPropertiesArray(uint32_t cardId, LRExecContext &ctxt, LRStringRef key);
    // The layer property: "top", "bottom" or a number on the card.
    LRExecStatus setLayer(uint32_t cardId, LRExecContext &ctxt);
    // Sets a property from the context's value.
    virtual LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                     LRStringRef name, LRStringRef key, bool effective);
    virtual void select() { state |= CS_SELECTED; }
    virtual void deselect() { state &= ~CS_SELECTED; }
    virtual bool cut(bool clearFirst);
    virtual bool copy(bool clearFirst);
    virtual bool deleteObject();
    virtual bool paste();
    virtual void undo(LRUndoRecord *record);
    virtual void freeUndo(LRUndoRecord *) {}
    virtual LRStack *getStack();
    // Runs the object's handler of that kind and name, or hands the message
    // on to the owner when the pass flag is set.
    virtual LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params,
                                bool pass, bool cardLevel);
    // A call's way past the path walk: the handler of the object's own
    // compiled script that a message of that kind and name reaches first,
    // when nothing comes before that script (no front scripts and the
    // object's own level runs its script first), else null. Compiles the
    // script when needed.
    LRHandler *firstOnPath(LRHandlerKind kind, LRStringRef message);
    // Whether a message reaching this object's level runs its own script
    // before anything else.
    virtual bool ownScriptFirst() const { return true; }
    virtual void closeMenu(bool cancel, bool second);
    virtual void relayout() {}

    // Sends a script-visible message to this object along the message path.
    LRExecStatus message(LRStringRef message, LRParameter *params = nullptr,
                         bool setTarget = true, bool scriptSend = false);
    LRExecStatus message(const char *message) { return this->message(LRStringRef(message)); }
    LRExecStatus messageWithText(const char *message, LRStringRef text);
    LRExecStatus messageWithTwoTexts(const char *message, LRStringRef a, LRStringRef b);
    LRExecStatus messageWithNumber(const char *message, int32_t n);
    LRExecStatus messageWithTwoNumbers(const char *message, int32_t a, int32_t b);
    LRExecStatus messageWithFourNumbers(const char *message, int32_t a, int32_t b, int32_t c,
                                        int32_t d);

    // Whether a message from this object starts at card level: it is a card,
    // or lies directly on one without being a group.
    bool isCardLevel() const
    {
        LRChunkType type = getType();
        return type == CT_CARD || (type != CT_GROUP && owner != nullptr && owner->getType() == CT_CARD);
    }

    // Compiles the script when needed; answers false when it does not
    // compile (reporting it with the report flag set).
    bool parseScript(bool report)
    {
        // A compiled script is ready.
        if (hlist != nullptr && !(scriptInfo & SI_FAILED) && owner != nullptr && !script.empty())
            return true;
        // Nor is there anything to compile without a script.
        if (hlist == nullptr && script.empty() && !(scriptInfo & SI_FAILED)) {
            scriptInfo = 0;
            return true;
        }
        return compileScript(report);
    }
    void setMessagesEnabled(bool on);
    // Turns the pending errors into one "errorDialog" message.
    void reportError();
    void sendMessageNotice(LRHandlerKind kind, LRStringRef message, bool handled);
    // Runs statements in the object's context.
    bool runScriptText(LRStringRef text);
    // Evaluates an expression text in the object's context.
    bool evaluate(LRStringRef expression, LRExecContext &ctxt);
    // Asks the current card of the stack to edit this object's script
    // ("editScript" with the long id); whether a handler took the message.
    bool editScript();

    // The common record of stack files, read and written right after a
    // class's tag, and the named custom property sets (tag-24 records) after
    // the class's own record. The stream status, 0 for success.
    int loadAttributes(LRStream *stream, const char *version);
    int saveAttributes(LRStream *stream);
    int loadPropertySets(LRStream *stream);
    int savePropertySets(LRStream *stream);
    // A record that holds only these: the tag, the common record and the
    // property sets; reading starts after the tag.
    int saveCommonRecord(uint8_t tag, LRStream *stream);
    int loadCommonRecord(LRStream *stream, const char *version);

    // Sets one property from a text, with the default delimiters.
    LRExecStatus setPropertyText(int which, LRStringRef text);
    // The name and id forms (properties 163 to 170); false for any other.
    bool getNameProperty(int which, LRExecContext &ctxt);
    // The long id as error reports name the object (property 170).
    std::string getLongId();
    // The effective text font, height, size and style: the object's own
    // when it has them, else its owner's, up to "helvetica", 14 and plain.
    void getFontAttributes(std::string &fontName, uint16_t &height, uint16_t &size,
                           uint16_t &style);

    // Takes over the text as the object's script; the compiled script is
    // dropped and made again on first use.
    void setScript(std::string text);
    const std::string &getScript() const { return script; }
    uint8_t getScriptInfo() const { return scriptInfo; }

    // With id 0 the current card of the object's stack, else its card of
    // that id.
    LRCard *getCard(uint32_t cardId = 0);
    // Whether the object and every group above it are visible.
    bool isShown() const;
    // When the owner is a group, it recomputes its rectangle around its
    // children; true when that changed it (the group then redraws).
    bool updateGroupBounds();
    // Places the rectangle against another one: horizontal modes 1 to 5
    // (left of, left edges, centred, right edges, right of), vertical
    // modes 6 to 10 likewise.
    void positionRelativeTo(const LRRect &other, int horizontal, int vertical);

    uint32_t getId() const { return id; }
    void setId(uint32_t newId)
    {
        id = newId;
        objectsChanged();
        ++LRidchanges;
    }
    uint16_t getAltId() const { return altId; }
    void setAltId(uint16_t newAltId) { altId = newAltId; }
    const std::string &getName() const { return name; }
    void setName(std::string_view newName)
    {
        name.assign(newName);
        objectsChanged();
    }
    LRObject *getOwner() const { return owner; }
    void setOwner(LRObject *newOwner)
    {
        if (owner != newOwner)
            objectsChanged();
        owner = newOwner;
    }
    uint32_t getFlags() const { return flags; }
    bool getFlag(uint32_t bits) const { return (flags & bits) != 0; }
    void setFlag(uint32_t bits, bool on) { flags = on ? (flags | bits) : (flags & ~bits); }
    uint32_t getState() const { return state; }
    bool getStateBit(uint32_t bits) const { return (state & bits) != 0; }
    void setState(uint32_t bits, bool on) { state = on ? (state | bits) : (state & ~bits); }
    uint8_t getExtraFlags() const { return extraFlags; }
    void setExtraFlag(uint8_t bits, bool on) { extraFlags = on ? (extraFlags | bits) : (extraFlags & ~bits); }
    const LRRect &getRect() const { return rect; }
    uint8_t getBorderWidth() const { return borderWidth; }
    int8_t getShadowOffset() const { return shadowOffset; }
    uint8_t getInk() const { return ink; }
    const std::string &getTooltip() const { return tooltip; }
    LRVariable *getPropertySets() const { return propertySets; }

    // The index into the compact colour or pattern arrays of a set slot;
    // false when the slot is not set.
    bool getColorIndex(int slot, uint16_t &index) const;
    // The index of the colour slot, made (unset) when missing.
    uint16_t addColorSlot(int slot);
    // The number (among its type) or layer (among all controls) of a
    // control on the card; 0 when it is not on it.
    uint32_t controlOrdinal(uint32_t cardId, bool layer);
    bool getPatternIndex(int slot, uint16_t &index) const;
    uint16_t insertPatternSlot(int slot);
    // Drops a slot, giving its colour or pattern back to the display.
    void removeColorSlot(int slot);
    void removePatternSlot(int slot);
    // The setters of the colour and pattern properties (LRObjectColors.cpp):
    // an empty text unsets the slot; a colour drops the slot's pattern and a
    // pattern its colour. A colour text that is no colour is error 343 (344
    // for the colors, which change nothing then), a pattern that is no
    // number 359; the patterns stop at the first failure.
    bool setColor(int slot, LRStringRef text);
    bool setColors(LRStringRef text);
    bool setPattern(int slot, LRStringRef text);
    bool setPatterns(LRStringRef text);
    uint16_t getColorCount() const { return uint16_t(colors.size()); }
    uint16_t getPatternCount() const { return uint16_t(patternIds.size()); }
    // The pattern pixmap of a set pattern slot while the object is open;
    // none when the slot is unset or no image has the pattern's id.
    LRDrawable *getPatternPixmap(int slot) const
    {
        uint16_t i;
        return getPatternIndex(slot, i) ? patternPixmaps[i] : nullptr;
    }

    // Drawing with the slots (LRObjectColors.cpp). The effective colour or
    // pattern of a slot: the object's own, else the disabled grey or the
    // opaque white the slot calls for, else its owner's, up to the slot's
    // default for the display (and for the asking object: a button's hilite
    // is the accentColor). Answers LOOKUP_COLOR with the colour, or
    // LOOKUP_PATTERN with the pattern (null: the stipple) and its origin.
    int lookupColor(int slot, bool opaqueBackground, LRColor &color, LRDrawable *&pattern,
                    int16_t &originX, int16_t &originY, LRDisplay *display,
                    const LRObject *asking) const;
    // Makes the display draw with the slot: its colour, solid, or its
    // pattern, tiled. Paired swaps background for hilite and top for bottom.
    // Under the Motif and Windows 95 looks a top slot that nothing up the
    // owner chain sets draws in the display's gray where its white would
    // be the object's own background: light bevel edges never vanish.
    void setForeground(LRDisplay *display, int slot, bool paired, bool opaqueBackground) const;
    // Whether the object or an owner up to the dispatcher sets the slot's
    // colour or pattern.
    bool slotSetInChain(int slot) const;
    // Whether the default top colour would vanish against the object's
    // background (the case setForeground draws the top slot in gray).
    bool defaultTopBlendsIn(LRDisplay *display) const;

    // The border and shadow painters every class shares (LRObjectBorders.cpp).
    // A drop shadow in the shadow colour, offset below and right (above
    // and left when the offset is negative).
    void drawShadow(LRDisplay *display, const LRRect &area, int16_t offset) const;
    // Width nested outlines in the border colour.
    void drawBorder(LRDisplay *display, const LRRect &area, uint16_t width) const;
    // A bevel of the given width in the top and bottom colours: styles 2
    // and 3 lowered, the others raised; the Macintosh and Windows 95 looks
    // draw a width of 2 as the four-colour form.
    void draw3DBorder(LRDisplay *display, const LRRect &area, int style, uint16_t width) const;

protected:
    template <class> friend struct LRPropertyCode;
    // A call's steps that need the object go on along its path.
    friend class LRHandlerOwner;

    // The messages of a key press; without tabMovesFocus an unhandled Tab
    // leaves the focus where it is and answers false.
    bool keyDownMessages(LRStringRef text, uint32_t key, bool tabMovesFocus);
    void storeColor(int slot, const LRColor &color, const char *colorName);
    // LRCustomProperties.cpp: custom properties (P_CUSTOM, P_CUSTOM_BY_VARIABLE)
    // and property sets (P_CUSTOM_KEYS to P_CUSTOM_PROPERTY_SETS).
    LRExecStatus getCustomProperty(int which, LRExecContext &ctxt, LRStringRef key);
    LRExecStatus setCustomProperty(int which, LRExecContext &ctxt, LRStringRef name,
                                   LRStringRef key);
    // LRObjectProperties.cpp: the properties that take more than a row.
    LRExecStatus setFlagProperty(int which, uint32_t bit, bool negated, LRExecContext &ctxt);
    LRExecStatus setGeometry(int which, LRExecContext &ctxt, bool effective);
    LRExecStatus setTextAttributeProperty(int which, LRExecContext &ctxt);
    LRExecStatus setScriptProperty(LRExecContext &ctxt);
    // Sets or reads a colour, pixel or pattern property; ES_NOT_FOUND for
    // others.
    LRExecStatus setSlotProperty(int which, LRExecContext &ctxt);
    LRExecStatus getSlotProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                 bool effective);
    // Offers a getprop or setprop request to the front scripts and the
    // message path; ES_NOT_HANDLED or ES_PASS leave the stored value to
    // the caller.
    LRExecStatus sendPropertyRequest(LRHandlerKind kind, LRStringRef handlerName,
                                     LRParameter *params, LRExecContext &caller);
    LRVariable *findPropertySet(LRStringRef setName) const;
    // The set of that name, made right after the first set when missing.
    LRVariable *ensurePropertySet(LRStringRef setName);
    void ensureDefaultPropertySet();

    // Finds and runs this object's own handler of that kind and name;
    // ES_NOT_HANDLED without one.
    LRExecStatus runOwnHandler(LRHandlerKind kind, LRStringRef message, LRParameter *params);
    // The levels after the object's own script, for a message that script
    // answered with stat (it did not answer it, or passed it: the message
    // goes on when the pass flag is set); records the error object.
    virtual LRExecStatus continuePath(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                                      bool cardLevel, LRExecStatus stat);
    // parseScript's work when the script is not yet compiled.
    bool compileScript(bool report);
    // The answer of a level that handed on a message: a pass stays a pass
    // when the next level does not handle the message.
    static LRExecStatus afterPassing(LRExecStatus before, LRExecStatus next)
    {
        return (before == ES_PASS && next == ES_NOT_HANDLED) ? ES_PASS : next;
    }

    uint32_t id = 0;
    LRObject *owner = nullptr;
    std::string name;
    uint32_t flags = F_OBJECT_DEFAULTS;
    LRRect rect;
    std::vector<LRColor> colors;           // the set colour slots, in slot order
    std::vector<std::string> colorNames;   // parallel; empty when given as numbers
    std::vector<uint32_t> patternIds;      // the set pattern slots, in slot order
    std::vector<LRDrawable *> patternPixmaps; // parallel; valid while open
    std::string script;
    LRVariable *propertySets = nullptr;    // the first is the current set
    uint32_t state = 0;
    uint16_t fontIndex = 0;
    uint16_t textHeight = 0;
    uint16_t presence = 0; // bits 0-7 colour slots, 8-15 pattern slots
    uint16_t altId = 0;
    uint8_t scriptInfo = 0;
    uint8_t borderWidth = 2;
    int8_t shadowOffset = 4;
    uint8_t ink = 3;
    uint8_t extraFlags = 0;
    std::string tooltip;
};

// The standard colours of button, card and scrollbar drawing, and the
// stipple (a 32 x 8 bitmap of the display).
constexpr int LR_STANDARD_COLOR_COUNT = 7;
extern LRColor LRstandardcolors[LR_STANDARD_COLOR_COUNT];
extern void *LRstipplepattern;
// Takes the accent colours of the display into standard colours 1-5 when it
// has them and allocates the seven (when the display opens and when the
// look-and-feel changes); makes the stipple once.
void allocateStandardColors();
void freeStandardColors();
