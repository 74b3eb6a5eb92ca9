// The base of every function class and the shared argument forms.
//
// A function node is made empty by newFunction and filled by its parse,
// which reads the arguments in the form of its keyword: none (only after
// "the", or "()"), a fixed number of expressions, a parameter list or a
// chunk. A class whose evaluation is not built yet inherits the eval of
// LRFunction, which fails.
#pragma once

#include <cstdint>

#include "script/LRExpression.h"

class LRChunk;
class LRObject;
class LRParameter;
enum LRTokenType : int32_t;

class LRFunction : public LRExpression {
public:
    // Leaves the object's property (163 name, 170 long id...) as text, the
    // object's own wording; empty text without an object.
    static void setObjectProperty(LRExecContext &ctxt, LRObject *object, int which);
    // No arguments: with "the" nothing, otherwise "()".
    LRParseStatus parse(LRScanner &sp, bool the) override;
    // Fails without recording an error of its own.
    LRExecStatus eval(LRExecContext &ctxt) override;

protected:
    // E_ARGS_NOT_EXPECTED after the list's own error.
    LRParseStatus parseParameterless(LRScanner &sp, bool the);
    // "of" and a chunk, or "(" chunk ")"; an optional chunk may also be
    // absent after "the" or "()". Errors 142, 124 and 125.
    LRParseStatus parseChunkArgument(LRScanner &sp, LRChunk *&chunk, bool the, bool required);

    // Reads a chunk into a new node; on failure deletes it, adds the code
    // and answers false.
    static bool readChunk(LRScanner &sp, LRChunk *&chunk, LRErrorCode code);
    // Reads the token of that type (a parenthesis), or adds the code and
    // answers false.
    static bool expectToken(LRScanner &sp, LRTokenType type, LRErrorCode code);
    // Reads a comma, or leaves the token.
    static bool skipComma(LRScanner &sp);

    // Evaluates an operand; when it fails adds the code and answers false.
    bool evalOperand(LRExpression *operand, LRExecContext &ctxt, LRErrorCode code);
    // Evaluates an operand as a number (empty text is 0); when it fails or
    // is no number adds the code and answers false.
    bool evalNumber(LRExpression *operand, LRExecContext &ctxt, LRErrorCode code, double &out);
    // Makes the value text: a number is written in the number format, an
    // array or no value becomes empty.
    static void makeText(LRExecContext &ctxt);
    // Makes the text the context's own and answers where it lies (null for
    // an empty text).
    static char *ownText(LRExecContext &ctxt);
    // Leaves a constant text ("true", "false", ...) as the value.
    static void setConstant(LRExecContext &ctxt, LRStringRef text);
    static void setTruth(LRExecContext &ctxt, bool truth);
};

// The argument forms of a fixed number of expressions.
enum LRArgumentForm : uint8_t {
    AF_ONE,           // "of" and one term after "the", else a list of one
    AF_OPTIONAL,      // a list of zero or one; after "the" no argument
    AF_OPTIONAL_OF,   // after "the" optionally "of" and an expression
    AF_ONE_OR_TWO,    // "of" and one term after "the", else a list of 1-2
    AF_TWO,
    AF_TWO_OR_THREE,
    AF_THREE,
    AF_FOUR_OR_FIVE,
    AF_SIX,
};

// Where a parse error of the function's own is recorded.
enum LRParseErrorPlace : uint8_t {
    PE_AT_TOKEN,      // the scanner's current token
    PE_AT_NODE,       // the node's own line and column
};

// A function of up to six expression arguments, owned in argument order;
// arguments that were not given are null.
class LRArgumentsFunction : public LRFunction {
public:
    LRArgumentsFunction(LRArgumentForm argumentForm, LRErrorCode errorCode,
                        LRParseErrorPlace errorPlace = PE_AT_TOKEN)
        : form(argumentForm), parseError(errorCode), place(errorPlace) {}
    ~LRArgumentsFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

protected:
    // Evaluates the first argument (the code when it fails) and changes
    // its text in place, byte for byte.
    LRExecStatus translateText(LRExecContext &ctxt, LRErrorCode code, void (*translate)(char *, uint32_t));

    LRExpression *args[6] = {};
    uint16_t argCount = 0;

private:
    LRArgumentForm form;
    LRErrorCode parseError;
    LRParseErrorPlace place;
};

// A function of a parameter list, "(" value, ... ")", with a least count.
class LRListFunction : public LRFunction {
public:
    LRListFunction(LRErrorCode errorCode, uint16_t minimum, bool escapeMode = false)
        : parseError(errorCode), minCount(minimum), escapes(escapeMode) {}
    ~LRListFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

protected:
    LRParameter *params = nullptr;

private:
    LRErrorCode parseError;
    uint16_t minCount;
    bool escapes;     // a continuation character escapes inside literals
};

// A function of one object or text chunk.
class LRChunkFunction : public LRFunction {
public:
    explicit LRChunkFunction(bool chunkRequired) : required(chunkRequired) {}
    ~LRChunkFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

protected:
    LRChunk *chunk = nullptr;

private:
    bool required;
};
