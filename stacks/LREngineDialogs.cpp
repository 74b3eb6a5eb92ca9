/*
 * Builds stacks of fields and buttons in memory to ask the user something, show a script error or
 * serve as a message palette. A builder object creates the stack and its one card, the make
 * functions add controls from the top down using measured text heights, and finish places the
 * stack and hands it to the dispatcher. Behaviour lives in generated scripts: a button writes its
 * result to the dialogData and closes the stack by name, and the keys forward to those buttons. A
 * modal dialog is made, run and then disposed of, in that order. Error lists are also turned into
 * readable text here, both for the error dialog and for standard error.
 */
#include "stacks/LREngineDialogs.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "controls/LRButton.h"
#include "controls/LRGraphic.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRLists.h"
#include "core/LRMacRoman.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "objects/LRPendingMessages.h"
#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

constexpr char kAnswerName[] = "Answer Dialog";
constexpr char kAskName[] = "Ask Dialog";
constexpr char kErrorName[] = "Script Error";
constexpr char kMessageBoxName[] = "Message Box";
constexpr int kMessageBoxWidth = 400;
constexpr int kMessageBoxHeight = 60;

// Layout distances in pixels, shared by the dialogs. The text column beside an icon starts at 16 +
// 40 + 16 = 72, and without an icon at 16.
constexpr int kMargin = 16;
constexpr int kIconSide = 40;
constexpr int kMinWidth = 380;
constexpr int kButtonHeight = 24;
constexpr int kButtonMinWidth = 72;
constexpr int kButtonGap = 10;
constexpr int kEntryHeight = 24;
constexpr int kMaxPromptHeight = 600;

// The pieces of the text between the separators (the dialog data's
// fields at its NUL bytes, lines at line feeds).
std::vector<std::string> splitAt(const std::string &text, char separator)
{
    // There is always at least one piece: empty text gives one empty string, so callers may read
    // the first element unchecked. A separator at the end gives an empty last piece, as "a,b,"
    // split at commas gives "a", "b" and "".
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}

// A script literal of any text: quoted pieces joined with the quote
// constant and numToChar for control characters.
std::string literal(const std::string &text)
{
    std::string out = "\"";
    // Reading bytes as unsigned keeps those from 128 up out of the control character branch, so
    // they pass through unchanged. For example a"b becomes "a" & quote & "b", and a line feed
    // between a and b becomes "a" & numToChar(10) & "b".
    for (unsigned char c : text) {
        if (c == '"')
            out += "\" & quote & \"";
        else if (c < 32)
            out += "\" & numToChar(" + std::to_string(c) + ") & \"";
        else
            out += char(c);
    }
    return out + "\"";
}

// Turns a position and size into left, top, right and bottom, the form the rectangle property is
// given here. An icon at 16,16 with side 40 gives "16,16,56,56".
std::string rectText(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + w) + "," +
           std::to_string(y + h);
}

void setText(LRObject *object, int which, const std::string &value)
{
    object->setPropertyText(which, LRStringRef(std::string_view(value)));
}

// Assembles one stack with one card. The builder has no destructor, so the stack outlives it and
// belongs to whoever takes the result of finish.
class DialogBuilder {
public:
    explicit DialogBuilder(const char *name)
    {
        // Stack and card exist from construction on, because add needs the stack for ids and
        // ownership and the card for placement.
        stack = new LRStack;
        stack->setName(name);
        card = new LRCard;
        stack->insertCard(card);
        setText(stack, P_RESIZABLE, "false");
    }

    // Creates a control of the given type, registers it with the stack and places it on the card.
    // The id is drawn from this stack, which lets the generated scripts address controls by id
    // even when two buttons carry the same label.
    template <class T> T *add(const std::string &name, int x, int y, int w, int h)
    {
        T *control = new T;
        control->setId(stack->newId());
        control->setOwner(stack);
        stack->appendControl(control);
        card->addControl(control, false);
        control->setName(name);
        setText(control, P_RECT, rectText(x, y, w, h));
        return control;
    }

