// The engine-wide state every script needs, shared by start-up, the tests
// and the fuzz targets: the parse and execution error lists and the
// result, msg and each variables. deleteScriptState deletes them again.
#pragma once

void createScriptState();
void deleteScriptState();

class LRVariable;
// Puts a global variable at the head of the globals.
void linkGlobal(LRVariable *variable);
