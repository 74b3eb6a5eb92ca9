#include "script/LRStatement.h"

#include <cstdio>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

LRParseStatus LRStatement::parse(LRScanner &sp)
{
    setPosition(sp);
    return PS_NORMAL;
}

LRExecStatus LRStatement::exec(LRExecContext &)
{
    fprintf(stderr, "ERROR: tried to exec a statement\n");
    return ES_ERROR;
}

void LRStatement::setPosition(const LRScanner &sp)
{
    sp.getNodePosition(line, column);
}

void deleteStatementList(LRStatement *first)
{
    while (first != nullptr) {
        LRStatement *next = first->next;
        delete first;
        first = next;
    }
}

LRParseStatus LRStatement::parseParameterList(LRScanner &sp, LRParameter *&params)
{
    params = nullptr;
    LRParameter **tail = &params;
    if (sp.skipToken(KT_COMMANDS, TT_ELSE, 0) == PS_NORMAL) {
        sp.backup();
        return PS_NORMAL;
    }
    bool afterComma = false;
    while (true) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        if (stat != PS_NORMAL) {
            if (afterComma) {
                LRparseerrors->addAtToken(394, sp);
                return PS_ERROR;
            }
            return PS_NORMAL;
        }
        sp.backup();
        LRParameter *p = new LRParameter;
        if (p->parse(sp) != PS_NORMAL) {
            delete p;
            LRparseerrors->addAtToken(394, sp);
            return PS_ERROR;
        }
        *tail = p;
        tail = &p->next;
        if (sp.skipToken(KT_COMMANDS, TT_ELSE, 0) == PS_NORMAL) {
            sp.backup();
            return PS_NORMAL;
        }
        stat = sp.next(cls);
        if (stat == PS_ERROR) {
            LRparseerrors->addAtToken(399, sp);
            return PS_ERROR;
        }
        if (stat != PS_NORMAL)
            return PS_NORMAL;
        if (cls != CC_COMMA) {
            LRparseerrors->addAtToken(396, sp);
            return PS_ERROR;
        }
        afterComma = true;
    }
}

LRParseStatus LRStatement::getItVariable(LRScanner &sp, LRVariableRef *&ref)
{
    LRHandler *h = sp.getHandler();
    if (h == nullptr)
        return PS_ERROR;
    LRStringRef it("it", 2);
    if (h->findVariable(it, ref) != PS_NORMAL)
        h->newVariable(it, LRStringRef(), ref);
    return PS_NORMAL;
}
