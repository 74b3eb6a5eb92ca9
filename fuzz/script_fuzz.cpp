// libFuzzer entry point: compiles arbitrary bytes as an object's script.
// Running is left out, since a fuzzed script may loop for ever; compiling
// exercises the scanner, the expression parser and every statement parse.
// Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "objects/LRDispatch.h"
#include "script/LRHandlerTable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "tests/support/EngineGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LRStack *stack = nullptr;
    if (stack == nullptr) {
        makeEngineGlobals();
        LRcommandname = "lr";
        LRdispatcher = new LRDispatch;
        stack = new LRStack;
        stack->setOwner(LRdispatcher);
        stack->appendCard(new LRCard);
        LRdispatcher->appendStack(stack);
        LRdefaultstack = stack;
    }
    // Scripts end in a zero byte; one inside the data ends the text there.
    std::string text(reinterpret_cast<const char *>(data), size);
    LRHandlerTable table;
    table.parse(stack, text.c_str());
    LRparseerrors->clear();
    LRexecerrors->clear();
    return 0;
}
