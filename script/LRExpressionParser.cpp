// The operator-precedence expression parser: reads tokens once, hangs
// operands under the cursor node and inserts operators by precedence.

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "script/LRChunk.h"
#include "script/LRExpression.h"
#include "script/LRFactories.h"
#include "script/LRHandler.h"
#include "script/LRHandlerCall.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

LRParseStatus LRScanner::lookupConstant(LRExpression *&node)
{
    LRStringRef word = getTokenBuffer();
    if (handler != nullptr && handler->findConstant(word, node) == PS_NORMAL)
        return PS_NORMAL;
    const LRBuiltinConstant *c;
    if (lookupConstant(c) != PS_NORMAL)
        return PS_NO_MATCH;
    node = new LRLiteral(c->getText(), c->hasNumber() ? c->number : LRnonumber);
    return PS_NORMAL;
}

void LRScanner::appendOperand(LRExpression *node, LRExpression *&current, LRExpression *&root)
{
    if (current == nullptr) {
        root = current = node;
        return;
    }
    current->right = node;
    node->parent = current;
}

LRExpression *LRScanner::insertOperator(LRExpression *node, LRExpression *&current, LRExpression *&root)
{
    if (current == nullptr) {
        delete node;
        LRparseerrors->addAtToken(E_EXPR_STARTS_WITH_OPERATOR, *this);
        return nullptr;
    }
    // The new node takes k's right operand as its left and becomes k's
    // right operand.
    auto takeRightOf = [node](LRExpression *k) {
        node->left = k->right;
        if (node->left)
            node->left->parent = node;
        k->right = node;
        node->parent = k;
    };
    LRExpression *k = current;
    if (node->precedence > k->precedence) {
        takeRightOf(k);
    } else {
        while (k->parent != nullptr && k->parent->precedence >= node->precedence)
            k = k->parent;
        if (k->precedence == PR_POWER && node->precedence == PR_POWER) {
            // "^" after "^" associates to the right.
            takeRightOf(k);
        } else {
            LRExpression *above = k->parent;
            node->left = k;
            k->parent = node;
            node->parent = above;
            if (above == nullptr)
                root = node;
            else
                above->right = node;
        }
    }
    current = node;
    return node;
}

// A word no keyword table holds, used as a name: a known variable, else a
// new handler local, or its own text. Null after an error.
static LRExpression *parseName(LRScanner &sp, LRStringRef word, bool bracketFollows)
{
    LRHandler *handler = sp.getHandler();
    LRVariableRef *ref = nullptr;
    if (handler != nullptr && handler->findVariable(word, ref) == PS_NORMAL) {
        if (ref->parseIndex(sp) != PS_NORMAL) {
            delete ref;
            return nullptr;
        }
        return ref;
    }
    if (bracketFollows && !LRexplicitvariables) {
        if (handler == nullptr) {
            parseFailure(E_EXPR_BAD_TOKEN, sp);
            return nullptr;
        }
        handler->newVariable(word, LRStringRef(), ref);
        if (ref->parseIndex(sp) != PS_NORMAL) {
            delete ref;
            return nullptr;
        }
        return ref;
    }
    if (LRexplicitvariables) {
        parseFailure(E_EXPR_BAD_NUMBER, sp);
        return nullptr;
    }
    if (handler == nullptr) {
        parseFailure(E_EXPR_BAD_TOKEN, sp);
        return nullptr;
    }
    // An undeclared word reads as its own text until something is put
    // into it.
    handler->newVariable(word, word, ref);
    return ref;
}

LRParseStatus LRScanner::parseExpression(bool singleTerm, bool commas, LRExpression *&root)
{
    // A failed parse leaves no partial tree behind for the caller to free.
    root = nullptr;
    LRParseStatus stat = enterNesting() ? parseExpressionTree(singleTerm, commas, root) : PS_ERROR;
    leaveNesting();
    if (stat == PS_ERROR) {
        delete root;
        root = nullptr;
    }
    return stat;
}

namespace {

// What a token leaves the parse to do: read the next token, stop with the
// expression complete, or stop after an error (recorded).
enum LRStep { STEP_NEXT, STEP_DONE, STEP_FAILED };

// One expression parse: the tree so far, the cursor node where the next
// operand hangs, and what the tokens read so far leave open.
struct LRTreeBuilder {
    LRScanner &sp;
    LRExpression *&root;
    const bool singleTerm;
    const bool commas;
    LRExpression *current = nullptr;
    bool operand = false;     // the tree so far ends in a complete operand
    bool the = false;         // "the" came just before
    int depth = 0;            // parentheses open
    bool commaOperators;      // a comma joins operands here

