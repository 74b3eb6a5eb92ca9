// libFuzzer entry point: reads arbitrary bytes as a stack file from a
// memory stream. Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>

#include "objects/LRDispatch.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"
#include "tests/support/EngineGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool started = false;
    if (!started) {
        makeEngineGlobals();
        LRcommandname = "lr";
        started = true;
    }
    LRdispatcher = new LRDispatch;
    // A stack already loaded, so that data that is not a stack file is
    // refused rather than compiled as a script.
    LRStack *first = new LRStack;
    first->setName("first");
    first->setOwner(LRdispatcher);
    first->appendCard(new LRCard);
    LRdispatcher->appendStack(first);
    LRmainloop.setDefaultStacks(first);
    LRStream *stream = openMemoryStream(data, uint32_t(size));
    LRStack *stack = nullptr;
    LRdispatcher->readStackFile(stream, "/fuzz/stack.lr", "stack", stack);
    closeStream(stream);
    LRmainloop.setDefaultStacks(nullptr);
    delete LRdispatcher;
    LRdispatcher = nullptr;
    LRstackkey = nullptr;
    LRtranslatecharset = 0;
    LRexecerrors->clear();
    LRparseerrors->clear();
    return 0;
}
