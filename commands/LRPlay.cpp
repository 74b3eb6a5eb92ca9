/*
 * Reads a play or prepare statement into flags and operand expressions, then carries it out as a
 * sound or a movie action. After parsing, audio is the opposite of movie, and that choice decides
 * the rest of the grammar and the branch taken when run. A run clears the result, stops the
 * current sound for the audio forms, resolves the stack named after "of" (otherwise the default
 * stack) and goes to playSound or controlMovie. controlMovie acts on a player it finds and falls
 * back on playTemporary for a plain play or prepare. Several run-time failures are put into the
 * result as text and return normally.
 */
#include "commands/LRPlay.h"

#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "media/LRAudioClip.h"
#include "media/LRPlayer.h"
#include "media/LRVideoClip.h"
#include "objects/LRObjectKinds.h"
#include "script/LRPropertyList.h"
#include "stacks/LRCard.h"
#include "system/LRFiles.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"
#include "system/LRStream.h"
#include "system/LRUrl.h"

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
    LRlockstate.suppressErrors();
    bool ok = sp.parseExpression(false, true, e) == PS_NORMAL;
    LRlockstate.allowErrors();
    // A failed parse can leave a partly built expression. Setting the pointer to null keeps the
    // destructor from deleting it again and lets exec see that there is no operand.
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
        // Step implies a movie, so "play step forward" needs no "videoclip" word.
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
    // Sound is what remains when no word asked for a movie. This also overrides the "audioclip"
    // word after "step", so the two flags cannot both be set.
    audio = !movie;
    // The stop word of the sound form reads nothing more.
    if (stop && audio)
        return PS_NORMAL;
    sp.skipToken(KT_MAIN, TT_CHUNK, CT_URL);
    // The name can be missing for stop and the two steps, which in the movie form then act on the
    // first open player. Parsing it quietly leaves E_PLAY_BAD_NAME as the error to record when it
    // is required.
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
    // This is all that "play stop" does: it has no clip name and returns just below. Any other
    // sound form stops the old sound before looking for the new one, so the old one is gone even
    // when the lookup fails.
    if (audio)
        stopSound();
    if (clipName == nullptr)
        return audio ? ES_NORMAL : controlMovie(ctxt, LRdefaultstack);
    LRStack *target = LRdefaultstack;
    if (stack != nullptr) {
        LRObject *found = nullptr;
        uint32_t cardId;
        // Lookup errors are kept quiet so that the statement records its own. The type test must
        // come before the cast below, since the chunk can name something other than a stack.
        LRlockstate.suppressErrors();
        LRExecStatus stat = stack->getObject(ctxt, found, cardId, false);
        LRlockstate.allowErrors();
        if (stat != ES_NORMAL || found == nullptr || found->getType() != CT_STACK)
            return fail(E_PLAY_BAD_TARGET);
        target = static_cast<LRStack *>(found);
    }
    return audio ? playSound(ctxt, target) : controlMovie(ctxt, target);
}

// The movie forms: a player (by name among the playing ones, or the
// player control of the card), else a temporary player made for a video
// clip, a movie file or a URL's data.
LRExecStatus LRPlay::controlMovie(LRExecContext &ctxt, LRStack *target)
{
    LRPlayer *player = nullptr;
    std::string text;
    // Without a name the first open player is meant; with none open there is nothing to do and the
    // result stays empty.
    if (clipName == nullptr) {
        if (LRPlayer::openPlayers().empty())
            return ES_NORMAL;
        player = LRPlayer::openPlayers().front();
    } else {
        if (!LRChunk::evalText(clipName, ctxt, text))
            return fail(E_PLAY_BAD_TARGET);
        LRStringRef name(text);
        if (playerForm) {
            LRCard *card = target != nullptr ? target->getCurrentCard() : nullptr;
            LRControl *found = card != nullptr ? card->findControl(CT_PLAYER, selector, name, scope) : nullptr;
            player = static_cast<LRPlayer *>(found);
        } else {
            for (LRPlayer *p : LRPlayer::openPlayers())
                if (equalNoCase(LRStringRef(p->getName()), name)) {
                    player = p;
                    break;
                }
        }
    }
    // Nothing matched. Pause, stop and step need an existing player, so they report through the
    // result; a player form names a control and fails; a plain play or prepare makes a temporary
    // player from the name.
    if (player == nullptr) {
        if (pause || stop || stepForward || stepBack) {
            LRresult->setText(LRStringRef("videoClip is not playing"));
            return ES_NORMAL;
        }
        if (playerForm)
            return fail(E_PLAY_BAD_TARGET);
        return playTemporary(ctxt, target, text);
    }
    // The order settles mixed forms: "play step forward stop" steps, because stepForward is tested
    // before stop.
    if (pause)
        player->startOrStop(true);
    else if (stepForward)
        player->stepForward();
    else if (stepBack)
        player->stepBackward();
    else if (stop)
        player->isTemporary() ? player->closeMovie() : void(player->startOrStop(true));
    else if (prepare)
        player->prepare();
    else {
        // playTemporary hides a player made by prepare, so it has to be shown before it runs.
        if (!player->getFlag(F_VISIBLE))
            player->setPropertyText(P_VISIBLE, LRStringRef("true"));
        if (!player->playFile())
            player->closeMovie();
    }
    return ES_NORMAL;
}

