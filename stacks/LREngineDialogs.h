// The dialog stacks the engine makes itself when it shows windows and no
// stack of the name is found: "Answer Dialog" and "Ask Dialog" read the
// dialogData the answer and ask commands wrote and leave the user's
// answer in it; the error dialog shows a script error nothing handled.
// Each is an ordinary stack of buttons and fields with scripts, made for
// one use, opened modal over the default stack's window and deleted
// after it closes. The "Message Box" palette is made once and kept.
#pragma once

#include <string>

class LRStack;

// Whether the engine makes its own dialog stacks: it shows windows.
bool engineDialogsAvailable();

// The engine's stack for "Answer Dialog" or "Ask Dialog", built from the
// dialog data (the answer or ask description); null for any other name or
// without windows. The dialogData is set to the cancelled answer, which
// the stack's buttons replace.
LRStack *makeEngineDialog(const char *stackName, const std::string &data);

// Opens a made stack modal (or as a sheet), centred over the default
// stack's window (or the screen), until it closes.
void runEngineDialog(LRStack *stack, bool sheet = false);

// Takes a made stack out of the stacks and deletes it after the event.
void disposeEngineDialog(LRStack *stack);

// The engine's "Message Box": a palette whose one field shows what put
// without a container writes; null without windows. It stays among the
// stacks.
LRStack *makeEngineMessageBox();

// For a script error nothing handled: writes the line the engine writes
// without windows to standard error and shows the error dialog for the
// error lists' texts (execution and parse errors, as "errorDialog"
// carries them), modal until dismissed.
void showEngineErrorDialog(const std::string &execText, const std::string &parseText);

// The line written to standard error for the error lists' texts.
std::string scriptErrorLine(const std::string &execText, const std::string &parseText);

// The text the error dialog shows for the error lists' texts: one line
// per error, its description, line, column and token, and the object.
std::string describeScriptErrors(const std::string &execText, const std::string &parseText);
