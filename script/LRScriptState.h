// The engine-wide state every script needs, shared by start-up, the tests
// and the fuzz targets: the parse and execution error lists and the
// result, msg and each variables. deleteScriptState deletes them again.
#pragma once

void createScriptState();
void deleteScriptState();
