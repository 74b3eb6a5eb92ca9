/*
 * Stores, imports and plays sound clips, with a single output sink shared by the whole file.
 * play() both starts a sound and polls it: a timer calls it again and again until it answers
 * false, and finishSoundPlayback() then clears the playing clip, sends the closing message and
 * deletes a temporary clip. Samples are converted in place before they reach the output; for
 * mu-law the original is set aside, and save() puts it back before writing. save() and load() must
 * keep the same field order, with the loudness present only when its flag is set.
 */
#include "media/LRAudioClip.h"

#include <algorithm>
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "objects/LRPendingMessages.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyValues.h"
#include "platform/SoundSink.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRRecordTags.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"
#include "system/LRSystem.h"

namespace {

// The sound on the output, null when nothing plays.
std::unique_ptr<platform::SoundSink> playingSound;
// The name of a clip's playback timer.
const char kInternal[] = "internal";
const char kPlayStopped[] = "playStopped";

// How long a plain sound waits between polls; a looping one is polled
// every 16 ms. A sound that ends sooner is polled when it ends.
int32_t pollDelay(const LRAudioClip *clip)
{
    if (LRplaylooping)
        return 16;
    // The 5 ms margin makes the poll fall just after the expected end: 0.3 s left gives 305 ms.
    // With 4 s left the delay is cut to 1000 ms.
    double left = playingSound != nullptr ? playingSound->remaining() : clip->duration();
    return int32_t(std::clamp(left * 1000 + 5, 1.0, 1000.0));
}

} // namespace

LRAudioClip::LRAudioClip(const LRAudioClip &other)
    : LRObject(other), sound(other.sound), loudness(other.loudness)
{
}

LRAudioClip::~LRAudioClip()
{
    // stop() silences whatever is on the output, so a clip that is not the playing one must not
    // call it here.
    if (LRplayingclip == this) {
        stop();
        LRmediastate.setPlayingClip(nullptr);
    }
}

void LRAudioClip::setSamples(std::string data, uint8_t sampleFormat, uint8_t channelCount, uint8_t sampleBytes,
                             uint16_t sampleRate)
{
    // Bytes set aside from an earlier sound are dropped, or the next save() would put them back
    // over the new samples.
    imported.reset();
    sound.samples = std::move(data);
    sound.format = sampleFormat;
    sound.channels = channelCount;
    sound.sampleBytes = sampleBytes;
    sound.rate = sampleRate;
}

double LRAudioClip::duration() const
{
    // Bytes per second: 22050 samples of 2 bytes in one channel make 44100, so 88200 bytes last 2
    // seconds. A zero in any factor gives a duration of 0 instead of a division by zero.
    double perSecond = double(sound.rate) * sound.channels * sound.sampleBytes;
    return perSecond > 0 ? double(sound.samples.size()) / perSecond : 0;
}

void LRAudioClip::initSound(LRAudioClip *templateClip)
{
    // Availability must be set first, since getProperty() asks the platform for the template's
    // volume only when sound is available. The call is made for that side effect; the value left
    // in ctxt is not used.
    LRmediastate.setSoundAvailable(1);
    LRExecContext ctxt;
    templateClip->getProperty(0, P_PLAY_LOUDNESS, ctxt, LRStringRef(), false);
}

// ---------------------------------------------------------------------------
// Properties

LRExecStatus LRAudioClip::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                      bool effective)
{
    switch (which) {
    case P_PLAY_LOUDNESS:
        if (this == LRtemplateaudioclip && LRsoundavailable)
            loudness = uint16_t(platform::defaultSoundVolume());
        ctxt.setInt(loudness);
        return ES_NORMAL;
    case P_PLAY_DESTINATION:
        answerText(ctxt, getFlag(AF_EXTERNAL) ? "external" : "internal");
        return ES_NORMAL;
    case P_SIZE:
        ctxt.setUInt(uint32_t(sound.samples.size()));
        return ES_NORMAL;
    default:
        return LRObject::getProperty(cardId, which, ctxt, name, effective);
    }
}

LRExecStatus LRAudioClip::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                      LRStringRef key, bool effective)
{
    if (which == P_PLAY_DESTINATION) {
        LRStringRef value = propertyValueText(ctxt);
        // Upper and lower case count alike, and any text other than "external" selects the
        // internal destination.
        setFlag(AF_EXTERNAL, compareNoCase(value, LRStringRef("external")) == 0);
        return ES_NORMAL;
    }
    if (which != P_PLAY_LOUDNESS)
        return LRObject::setProperty(cardId, which, ctxt, name, key, effective);
    LRStringRef value = propertyValueText(ctxt);
    int16_t n;
    if (!stringToI16(value, n))
        return execFailure(E_PLAY_LOUDNESS_BAD, 0, 0, value);
    // Numbers out of range are pulled in rather than refused: -5 becomes 0 and 150 becomes 100.
    // Text that is not a 16-bit number has already failed above, with the loudness unchanged.
    loudness = uint16_t(std::clamp<int>(n, 0, 100));
    setFlag(AF_LOUDNESS, loudness != 100);
    // The template's loudness stands for the platform's default volume, so setting it changes that
    // too; other clips change just their own.
    if (this == LRtemplateaudioclip)
        platform::setDefaultSoundVolume(loudness);
    return ES_NORMAL;
}

