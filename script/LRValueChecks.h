// What the "is a" and "there is" operators ask of the layers above the
// interpreter: whether a value is a date (the system's dates,
// system/LRDateTime.cpp) or a colour (the display's colour names,
// display/LRColors.cpp), and whether a file, a folder or a process a script
// opened is there (system/LRFiles.cpp, system/LRStreamTables.cpp).
#pragma once

#include <string_view>

class LRExecContext;
struct LRStringRef;

bool valueIsDate(LRExecContext &ctxt);
bool textIsColor(LRStringRef text);
// A file (file true) or a folder at the path.
bool fileIsThere(std::string_view path, bool file);
bool processIsThere(const char *name);
