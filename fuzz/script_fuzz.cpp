// libFuzzer entry point: compiles arbitrary bytes as an object's script.
// Running is left out, since a fuzzed script may loop for ever; compiling
// exercises the scanner, the expression parser and every statement parse.
// Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ScriptStack.h"
#include "script/LRHandlerTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LRStack *stack = makeScriptStack();
    // Scripts end in a zero byte; one inside the data ends the text there.
    std::string text(reinterpret_cast<const char *>(data), size);
    LRHandlerTable table;
    table.parse(stack, text.c_str());
    LRparseerrors->clear();
    LRexecerrors->clear();
    return 0;
}
