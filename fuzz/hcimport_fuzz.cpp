// libFuzzer entry point: imports arbitrary bytes as a HyperCard stack (a
// plain data fork, MacBinary or BinHex) from a memory stream, building the
// stack when the read succeeds. Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>

#include "stacks/LRHCStackReader.h"
#include "stacks/LRStack.h"
#include "system/LRStream.h"
#include "tests/support/EngineGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool started = false;
    if (!started) {
        makeEngineGlobals();
        started = true;
    }
    LRStream *stream = openMemoryStream(data, uint32_t(size));
    LRStack *stack = nullptr;
    LRHCStackReader::importStack("/fuzz/stack", stream, stack);
    closeStream(stream);
    delete stack;
    LRexecerrors->clear();
    LRparseerrors->clear();
    return 0;
}