    // A locked, borderless field showing the text, as tall as its lines.
    LRField *addLabel(const std::string &name, const std::string &text, int x, int y, int w)
    {
        // The height of 20 is provisional. The real one depends on how the text wraps at this
        // width, so it is measured below and the rectangle is set a second time.
        LRField *field = add<LRField>(name, x, y, w, 20);
        setText(field, P_LOCK_TEXT, "true");
        setText(field, P_SHOW_BORDER, "false");
        setText(field, P_OPAQUE, "false");
        setText(field, P_TRAVERSAL_ON, "false");
        setText(field, P_TEXT, text);
        // Laid out while open for the height of its wrapped lines.
        LRExecContext ctxt(nullptr, nullptr, nullptr);
        // This height stays if the measurement fails or does not yield a number.
        int h = 20;
        field->open();
        LRExecStatus stat = field->getProperty(0, P_FORMATTED_HEIGHT, ctxt, LRStringRef(), false);
        field->close();
        if (stat == ES_NORMAL) {
            // The property may arrive as text, so it is converted before its format is tested. The
            // result is held between 20 and 600, so a measured 900 becomes 600 and very long text
            // cannot stretch the dialog without limit.
            ctxt.textToNumber();
            if (ctxt.format == VF_NUMBER || ctxt.format == VF_BOTH)
                h = std::clamp(int(ctxt.number), 20, kMaxPromptHeight);
        }
        setText(field, P_RECT, rectText(x, y, w, h));
        return field;
    }

    // The label doubles as the control's name. Traversal is off so that the button stays out of
    // the keyboard focus order; the stack's key handlers reach it instead.
    LRButton *addButton(const std::string &label, int x, int y, int w, const std::string &script)
    {
        LRButton *button = add<LRButton>(label, x, y, w, kButtonHeight);
        setText(button, P_TRAVERSAL_ON, "false");
        setText(button, P_SCRIPT, script);
        return button;
    }

    // The sign of an information, question, warning or error dialog: a
    // round badge with its mark.
    void addIcon(const std::string &kind, int x, int y)
    {
        const char *mark, *colour;
        // Only these four kinds get a badge. For another kind, such as "plain" or "password",
        // nothing is added and hasIcon stays false, which makes the callers start their text at
        // the left margin.
        if (kind == "information") {
            mark = "i";
            colour = "0,96,192";
        } else if (kind == "question") {
            mark = "?";
            colour = "0,128,64";
        } else if (kind == "warning") {
            mark = "!";
            colour = "224,160,0";
        } else if (kind == "error") {
            mark = "X";
            colour = "200,0,0";
        } else {
            return;
        }
        LRGraphic *badge = add<LRGraphic>("sign", x, y, kIconSide, kIconSide);
        setText(badge, P_STYLE, "oval");
        setText(badge, P_FILLED, "true");
        setText(badge, P_BACK_COLOR, colour);
        setText(badge, P_FORE_COLOR, colour);
        // The mark is a transparent, borderless button laid over the oval with the same rectangle,
        // added after it.
        LRButton *label = add<LRButton>(mark, x, y, kIconSide, kIconSide);
        setText(label, P_SHOW_BORDER, "false");
        setText(label, P_OPAQUE, "false");
        setText(label, P_AUTO_HILITE, "false");
        setText(label, P_TRAVERSAL_ON, "false");
        setText(label, P_TEXT_SIZE, "24");
        setText(label, P_TEXT_STYLE, "bold");
        setText(label, P_FORE_COLOR, "255,255,255");
        hasIcon = true;
    }

    // The estimate counts bytes and adds 24 for padding. "OK" gives 2 * 7 + 24 = 38 and is raised
    // to 72, while a label of ten characters gives 94.
    int buttonWidth(const std::string &label) const
    {
        // About 7 pixels a character in the default font.
        return std::max(kButtonMinWidth, int(label.size()) * 7 + 24);
    }

