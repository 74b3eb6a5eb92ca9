/*
 * Evaluates the single argument into the context and lets the gzip code replace that value in
 * place, turning a false answer into ES_ERROR.
 */
#include "functions/LRCompressionFunctions.h"

#include "functions/LRCompression.h"

LRExecStatus LRCompressFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_COMPRESS_ARG))
        return ES_ERROR;
    return compressValue(ctxt, line, column) ? ES_NORMAL : ES_ERROR;
}

LRExecStatus LRDecompressFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_DECOMPRESS_ARG))
        return ES_ERROR;
    return decompressValue(ctxt, line, column) ? ES_NORMAL : ES_ERROR;
}
