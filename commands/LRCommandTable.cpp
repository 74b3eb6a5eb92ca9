#include "commands/LRCommandTable.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "commands/LRArithmeticCommands.h"
#include "commands/LRCreateDelete.h"
#include "commands/LRGet.h"
#include "commands/LRGo.h"
#include "commands/LRMessageCommands.h"
#include "commands/LRPendingCommands.h"
#include "commands/LRPut.h"
#include "commands/LRReturn.h"
#include "commands/LRSet.h"
#include "script/LRDeclarations.h"
#include "script/LRExits.h"
#include "script/LRIf.h"
#include "script/LRRepeat.h"
#include "script/LRSwitch.h"
#include "script/LRTry.h"
#include "script/LRKeywords.h"
#include "script/LRStatement.h"

namespace {

using Maker = LRStatement *(*)();

template <class T> LRStatement *make()
{
    return new T;
}

// A handler keyword at the start of a line inside a handler: its parse
// fails without an error of its own, so the handler reports the line.
class LRHandlerKeyword : public LRStatement {
public:
    LRParseStatus parse(LRScanner &) override { return PS_ERROR; }
};

constexpr uint16_t kStatementNumbers[] = {
#define LR_STATEMENT_NUMBER_OF(name, number, ...) number,
    LR_STATEMENTS(LR_STATEMENT_NUMBER_OF)
#undef LR_STATEMENT_NUMBER_OF
};
constexpr size_t kStatementCount = *std::max_element(std::begin(kStatementNumbers),
                                                     std::end(kStatementNumbers)) + 1;

// The class of every statement number of the list; a plain statement for
// the numbers between.
constexpr std::array<Maker, kStatementCount> kMakers = [] {
    std::array<Maker, kStatementCount> makers{};
    makers.fill(make<LRStatement>);
#define LR_STATEMENT_MAKER(name, number, cls, ...) makers[number] = make<cls>;
    LR_STATEMENTS(LR_STATEMENT_MAKER)
#undef LR_STATEMENT_MAKER
    return makers;
}();

} // namespace

LRStatement *makeCommandStatement(uint16_t which)
{
    return which < kStatementCount ? kMakers[which]() : new LRStatement;
}
