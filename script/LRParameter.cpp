/*
 * Ties an argument's expression to a cached value that can stand in for evaluating it. parse fills
 * in the expression; setValue or takeValue stores a result, and eval answers from it until
 * cachedFormat goes back to 0. Cached text lies in buffer, in a block taken from a context, or in
 * memory the parameter does not own.
 */
#include "script/LRParameter.h"

#include <cstring>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

LRParameter::~LRParameter()
{
    if (ownsExpression)
        delete expression;
    delete[] buffer;
    freeTextBlock(taken);
}

void LRParameter::deleteChain(LRParameter *first)
{
    while (first != nullptr) {
        LRParameter *next = first->next;
        delete first;
        first = next;
    }
}

LRParameter *LRParameter::shareChain(const LRParameter *first)
{
    LRParameter *copy = nullptr;
    LRParameter **tail = &copy;
    for (const LRParameter *p = first; p != nullptr; p = p->next) {
        LRParameter *q = new LRParameter;
        q->line = p->line;
        q->column = p->column;
        q->expression = p->expression;
        q->variable = p->variable;
        // The copy only borrows the expression, so it must not be evaluated after the owning chain
        // is deleted.
        q->ownsExpression = false;
        *tail = q;
        // Moving tail to the new node's link keeps the order; an empty chain leaves copy null.
        tail = &q->next;
    }
    return copy;
}

LRParseStatus LRParameter::parse(LRScanner &sp)
{
    sp.getNodePosition(line, column);
    if (sp.parseExpression(false, false, expression) != PS_NORMAL) {
        LRparseerrors->addAt(E_PARAM_BAD_EXPR, line, column);
        return PS_ERROR;
    }
    variable = expression->getVariable();
    return PS_NORMAL;
}

LRExecStatus LRParameter::eval(LRExecContext &ctxt)
{
    switch (cachedFormat) {
    case VF_TEXT:
        ctxt.text = cachedText;
        ctxt.format = VF_TEXT;
        return ES_NORMAL;
    case VF_NUMBER:
        ctxt.number = cachedNumber;
        ctxt.format = VF_NUMBER;
        return ES_NORMAL;
    case 3:
        ctxt.text = cachedText;
        ctxt.number = cachedNumber;
        ctxt.format = VF_BOTH;
        return ES_NORMAL;
    // Format 0 means nothing is cached, so the expression is evaluated.
    default:
        break;
    }
    if (expression == nullptr) {
        ctxt.clear();
        return ES_NORMAL;
    }
    if (expression->eval(ctxt) != ES_NORMAL) {
        return execFailure(E_PARAM_EVAL, line, column);
    }
    return ES_NORMAL;
}

bool LRParameter::isLiteralView(LRStringRef text) const
{
    const LRStringRef *literal = expression != nullptr ? expression->knownText() : nullptr;
    // Compares address and length, not characters: equal text stored elsewhere is no literal view
    // and gets copied.
    return literal != nullptr && literal->ptr == text.ptr && literal->length == text.length;
}

void LRParameter::setValue(LRExecContext &ctxt)
{
    if (taken != nullptr) {
        freeTextBlock(taken);
        taken = nullptr;
    }
    cachedFormat = ctxt.format;
    if (ctxt.format == VF_ARRAY) {
        // An array is not cached; it reads back as empty.
        cachedText = LRStringRef();
        return;
    }
    if (ctxt.format == VF_NUMBER || ctxt.format == VF_BOTH)
        cachedNumber = ctxt.number;
    if (ctxt.format == VF_TEXT || ctxt.format == VF_BOTH) {
        if (ctxt.isOwnBuffer() || !isLiteralView(ctxt.text)) {
            // Text in the context's own buffer changes with the next
            // evaluation, and text it views elsewhere (a variable's value
            // or a chunk of it) with any later argument or handler that
            // changes that variable: keep a copy.
            if (bufferSize < ctxt.text.length) {
                // The old copy goes once the new one has its memory.
                char *grown = new char[ctxt.text.length];
                delete[] buffer;
                buffer = grown;
                // The buffer only grows here: after 10 bytes, a 4-byte text reuses it and
                // bufferSize stays 10.
                bufferSize = ctxt.text.length;
            }
            if (ctxt.text.length != 0)
                memcpy(buffer, ctxt.text.ptr, ctxt.text.length);
            cachedText = LRStringRef(buffer, ctxt.text.length);
        } else {
            cachedText = ctxt.text;
        }
    }
}

void LRParameter::takeValue(LRExecContext &ctxt)
{
    // A block can be taken only if the context owns it; 65535 bytes are still copied, 65536 are
    // taken.
    if (ctxt.format != VF_TEXT || !ctxt.isOwnBuffer() || ctxt.text.length < takenTextLength) {
        setValue(ctxt);
        return;
    }
    // A long text is not copied: the parameter takes the context's block.
    freeTextBlock(taken);
    taken = ctxt.buffer;
    cachedFormat = VF_TEXT;
    cachedText = ctxt.text;
    // Ownership has moved, so the context must forget the block the parameter will free.
    // cachedText stays valid because the block itself does not move.
    ctxt.buffer = nullptr;
    ctxt.bufferSize = 0;
    ctxt.text = LRStringRef();
}

void LRParameter::releaseTaken()
{
    // cachedText and cachedFormat are left alone, so the caller must store a new value next, as
    // setLiteral does.
    freeTextBlock(taken);
    taken = nullptr;
}

void LRParameter::releaseCopy()
{
    cachedFormat = 0;
    cachedText = LRStringRef();
    freeTextBlock(taken);
    taken = nullptr;
    // A smaller buffer is kept for the next copy.
    if (bufferSize >= takenTextLength) {
        delete[] buffer;
        buffer = nullptr;
        bufferSize = 0;
    }
}

void LRParameter::setText(LRStringRef text)
{
    // Only the view is stored, so the text must outlive its use here.
    cachedText = text;
    cachedFormat = VF_TEXT;
}


