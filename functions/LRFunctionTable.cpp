#include "functions/LRFunctionTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>

#include "functions/LRCompressionFunctions.h"
#include "functions/LRConversionFunctions.h"
#include "functions/LRDigestFunctions.h"
#include "functions/LREncodingFunctions.h"
#include "functions/LREventFunctions.h"
#include "functions/LRFormatFunction.h"
#include "functions/LRFunctionList.h"
#include "functions/LRMathFunctions.h"
#include "functions/LRPendingFunctions.h"
#include "functions/LRScriptFunctions.h"
#include "functions/LRSearchFunctions.h"
#include "functions/LRTextFunctions.h"

namespace {

using LRFunctionMaker = LRExpression *(*)();

template <class T>
LRExpression *make()
{
    return new T;
}

// The class of each row must read the argument form the row names.
template <class T> constexpr bool readsForm(LRFunctionForm form)
{
    bool terms = std::is_base_of_v<LRArgumentsFunction, T>;
    bool list = std::is_base_of_v<LRListFunction, T>;
    bool chunk = std::is_base_of_v<LRChunkFunction, T>;
    switch (form) {
    case FN_TERMS: return terms;
    case FN_LIST: return list;
    case FN_CHUNK: return chunk;
    case FN_OWN: return std::is_base_of_v<LRFunction, T> && !terms && !list && !chunk;
    case FN_WORD: return !std::is_base_of_v<LRFunction, T>;
    }
    return false;
}

#define LR_FUNCTION_FORM_CHECK(name, number, cls, form, ...)                                       \
    static_assert(readsForm<cls>(form), #cls " does not read the form its row names");
LR_FUNCTIONS(LR_FUNCTION_FORM_CHECK)
#undef LR_FUNCTION_FORM_CHECK

constexpr uint16_t kFunctionNumbers[] = {
#define LR_FUNCTION_NUMBER_OF(name, number, ...) number,
    LR_FUNCTIONS(LR_FUNCTION_NUMBER_OF)
#undef LR_FUNCTION_NUMBER_OF
};
constexpr size_t kFunctionCount =
    *std::max_element(std::begin(kFunctionNumbers), std::end(kFunctionNumbers)) + 1;

// The class of every function number of the list; a plain expression node
// for the numbers between.
constexpr std::array<LRFunctionMaker, kFunctionCount> kMakers = [] {
    std::array<LRFunctionMaker, kFunctionCount> makers{};
    makers.fill(make<LRExpression>);
#define LR_FUNCTION_MAKER(name, number, cls, ...) makers[number] = make<cls>;
    LR_FUNCTIONS(LR_FUNCTION_MAKER)
#undef LR_FUNCTION_MAKER
    return makers;
}();

} // namespace

LRExpression *makeFunction(uint16_t which)
{
    return which < kFunctionCount ? kMakers[which]() : new LRExpression;
}
