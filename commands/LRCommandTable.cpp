/*
 * Turns a statement number into a new statement object of the matching class. The LR_STATEMENTS
 * list is expanded into rows of a number and a maker function, which are arranged at compile time
 * into an array indexed by number. At run time only a range check and one call through the array
 * remain, and the caller owns the object it gets.
 */
#include "commands/LRCommandTable.h"

#include "commands/LRArithmeticCommands.h"
#include "commands/LRAnswer.h"
#include "commands/LRChoose.h"
#include "commands/LRClickDrag.h"
#include "commands/LRCloneCopy.h"
#include "commands/LRConvert.h"
#include "commands/LRCreateDelete.h"
#include "commands/LREventCommands.h"
#include "commands/LREditDefine.h"
#include "commands/LREnableHilite.h"
#include "commands/LREncryption.h"
#include "commands/LRExport.h"
#include "commands/LRFilter.h"
#include "commands/LRFind.h"
#include "commands/LRFocusGrab.h"
#include "commands/LRGet.h"
#include "commands/LRGo.h"
#include "commands/LRGroupCommands.h"
#include "commands/LRImageCommands.h"
#include "commands/LRImport.h"
#include "commands/LRRename.h"
#include "commands/LRUrlCommands.h"
#include "commands/LRLaunch.h"
#include "commands/LRLock.h"
#include "commands/LRMessageCommands.h"
#include "commands/LROpenClose.h"
#include "commands/LRReadWrite.h"
#include "commands/LRPlay.h"
#include "commands/LRPrint.h"
#include "commands/LRPut.h"
#include "commands/LRRecord.h"
#include "commands/LRReplace.h"
#include "commands/LRReply.h"
#include "commands/LRReset.h"
#include "commands/LRReturn.h"
#include "commands/LRSave.h"
#include "commands/LRSelect.h"
#include "commands/LRSet.h"
#include "commands/LRShowHide.h"
#include "commands/LRSort.h"
#include "commands/LRStartStop.h"
#include "commands/LRSubwindow.h"
#include "commands/LRType.h"
#include "commands/LRUndoRedo.h"
#include "commands/LRVisual.h"
#include "core/LRNumberIndex.h"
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

// A constructor has no address to store, so each class gets a function of the same signature that
// the table can point to.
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

// Each list entry becomes one row, and the macro's "..." absorbs the columns not used here. Since
// make creates the class, its header must be included above.
constexpr LRNumbered<Maker> kRows[] = {
#define LR_STATEMENT_MAKER(name, number, cls, ...) {number, make<cls>},
    LR_STATEMENTS(LR_STATEMENT_MAKER)
#undef LR_STATEMENT_MAKER
};
// Serves both as the array size and as the limit in makeCommandStatement, so the two cannot drift
// apart.
constexpr size_t kStatementCount = indexSize(kRows);

// The class of every statement number of the list; a plain statement for
// the numbers between.
constexpr auto kMakers = indexByNumber<kStatementCount>(kRows, Maker(make<LRStatement>));

} // namespace

LRStatement *makeCommandStatement(uint16_t which)
{
    // The comparison comes before the indexing: with a count of 100, number 99 reads the table and
    // 100 gets a plain statement.
    return which < kStatementCount ? kMakers[which]() : new LRStatement;
}
