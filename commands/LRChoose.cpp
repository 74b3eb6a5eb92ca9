#include "commands/LRChoose.h"

#include "core/LRErrorList.h"
#include "objects/LRToolChoice.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRChoose::~LRChoose()
{
    delete toolName;
}

// "choose" ["the"] (toolword toolword* | expression) ["tool"]: the first
// tool word gives the tool and the words after it are skipped ("spray can",
// "eye dropper", "round rect", "regular polygon").
LRParseStatus LRChoose::parse(LRScanner &sp)
{
    setPosition(sp);
    if (nextAfterKeyword(sp) != PS_NORMAL)
        return PS_ERROR;
    const LRKeyword *kw;
    if (sp.lookup(KT_TOOLS, kw) == PS_NORMAL && kw->type == TT_TOOL && kw->which != T_UNDEFINED) {
        tool = kw->which;
        while (sp.skipToken(KT_TOOLS, TT_TOOL) == PS_NORMAL) {
        }
    } else {
        sp.backup();
        if (sp.parseExpression(false, true, toolName) != PS_NORMAL)
            return parseFailure(E_CHOOSE_BAD_TOOL, sp);
    }
    sp.skipToken(KT_TOOLS, TT_END, 0);
    return PS_NORMAL;
}

LRExecStatus LRChoose::exec(LRExecContext &ctxt)
{
    if (toolName != nullptr && toolName->eval(ctxt) != ES_NORMAL)
        return fail(E_CHOOSE_EVAL);
    return chooseTool(ctxt, tool, line, column) ? ES_NORMAL : ES_ERROR;
}
