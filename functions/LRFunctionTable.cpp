/*
 * Maps a function number to a new, empty node of the class that parses and evaluates it. The
 * LR_FUNCTIONS list is expanded twice: first into compile-time checks of class against argument
 * form, then into rows of number and maker. The rows become kMakers, an array indexed directly by
 * number, which makeFunction calls into.
 */
#include "functions/LRFunctionTable.h"

#include <type_traits>

#include "core/LRNumberIndex.h"
#include "functions/LRCompressionFunctions.h"
#include "functions/LRConversionFunctions.h"
#include "functions/LRDateFunctions.h"
#include "functions/LRDigestFunctions.h"
#include "functions/LREncodingFunctions.h"
#include "functions/LREvaluationFunctions.h"
#include "functions/LREventFunctions.h"
#include "functions/LRFieldFunctions.h"
#include "functions/LRFileFunctions.h"
#include "functions/LRFormatFunction.h"
#include "functions/LRInfoFunctions.h"
#include "functions/LRMathFunctions.h"
#include "functions/LRObjectFunctions.h"
#include "functions/LROperatingSystemFunctions.h"
#include "functions/LRRecordFunctions.h"
#include "functions/LRScriptFunctions.h"
#include "functions/LRSearchFunctions.h"
#include "functions/LRSelectionFunctions.h"
#include "functions/LRTextFunctions.h"
#include "script/LRFunctionList.h"

namespace {

using LRFunctionMaker = LRExpression *(*)();

// Gives the constructors of unrelated classes one function pointer type, so that they fit in one
// array.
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
    // Takes only classes outside the three shared bases: LRFilesFunction, derived straight from
    // LRFunction, passes here, while LRFormatFunction passes only as FN_LIST.
    case FN_OWN: return std::is_base_of_v<LRFunction, T> && !terms && !list && !chunk;
    case FN_WORD: return !std::is_base_of_v<LRFunction, T>;
    }
    return false;
}

#define LR_FUNCTION_FORM_CHECK(name, number, cls, form, ...)                                       \
    static_assert(readsForm<cls>(form), #cls " does not read the form its row names");
// A row whose class and form disagree stops the build here, before its maker enters the table.
LR_FUNCTIONS(LR_FUNCTION_FORM_CHECK)
#undef LR_FUNCTION_FORM_CHECK

constexpr LRNumbered<LRFunctionMaker> kRows[] = {
#define LR_FUNCTION_MAKER(name, number, cls, ...) {number, make<cls>},
    LR_FUNCTIONS(LR_FUNCTION_MAKER)
#undef LR_FUNCTION_MAKER
};
constexpr size_t kFunctionCount = indexSize(kRows);

// The class of every function number of the list; a plain expression node
// for the numbers between.
constexpr auto kMakers =
    indexByNumber<kFunctionCount>(kRows, LRFunctionMaker(make<LRExpression>));

} // namespace

LRExpression *makeFunction(uint16_t which)
{
    // The bound is tested before indexing; a number past the end gets a plain node, as a gap does,
    // so the answer is not null.
    return which < kFunctionCount ? kMakers[which]() : new LRExpression;
}
