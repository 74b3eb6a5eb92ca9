// Messages to other programs and scripts in other scripting languages. No
// other program exchanges events with this engine on this platform and no
// other scripting language is installed, so every operation answers its
// failure text.
#pragma once

#include <string>

#include "core/LRTypes.h"

class LRExecContext;

// Sends the message to the named program with an optional 8-character
// class and id (empty: the default); the outcome goes into the result.
void sendAppleEventToProgram(LRStringRef message, LRStringRef program, LRStringRef eventClass,
                             bool reply);
// Asks the program to evaluate the expression: the answer, empty with the
// failure in the result.
std::string requestFromProgram(LRStringRef expression, LRStringRef program);
// Keeps the reply command's data for the event being handled.
void setAppleEventReply(LRStringRef data, LRStringRef keyword, bool error);
// The request appleEvent command: an attribute or parameter (2 class,
// 3 data, 4 id, 6 return id, 7 sender) of the event being handled.
std::string getAppleEventData(LRStringRef keyword, int which);
// Runs the script in the named scripting language; its value goes into the
// result.
void doAsAlternateLanguage(LRStringRef script, LRStringRef language);
// The installed scripting languages, one per line.
void listAlternateLanguages(LRExecContext &ctxt);
