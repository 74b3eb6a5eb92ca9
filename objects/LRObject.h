// The base class of every scriptable object: identity, ownership, stored
// flags and run-time state, the script with its compiled form, and the
// message path.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRListNode.h"
#include "core/LRTypes.h"
#include "script/LRHandler.h"

class LRStack;
class LRCard;
class LRParameter;
class LRHandlerTable;
class LRExecContext;

// One numbering for chunk words, the kinds of chunk parts and the type
// codes that objects answer from getType.
enum LRChunkType : int {
    CT_UNDEFINED = 0,
    CT_RECENT = 8,
    CT_THIS = 9,
    CT_FIRST = 10, // to CT_FIRST + 9: first to tenth
    CT_LAST = 20,
    CT_NEXT = 21,
    CT_PREV = 22,
    CT_MIDDLE = 23,
    CT_ANY = 24,
    CT_ORDINAL = 25, // the class of the ordinals
    CT_ID = 26,
    CT_EXPRESSION = 27,
    CT_RANGE = 28,
    CT_URL = 29,
    CT_URL_HEADER = 30,
    CT_ALIAS = 31,
    CT_STACK = 39,
    CT_AUDIO_CLIP = 40,
    CT_VIDEO_CLIP = 41,
    CT_BACKGROUND = 42,
    CT_CARD = 43,
    CT_MARKED = 44,
    CT_GROUP = 45,
    CT_LAYER = 46,
    CT_BUTTON = 47,
    CT_MENU = 48,
    CT_SCROLLBAR = 49,
    CT_PLAYER = 50,
    CT_IMAGE = 51,
    CT_GRAPHIC = 52,
    CT_EPS = 53,
    CT_MAGNIFIER = 54,
    CT_COLOR_PALETTE = 55,
    CT_FIELD = 56,
    CT_LINE = 57,
    CT_ITEM = 58,
    CT_WORD = 59,
    CT_TOKEN = 60,
    CT_CHARACTER = 61,
    CT_TYPES = 62, // the class of object and text types
};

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
    CS_MENU_OPEN = 0x80000000,
};

// Script info bits.
enum : uint8_t {
    SI_IDLE = 0x1,
    SI_MOUSE_WITHIN = 0x2,
    SI_MOUSE_STILL_DOWN = 0x4,
    SI_FAILED = 0x8,
};

class LRObject : public LRListNode {
public:
    LRObject() = default;
    LRObject(const LRObject &other);
    ~LRObject() override;

    virtual LRChunkType getType() const { return CT_UNDEFINED; }
    virtual const char *getTypeName() const { return "control"; }
    virtual LRStack *getStack();
    // Runs the object's handler of that kind and name, or hands the message
    // on to the owner when the pass flag is set.
    virtual LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params,
                                bool pass, bool cardLevel);

    // Sends a script-visible message to this object along the message path.
    LRExecStatus message(LRStringRef message, LRParameter *params = nullptr,
                         bool setTarget = true, bool scriptSend = false);
    LRExecStatus message(const char *message) { return this->message(LRStringRef(message)); }
    LRExecStatus messageWithText(const char *message, LRStringRef text);
    LRExecStatus messageWithTwoTexts(const char *message, LRStringRef a, LRStringRef b);
    // The card this object lies on, or the stack's card with that id
    // (0: the current card).
    virtual LRCard *getCard(uint32_t cardId = 0);

    // Compiles the script when needed; answers false when it does not
    // compile (reporting it with the report flag set).
    bool parseScript(bool report);
    void setMessagesEnabled(bool on);
    // Turns the pending errors into one queued "errorDialog" message.
    void reportError();
    void sendMessageNotice(LRHandlerKind kind, LRStringRef message, bool handled);
    // Runs statements in the object's context.
    bool runScriptText(LRStringRef text);

    // Takes over the text as the object's script; the compiled script is
    // dropped and made again on first use.
    void setScript(std::string text);
    const std::string &getScript() const { return script; }
    LRHandlerTable *getHandlerTable() const { return hlist; }
    uint8_t getScriptInfo() const { return scriptInfo; }

    // The long id, as error reports name the object.
    virtual std::string getLongId() const;

    uint32_t getId() const { return id; }
    void setId(uint32_t newId) { id = newId; }
    const std::string &getName() const { return name; }
    void setName(std::string_view newName) { name.assign(newName); }
    LRObject *getOwner() const { return owner; }
    void setOwner(LRObject *newOwner) { owner = newOwner; }
    uint32_t getFlags() const { return flags; }
    bool getFlag(uint32_t bit) const { return (flags & bit) != 0; }
    void setFlag(uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
    uint32_t getState() const { return state; }

protected:
    uint32_t id = 0;
    LRObject *owner = nullptr;
    std::string name;
    uint32_t flags = F_OBJECT_DEFAULTS;
    std::string script;
    LRHandlerTable *hlist = nullptr;
    uint32_t state = 0;
    uint8_t scriptInfo = 0;
    uint8_t nesting = 0;
};

// Whether the machine stack used since start-up exceeds the recursion limit.
bool recursionTooDeep();

// State of the message path.
extern LRObject *LRtarget;
extern uint8_t LRdynamicpath;
extern uint16_t LRtrydepth;
extern uint8_t LRmessagemessages;
extern uint8_t LRfreescripts;
extern int16_t LRdebugcontext;
extern uint32_t LRidlerate;
extern uint8_t LRmessagepassed;