    // Completes the stack once its content is laid out, since the caller must know the final
    // height. The stack's script goes in here too, because it refers to button ids that exist only
    // after the buttons are added.
    LRStack *finish(int width, int height, const std::string &title, const std::string &script)
    {
        int x = 100, y = 100;
        // Centres the stack across and leaves a third of the spare height above it. On a screen
        // 1000 wide, a width of 380 gives x = 310. The lower limit of 0 keeps the top left corner
        // visible when the dialog is larger than the screen.
        if (LRdisplay != nullptr) {
            x = std::max(0, (LRdisplay->getWidth() - width) / 2);
            y = std::max(0, (LRdisplay->getHeight() - height) / 3);
        }
        stack->setRect(LRRect{int16_t(x), int16_t(y), uint16_t(width), uint16_t(height)});
        if (!title.empty())
            setText(stack, P_LABEL, title);
        setText(stack, P_SCRIPT, script);
        if (LRdispatcher != nullptr) {
            LRdispatcher->appendStack(stack);
            // The home stack becomes the owner, unless the new stack is itself what the dispatcher
            // returns as home, which would make it its own owner.
            if (LRStack *home = LRdispatcher->getHomeStack(); home != stack)
                stack->setOwner(home);
        }
        return stack;
    }

    LRStack *stack;
    LRCard *card;
    bool hasIcon = false;
};

// The keys of every dialog: Return and Enter choose the default button,
// Escape cancels.
std::string keyScript(const std::string &defaultAction, const std::string &cancelAction)
{
    // An action may hold several statements, joined by a line feed and two spaces. The four
    // confirming messages include the two sent from within a field, so Return also works while the
    // user is typing.
    std::string s;
    for (const char *m : {"returnKey", "enterKey", "returnInField", "enterInField"})
        s += std::string("on ") + m + "\n  " + defaultAction + "\nend " + m + "\n";
    s += "on escapeKey\n  " + cancelAction + "\nend escapeKey\n";
    return s;
}

// The name goes through literal, so the statement stays well formed whatever characters the name
// holds.
std::string closeStatement(const char *name)
{
    return std::string("close stack ") + literal(name);
}

std::string mouseUpScript(const std::string &body)
{
    return "on mouseUp\n  " + body + "\nend mouseUp\n";
}

