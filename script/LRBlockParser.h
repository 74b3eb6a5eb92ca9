// The statement lines of a control structure's block, up to the "end" that
// names the structure: each line that starts with a command or a handler
// call is parsed and appended to the block's list; "end" with the
// structure's word closes the block; a line that starts with another
// keyword (else, case, default, catch, finally) is the structure's own.
#pragma once

#include <cstdint>

#include "core/LRErrorList.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRStatement.h"
#include "script/LRStatementList.h"

// A structure's word and the errors of its block.
struct LRBlockSyntax {
    uint16_t structure;       // S_IF, S_REPEAT, S_SWITCH, S_TRY
    LRErrorCode scanner;      // a scanner error at the start of a line
    LRErrorCode notWord;      // a line that starts with no word
    LRErrorCode statement;    // a statement that does not parse
    LRErrorCode keyword;      // a keyword that is not the structure's
    LRErrorCode otherEnd;     // "end" of another structure
    LRErrorCode noEnd;        // the text ends first (E_NONE: the block ends there)
};

// The structures with blocks, their errors in the order above.
inline constexpr LRBlockSyntax kBlockSyntaxes[] = {
    {S_IF, E_IF_SCANNER, E_IF_NOT_WORD, E_IF_BAD_STATEMENT, E_IF_BAD_KEYWORD, E_IF_BAD_KEYWORD, E_NONE},
    {S_REPEAT, E_REPEAT_NOT_WORD, E_REPEAT_NOT_WORD, E_REPEAT_BAD_STATEMENT, E_REPEAT_BAD_KEYWORD,
     E_REPEAT_BAD_NEXT_LINE, E_REPEAT_NO_END},
    {S_SWITCH, E_SWITCH_SCANNER, E_SWITCH_NOT_WORD, E_SWITCH_BAD_STATEMENT, E_SWITCH_BAD_CASE, E_SWITCH_BAD_END,
     E_NONE},
    {S_TRY, E_TRY_SCANNER, E_TRY_NOT_WORD, E_TRY_BAD_STATEMENT, E_TRY_BAD_STATEMENT, E_TRY_BAD_END, E_NONE},
};

constexpr const LRBlockSyntax &blockSyntaxOf(uint16_t structure)
{
    for (const LRBlockSyntax &syntax : kBlockSyntaxes)
        if (syntax.structure == structure)
            return syntax;
    return kBlockSyntaxes[0];
}

// What the structure makes of a keyword line.
enum LRBlockStep {
    BLOCK_ON,      // the line is read: the block goes on
    BLOCK_CLOSED,  // the line closes the block
    BLOCK_FAILED,  // an error, recorded
    BLOCK_NOT_OWN, // no keyword of the structure: the keyword error
};

class LRBlockParser {
public:
    // The block of a structure (S_IF...), its statements appended to list.
    LRBlockParser(uint16_t structure, LRStatement *&list) : syntax(blockSyntaxOf(structure)), tail(&list) {}

    // Parses the lines up to the end of the block; keyword(kw) is asked
    // about the lines that start with a keyword other than "end".
    template <class Keyword> LRParseStatus parse(LRScanner &sp, Keyword &&keyword)
    {
        while (true) {
            const LRKeyword *kw;
            switch (LRStatement::nextLine(sp, kw, syntax.scanner, syntax.notWord)) {
            case LS_EOF:
                return syntax.noEnd == E_NONE ? PS_NORMAL : parseFailure(syntax.noEnd, sp);
            case LS_ERROR:
            case LS_NOT_WORD:
                return PS_ERROR;
            case LS_KEYWORD: {
                if (kw->type == TT_END)
                    return LRStatement::endsStructure(sp, syntax.structure) ? PS_NORMAL
                                                                            : parseFailure(syntax.otherEnd, sp);
                LRBlockStep step = keyword(kw);
                if (step == BLOCK_CLOSED)
                    return PS_NORMAL;
                if (step == BLOCK_FAILED)
                    return PS_ERROR;
                if (step == BLOCK_NOT_OWN)
                    return parseFailure(syntax.keyword, sp);
                break;
            }
            case LS_WORD:
                if (!LRStatement::appendStatementAt(sp, kw, tail, syntax.statement))
                    return PS_ERROR;
                statements++;
                break;
            }
        }
    }
    // The same for a block with no keywords of its own.
    LRParseStatus parse(LRScanner &sp)
    {
        return parse(sp, [](const LRKeyword *) { return BLOCK_NOT_OWN; });
    }

    // Where the next statement goes: a keyword may start another list.
    void appendTo(LRStatement *&list) { tail = &list; }
    // The statements appended so far.
    uint32_t count() const { return statements; }

private:
    const LRBlockSyntax &syntax;
    LRStatement **tail;
    uint32_t statements = 0;
};