    LRTreeBuilder(LRScanner &s, LRExpression *&r, bool single, bool c)
        : sp(s), root(r), singleTerm(single), commas(c), commaOperators(c) {}

    LRStep fail(LRErrorCode code)
    {
        parseFailure(code, sp);
        return STEP_FAILED;
    }
    LRStep step();
    LRStep atEnd(LRParseStatus stat);
    bool continues(LRCharClass cls, const LRKeyword *kw) const;
    LRStep keyword(const LRKeyword *kw);
    LRStep comma();
    LRStep unaryOperator(uint16_t which);
    LRStep binaryOperator(const LRKeyword *kw);
    LRStep openGroup();
    LRStep closeGroup();
    LRStep hang(LRExpression *node);
    LRExpression *number();
    LRExpression *chunk();
    LRExpression *function(uint16_t which);
    LRExpression *tryProperty(bool withThe);
    LRExpression *property();
    LRExpression *customProperty();
    LRExpression *word();
};

// Reads one token and does what it asks.
LRStep LRTreeBuilder::step()
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat != PS_NORMAL)
        return atEnd(stat);
    const LRKeyword *kw = nullptr;
    if (cls == CC_WORD || cls == CC_OPERATOR || cls == CC_MINUS || cls == CC_LPAREN ||
        cls == CC_RPAREN) {
        if (sp.lookup(KT_MAIN, kw) != PS_NORMAL)
            kw = nullptr;
    }
    if (operand && !continues(cls, kw)) {
        if (depth > 0)
            return fail(E_EXPR_OPEN_PAREN);
        sp.backup();
        return STEP_DONE;
    }
    if (cls == CC_COMMA)
        return comma();
    if (cls == CC_QUOTE) {
        LRExpression *node = new LRStringLiteral(sp.getToken());
        node->setPosition(sp);
        return hang(node);
    }
    if (cls == CC_NUMBER)
        return hang(number());
    if (kw != nullptr)
        return keyword(kw);
    if (cls == CC_WORD)
        return hang(the ? customProperty() : word());
    return fail(E_EXPR_BAD_TOKEN);
}

// The end of the line or text ends the expression when it is complete.
LRStep LRTreeBuilder::atEnd(LRParseStatus stat)
{
    if (stat == PS_ERROR)
        return STEP_FAILED;
    if (!operand)
        return fail(E_EXPR_INCOMPLETE);
    if (depth > 0)
        return fail(E_EXPR_BAD_FACTOR);
    return STEP_DONE;
}

// After a complete operand only an operator, a closing parenthesis or a
// joining comma continues the expression.
bool LRTreeBuilder::continues(LRCharClass cls, const LRKeyword *kw) const
{
    return cls == CC_OPERATOR || cls == CC_MINUS || cls == CC_RPAREN ||
           (cls == CC_COMMA && commaOperators) ||
           (cls == CC_WORD && kw != nullptr && (kw->type == TT_UNOP || kw->type == TT_BINOP));
}

LRStep LRTreeBuilder::keyword(const LRKeyword *kw)
{
    switch (kw->type) {
    case TT_THE:
        the = true;
        return STEP_NEXT;
    case TT_CHUNK:
        return hang(chunk());
    case TT_FUNCTION:
        return hang(function(kw->which));
    case TT_PROPERTY:
        return hang(property());
    case TT_UNOP:
        return unaryOperator(kw->which);
    case TT_PLUSMINUS:
    case TT_BINOP:
        return binaryOperator(kw);
    case TT_LPAREN:
        return openGroup();
    case TT_RPAREN:
        return closeGroup();
    default:
        sp.backup();
        return fail(E_EXPR_BAD_TOKEN);
    }
}

// A comma joins two operands where commas are operators; elsewhere it ends
// the expression, and nothing before it is the empty text.
LRStep LRTreeBuilder::comma()
{
    if (!commaOperators) {
        if (!operand) {
            // An operator waiting for its operand is an error.
            if (root != nullptr)
                return fail(E_EXPR_INCOMPLETE);
            root = new LRStringLiteral(LRStringRef());
            root->setPosition(sp);
        }
        sp.backup();
        return STEP_DONE;
    }
    if (!operand)
        return fail(E_EXPR_OPERAND_MISSING);
    LRComma *node = new LRComma;
    node->setPosition(sp);
    if (sp.insertOperator(node, current, root) == nullptr)
        return STEP_FAILED;
    operand = false;
    return STEP_NEXT;
}

