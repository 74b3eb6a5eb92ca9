// The operator-precedence expression parser: reads tokens once, hangs
// operands under the cursor node and inserts operators by precedence.

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "objects/LRProperty.h"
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

// Hangs a unary node (unary operator, sign or open group) as the cursor's
// right operand, or makes it the root; it becomes the cursor.
static bool hangUnary(LRScanner &sp, LRExpression *node, LRExpression *&current, LRExpression *&root)
{
    if (current == nullptr) {
        root = current = node;
        return true;
    }
    if (current->right != nullptr) {
        delete node;
        LRparseerrors->addAtToken(E_EXPR_TWO_OPERANDS, sp);
        return false;
    }
    current->right = node;
    node->parent = current;
    current = node;
    return true;
}

// A word no keyword table holds, used as a name: a known variable, else a
// new handler local, or its own text.
LRExpression *LRScanner::parseName(LRStringRef word, bool bracketFollows, bool &failed)
{
    failed = false;
    LRVariableRef *ref = nullptr;
    if (handler != nullptr && handler->findVariable(word, ref) == PS_NORMAL) {
        if (ref->parseIndex(*this) != PS_NORMAL) {
            delete ref;
            failed = true;
            return nullptr;
        }
        return ref;
    }
    if (bracketFollows && !LRexplicitvariables) {
        if (handler == nullptr) {
            LRparseerrors->addAtToken(E_EXPR_BAD_TOKEN, *this);
            failed = true;
            return nullptr;
        }
        handler->newVariable(word, LRStringRef(), ref);
        if (ref->parseIndex(*this) != PS_NORMAL) {
            delete ref;
            failed = true;
            return nullptr;
        }
        return ref;
    }
    if (LRexplicitvariables) {
        LRparseerrors->addAtToken(E_EXPR_BAD_NUMBER, *this);
        failed = true;
        return nullptr;
    }
    if (handler == nullptr) {
        LRparseerrors->addAtToken(E_EXPR_BAD_TOKEN, *this);
        failed = true;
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

LRParseStatus LRScanner::parseExpressionTree(bool singleTerm, bool commas, LRExpression *&root)
{
    root = nullptr;
    LRExpression *current = nullptr;
    bool operand = false;
    bool the = false;
    int depth = 0;
    bool commaOperators = commas;

    while (true) {
        LRCharClass cls;
        LRParseStatus stat = next(cls);
        if (stat != PS_NORMAL) {
            if (stat == PS_ERROR)
                return PS_ERROR;
            if (!operand) {
                return parseFailure(E_EXPR_INCOMPLETE, *this);
            }
            if (depth > 0) {
                return parseFailure(E_EXPR_BAD_FACTOR, *this);
            }
            return PS_NORMAL;
        }

        const LRKeyword *kw = nullptr;
        bool isWord = cls == CC_WORD;
        bool lookedUp = false;
        if (cls == CC_WORD || cls == CC_OPERATOR || cls == CC_MINUS || cls == CC_LPAREN ||
            cls == CC_RPAREN) {
            lookedUp = lookup(KT_MAIN, kw) == PS_NORMAL;
        }

        if (operand) {
            bool continues = cls == CC_OPERATOR || cls == CC_MINUS || cls == CC_RPAREN ||
                             (cls == CC_COMMA && commaOperators) ||
                             (isWord && lookedUp && (kw->type == TT_UNOP || kw->type == TT_BINOP));
            if (!continues) {
                if (depth > 0) {
                    return parseFailure(E_EXPR_OPEN_PAREN, *this);
                }
                backup();
                return PS_NORMAL;
            }
        }

        LRExpression *node = nullptr; // an operand to hang
        if (cls == CC_COMMA) {
            if (!commaOperators) {
                if (!operand) {
                    // Nothing before the comma is the empty text; an
                    // operator waiting for its operand is an error.
                    if (root != nullptr) {
                        return parseFailure(E_EXPR_INCOMPLETE, *this);
                    }
                    root = new LRStringLiteral(LRStringRef());
                    root->setPosition(*this);
                }
                backup();
                return PS_NORMAL;
            }
            if (!operand) {
                return parseFailure(E_EXPR_OPERAND_MISSING, *this);
            }
            LRComma *comma = new LRComma;
            comma->setPosition(*this);
            if (insertOperator(comma, current, root) == nullptr)
                return PS_ERROR;
            operand = false;
            continue;
        }
        if (cls == CC_QUOTE) {
            node = new LRStringLiteral(token);
            node->setPosition(*this);
        } else if (cls == CC_NUMBER) {
            double value;
            if (!stringToReal(token, value, false)) {
                return parseFailure(E_EXPR_BAD_NUMBER, *this);
            }
            node = new LRLiteral(token, value);
            node->setPosition(*this);
        } else if (lookedUp) {
            switch (kw->type) {
            case TT_THE:
                the = true;
                continue;
            case TT_CHUNK: {
                backup();
                LRChunk *chunk = new LRChunk(false);
                if (chunk->parse(*this, the) != PS_NORMAL) {
                    delete chunk;
                    return parseFailure(E_EXPR_BAD_LITERAL, *this);
                }
                node = chunk;
                break;
            }
            case TT_FUNCTION: {
                LRExpression *fn = newFunction(kw->which);
                LRScanner saved(*this);
                // Without "the" or "(" the parse is only tried: when it
                // fails the word is a name, and what the attempt would have
                // recorded is dropped.
                LRCharClass nextCls = CC_EOF;
                if (!the && next(nextCls) == PS_NORMAL)
                    backup();
                bool tried = !the && nextCls != CC_LPAREN;
                if (tried)
                    LRsuppresserrors++;
                LRParseStatus fs = fn->parse(*this, the);
                if (tried)
                    LRsuppresserrors--;
                if (fs == PS_NORMAL) {
                    node = fn;
                    break;
                }
                delete fn;
                if (the) {
                    return parseFailure(E_EXPR_THE_NOT_PROPERTY, *this);
                }
                restore(saved);
                // The function word is read as a name instead: a variable the
                // handler knows, else its own text.
                LRVariableRef *ref = nullptr;
                if (handler != nullptr && handler->findVariable(token, ref) == PS_NORMAL) {
                    if (ref->parseIndex(*this) != PS_NORMAL) {
                        delete ref;
                        return PS_ERROR;
                    }
                    node = ref;
                } else if (LRexplicitvariables) {
                    return parseFailure(E_EXPR_BAD_NUMBER, *this);
                } else {
                    node = new LRStringLiteral(token);
                }
                node->parse(*this, false);
                break;
            }
            case TT_UNOP: {
                if (operand) {
                    // A unary operator cannot follow a complete operand.
                    return parseFailure(E_EXPR_TWO_OPERANDS, *this);
                }
                LRExpression *op = newOperator(kw->which);
                LRParseStatus ps = op->parse(*this, the);
                if (ps == PS_ERROR) {
                    delete op;
                    return PS_ERROR;
                }
                if (!hangUnary(*this, op, current, root))
                    return PS_ERROR;
                operand = ps == PS_OPERAND_READ;
                the = false;
                if (operand && singleTerm && depth == 0)
                    return PS_NORMAL;
                continue;
            }
            case TT_PLUSMINUS:
            case TT_BINOP: {
                bool unary = kw->type == TT_PLUSMINUS &&
                             (root == nullptr ||
                              (current->precedence == PR_GROUP && current->right == nullptr) ||
                              (current->left != nullptr && current->right == nullptr));
                if (unary) {
                    LRExpression *op = newOperator(kw->which);
                    op->setPosition(*this);
                    op->precedence = PR_UNARY;
                    if (!hangUnary(*this, op, current, root))
                        return PS_ERROR;
                    operand = false;
                    continue;
                }
                if (!operand) {
                    return parseFailure(E_EXPR_OPERAND_MISSING, *this);
                }
                LRExpression *op = newOperator(kw->which);
                LRParseStatus ps = op->parse(*this, the);
                if (ps == PS_ERROR) {
                    delete op;
                    return PS_ERROR;
                }
                if (insertOperator(op, current, root) == nullptr)
                    return PS_ERROR;
                if (ps == PS_OPERAND_READ) {
                    op->right = op->left;
                    op->left = nullptr;
                    operand = true;
                } else {
                    operand = false;
                }
                the = false;
                continue;
            }
            case TT_LPAREN: {
                depth++;
                commaOperators = true;
                LRExpression *group = newOperator(OP_GROUPING);
                group->setPosition(*this);
                                if (!hangUnary(*this, group, current, root))
                    return PS_ERROR;
                operand = false;
                continue;
            }
            case TT_RPAREN: {
                if (depth == 0) {
                    if (operand) {
                        backup();
                        return PS_NORMAL;
                    }
                    return parseFailure(E_EXPR_INCOMPLETE, *this);
                }
                if (current == nullptr || current->right == nullptr) {
                    return parseFailure(E_EXPR_INCOMPLETE, *this);
                }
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
                    return PS_NORMAL;
                continue;
            }
            case TT_PROPERTY: {
                LRScanner saved(*this);
                backup();
                LRProperty *prop = new LRProperty;
                LRsuppresserrors++;
                LRParseStatus ps = prop->parse(*this, the);
                LRsuppresserrors--;
                if (ps == PS_NORMAL) {
                    node = prop;
                    break;
                }
                delete prop;
                restore(saved);
                if (LRexplicitvariables) {
                    return parseFailure(E_EXPR_BAD_NUMBER, *this);
                }
                node = new LRStringLiteral(token);
                node->parse(*this, false);
                break;
            }
            default:
                backup();
                return parseFailure(E_EXPR_BAD_TOKEN, *this);
            }
        } else if (isWord && the) {
            // A word after "the" that no table holds: a custom property,
            // else a call of the script function of that name.
            LRScanner saved(*this);
            backup();
            LRProperty *prop = new LRProperty;
            LRsuppresserrors++;
            LRParseStatus ps = prop->parse(*this, true);
            LRsuppresserrors--;
            if (ps == PS_NORMAL) {
                node = prop;
            } else {
                delete prop;
                restore(saved);
                LRExpression *call = new LRUserFunction(token);
                if (call->parse(*this, true) != PS_NORMAL) {
                    delete call;
                    return PS_ERROR;
                }
                node = call;
            }
        } else if (isWord) {
            LRStringRef word = token;
            LRExpression *constant = nullptr;
            if (lookupConstant(constant) == PS_NORMAL) {
                node = constant;
                node->setPosition(*this);
            } else {
                LRCharClass nextCls = CC_EOF;
                bool haveNext = next(nextCls) == PS_NORMAL;
                if (haveNext)
                    backup();
                if (haveNext && nextCls == CC_LPAREN) {
                    node = new LRUserFunction(word);
                } else {
                    bool failed;
                    node = parseName(word, haveNext && nextCls == CC_LBRACKET, failed);
                    if (failed)
                        return PS_ERROR;
                }
                if (node->parse(*this, the) != PS_NORMAL) {
                    delete node;
                    return PS_ERROR;
                }
            }
        } else {
            return parseFailure(E_EXPR_BAD_TOKEN, *this);
        }

        appendOperand(node, current, root);
        operand = true;
        the = false;
        if (singleTerm && depth == 0)
            return PS_NORMAL;
    }
}