LRStack *makeAnswerDialog(const std::vector<std::string> &fields)
{
    // The first field holds the command word and the kind: "answer warning" loses its first seven
    // characters and leaves "warning". With nothing after the space the kind is "plain".
    std::string kind = fields[0].size() > 7 ? fields[0].substr(7) : "plain";
    const std::string &title = fields.size() > 1 ? fields[1] : std::string();
    const std::string &prompt = fields.size() > 2 ? fields[2] : std::string();
    std::vector<std::string> labels;
    if (fields.size() > 3 && !fields[3].empty())
        labels = splitAt(fields[3], '\n');
    // Without a button the dialog could not be answered by mouse, so a missing or empty label list
    // becomes a single "OK".
    if (labels.empty())
        labels.push_back("OK");

    DialogBuilder b(kAnswerName);
    int buttonsWidth = 0;
    for (const std::string &l : labels)
        buttonsWidth += b.buttonWidth(l) + kButtonGap;
    // Each label counted one gap, so one gap too many is taken off again. For "Cancel" and "OK"
    // the sum is 82 + 82 = 164, the row is 154 wide and 154 + 32 stays below the minimum, so the
    // width is 380. The cap keeps the width within what the 16-bit coordinates can hold.
    int width = std::min(std::max(kMinWidth, buttonsWidth - kButtonGap + 2 * kMargin), 32000);
    b.addIcon(kind, kMargin, kMargin);
    int textX = b.hasIcon ? kMargin + kIconSide + kMargin : kMargin;
    LRField *text = b.addLabel("prompt", prompt, textX, kMargin, width - textX - kMargin);
    // The buttons go below whichever ends lower, the prompt or the icon, so a one-line prompt does
    // not pull them up into the badge.
    int bottom = std::max(text->getRect().y + int(text->getRect().height), b.hasIcon ? kMargin + kIconSide : 0);
    int y = bottom + kMargin;
    // The buttons from the right edge, in order: the last one is the default.
    int x = width - kMargin - (buttonsWidth - kButtonGap);
    // Zero stands for no button found yet.
    uint32_t defaultId = 0, cancelId = 0;
    for (size_t i = 0; i < labels.size(); i++) {
        int w = b.buttonWidth(labels[i]);
        // The dialogData must be set before the stack closes, since closing ends the modal run and
        // the caller then reads the answer.
        std::string body = "set the dialogData to " + literal(labels[i]) + "\n  " + closeStatement(kAnswerName);
        LRButton *button = b.addButton(labels[i], x, y, w, mouseUpScript(body));
        if (i + 1 == labels.size()) {
            setText(button, P_DEFAULT, "true");
            defaultId = button->getId();
        }
        // The first label equal to "Cancel", in any letter case, becomes the target of Escape.
        if (cancelId == 0 && equalNoCase(LRStringRef(std::string_view(labels[i])), LRStringRef("Cancel")))
            cancelId = button->getId();
        x += w + kButtonGap;
    }
    // Keys send mouseUp to the button rather than repeating its statements, so key and click
    // follow the same script.
    auto press = [](uint32_t id) {
        return "send \"mouseUp\" to button id " + std::to_string(id) + " of stack " + literal(kAnswerName);
    };
    // Without a Cancel button Escape still closes the dialog, leaving the dialogData empty.
    std::string cancel = cancelId != 0 ? press(cancelId) : "set the dialogData to empty\n  " + closeStatement(kAnswerName);
    return b.finish(width, y + kButtonHeight + kMargin, title, keyScript(press(defaultId), cancel));
}

