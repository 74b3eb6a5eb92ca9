// The engine's clipboard (kind 1) or drag data (kind 2): copies of the
// controls and cards that copy and cut put there, kept in a holding stack
// of their own (outside the stack lists), so that they keep their fonts
// and backgrounds and paste into any stack: controls onto the current card
// of the default stack where they were copied (centred when their centre
// lies outside the card), cards after its current card. A control pasted
// into the stack it came from takes back its old id when no control there
// has it (as after a cut).
//
// Besides objects it holds text (a ring of paragraphs), or the bytes of one
// format: a picture (any format the engine decodes; read back as PNG),
// files (paths, one per line), or HTML, RTF and UTF-16 text kept as they
// were given. Scripts reach it by key through clipboardData and dragData;
// every store offers the held data to the system through the display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRTypes.h"
#include "display/LRHeldTransfer.h"

class LRControl;
struct LRDrawable;
class LRProperty;
class LRExecContext;
class LRObject;
class LRStack;
class LRTextParagraph;

// A copy of the control in the target (a card, a group, or a stack's
// current card) at the same place, under new ids of the target's stack, its
// fonts entered in that stack's table; null when it cannot be copied.
LRControl *copyControlInto(LRControl *control, LRObject *target);

// The clipboardData and dragData properties, with or without a key.
LRExecStatus getTransferProperty(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setTransferProperty(const LRProperty &node, LRExecContext &ctxt);

class LRClipboardData final : public LRHeldTransfer {
public:
    explicit LRClipboardData(int dataKind) : kind(dataKind) {}
    LRClipboardData(const LRClipboardData &) = delete;
    LRClipboardData &operator=(const LRClipboardData &) = delete;
    ~LRClipboardData();
    int getKind() const { return kind; }

    // Drops everything held, clears the undo list and gives up the system
    // clipboard (or the drag).
    void clear();
    // Drops everything held, nothing else.
    void clearItems() override;
    bool isEmpty() const override { return heldType == TF_NONE; }
    // Keeps a copy of the control, card or audio or video clip; false for
    // another kind or when it cannot be copied.
    bool add(LRObject *object);
    // The paste command: a copy of each held object into the default
    // stack (the last one pasted handed back), held text into the active
    // field, and with nothing held the text the system offers into the
    // active field. False when nothing was pasted.
    bool paste(LRObject **pasted = nullptr);

    // Keys: "image", "text", "html", "rtf", "unicode", "files", "objects",
    // without regard to case; 0 for any other name.
    static int formatFromName(LRStringRef name);
    static const char *formatName(int format);
    // What is held; with nothing held, the best the system offers.
    int getType() override;
    // Holds the paragraphs (the ring is taken); after held text they are
    // appended to it, after anything else they are deleted.
    void storeParagraphs(LRTextParagraph *list, LRDrawable *window);
    // Holds the bytes of a format other than text and objects.
    void storeData(int format, std::string bytes, LRDrawable *window);
    // The last of several held paragraphs goes (repeated line cuts).
    void dropLastParagraph();
    const LRTextParagraph *getParagraphs() const { return paragraphs; }
    // The held text in a format (text, unicode, or the format it was given
    // in); false when it cannot be given so.
    bool getText(std::string &out, int format) const override;
    // The held picture as PNG, or the held file list; false for none.
    bool getData(std::string &out, int format) const override;
    // The keys, one per line: that of the held data, else those the system
    // offers.
    void getKeys(LRExecContext &ctxt);
    // clipboardData[key] and set clipboardData[key]: the value is the
    // context's.
    LRExecStatus getElement(int format, LRExecContext &ctxt);
    LRExecStatus setElement(int format, LRExecContext &ctxt);

private:
    void offer(LRDrawable *window);

    LRStack *holdingStack();

    struct Held {
        LRObject *copy;     // in the holding stack
        const LRStack *from; // compared, never followed: it may be gone
        uint32_t id;         // the original's id
    };
    LRControl *pasteControl(const Held &item, LRStack *stack);
    LRObject *pasteObjects();
    // A copy of the held stack as a substack of the stack's main stack,
    // named after the time, placed over the stack and opened.
    LRStack *pasteStack(LRStack *held, LRStack *into);
    bool pasteText();
    bool pasteSystemText();

    int kind;
    int heldType = TF_NONE; // the held type: the first thing stored decides
    LRStack *holder = nullptr;
    std::vector<Held> held; // in the order added
    LRTextParagraph *paragraphs = nullptr; // TF_TEXT
    std::string bytes;                     // the other formats
};
