// A stack: the top-level document and window. So far: its cards with the
// current card, the ring of its controls, the id counter, and its level of
// the message path.
#pragma once

#include <string>
#include <vector>

#include "objects/LRObject.h"

class LRCard;
class LRControl;
struct LRStream;

// Tool numbers; only the browse tool is in use so far.
enum LRTool : int {
    T_BROWSE = 1,
    T_HELP = 10,
};

// Stored flag bits of stacks.
enum : uint32_t {
    F_HC_ADDRESSING = 0x400000,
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

class LRStack : public LRObject {
public:
    LRStack();
    LRStack(const LRStack &other);
    ~LRStack() override;

    LRChunkType getType() const override { return CT_STACK; }
    const char *getTypeName() const override { return "stack"; }
    LRStack *getStack() override { return this; }
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    // The stack's level of the message path: its own script, then the
    // dynamic path card, then the next stack or the dispatcher.
    LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                        bool cardLevel) override;

    // Takes the text as the stack's script and compiles it. Reports a
    // failure or a script without handlers on standard error.
    bool setScriptFromText(std::string text);

    // Makes the offscreen buffer of the window; there is no window yet.
    void createBuffer() {}
    // Refreshes the cursor of the stack's window; there is no window yet.
    void resetCursor(bool force);
    // Advances by a number of cards; 0 redraws the current card.
    void advanceCards(int count);

    // The id counter: the next id of an object of this stack.
    uint32_t newId() { return ++id; }
    // The tool in effect for an object of this stack. There are no editable
    // windows yet, so it is always the browse tool.
    int getTool(const LRObject *object) const;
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
    LRControl *findControlById(int type, uint32_t controlId) const;
    LRControl *findControlByName(int type, LRStringRef controlName) const;

    // This stack when it is of the type (39) and the name designates its
    // name or its whole file name.
    LRStack *matchName(int type, LRStringRef stackName);
    // This stack when the name designates it; substacks are not built.
    LRStack *findSubstackByName(LRStringRef stackName);
    LRStack *findSubstackByAltId(uint16_t wanted);
    // The object of that type and id in this stack's family (the main
    // stack; substacks are not built).
    LRObject *findObjectByIdInFamily(int type, uint32_t objectId);
    LRObject *findObjectByNameInFamily(int type, LRStringRef objectName);

    // The font table (LRStackFonts.cpp): the index of the entry with that
    // name, size and style, appended when missing; an entry's attributes,
    // with "helvetica", 14 and plain outside the table.
    uint16_t findOrAddFont(std::string_view fontName, uint16_t size, uint16_t style);
    void getFontAttributes(uint16_t index, std::string &fontName, uint16_t &size,
                           uint16_t &style) const;

    const std::string &getFileName() const { return fileName; }

    // ---- Stack files (stacks/LRStackFile.cpp) ----
    // Reads the stack record after its tag (3, or 22 for a protected stack)
    // with the contained records; the stream status, 0 for success.
    int load(LRStream *stream, const char *version, uint8_t tag);
    // Writes the tag, the record, the contained records and the substacks.
    int save(LRStream *stream);
    // Reads the substack records that follow a main stack's record.
    int loadSubstacks(LRStream *stream, const char *version);
    // Takes the path, collapsing "/../", "/./" and "//".
    void setFileName(std::string_view path);
    LRStack *getSubstacks() const { return substacks.head; }
    void appendSubstack(LRStack *stack);
    bool isProtected() const { return !passwordDigest.empty(); }
    bool isUnlocked() const { return getStateBit(CS_UNLOCKED); }
    // Sets the password: a new digest bound to the identification string, or
    // none for an empty password.
    void setPassword(LRStringRef password);

    struct LRLinkColors {
        LRColor colors[3];
        std::string names[3];
        uint8_t underline = 1;
    };
    // The stack state bits of the file: unlocked (no password, or the
    // passKey was given) and read from an ISO-8859-1 file.
    enum : uint32_t {
        CS_UNLOCKED = 0x100000,
        CS_ISO_FILE = 0x10000000,
    };
    // ---- end of stack files ----

protected:
    bool isMainStack() const;

    LRCard *cards = nullptr;   // head of the ring of cards
    LRCard *currentCard = nullptr;
    LRControl *controls = nullptr; // head of the ring of controls
    std::string fileName;

    // ---- Stack files ----
    // Owns the substacks (deleted with the stack).
    struct LRSubstackRing {
        LRStack *head = nullptr;
        LRSubstackRing() = default;
        LRSubstackRing(const LRSubstackRing &) {}
        ~LRSubstackRing();
    };
    LRSubstackRing substacks;
    std::string identification;  // bound into the password digest
    std::string passwordDigest;  // empty: not protected
    uint32_t iconId = 0;
    std::string title;
    uint16_t decorations = 0;
    uint32_t windowShapeId = 0;
    uint16_t minWidth = 32, minHeight = 32, maxWidth = 65535, maxHeight = 65535;
    std::string externals;
    std::vector<LRFontEntry> fonts;
    std::string stackFiles;
    std::string menubarName;
    bool hasLinkColors = false;
    LRLinkColors linkColors;
    // ---- end of stack files ----
};