// Lays out the question, one entry field below it, and Cancel and OK at the lower right. OK is the
// default button, and cancelling is reported as a single NUL so that it differs from an empty
// typed answer.
LRStack *makeAskDialog(const std::vector<std::string> &fields)
{
    std::string kind = fields[0].size() > 4 ? fields[0].substr(4) : "plain";
    const std::string &title = fields.size() > 1 ? fields[1] : std::string();
    const std::string &question = fields.size() > 2 ? fields[2] : std::string();
    // The starting answer is the last field, and only when there are more than three; with three
    // or fewer the entry starts empty.
    const std::string &answer = fields.size() > 3 ? fields.back() : std::string();
    bool secret = kind == "password" || kind == "clear";

    DialogBuilder b(kAskName);
    int width = kMinWidth;
    b.addIcon(kind, kMargin, kMargin);
    int textX = b.hasIcon ? kMargin + kIconSide + kMargin : kMargin;
    LRField *text = b.addLabel("prompt", question, textX, kMargin, width - textX - kMargin);
    int y = std::max(text->getRect().y + int(text->getRect().height), b.hasIcon ? kMargin + kIconSide : 0) + 8;
    LRField *entry = b.add<LRField>("answer", textX, y, width - textX - kMargin, kEntryHeight);
    setText(entry, P_DONT_WRAP, "true");
    // The scripts name the entry by id and stack, so the reference works from the buttons and from
    // the stack script alike.
    std::string entryRef = "field id " + std::to_string(entry->getId()) + " of stack " + literal(kAskName);
    std::string typed = "the text of " + entryRef;
    if (secret) {
        // The typed text is kept in a property of the field; the field
        // shows a bullet for each character.
        setText(entry, P_TEXT, std::string(answer.size(), '*'));
        entry->setPropertyText(P_SCRIPT, LRStringRef(std::string_view(
            "on keyDown k\n  set the dialogSecret of me to the dialogSecret of me & k\n"
            "  put \"*\" after me\n  select after text of me\nend keyDown\n"
            "on backspaceKey\n  get the dialogSecret of me\n  delete last char of it\n"
            "  set the dialogSecret of me to it\n  delete last char of me\nend backspaceKey\n"
            "on deleteKey\n  backspaceKey\nend deleteKey\n")));
        // For a secret entry OK reads the property, because the field's own text holds only
        // asterisks.
        typed = "the dialogSecret of " + entryRef;
    } else {
        setText(entry, P_TEXT, answer);
    }
    y += kEntryHeight + kMargin;
    int okWidth = b.buttonWidth("OK"), cancelWidth = b.buttonWidth("Cancel");
    // With both buttons 72 wide, Cancel starts at 380 - 16 - 72 - 10 - 72 = 210 and OK at 292,
    // ending at the right margin.
    int x = width - kMargin - okWidth - kButtonGap - cancelWidth;
    LRButton *cancel = b.addButton(
        "Cancel", x, y, cancelWidth,
        mouseUpScript("set the dialogData to numToChar(0)\n  " + closeStatement(kAskName)));
    LRButton *ok = b.addButton("OK", x + cancelWidth + kButtonGap, y, okWidth,
                               mouseUpScript("set the dialogData to " + typed + "\n  " + closeStatement(kAskName)));
    setText(ok, P_DEFAULT, "true");
    auto press = [](uint32_t id) {
        return "send \"mouseUp\" to button id " + std::to_string(id) + " of stack " + literal(kAskName);
    };
    std::string script = keyScript(press(ok->getId()), press(cancel->getId()));
    // Selecting the text on opening lets the user replace the suggested answer by simply typing.
    script += "on openStack\n  select text of " + entryRef + "\nend openStack\n";
    LRStack *stack = b.finish(width, y + kButtonHeight + kMargin, title, script);
    // Stores the starting answer itself beside the asterisks already shown, so pressing OK without
    // typing returns that answer. It runs as a script of the entry, so "me" is the field, and
    // literal protects quotes and control characters in the answer.
    if (secret)
        entry->runScriptText(LRStringRef(std::string_view("set the dialogSecret of me to " + literal(answer))));
    return stack;
}

// "E_HANDLER_NOT_FOUND" as "handler not found".
std::string readableName(const char *name)
{
    // A name without the "E_" prefix keeps all its letters. The cast to unsigned char is needed
    // because tolower is undefined for negative values.
    std::string s = name;
    if (s.rfind("E_", 0) == 0)
        s = s.substr(2);
    for (char &c : s)
        c = c == '_' ? ' ' : char(tolower(static_cast<unsigned char>(c)));
    return s;
}

void describeList(const std::string &text, bool execution, std::string &out, std::string &object)
{
    for (const std::string &line : splitAt(text, '\n')) {
        if (line.empty())
            continue;
        std::vector<std::string> parts;
        size_t start = 0;
        // Splits at the first three commas only, so a token may itself contain commas:
        // "50,4,7,a,b" gives "50", "4", "7" and "a,b".
        for (int i = 0; i < 3; i++) {
            size_t comma = line.find(',', start);
            if (comma == std::string::npos)
                break;
            parts.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        parts.push_back(line.substr(start));
        // A line with fewer than three parts is not in the expected form and is copied as it
        // stands, so its content is not lost.
        if (parts.size() < 3) {
            out += line + "\n";
            continue;
        }
        int code = atoi(parts[0].c_str());
        std::string token = parts.size() > 3 ? parts[3] : std::string();
        // The lines that name the object whose script failed.
        if ((execution && code == E_HANDLER_OF_OBJECT_FAILED) || (!execution && code == E_SCRIPT_NOT_COMPILED)) {
            // Only the first object named is kept. The string is shared between the two lists, so
            // one found in the execution list wins over the parse list.
            if (object.empty())
                object = token;
            continue;
        }
        const char *name = errorCodeName(code, execution);
        std::string entry = name != nullptr ? readableName(name) : "error";
        entry += " (" + parts[0] + ")";
        if (parts[1] != "0")
            entry += " at line " + parts[1] + ", column " + parts[2];
        if (!token.empty())
            entry += ": " + token;
        out += entry + "\n";
    }
}

} // namespace

