// The answer and ask commands. Message and question dialogs are not drawn
// by the engine: the command writes a description of the dialog into the
// dialogData and opens a dialog stack by name ("Answer Dialog", "Ask
// Dialog", "File Selector", "Color Chooser") as a modal window or sheet,
// whose scripts leave the answer in the dialogData. The system's own file,
// folder, colour and page-setup dialogs stand in when systemFileSelector
// and systemColorSelector are set and an interface is up. The answer goes
// into "it".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/LRKeywordLists.h"
#include "script/LRStatement.h"

class LRExpression;
class LRVariableRef;

// What answer and ask share: the kind, filter, title, "it" and the sheet
// flag, and the running of a dialog stack.
class LRDialogCommand : public LRStatement {
public:
    ~LRDialogCommand() override;

protected:
    // An optional kind word.
    LRParseStatus parseKind(LRScanner &sp);
    // [with | of] (filter | type) expression, when "filter" or "type" comes.
    LRParseStatus parseFilter(LRScanner &sp, LRErrorCode code);
    // [titled expression] [as sheet].
    LRParseStatus parseTitleAndSheet(LRScanner &sp, LRErrorCode code);
    // "answer" or "ask", a space, the kind name, NUL, the title (evaluated),
    // NUL, the prompt: the start of the dialog data.
    bool startData(LRExecContext &ctxt, const char *command, const std::string &prompt, LRErrorCode titleCode,
                   std::string &data);
    // Stores the data in the dialogData, opens the named dialog stack when
    // it exists (modal, or a sheet) and fetches the dialogData into the
    // context.
    void runDialogStack(LRExecContext &ctxt, const char *stackName, const std::string &data);
    // A default path with "/" splits into the dialog folder and the name.
    static void splitDefaultPath(const std::string &path, std::string &name);
    // A non-empty file or folder answer becomes the dialog folder, up to
    // its last "/".
    static void rememberFolder(LRStringRef answer);

    LRExpression *filter = nullptr;
    LRExpression *title = nullptr;
    LRVariableRef *it = nullptr;
    uint16_t kind = DLG_PLAIN;
    uint8_t sheet = 0;
};

class LRAnswer : public LRDialogCommand {
public:
    ~LRAnswer() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseButtons(LRScanner &sp);
    // The system dialogs and the kinds with dialogs of their own; false
    // when the dialog stack is to be used.
    bool runSystemDialog(LRExecContext &ctxt, const std::string &prompt, const std::string &defaultName,
                         LRExecStatus &stat);

    LRExpression *prompt = nullptr;
    std::vector<LRExpression *> buttons;
};

class LRAsk : public LRDialogCommand {
public:
    ~LRAsk() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *question = nullptr;
    LRExpression *defaultAnswer = nullptr;
};