// A temporary player for a video clip's data, a movie file or a URL's
// data: its own temporary file is deleted when it is done.
LRExecStatus LRPlay::playTemporary(LRExecContext &ctxt, LRStack *target, const std::string &text)
{
    LRStringRef name(text);
    std::string path;
    bool owns = false;
    double clipScale = 1.0;
    // The name is tried as a clip by the given selector, as a video clip object by name, as a file
    // and last as a URL; the first that fits supplies the movie.
    LRObject *clip = target != nullptr ? target->findClip(selector, name, CT_VIDEO_CLIP) : nullptr;
    if (clip == nullptr && target != nullptr)
        clip = target->findObjectByName(CT_VIDEO_CLIP, name);
    if (clip != nullptr) {
        auto *video = static_cast<LRVideoClip *>(clip);
        path = video->writeTempFile();
        if (path.empty()) {
            LRresult->setText(LRStringRef("error writing videoClip"));
            return ES_NORMAL;
        }
        owns = true;
        clipScale = video->getScale();
    } else if (LRStream *file = text.size() < 4096 ? openRegularFileStream(text.c_str()) : nullptr) {
        // Opening the stream just tests that the path leads to a regular file; the player gets the
        // path itself. owns stays false, because this file is not a temporary one made here.
        closeStream(file);
        path = text;
    } else {
        // getUrl leaves the data in ctxt. Text without a colon has no scheme, so the context is
        // emptied instead and the next test reports missing data.
        if (text.find(':') == std::string::npos)
            ctxt.clear();
        else
            getUrl(ctxt);
        if (ctxt.format == VF_UNDEFINED || ctxt.text.empty()) {
            LRresult->setText(LRStringRef("no data in videoClip"));
            return ES_NORMAL;
        }
        path = writeTempMovieFile(ctxt.text.view());
        if (path.empty()) {
            LRresult->setText(LRStringRef("error writing videoClip"));
            return ES_NORMAL;
        }
        owns = true;
    }
    LRCard *card = target != nullptr ? target->getCurrentCard() : nullptr;
    auto *player = newFromTemplate<LRPlayer>();
    player->setFlag(F_SHOW_BORDER, false);
    player->setName(text);
    player->setPlayFile(path, owns);
    player->setScale(clipScale);
    player->setOwner(card);
    LRRect r{0, 0, 1, 1};
    if (location != nullptr) {
        std::string where;
        if (!LRChunk::evalText(location, ctxt, where) || !stringToPoint(LRStringRef(where), r.x, r.y)) {
            delete player;
            return fail(E_PLAY_BAD_POINT, LRStringRef(where));
        }
    } else if (target != nullptr) {
        // Without a location the player is placed at half the stack's width and height: 640 by 480
        // gives 320,240, with a starting size of 1 by 1.
        r.x = int16_t(target->getRect().width / 2);
        r.y = int16_t(target->getRect().height / 2);
    }
    player->setRect(r);
    player->open();
    if (prepare) {
        player->setFlag(F_VISIBLE, false);
        if (!player->prepare())
            player->closeMovie();
        if (!player->hasMovie())
            delete player;
        return ES_NORMAL;
    }
    if (!player->playFile()) {
        // The movie did not open: the player was never in use.
        if (!player->hasMovie()) {
            delete player;
            return ES_NORMAL;
        }
        player->closeMovie();
    }
    return ES_NORMAL;
}

LRExecStatus LRPlay::playSound(LRExecContext &ctxt, LRStack *target)
{
    if (!LRChunk::evalText(clipName, ctxt))
        return fail(E_PLAY_BAD_TARGET);
    if (!hasSoundSupport()) {
        LRresult->setText(LRStringRef("no sound support"));
        return ES_NORMAL;
    }
    // The name is copied out because getUrl puts the data into the context's text, and
    // importSoundData needs both name and data.
    std::string text(ctxt.text.view());
    LRStringRef name(text);
    LRObject *found = target != nullptr ? target->findClip(selector, name, CT_AUDIO_CLIP) : nullptr;
    if (found == nullptr && target != nullptr)
        found = target->findObjectByName(CT_AUDIO_CLIP, name);
    auto *clip = static_cast<LRAudioClip *>(found);
    if (clip == nullptr) {
        // The temporary clip belongs to this method until setPlayingClip, so each failure return
        // before that deletes it.
        clip = newFromTemplate<LRAudioClip>();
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
    LRmediastate.setPlayingClip(clip);
    checkSoundDone();
    // The global is tested after checkSoundDone, and not clip, so that a timer is queued only
    // while there is still a playing clip.
    if (LRplayingclip != nullptr)
        queueSoundTimer(LRplayingclip);
    return ES_NORMAL;
}
