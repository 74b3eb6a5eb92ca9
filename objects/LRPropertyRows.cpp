#include "objects/LRPropertyRows.h"

#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "objects/LRPropertyValues.h"

bool wholeNumberIn(LRExecContext &ctxt, int32_t low, int32_t high, LRErrorCode error, int32_t &out)
{
    LRStringRef text = propertyValueText(ctxt);
    if (stringToI32(text, out) != 0 && out >= low && out <= high)
        return true;
    execFailure(error, 0, 0, text);
    return false;
}
