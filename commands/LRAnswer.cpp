/*
 * Parses and runs the answer and ask commands. Parsing reads a kind word and then the operands in
 * a fixed order, keeping expressions that are evaluated when the command runs. Execution evaluates
 * the prompt, tries a system dialog where the kind and the settings allow one, and otherwise
 * builds a NUL-separated request for a dialog stack. Either way the answer comes back in the
 * execution context and is then stored in "it". LRresult, LRdialogdata and LRdialogfolder are
 * shared globals: the result is cleared before a dialog opens, and the folder carries over from
 * one file dialog to the next.
 */
#include "commands/LRAnswer.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDrawable.h"
#include "display/mac/LRMacDialogs.h"
#include "objects/LRObject.h"
#include "objects/LRSystemSettings.h"
#include "script/LRChunk.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "stacks/LREngineDialogs.h"
#include "stacks/LRStack.h"
#include "script/LRCallGate.h"

namespace {

// The name each kind writes into the dialog data.
const char *const kKindNames[] = {
    "plain",   "clear", "color",    "effect",   "error",  "file",   "folder",  "information",
    "password", "printer", "program", "question", "record", "titled", "warning",
};

constexpr uint16_t kRepeatWith = 7;    // "with" in the repetition words
// The limit on ask's evaluated default, in bytes: 1023 pass, 1024 fail with E_ASK_DEFAULT.
constexpr uint32_t kMaxDefaultAnswer = 1023;

bool skipWith(LRScanner &sp)
{
    return sp.skipToken(KT_REPEAT, TT_PLAIN, kRepeatWith) == PS_NORMAL;
}

bool skipOf(LRScanner &sp)
{
    return sp.skipToken(KT_MAIN, TT_OF, PT_OF) == PS_NORMAL;
}

bool skipFilterWord(LRScanner &sp)
{
    return LRStatement::skipWord(sp, "filter") || LRStatement::skipWord(sp, "type");
}

// Whether "filter" or "type" comes next; the scanner stays where it was.
bool filterComes(LRScanner &sp)
{
    LRScanner saved(sp);
    bool comes = skipFilterWord(sp);
    sp.restore(saved);
    return comes;
}

} // namespace

// The command owns its expressions. Those that parsing never reached are still null, so a
// half-parsed command can be deleted too.
LRDialogCommand::~LRDialogCommand()
{
    delete filter;
    delete title;
    delete it;
}

LRParseStatus LRDialogCommand::parseKind(LRScanner &sp)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    // The end of the statement is no error here: kind keeps its default, DLG_PLAIN.
    if (stat != PS_NORMAL)
        return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
    const LRKeyword *kw;
    // Words from DLG_SHEET upwards are options, not kinds, and are put back like any other token.
    // startData uses kind as an index into kKindNames, so that table must keep the order of the
    // DLG_ constants.
    if (cls == CC_WORD && sp.lookup(KT_DIALOG, kw) == PS_NORMAL && kw->which < DLG_SHEET)
        kind = kw->which;
    else
        sp.backup();
    return PS_NORMAL;
}

LRParseStatus LRDialogCommand::parseFilter(LRScanner &sp, LRErrorCode code)
{
    // The joining word is consumed before it is known whether a filter follows, so the scanner
    // must be able to go back to the point before it.
    LRScanner saved(sp);
    if (!skipWith(sp))
        skipOf(sp);
    if (!skipFilterWord(sp)) {
        sp.restore(saved);
        return PS_NORMAL;
    }
    if (sp.parseExpression(false, true, filter) != PS_NORMAL)
        return fail(code, sp);
    return PS_NORMAL;
}

LRParseStatus LRDialogCommand::parseTitleAndSheet(LRScanner &sp, LRErrorCode code)
{
    if (sp.skipToken(KT_DIALOG, TT_PLAIN, DLG_TITLED) == PS_NORMAL &&
        sp.parseExpression(false, true, title) != PS_NORMAL)
        return fail(code, sp);
    // An "as" without "sheet" after it does not belong to this command and is put back whole.
    LRScanner saved(sp);
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AS) == PS_NORMAL) {
        if (sp.skipToken(KT_DIALOG, TT_PLAIN, DLG_SHEET) == PS_NORMAL)
            sheet = 1;
        else
            sp.restore(saved);
    }
    return PS_NORMAL;
}