bool engineDialogsAvailable()
{
    // All four conditions must hold: user interface not switched off, a display present, stack
    // windows supported and no quit in progress.
    return LRnoui == 0 && LRdisplay != nullptr && hasStackWindows() && LRquitting == 0;
}

LRStack *makeEngineDialog(const char *stackName, const std::string &data)
{
    if (!engineDialogsAvailable() || LRdialogdata == nullptr)
        return nullptr;
    // The data is split at NUL bytes, and splitAt returns at least one piece, so reading fields[0]
    // below is valid even for empty data.
    std::vector<std::string> fields = splitAt(data, '\0');
    std::string name = stackName;
    LRStack *stack;
    // The name and the command word must agree. Data written by ask is refused for "Answer
    // Dialog", and the caller then gets null.
    if (name == kAnswerName && fields[0].rfind("answer ", 0) == 0) {
        stack = makeAnswerDialog(fields);
        LRdialogdata->setText(LRStringRef());
    } else if (name == kAskName && fields[0].rfind("ask ", 0) == 0) {
        stack = makeAskDialog(fields);
        // The length is given explicitly because a NUL in a plain C string would end it and give
        // empty text.
        LRdialogdata->setText(LRStringRef(std::string_view("\0", 1)));
    } else {
        return nullptr;
    }
    return stack;
}

void runEngineDialog(LRStack *stack, bool sheet)
{
    // Centred over the default stack's window when it has one.
    LRStack *over = LRdefaultstack != nullptr && LRdefaultstack->getWindow() != nullptr ? LRdefaultstack : nullptr;
    if (over != nullptr) {
        // Both rectangles use the same coordinates, so half the difference in width is added to
        // the other stack's left edge. Over a window at x = 100 and 640 wide, a dialog of 380 goes
        // to 100 + 130 = 230. Negative results are raised to 0.
        LRRect o = over->getRect(), r = stack->getRect();
        int x = o.x + (int(o.width) - int(r.width)) / 2;
        int y = o.y + (int(o.height) - int(r.height)) / 3;
        stack->setRect(LRRect{int16_t(std::max(x, 0)), int16_t(std::max(y, 0)), r.width, r.height});
    }
    stack->openWindow(sheet ? WM_SHEET : WM_MODAL);
}

// Call this after the dialog has closed. Null is accepted, and if the stack refuses deletion it is
// left as it is.
void disposeEngineDialog(LRStack *stack)
{
    if (stack == nullptr)
        return;
    if (!stack->deleteObject())
        return;
    // Pending messages are cancelled before the memory goes, so that none is delivered to a
    // deleted object. The deletion itself is left to the main loop, because code of the stack may
    // still be running further up the call chain.
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessagesWithin(stack);
    LRmainloop.deleteLater(stack);
}

