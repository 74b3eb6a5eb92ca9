// libFuzzer entry point: arbitrary bytes read as the htmlText of a field's
// text, written and read again (see text_format_fuzz.h). Built only with
// -DLR_FUZZ=ON and clang.
#include "fuzz/text_format_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzTextFormat(data, size, &LRField::importHTML, &LRField::exportHTML);
}