bool LRDialogCommand::startData(LRExecContext &ctxt, const char *command, const std::string &prompt,
                                LRErrorCode titleCode, std::string &data)
{
    data = command;
    data += ' ';
    data += kKindNames[kind];
    // Each separator is written even when its field is empty, so later fields keep their place: a
    // "warning" answer without a title and with the prompt "Go?" gives "answer warning", NUL, NUL,
    // "Go?".
    data += '\0';
    if (title != nullptr) {
        std::string t;
        if (!LRChunk::evalText(title, ctxt, t)) {
            fail(titleCode);
            return false;
        }
        data += t;
    }
    data += '\0';
    data += prompt;
    return true;
}

void LRDialogCommand::runDialogStack(LRExecContext &ctxt, const char *stackName, const std::string &data)
{
    // With no dialogData to pass the request through, no dialog opens and the request itself
    // becomes the answer.
    if (LRdialogdata == nullptr) {
        ctxt.copyText(data.data(), uint32_t(data.size()));
        return;
    }
    // Stored before the stack opens, because the dialog's scripts read the request from here and
    // later overwrite it with the answer.
    LRdialogdata->setText(LRStringRef(std::string_view(data)));
    // The search for the dialog starts at the stack of the object running the command, or at the
    // default stack when there is no such object.
    LRStack *from = ctxt.object != nullptr ? ctxt.object->getStack() : LRdefaultstack;
    LRStack *dialog = from != nullptr ? from->findStackByName(LRStringRef(stackName)) : nullptr;
    // Without a stack of the name the engine shows its own.
    LRStack *made = dialog == nullptr ? makeEngineDialog(stackName, data) : nullptr;
    if (dialog != nullptr || made != nullptr) {
        // Tracing is off while the dialog is up, so its handlers are not traced, and the caller's
        // setting returns afterwards.
        uint8_t tracing = LRtracing;
        setTracing(0);
        if (made != nullptr)
            runEngineDialog(made, sheet != 0);
        else
            dialog->openWindow(sheet ? WM_SHEET : WM_MODAL);
        setTracing(tracing);
    }
    disposeEngineDialog(made);
    // What the dialog's handlers, or messages sent later that came due
    // while it was up, left in the result is not the command's result.
    LRresult->clear(false);
    LRdialogdata->fetch(ctxt, false);
    ctxt.grabText();
}

void LRDialogCommand::splitDefaultPath(const std::string &path, std::string &name)
{
    // "/tmp/a.txt" gives the folder "/tmp" and the name "a.txt", and "/tmp/" gives an empty name.
    // For "/a.txt" the part before the slash is empty, so the root is named outright. Without a
    // slash the remembered folder is left alone.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        name = path;
        return;
    }
    LRdialogfolder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
}

void LRDialogCommand::rememberFolder(LRStringRef answer)
{
    std::string_view a = answer.view();
    size_t slash = a.rfind('/');
    // A cancelled dialog leaves an empty answer, which must not wipe the folder remembered
    // earlier. This test also has to come before the index into a below.
    if (a.empty() || slash == std::string_view::npos)
        return;
    // "disk:/" keeps its slash, and so does the root.
    if (slash == 0 || a[slash - 1] == ':')
        slash++;
    // "/a/b.txt" leaves "/a", "/b.txt" leaves "/", and "C:/b.txt" leaves "C:/".
    LRdialogfolder.assign(a.substr(0, slash));
}

// ---- answer ----

LRAnswer::~LRAnswer()
{
    delete prompt;
    for (LRExpression *b : buttons)
        delete b;
}

LRParseStatus LRAnswer::parseButtons(LRScanner &sp)
{
    for (;;) {
        LRExpression *button = nullptr;
        // A failed expression is not in the list yet, so the destructor would miss it and it is
        // deleted here.
        if (sp.parseExpression(true, true, button) != PS_NORMAL) {
            delete button;
            return fail(E_ANSWER_BAD_BUTTON, sp);
        }
        buttons.push_back(button);
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat != PS_NORMAL)
            return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
        const LRKeyword *kw;
        // A binary operator between two buttons continues the list. Any other token is put back
        // for the filter, title and sheet parts.
        if (sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type != TT_BINOP) {
            sp.backup();
            return PS_NORMAL;
        }
    }
}