// Hangs a unary node (unary operator, sign or open group) as the cursor's
// right operand, or makes it the root; it becomes the cursor.
static bool hangUnary(LRTreeBuilder &tree, LRExpression *node)
{
    if (tree.current == nullptr) {
        tree.root = tree.current = node;
        return true;
    }
    if (tree.current->right != nullptr) {
        delete node;
        parseFailure(E_EXPR_TWO_OPERANDS, tree.sp);
        return false;
    }
    tree.current->right = node;
    node->parent = tree.current;
    tree.current = node;
    return true;
}

LRStep LRTreeBuilder::unaryOperator(uint16_t which)
{
    // A unary operator cannot follow a complete operand.
    if (operand)
        return fail(E_EXPR_TWO_OPERANDS);
    LRExpression *op = newOperator(which);
    LRParseStatus ps = op->parse(sp, the);
    if (ps == PS_ERROR) {
        delete op;
        return STEP_FAILED;
    }
    if (!hangUnary(*this, op))
        return STEP_FAILED;
    operand = ps == PS_OPERAND_READ;
    the = false;
    if (operand && singleTerm && depth == 0)
        return STEP_DONE;
    return STEP_NEXT;
}

// A binary operator, or a sign where no operand comes before it.
LRStep LRTreeBuilder::binaryOperator(const LRKeyword *kw)
{
    bool sign = kw->type == TT_PLUSMINUS &&
                (root == nullptr || (current->precedence == PR_GROUP && current->right == nullptr) ||
                 (current->left != nullptr && current->right == nullptr));
    if (sign) {
        LRExpression *op = newOperator(kw->which);
        op->setPosition(sp);
        op->precedence = PR_UNARY;
        if (!hangUnary(*this, op))
            return STEP_FAILED;
        operand = false;
        return STEP_NEXT;
    }
    if (!operand)
        return fail(E_EXPR_OPERAND_MISSING);
    LRExpression *op = newOperator(kw->which);
    LRParseStatus ps = op->parse(sp, the);
    if (ps == PS_ERROR) {
        delete op;
        return STEP_FAILED;
    }
    if (sp.insertOperator(op, current, root) == nullptr)
        return STEP_FAILED;
    // An operator that read its own operand holds it on the right.
    if (ps == PS_OPERAND_READ) {
        op->right = op->left;
        op->left = nullptr;
        operand = true;
    } else {
        operand = false;
    }
    the = false;
    return STEP_NEXT;
}

LRStep LRTreeBuilder::openGroup()
{
    depth++;
    commaOperators = true;
    LRExpression *group = newOperator(OP_GROUPING);
    group->setPosition(sp);
    if (!hangUnary(*this, group))
        return STEP_FAILED;
    operand = false;
    return STEP_NEXT;
}

// Closes the innermost open group, which becomes a complete operand; with
// none open, a complete expression ends before the parenthesis.
LRStep LRTreeBuilder::closeGroup()
{
    if (depth == 0) {
        if (operand) {
            sp.backup();
            return STEP_DONE;
        }
        return fail(E_EXPR_INCOMPLETE);
    }
    if (current == nullptr || current->right == nullptr)
        return fail(E_EXPR_INCOMPLETE);
    LRExpression *k = current;
    while (k->precedence != PR_GROUP && k->parent != nullptr)
        k = k->parent;
    k->precedence = PR_OPERAND;
    if (--depth == 0)
        commaOperators = commas;
    if (k->parent != nullptr)
        current = k->parent;
    else
        current = k;
    operand = true;
    if (singleTerm && depth == 0)
        return STEP_DONE;
    return STEP_NEXT;
}

// Hangs a complete operand at the cursor (null: its parse failed).
LRStep LRTreeBuilder::hang(LRExpression *node)
{
    if (node == nullptr)
        return STEP_FAILED;
    sp.appendOperand(node, current, root);
    operand = true;
    the = false;
    if (singleTerm && depth == 0)
        return STEP_DONE;
    return STEP_NEXT;
}

LRExpression *LRTreeBuilder::number()
{
    double value;
    if (!stringToReal(sp.getToken(), value, false)) {
        parseFailure(E_EXPR_BAD_NUMBER, sp);
        return nullptr;
    }
    LRExpression *node = new LRLiteral(sp.getToken(), value);
    node->setPosition(sp);
    return node;
}

