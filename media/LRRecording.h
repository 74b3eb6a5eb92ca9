// Sound recording: the record command captures sound from the input named
// by recordInput into a temporary file; stopping exports it to the file the
// command named, in the recordFormat with recordRate, recordChannels and
// recordSampleSize.
#pragma once

#include <string>

class LRPlayer;

// Starts recording into the file (a native path), stopping and exporting
// a recording in progress first; the result is empty, or the error.
void startRecording(LRPlayer *player, const std::string &destination);
// Stops a recording in progress and exports it.
void stopRecording(LRPlayer *player);
// Moves the captured sound to the temporary file; the event loop calls it
// on every turn.
void idleRecording();
// The input level while recording, 0 to 100; 0 otherwise.
int getRecordLoudness();
// One line per compressor: its name, a comma and its four-character code.
std::string getRecordCompressionTypes();