LRParseStatus LRAnswer::parse(LRScanner &sp)
{
    setPosition(sp);
    if (getItVariable(sp, it) != PS_NORMAL || parseKind(sp) != PS_NORMAL)
        return PS_ERROR;
    // Effect, printer and record take no operands at all, so prompt and title stay null for them.
    switch (kind) {
    case DLG_EFFECT:
    case DLG_PRINTER:
    case DLG_RECORD:
        return PS_NORMAL;
    case DLG_COLOR:
        // The initial colour, held as the prompt.
        if (skipWith(sp) && sp.parseExpression(false, true, prompt) != PS_NORMAL)
            return fail(E_ANSWER_BAD_BUTTON, sp);
        return parseTitleAndSheet(sp, E_ANSWER_BAD_TITLE);
    default:
        break;
    }
    if (sp.parseExpression(false, true, prompt) != PS_NORMAL)
        return fail(E_ANSWER_BAD_PROMPT, sp);
    LRScanner saved(sp);
    if (skipWith(sp) || skipOf(sp)) {
        // A list that parses holds at least one button, so an empty list means that a filter came
        // first. The scanner then goes back before the joining word, which parseFilter reads
        // itself. With a default path and a filter, as in with "/tmp/a" with filter "x",
        // parseFilter takes the second "with".
        if (!filterComes(sp) && parseButtons(sp) != PS_NORMAL)
            return PS_ERROR;
        if (buttons.empty())
            sp.restore(saved);
        if (parseFilter(sp, E_ANSWER_BAD_BUTTON) != PS_NORMAL)
            return PS_ERROR;
    }
    return parseTitleAndSheet(sp, E_ANSWER_BAD_TITLE);
}

bool LRAnswer::runSystemDialog(LRExecContext &ctxt, const std::string &text, const std::string &defaultName,
                               LRExecStatus &stat)
{
    // A true return means the command has been dealt with, even if stat holds an error; exec then
    // opens no dialog stack.
    stat = ES_NORMAL;
    switch (kind) {
    case DLG_EFFECT:
        // No effect-parameter dialog exists here: nothing is chosen.
        ctxt.clear();
        LRresult->setText(LRStringRef("can't get effect list"));
        return true;
    case DLG_RECORD:
        ctxt.clear();
        answerRecordSettings();
        return true;
    case DLG_COLOR:
        if (!LRsystemcolorselector || !systemDialogsAvailable())
            return false;
        // The initial colour travels in the context, which is all that answerColor is given.
        ctxt.copyText(text.data(), uint32_t(text.size()));
        answerColor(ctxt);
        return true;
    case DLG_FILE:
    case DLG_FOLDER:
    case DLG_PRINTER:
        break;
    default:
        return false;
    }
    if (!LRsystemfileselector || !systemDialogsAvailable())
        return false;
    if (kind == DLG_PRINTER) {
        answerPageSetup(false);
        // Page setup yields no text, so "it" becomes empty.
        ctxt.clear();
        return true;
    }
    if (kind == DLG_FOLDER) {
        answerFolder(LRStringRef(std::string_view(text)), ctxt, sheet);
        return true;
    }
    std::string types;
    // On this path exec does not evaluate the filter again, so its expression runs once per
    // command.
    if (filter != nullptr && !LRChunk::evalText(filter, ctxt, types)) {
        stat = fail(E_ANSWER_BUTTON);
        return true;
    }
    answerFile(LRStringRef(std::string_view(text)), LRStringRef(std::string_view(defaultName)),
               LRStringRef(std::string_view(types)), ctxt, sheet);
    return true;
}

LRExecStatus LRAnswer::exec(LRExecContext &ctxt)
{
    std::string text;
    // The prompt is null for the kinds without operands and for a colour without an initial value;
    // text is then empty.
    if (prompt != nullptr && !LRChunk::evalText(prompt, ctxt, text))
        return fail(E_DIALOG_PROMPT);
    // Cleared after the prompt is evaluated, so the prompt can still use the result of an earlier
    // command.
    LRresult->clear(false);
    bool fileKind = kind == DLG_FILE || kind == DLG_FOLDER;
    std::string defaultName;
    // For files and folders a lone "button" is really the default path. With two or more, none of
    // them is used.
    if (fileKind && buttons.size() == 1) {
        std::string path;
        if (!LRChunk::evalText(buttons[0], ctxt, path))
            return fail(E_ANSWER_BUTTON);
        splitDefaultPath(path, defaultName);
    }
    LRExecStatus stat;
    if (!runSystemDialog(ctxt, text, defaultName, stat)) {
        std::string data;
        if (!startData(ctxt, "answer", text, E_ANSWER_TITLE, data))
            return ES_ERROR;
        // The fourth field depends on the kind. File kinds add the filter, NUL and the default
        // name; the others add their buttons one per line, so OK and Cancel become "OK", a
        // newline, "Cancel".
        data += '\0';
        if (fileKind) {
            std::string f;
            if (filter != nullptr && !LRChunk::evalText(filter, ctxt, f))
                return fail(E_ANSWER_BUTTON);
            data += f;
            data += '\0';
            data += defaultName;
        } else {
            for (size_t i = 0; i < buttons.size(); i++) {
                std::string b;
                if (!LRChunk::evalText(buttons[i], ctxt, b))
                    return fail(E_ANSWER_BUTTON);
                if (i > 0)
                    data += '\n';
                data += b;
            }
        }
        runDialogStack(ctxt, fileKind ? "File Selector" : kind == DLG_COLOR ? "Color Chooser" : "Answer Dialog",
                       data);
        // A dialog stack signals cancelling with an empty answer. The system dialogs do not pass
        // through this test.
        if (ctxt.text.length == 0) {
            LRresult->setText(LRStringRef("Cancel"));
            ctxt.clear();
        }
    } else if (stat != ES_NORMAL) {
        return stat;
    }
    if (fileKind)
        rememberFolder(ctxt.text);
    return it->set(ctxt, false) == ES_NORMAL ? ES_NORMAL : ES_ERROR;
}