LRExpression *LRTreeBuilder::chunk()
{
    sp.backup();
    LRChunk *node = new LRChunk(false);
    if (node->parse(sp, the) != PS_NORMAL) {
        delete node;
        parseFailure(E_EXPR_BAD_LITERAL, sp);
        return nullptr;
    }
    return node;
}

// A built-in function. Without "the" or "(" the parse is only tried: when
// it fails the word is a name, and what the attempt would have recorded is
// dropped.
LRExpression *LRTreeBuilder::function(uint16_t which)
{
    LRExpression *fn = newFunction(which);
    LRScanner saved(sp);
    LRCharClass nextCls = CC_EOF;
    if (!the && sp.next(nextCls) == PS_NORMAL)
        sp.backup();
    bool tried = !the && nextCls != CC_LPAREN;
    if (tried)
        LRlockstate.suppressErrors();
    LRParseStatus fs = fn->parse(sp, the);
    if (tried)
        LRlockstate.allowErrors();
    if (fs == PS_NORMAL)
        return fn;
    delete fn;
    if (the) {
        parseFailure(E_EXPR_THE_NOT_PROPERTY, sp);
        return nullptr;
    }
    sp.restore(saved);
    // The function word is read as a name instead: a variable the handler
    // knows, else its own text.
    LRExpression *node;
    LRVariableRef *ref = nullptr;
    LRHandler *handler = sp.getHandler();
    if (handler != nullptr && handler->findVariable(sp.getToken(), ref) == PS_NORMAL) {
        if (ref->parseIndex(sp) != PS_NORMAL) {
            delete ref;
            return nullptr;
        }
        node = ref;
    } else if (LRexplicitvariables) {
        parseFailure(E_EXPR_BAD_NUMBER, sp);
        return nullptr;
    } else {
        node = new LRStringLiteral(sp.getToken());
    }
    node->parse(sp, false);
    return node;
}

// Tries the word just read as a property reference, its errors dropped:
// null, with the scanner back after the word, when it is none.
LRExpression *LRTreeBuilder::tryProperty(bool withThe)
{
    LRScanner saved(sp);
    sp.backup();
    LRExpression *prop = newProperty();
    LRlockstate.suppressErrors();
    LRParseStatus ps = prop->parse(sp, withThe);
    LRlockstate.allowErrors();
    if (ps == PS_NORMAL)
        return prop;
    delete prop;
    sp.restore(saved);
    return nullptr;
}

// A property word: a property reference when it parses as one, else (only
// tried) its own text.
LRExpression *LRTreeBuilder::property()
{
    if (LRExpression *prop = tryProperty(the))
        return prop;
    if (LRexplicitvariables) {
        parseFailure(E_EXPR_BAD_NUMBER, sp);
        return nullptr;
    }
    LRExpression *node = new LRStringLiteral(sp.getToken());
    node->parse(sp, false);
    return node;
}

// A word after "the" that no table holds: a custom property, else a call
// of the script function of that name.
LRExpression *LRTreeBuilder::customProperty()
{
    if (LRExpression *prop = tryProperty(true))
        return prop;
    LRExpression *call = new LRUserFunction(sp.getToken());
    if (call->parse(sp, true) != PS_NORMAL) {
        delete call;
        return nullptr;
    }
    return call;
}

// Any other word: a constant, a call of a script function when "(" follows,
// else a name.
LRExpression *LRTreeBuilder::word()
{
    LRStringRef word = sp.getToken();
    LRExpression *node = nullptr;
    if (sp.lookupConstant(node) == PS_NORMAL) {
        node->setPosition(sp);
        return node;
    }
    LRCharClass nextCls = CC_EOF;
    bool haveNext = sp.next(nextCls) == PS_NORMAL;
    if (haveNext)
        sp.backup();
    if (haveNext && nextCls == CC_LPAREN) {
        node = new LRUserFunction(word);
    } else {
        node = parseName(sp, word, haveNext && nextCls == CC_LBRACKET);
        if (node == nullptr)
            return nullptr;
    }
    if (node->parse(sp, the) != PS_NORMAL) {
        delete node;
        return nullptr;
    }
    return node;
}

} // namespace

LRParseStatus LRScanner::parseExpressionTree(bool singleTerm, bool commas, LRExpression *&root)
{
    root = nullptr;
    LRTreeBuilder tree(*this, root, singleTerm, commas);
    LRStep step;
    do
        step = tree.step();
    while (step == STEP_NEXT);
    return step == STEP_DONE ? PS_NORMAL : PS_ERROR;
}