bool LRAudioClip::deleteObject()
{
    auto *stack = owner != nullptr && owner->getType() == CT_STACK ? static_cast<LRStack *>(owner) : nullptr;
    if (stack != nullptr)
        stack->removeAudioClip(this);
    return true;
}

// ---------------------------------------------------------------------------
// The record

void LRAudioClip::restoreImported()
{
    if (imported == nullptr)
        return;
    sound = std::move(*imported);
    imported.reset();
}

int LRAudioClip::save(LRStream *stream)
{
    // The file gets the mu-law bytes as imported, not their playback copy. A later startPlayback()
    // converts them again.
    restoreImported();
    // The flag is brought up to date before the attributes are written, because load() consults it
    // after loadAttributes() to decide whether a loudness value follows.
    setFlag(AF_LOUDNESS, loudness != 100);
    int r;
    if ((r = writeU8(TAG_AUDIO_CLIP, stream)) != 0 || (r = saveAttributes(stream)) != 0 ||
        (r = writeU32(uint32_t(sound.samples.size()), stream)) != 0 ||
        (r = writeBlock(sound.samples.data(), 1, uint32_t(sound.samples.size()), stream)) != 0 ||
        (r = writeU16(sound.format, stream)) != 0 || (r = writeU16(sound.channels, stream)) != 0 ||
        (r = writeU16(sound.sampleBytes, stream)) != 0 || (r = writeU16(sound.rate, stream)) != 0)
        return r;
    if (getFlag(AF_LOUDNESS) && (r = writeU16(loudness, stream)) != 0)
        return r;
    return savePropertySets(stream);
}

int readStoredBytes(LRStream *stream, std::string &bytes)
{
    int r;
    uint32_t size;
    if ((r = readU32(size, stream)) != 0)
        return r;
    // A size past what the file still holds is a damaged record.
    uint64_t total = streamSize(stream), at = streamPosition(stream);
    // Testing at > total first keeps the unsigned subtraction from wrapping. With 1000 bytes in
    // the stream and the position at 900, a size of 200 exceeds the 100 left and gives 2. A total
    // of 0 skips the check.
    if (total != 0 && (at > total || size > total - at))
        return 2;
    bytes.assign(size, '\0');
    uint32_t count = size;
    if (size != 0 && (r = readBlock(bytes.data(), 1, count, stream)) != 0)
        return r;
    return 0;
}

int LRAudioClip::load(LRStream *stream, const char *version)
{
    int r;
    std::string samples;
    if ((r = loadAttributes(stream, version)) != 0 || (r = readStoredBytes(stream, samples)) != 0)
        return r;
    // The sound is read into a local and moved in after its fields and any loudness have been
    // read, so an error before that leaves the clip's old samples in place.
    LRSoundData read;
    read.samples = std::move(samples);
    if ((r = readU16(read.format, stream)) != 0 || (r = readU16(read.channels, stream)) != 0 ||
        (r = readU16(read.sampleBytes, stream)) != 0 || (r = readU16(read.rate, stream)) != 0)
        return r;
    if (getFlag(AF_LOUDNESS) && (r = readU16(loudness, stream)) != 0)
        return r;
    loudness = std::min<uint16_t>(loudness, 100);
    sound = std::move(read);
    imported.reset();
    return loadPropertySets(stream);
}

// ---------------------------------------------------------------------------
// Import

