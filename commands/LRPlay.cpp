#include "commands/LRPlay.h"

#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "media/LRAudioClip.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"
#include "system/LRStream.h"
#include "system/LRUrl.h"

// The words of the play keyword table.
enum : uint16_t {
    PW_AUDIOCLIP = 1,
    PW_BACK = 2,
    PW_FORWARD = 3,
    PW_LOOPING = 4,
    PW_OPTIONS = 5,
    PW_PAUSE = 6,
    PW_PLAYER = 7,
    PW_RESUME = 8,
    PW_STEP = 9,
    PW_STOP = 10,
    PW_TEMPO = 11,
    PW_VIDEOCLIP = 12,
};

LRPlay::~LRPlay()
{
    delete clipName;
    delete tempo;
    delete notes;
    delete location;
    delete options;
    delete stack;
}

static bool playWord(LRScanner &sp, uint16_t which) { return sp.skipToken(KT_PLAY, TT_PLAIN, which) == PS_NORMAL; }

// Parses an expression with error recording off; false (and nothing kept)
// when it does not parse.
static bool parseQuietly(LRScanner &sp, LRExpression *&e)
{
    LRsuppresserrors++;
    bool ok = sp.parseExpression(false, true, e) == PS_NORMAL;
    LRsuppresserrors--;
    if (!ok) {
        delete e;
        e = nullptr;
    }
    return ok;
}

// ("play" | "prepare") [step forward|back] [pause|resume] [stop]
// [audioclip|videoclip] [background|card] [player] [id] [url] name
// [of stack] [looping] ([at point] [options x] | [tempo x] [notes])
LRParseStatus LRPlay::parse(LRScanner &sp)
{
    setPosition(sp);
    if (playWord(sp, PW_STEP)) {
        if (playWord(sp, PW_FORWARD))
            stepForward = true;
        else if (playWord(sp, PW_BACK))
            stepBack = true;
        movie = true;
    }
    if (playWord(sp, PW_PAUSE))
        pause = true;
    else if (playWord(sp, PW_RESUME))
        pause = false;
    if (playWord(sp, PW_STOP))
        stop = true;
    if (playWord(sp, PW_AUDIOCLIP))
        audio = true;
    else if (playWord(sp, PW_VIDEOCLIP))
        movie = true;
    if (sp.skipToken(KT_MAIN, TT_CHUNK, CT_BACKGROUND) == PS_NORMAL)
        scope = CT_BACKGROUND;
    else if (sp.skipToken(KT_MAIN, TT_CHUNK, CT_CARD) == PS_NORMAL)
        scope = CT_CARD;
    if (playWord(sp, PW_PLAYER))
        playerForm = movie = true;
    if (skipWord(sp, "id"))
        selector = CT_ID;
    audio = !movie;
    // The stop word of the sound form reads nothing more.
    if (stop && audio)
        return PS_NORMAL;
    sp.skipToken(KT_MAIN, TT_CHUNK, CT_URL);
    if (!parseQuietly(sp, clipName) && !stop && !stepForward && !stepBack)
        return fail(E_PLAY_BAD_NAME, sp);
    if (sp.skipToken(KT_MAIN, TT_OF, PT_OF) == PS_NORMAL) {
        stack = new LRChunk(false);
        if (stack->parse(sp, false) != PS_NORMAL)
            return fail(E_PLAY_BAD_STACK, sp);
    }
    if (playWord(sp, PW_LOOPING))
        looping = true;
    if (movie) {
        if (sp.skipToken(KT_MAIN, TT_PREP, PT_AT) == PS_NORMAL &&
            sp.parseExpression(false, true, location) != PS_NORMAL)
            return fail(E_PLAY_BAD_LOCATION, sp);
        if (playWord(sp, PW_OPTIONS) && sp.parseExpression(false, true, options) != PS_NORMAL)
            return fail(E_PLAY_BAD_OPTIONS, sp);
        return PS_NORMAL;
    }
    if (playWord(sp, PW_TEMPO) && sp.parseExpression(false, true, tempo) != PS_NORMAL)
        return fail(E_PLAY_BAD_TEMPO, sp);
    // Notes are kept when they parse, and otherwise dropped.
    LRCharClass cls;
    if (sp.next(cls) == PS_NORMAL) {
        sp.backup();
        parseQuietly(sp, notes);
    }
    return PS_NORMAL;
}

LRExecStatus LRPlay::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    if (audio)
        stopSound();
    if (clipName == nullptr)
        return audio ? ES_NORMAL : controlMovie(ctxt);
    LRStack *target = LRdefaultstack;
    if (stack != nullptr) {
        LRObject *found = nullptr;
        uint32_t cardId;
        LRsuppresserrors++;
        LRExecStatus stat = stack->getObject(ctxt, found, cardId, false);
        LRsuppresserrors--;
        if (stat != ES_NORMAL || found == nullptr || found->getType() != CT_STACK)
            return fail(E_PLAY_BAD_TARGET);
        target = static_cast<LRStack *>(found);
    }
    return audio ? playSound(ctxt, target) : controlMovie(ctxt);
}

// No player control exists yet, so no movie can be playing: the controls
// of a playing movie say so, and opening a new movie is not built.
LRExecStatus LRPlay::controlMovie(LRExecContext &ctxt)
{
    if (clipName == nullptr)
        return ES_NORMAL;
    if (pause || stop || stepForward || stepBack) {
        LRresult->setText(LRStringRef("videoClip is not playing"));
        return ES_NORMAL;
    }
    return LRStatement::exec(ctxt);
}

LRExecStatus LRPlay::playSound(LRExecContext &ctxt, LRStack *target)
{
    if (!LRChunk::evalText(clipName, ctxt))
        return fail(E_PLAY_BAD_TARGET);
    if (!hasSoundSupport()) {
        LRresult->setText(LRStringRef("no sound support"));
        return ES_NORMAL;
    }
    std::string text(ctxt.text.view());
    LRStringRef name(text);
    LRObject *found = target != nullptr ? target->findClip(selector, name, CT_AUDIO_CLIP) : nullptr;
    if (found == nullptr && target != nullptr)
        found = target->findObjectByName(CT_AUDIO_CLIP, name);
    auto *clip = static_cast<LRAudioClip *>(found);
    if (clip == nullptr) {
        clip = LRtemplateaudioclip != nullptr ? new LRAudioClip(*LRtemplateaudioclip) : new LRAudioClip;
        clip->setTemporary(true);
        bool read;
        LRStream *file = text.size() < 1024 ? openRegularFileStream(text.c_str()) : nullptr;
        if (file != nullptr) {
            read = clip->importSound(name, file);
            closeStream(file);
        } else {
            // A name that is no file and has no scheme names no data.
            if (text.find(':') == std::string::npos)
                ctxt.clear();
            else
                getUrl(ctxt);
            if (ctxt.format == VF_UNDEFINED || ctxt.text.empty()) {
                delete clip;
                LRresult->setText(LRStringRef("no data in audioClip"));
                return ES_NORMAL;
            }
            read = clip->importSoundData(name, ctxt.text.view());
        }
        if (!read) {
            delete clip;
            LRresult->setText(LRStringRef("error reading audioClip"));
            return ES_ERROR;
        }
    }
    setPlayLooping(looping);
    LRplayingclip = clip;
    checkSoundDone();
    if (LRplayingclip != nullptr)
        queueSoundTimer(LRplayingclip);
    return ES_NORMAL;
}
