#include "commands/LRCommandTable.h"

#include "commands/LRArithmeticCommands.h"
#include "commands/LRCreateDelete.h"
#include "commands/LREncryption.h"
#include "commands/LRGet.h"
#include "commands/LRGo.h"
#include "commands/LRRename.h"
#include "commands/LRMessageCommands.h"
#include "commands/LRPendingCommands.h"
#include "commands/LRPut.h"
#include "commands/LRReturn.h"
#include "commands/LRSave.h"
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

// The classes of the statement numbers 0 to 127, in order.
const Maker kMakers[] = {
    make<LRStatement>, make<LRAccept>, make<LRAdd>, make<LRAnswer>,
    make<LRAsk>, make<LRBeep>, make<LRBreak>, make<LRBreakpoint>,
    make<LRCall>, make<LRCancel>, make<LRChoose>, make<LRClick>,
    make<LRClone>, make<LRClose>, make<LRCombine>, make<LRCompact>,
    make<LRConstant>, make<LRConvert>, make<LRCopy>, make<LRCreate>,
    make<LRCrop>, make<LRCut>, make<LRDebugdo>, make<LRDecrypt>,
    make<LRDefine>, make<LRDelete>, make<LRDisable>, make<LRDivide>,
    make<LRDo>, make<LRDomenu>, make<LRDrag>, make<LRDrawer>,
    make<LREdit>, make<LREnable>, make<LREncrypt>, make<LRExit>,
    make<LRExport>, make<LRFilter>, make<LRFind>, make<LRFlip>,
    make<LRFocus>, make<LRGet>, make<LRGlobal>, make<LRGo>,
    make<LRGrab>, make<LRGroupStatement>, make<LRHide>, make<LRHilite>,
    make<LRIf>, make<LRImport>, make<LRInsert>, make<LRIntersect>,
    make<LRKill>, make<LRLaunch>, make<LRLibrary>, make<LRLocal>,
    make<LRLoad>, make<LRLock>, make<LRMark>, make<LRModal>,
    make<LRModeless>, make<LRMove>, make<LRMultiply>, make<LRNext>,
    make<LROpen>, make<LROption>, make<LRPalette>, make<LRPass>,
    make<LRPaste>, make<LRPlace>, make<LRPlay>, make<LRPop>,
    make<LRPopup>, make<LRPost>, make<LRPrepare>, make<LRPrint>,
    make<LRPulldown>, make<LRPush>, make<LRPut>, make<LRQuit>,
    make<LRRead>, make<LRRecord>, make<LRRedo>, make<LRStatement>,
    make<LRRemove>, make<LRRename>, make<LRRepeat>, make<LRReplace>,
    make<LRReply>, make<LRRequest>, make<LRReset>, make<LRReturn>,
    make<LRRevert>, make<LRRotate>, make<LRRsadecrypt>, make<LRRsaencrypt>,
    make<LRRsasign>, make<LRRsaverify>, make<LRSave>, make<LRHandlerKeyword>,
    make<LRSeek>, make<LRSelect>, make<LRSend>, make<LRSet>,
    make<LRSheet>, make<LRShow>, make<LRSort>, make<LRSplit>,
    make<LRStart>, make<LRStop>, make<LRSubtract>, make<LRSwitch>,
    make<LRThrow>, make<LRToplevel>, make<LRStatement>, make<LRTry>,
    make<LRType>, make<LRUndefine>, make<LRUndo>, make<LRUngroup>,
    make<LRUnhilite>, make<LRUnion>, make<LRUnload>, make<LRUnlock>,
    make<LRUnmark>, make<LRVisual>, make<LRWait>, make<LRWrite>,
};
static_assert(sizeof kMakers / sizeof kMakers[0] == 128, "one class for each statement number");

} // namespace

LRStatement *makeCommandStatement(uint16_t which)
{
    return which < 128 ? kMakers[which]() : new LRStatement;
}
