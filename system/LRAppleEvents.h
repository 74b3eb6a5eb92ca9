// Messages to other programs and scripts in other scripting languages. No
// other program receives events from this engine and no other scripting
// language is installed, so both answer their failure texts in the result.
#pragma once

#include "core/LRTypes.h"

// Sends the message to the named program with an optional 8-character
// class and id (empty: the default); the outcome goes into the result.
void sendAppleEventToProgram(LRStringRef message, LRStringRef program, LRStringRef eventClass,
                             bool reply);
// Runs the script in the named scripting language; its value goes into the
// result.
void doAsAlternateLanguage(LRStringRef script, LRStringRef language);