// ---- ask ----

LRAsk::~LRAsk()
{
    delete question;
    delete defaultAnswer;
}

LRParseStatus LRAsk::parse(LRScanner &sp)
{
    setPosition(sp);
    if (getItVariable(sp, it) != PS_NORMAL || parseKind(sp) != PS_NORMAL)
        return PS_ERROR;
    // "ask password clear" turns into a kind of its own, which the dialog stack sees as the kind
    // name in the first field.
    if (kind == DLG_PASSWORD && sp.skipToken(KT_DIALOG, TT_PLAIN, DLG_CLEAR) == PS_NORMAL)
        kind = DLG_CLEAR;
    if (sp.parseExpression(false, true, question) != PS_NORMAL)
        return fail(E_ASK_BAD_QUESTION, sp);
    LRScanner saved(sp);
    if (skipWith(sp)) {
        if (!filterComes(sp)) {
            if (sp.parseExpression(false, true, defaultAnswer) != PS_NORMAL)
                return fail(E_ASK_BAD_DEFAULT, sp);
        } else {
            // Back before "with", which parseFilter reads again together with the filter word.
            sp.restore(saved);
        }
        if (parseFilter(sp, E_ASK_BAD_DEFAULT) != PS_NORMAL)
            return PS_ERROR;
    }
    return parseTitleAndSheet(sp, E_ASK_BAD_TITLE);
}

LRExecStatus LRAsk::exec(LRExecContext &ctxt)
{
    std::string text;
    if (!LRChunk::evalText(question, ctxt, text))
        return fail(E_DIALOG_PROMPT);
    LRresult->clear(false);
    std::string answer;
    if (defaultAnswer != nullptr &&
        (!LRChunk::evalText(defaultAnswer, ctxt, answer) || answer.size() > kMaxDefaultAnswer))
        return fail(E_ASK_DEFAULT);
    if (kind == DLG_FILE && answer.find('/') != std::string::npos) {
        // Copied because answer is both the path to split and the place for the name.
        std::string path = answer;
        splitDefaultPath(path, answer);
    }
    std::string types;
    // Evaluated before the choice of dialog, since the system dialog and the dialog stack both
    // need it.
    if (kind == DLG_FILE && filter != nullptr && !LRChunk::evalText(filter, ctxt, types))
        return fail(E_ANSWER_BUTTON);
    if (kind == DLG_FILE && LRsystemfileselector && systemDialogsAvailable()) {
        askFile(LRStringRef(std::string_view(text)), LRStringRef(std::string_view(answer)), ctxt, sheet);
    } else {
        std::string data;
        if (!startData(ctxt, "ask", text, E_ASK_TITLE, data))
            return ES_ERROR;
        // The file kind puts its filter ahead of the default, the same order that answer writes
        // for "File Selector".
        if (kind == DLG_FILE) {
            data += '\0';
            data += types;
        }
        data += '\0';
        data += answer;
        runDialogStack(ctxt, kind == DLG_FILE ? "File Selector" : "Ask Dialog", data);
        // An empty reply is a valid answer to a question, so cancelling is signalled by a single
        // NUL character instead.
        if (ctxt.text.length == 1 && ctxt.text.ptr[0] == '\0') {
            LRresult->setText(LRStringRef("Cancel"));
            ctxt.clear();
        }
    }
    if (kind == DLG_FILE)
        rememberFolder(ctxt.text);
    return it->set(ctxt, false) == ES_NORMAL ? ES_NORMAL : ES_ERROR;
}