bool LRAudioClip::importSoundData(LRStringRef path, std::string_view data)
{
    if (!readSoundFile(data, sound))
        return false;
    imported.reset();
    std::string_view whole(path.ptr, path.length);
    // The name is what follows the last slash: "sounds/beep.wav" gives "beep.wav", and a path
    // without a slash is used whole.
    size_t slash = whole.rfind('/');
    setName(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
    return true;
}

bool LRAudioClip::importSound(LRStringRef path, LRStream *stream)
{
    std::string data;
    if (readToEnd(stream, data) != 0)
        return false;
    return importSoundData(path, data);
}

// ---------------------------------------------------------------------------
// Playback

void LRAudioClip::convertForPlayback()
{
    // Each branch changes the format to one that no branch accepts for that sample size, so
    // playing a clip twice does not convert it twice.
    std::string &s = sound.samples;
    if (sound.format == SOUND_MULAW) {
        auto copy = std::make_unique<LRSoundData>(sound);
        // The high byte of the 16-bit value is kept and shifted to offset binary: silence, 0,
        // becomes 128.
        for (char &b : s)
            b = char(uint8_t((muLawToLinear(uint8_t(b)) >> 8) - 128));
        imported = std::move(copy);
        sound.format = SOUND_WAVE_ORDER;
    } else if (sound.format == SOUND_LINEAR && sound.sampleBytes == 1) {
        // Signed bytes become offset binary: -128 turns into 0, 0 into 128 and 127 into 255.
        for (char &b : s)
            b = char(uint8_t(b) - 128);
        sound.format = SOUND_WAVE_ORDER;
    } else if (sound.format == SOUND_WAVE_ORDER && sound.sampleBytes == 2) {
        // The two bytes of each sample are swapped; the bound i + 1 leaves an odd last byte
        // untouched.
        for (size_t i = 0; i + 1 < s.size(); i += 2)
            std::swap(s[i], s[i + 1]);
        sound.format = SOUND_LINEAR;
    }
}

bool LRAudioClip::startPlayback()
{
    // A sound already on the output counts as success, whichever clip it belongs to, and this
    // clip's samples are then not looked at.
    if (playingSound != nullptr)
        return true;
    if (!LRsoundavailable)
        return false;
    convertForPlayback();
    platform::SoundLayout layout;
    layout.channels = sound.channels;
    layout.sampleBytes = sound.sampleBytes;
    layout.rate = sound.rate;
    layout.littleEndian = sound.format == SOUND_WAVE_ORDER;
    playingSound = platform::SoundSink::start(reinterpret_cast<const uint8_t *>(sound.samples.data()),
                                              sound.samples.size(), layout, loudness);
    return playingSound != nullptr;
}

bool LRAudioClip::play()
{
    if (!startPlayback()) {
        // Nothing can be heard: the script still learns when it would end.
        if (LRdisplay != nullptr && LRdefaultstack != nullptr && LRdefaultstack->getCurrentCard() != nullptr) {
            // The message is queued for the current time plus the clip's length, so a script
            // waiting for it continues about when the sound would have ended.
            LRParameter *p = LRPendingMessages::textParameter(name.data(), uint32_t(name.size()));
            LRpendingmessages.addMessage(LRdefaultstack->getCurrentCard(), kPlayStopped,
                                  updateCurrentTime() + duration(), p);
            LRresult->clear(false);
        }
        return false;
    }
    if (LRplayingstack == nullptr)
        LRmediastate.setPlayingStack(LRdefaultstack);
    // From here a sink exists, just started or left from an earlier call. One that is no longer
    // busy has played to its end: it is restarted when looping, otherwise released.
    if (playingSound->busy())
        return true;
    if (LRplaylooping) {
        if (playingSound->restart())
            return true;
        playingSound.reset();
        return false;
    }
    stop();
    return false;
}

void LRAudioClip::stop()
{
    // Pending polls are cancelled with the sound, so no timer of this clip comes back to play()
    // and starts it again.
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, nullptr);
    playingSound.reset();
}

void LRAudioClip::timer(LRStringRef, LRParameter *)
{
    // Each poll queues the next one, so the chain ends by itself when play() answers false.
    if (play()) {
        if (LRdisplay != nullptr)
            LRpendingmessages.addTimer(this, kInternal, pollDelay(this));
        return;
    }
    // If another clip has become the playing one, this late poll must not end it.
    if (LRplayingclip == this)
        finishSoundPlayback();
}

// ---------------------------------------------------------------------------
// The engine's sound

bool hasSoundSupport() { return LRsoundavailable != 0; }

void setPlayLooping(bool on) { LRmediastate.setPlayLooping(on); }

void checkSoundDone()
{
    // play() serves as the poll here and as the start if the output is empty, so false means the
    // sound has ended or could not be started.
    if (LRplayingclip != nullptr && !LRplayingclip->play())
        finishSoundPlayback();
}

void stopSound()
{
    if (LRplayingclip == nullptr)
        return;
    LRplayingclip->stop();
    finishSoundPlayback();
}

void finishSoundPlayback()
{
    LRAudioClip *clip = LRplayingclip;
    // The playing clip is cleared before the message is sent and the clip deleted, so its
    // destructor does not find itself still playing and stop the output.
    LRmediastate.setPlayingClip(nullptr);
    if (clip == nullptr)
        return;
    if (LRplayingstack != nullptr) {
        LRStack *stack = LRplayingstack;
        // The stack is cleared before its card gets the message, so a sound started by the handler
        // can record its own stack.
        LRmediastate.setPlayingStack(nullptr);
        if (stack->getCurrentCard() != nullptr)
            stack->getCurrentCard()->messageWithText(kPlayStopped, LRStringRef(clip->getName()));
    }
    if (clip->isTemporary())
        delete clip;
}

// Schedules the first poll of a sound the play command has started.
void queueSoundTimer(LRAudioClip *clip)
{
    // This queues the first poll; timer() queues the later ones. Without a display there are no
    // timers, and the end has to be noticed through checkSoundDone().
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(clip, kInternal, pollDelay(clip));
}
