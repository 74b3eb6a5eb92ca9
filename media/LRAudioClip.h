// The audioClip object: one sound kept in a stack, with its samples in the
// form in which they were imported, and the engine's one-sound-at-a-time
// playback behind the play command.
#pragma once

#include <memory>
#include <string>

#include "media/LRMediaState.h"
#include "media/LRSoundFile.h"
#include "objects/LRObject.h"

class LRStack;

class LRAudioClip : public LRObject {
public:
    LRAudioClip() = default;
    // Copies the object part, the samples, the format and the loudness; the
    // copy is not temporary and keeps no imported data.
    LRAudioClip(const LRAudioClip &other);
    ~LRAudioClip() override;
    LRChunkType getType() const override { return CT_AUDIO_CLIP; }
    const char *getTypeName() const override { return "audioclip"; }
    // Clips are never drawn.
    void redraw(const LRRect &, bool) override {}
    // Every due message of a clip polls its playback.
    void timer(LRStringRef message, LRParameter *params) override;
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    // Takes the clip out of its stack's list without destroying it.
    bool deleteObject() override;

    // The record of tag 20; the stream status (0 for success).
    int save(LRStream *stream);
    int load(LRStream *stream, const char *version);

    // Replaces the clip's sound by a whole sound file; on success the name
    // becomes the path's last component. False (clip unchanged) for empty
    // data, a read error or a malformed file.
    bool importSound(LRStringRef path, LRStream *stream);
    bool importSoundData(LRStringRef path, std::string_view data);

    // Starts the sound on the output; true at once when one plays.
    bool startPlayback();
    // Starts or polls the sound: true while it goes on.
    bool play();
    // Silences the sound playing (whichever clip it is) and cancels this
    // clip's timers.
    void stop();
    void setTemporary(bool on) { temporary = on; }
    bool isTemporary() const { return temporary; }
    // The sound's length in seconds.
    double duration() const;

    // Marks sound output available and takes the template's playLoudness.
    static void initSound(LRAudioClip *templateClip);

    uint16_t getLoudness() const { return loudness; }

    // The sound's samples: format 0 is linear signed, channels and bytes
    // per sample as given, at the rate in samples per second.
    void setSamples(std::string data, uint8_t sampleFormat, uint8_t channelCount, uint8_t sampleBytes,
                    uint16_t sampleRate);
    const std::string &getSamples() const { return sound.samples; }
    uint16_t getRate() const { return sound.rate; }
    const LRSoundData &getSound() const { return sound; }

private:
    // Brings the samples into the output's form (8-bit offset binary,
    // 16-bit big-endian); mu-law keeps its bytes aside as imported.
    void convertForPlayback();
    // Puts the imported data back in place of a playback copy.
    void restoreImported();

    LRSoundData sound;
    std::unique_ptr<LRSoundData> imported;
    uint16_t loudness = 100;
    bool temporary = false;
};

// Flags of the object's stored flag word that a clip uses.
enum : uint32_t {
    AF_LOUDNESS = 0x4000,   // loudness is not 100 and is stored
    AF_EXTERNAL = 0x8000,   // playDestination is "external"
};

bool hasSoundSupport();
void setPlayLooping(bool on);
// Ends a sound that has finished.
void checkSoundDone();
// Stops the sound being played, if any, and ends it.
void stopSound();
// Forgets the playing clip, sends "playStopped" and deletes a temporary clip.
void finishSoundPlayback();
// Queues the first poll of a sound the play command started.
void queueSoundTimer(LRAudioClip *clip);

// The bytes of a clip record: a 32-bit count and that many bytes, the
// count checked against what the stream still holds (2 when it claims
// more); the stream status.
int readStoredBytes(LRStream *stream, std::string &bytes);
