/*
 * Asks the recording module for its current values at each evaluation, answering loudness as an
 * integer and compression types as text.
 */
#include "functions/LRRecordFunctions.h"

#include "media/LRRecording.h"
#include "objects/LRPropertyValues.h"
#include "script/LRExecContext.h"

LRExecStatus LRRecordloudnessFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(getRecordLoudness());
    return ES_NORMAL;
}

LRExecStatus LRRecordcompressiontypesFunction::eval(LRExecContext &ctxt)
{
    answerText(ctxt, getRecordCompressionTypes());
    return ES_NORMAL;
}
