// The standard dialogs behind answer and ask: a file to open, a folder, a
// file name to save under, the page setup and a colour. Each runs while
// the display's event wait goes on, leaves its answer in the value and
// sets the result: empty after a choice, "Cancel" after a cancel, or an
// error text. Without an interface (or with dontUseNS set) none is shown.
#pragma once

#include <string>

#include "core/LRTypes.h"

class LRExecContext;

// Where the file dialogs start (the answer and ask commands set it); empty
// for none.
extern std::string LRdialogfolder;

// Whether the system's dialogs can be shown.
bool systemDialogsAvailable();

// The types are four-character file types or name patterns ("*.txt"); an
// empty text allows any file.
bool answerFile(LRStringRef prompt, LRStringRef defaultName, LRStringRef types, LRExecContext &value,
                bool sheet);
bool answerFolder(LRStringRef prompt, LRExecContext &value, bool sheet);
bool askFile(LRStringRef prompt, LRStringRef defaultName, LRExecContext &value, bool sheet);
// The value holds the initial colour text on entry and "r,g,b" after a
// choice.
bool answerColor(LRExecContext &value);
bool answerPageSetup(bool keepPalettes);
// The recording settings dialog, preset from the record properties and
// setting them when confirmed; the result says why not otherwise.
bool answerRecordSettings();