std::string describeScriptErrors(const std::string &execText, const std::string &parseText)
{
    // Execution errors come first, then parse errors, then one closing line with the object if a
    // list named one. The final line feed is removed so that the field shows no empty last line.
    std::string out, object;
    describeList(execText, true, out, object);
    describeList(parseText, false, out, object);
    if (!object.empty())
        out += "in " + object + "\n";
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

LRStack *makeEngineMessageBox()
{
    if (!engineDialogsAvailable())
        return nullptr;
    DialogBuilder b(kMessageBoxName);
    // Overrides the fixed size that the builder gives every stack.
    setText(b.stack, P_RESIZABLE, "true");
    LRField *text = b.add<LRField>("message", 0, 0, kMessageBoxWidth, kMessageBoxHeight);
    setText(text, P_SHOW_BORDER, "false");
    LRStack *stack = b.finish(kMessageBoxWidth, kMessageBoxHeight, std::string(), std::string());
    // Below the default stack's window, else at the foot of the screen.
    LRRect r = stack->getRect();
    if (LRdefaultstack != nullptr && LRdefaultstack->getWindow() != nullptr) {
        LRRect o = LRdefaultstack->getRect();
        r.x = o.x;
        // Placed 32 pixels below the other stack's rectangle and limited to 32000 so that the
        // value fits in 16 bits.
        r.y = int16_t(std::min<int>(o.y + o.height + 32, 32000));
    } else if (LRdisplay != nullptr) {
        // Keeps 64 pixels free under the palette: on a screen 768 high the top is 768 - 60 - 64 =
        // 644.
        r.y = int16_t(std::max(0, LRdisplay->getHeight() - kMessageBoxHeight - 64));
    }
    stack->setRect(r);
    setText(stack, P_STYLE, "palette");
    return stack;
}

// The line the engine writes without windows: the first error with a
// position, of the execution list, else of the parse list.
std::string scriptErrorLine(const std::string &execText, const std::string &parseText)
{
    for (int list = 0; list < 2; list++)
        for (const std::string &line : splitAt(list == 0 ? execText : parseText, '\n')) {
            int code = 0, at = 0, column = 0;
            // A line counts only if all three numbers can be read and the line number is not 0.
            // "50,0,0,x" is therefore passed over in favour of a later error with a position.
            if (sscanf(line.c_str(), "%d,%d,%d", &code, &at, &column) == 3 && at != 0)
                return std::string(LRcommandname) + (list == 0 ? ": Script execution error" : ": Script parsing error") +
                       " at line " + std::to_string(at) + ", column " + std::to_string(column);
        }
    // With no positioned error in either list, a line with zeros is still written.
    return std::string(LRcommandname) + ": Script execution error at line 0, column 0";
}

void showEngineErrorDialog(const std::string &execText, const std::string &parseText)
{
    // Written before the checks below, so the error is reported even when no dialog can be shown.
    fprintf(stderr, "%s\n", scriptErrorLine(execText, parseText).c_str());
    // One error dialog at a time: errors while it is up are only written.
    static bool showing = false;
    if (showing || !engineDialogsAvailable())
        return;
    // The flag stays set for the whole modal run, because events handled during it can raise
    // further script errors and lead back here.
    showing = true;
    DialogBuilder b(kErrorName);
    int width = 460;
    b.addIcon("error", kMargin, kMargin);
    int textX = kMargin + kIconSide + kMargin;
    LRField *heading = b.addLabel("heading", "Script error", textX, kMargin, width - textX - kMargin);
    setText(heading, P_TEXT_STYLE, "bold");
    int y = heading->getRect().y + int(heading->getRect().height) + 4;
    LRField *text = b.addLabel("errors", describeScriptErrors(execText, parseText), textX, y, width - textX - kMargin);
    // The OK button goes below the error text or the icon, whichever reaches lower.
    y = std::max(text->getRect().y + int(text->getRect().height), kMargin + kIconSide) + kMargin;
    int w = b.buttonWidth("OK");
    std::string close = closeStatement(kErrorName);
    LRButton *ok = b.addButton("OK", width - kMargin - w, y, w, mouseUpScript(close));
    setText(ok, P_DEFAULT, "true");
    // Return, Enter and Escape all just close the dialog, as there is nothing to choose.
    LRStack *stack = b.finish(width, y + kButtonHeight + kMargin, "Script Error", keyScript(close, close));
    runEngineDialog(stack);
    disposeEngineDialog(stack);
    showing = false;
}
