/*
 * Captures sound through a platform source into a temporary file of raw 16-bit samples and, on
 * stopping, turns that file into the finished sound file. LRsoundgrabber holds the one recording
 * in progress; startRecording fills it, idleRecording drains the source into the temporary file,
 * and stopRecording drains once more, exports and frees it. The layout is fixed at the start, so
 * later changes to the record properties do not reach a running recording. Failures are reported
 * as text in LRresult.
 */
#include "media/LRRecording.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

#include "core/LRGlobals.h"
#include "media/LRSoundWriter.h"
#include "objects/LRSystemSettings.h"
#include "platform/SoundSource.h"
#include "script/LRVariable.h"
#include "system/LRFiles.h"

namespace {

// The input is read at this rate whatever recordRate says; the export
// converts to recordRate.
constexpr uint32_t kInputRate = 44100;
// The error number of an export that cannot be written.
constexpr int kExportFailed = -1;
// The recordCompression names no compressor, or one the file cannot hold.
constexpr int kNoCompressor = -3;

struct LRRecordingState {
    std::unique_ptr<platform::SoundSource> source;
    std::string destination;
    std::string tempPath;
    FILE *temp = nullptr;
    // The file's layout as the record properties stood when recording
    // began.
    LRSoundFileLayout layout;
};

LRRecordingState *LRsoundgrabber = nullptr;

void setResultf(const char *format, int n)
{
    char text[64];
    snprintf(text, sizeof text, format, n);
    LRresult->setText(LRStringRef(text));
}

// True when nothing was waiting or everything was written; a short write gives false, which ends
// the recording in idleRecording and blocks the export in stopRecording.
bool flushCaptured(LRRecordingState &state)
{
    std::vector<int16_t> samples;
    state.source->take(samples);
    return samples.empty() ||
           fwrite(samples.data(), sizeof(int16_t), samples.size(), state.temp) == samples.size();
}

bool readCaptured(const std::string &path, std::vector<int16_t> &samples)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    int16_t block[4096];
    size_t n;
    while ((n = fread(block, sizeof(int16_t), std::size(block), f)) > 0)
        samples.insert(samples.end(), block, block + n);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells a complete
    // read from a broken one.
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Writes the captured sound to the destination; 0 or the error number.
int exportRecording(const LRRecordingState &state)
{
    std::vector<int16_t> samples;
    if (!readCaptured(state.tempPath, samples))
        return kExportFailed;
    const LRSoundFileLayout &layout = state.layout;
    std::string bytes =
        encodeSoundFile(resampleSound(samples, layout.channels, kInputRate, layout.rate), layout);
    const std::string &destination = state.destination;
    if (bytes.empty())
        return kExportFailed;
    // Written beside the destination and renamed over it, so a failed
    // export leaves no half-written file.
    std::string partial = destination + ".part";
    FILE *f = fopen(partial.c_str(), "wb");
    if (f == nullptr)
        return kExportFailed;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so the file is closed even after a short write; it also
    // reports buffered bytes that could not be written.
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(partial.c_str(), destination.c_str()) != 0) {
        unlink(partial.c_str());
        return kExportFailed;
    }
    return 0;
}

// Also tears down a half-started recording: temp may still be null and tempPath empty, depending
// on how far startRecording got.
void closeGrabber()
{
    if (LRsoundgrabber == nullptr)
        return;
    if (LRsoundgrabber->temp != nullptr)
        fclose(LRsoundgrabber->temp);
    if (!LRsoundgrabber->tempPath.empty())
        unlink(LRsoundgrabber->tempPath.c_str());
    delete LRsoundgrabber;
    LRsoundgrabber = nullptr;
}

} // namespace

void startRecording(LRPlayer *player, const std::string &destination)
{
    // There is a single LRsoundgrabber, so an earlier recording must be exported and freed before
    // the pointer is replaced.
    stopRecording(player);
    auto state = new LRRecordingState;
    LRsoundgrabber = state;
    state->destination = destination;
    bool isSoundFile = LRrecordformat == SFK_AIFF || LRrecordformat == SFK_WAVE || LRrecordformat == SFK_ULAW;
    state->layout.kind = isSoundFile ? LRSoundFileKind(LRrecordformat) : SFK_MOVIE;
    state->layout.channels = uint16_t(LRrecordchannels < 1 ? 1 : LRrecordchannels);
    state->layout.sampleBits = LRrecordsamplesize <= 8 ? 8 : 16;
    // recordRate is in kHz: 22.05 becomes 22050. Rounding keeps a product just below a whole
    // number from losing 1 Hz.
    state->layout.rate = uint32_t(std::lround(LRrecordrate * 1000));
    if (!soundCompressionFromCode(LRrecordcompression, state->layout.compression) ||
        !soundFileTakes(state->layout.kind, state->layout.compression)) {
        setResultf("error %d starting recording", kNoCompressor);
        closeGrabber();
        return;
    }
    int fd = createTempFile(state->tempPath);
    // Once fdopen succeeds the stream owns the descriptor and closeGrabber closes it; if it fails,
    // the descriptor must be closed here.
    if (fd < 0 || (state->temp = fdopen(fd, "wb")) == nullptr) {
        if (fd >= 0)
            close(fd);
        setResultf("error %d starting recording", kExportFailed);
        closeGrabber();
        return;
    }
    int error = 0;
    state->source = platform::SoundSource::start(kInputRate, state->layout.channels, LRrecordinput, error);
    if (state->source == nullptr) {
        setResultf("error %d starting recording", error != 0 ? error : platform::kNoSuchSoundInput);
        closeGrabber();
        return;
    }
    // Set only once the source runs, so the failed starts above never mark a recording as in
    // progress.
    LRmainloop.setRecording(true);
    LRresult->clear(false);
}

void stopRecording(LRPlayer *)
{
    if (!LRrecording || LRsoundgrabber == nullptr)
        return;
    LRresult->clear(false);
    LRmainloop.setRecording(false);
    LRRecordingState &state = *LRsoundgrabber;
    // The last samples must be taken before the source is destroyed.
    bool captured = flushCaptured(state);
    state.source.reset();
    // Closing writes out the buffered samples before exportRecording reopens the file by its path.
    // The null afterwards keeps closeGrabber from closing it twice.
    captured = fclose(state.temp) == 0 && captured;
    state.temp = nullptr;
    int error = captured ? exportRecording(state) : kExportFailed;
    if (error != 0)
        setResultf("error %d exporting recording", error);
    closeGrabber();
}

void idleRecording()
{
    if (LRrecording && LRsoundgrabber != nullptr && !flushCaptured(*LRsoundgrabber))
        stopRecording(nullptr);
}

int getRecordLoudness()
{
    if (!LRrecording || LRsoundgrabber == nullptr)
        return 0;
    idleRecording();
    // idleRecording may have stopped the recording and freed the state, hence the second test. A
    // level of 128 gives 50, 255 gives 100.
    return LRsoundgrabber != nullptr ? LRsoundgrabber->source->level() * 100 / 255 : 0;
}

std::string getRecordCompressionTypes()
{
    std::string list;
    for (const LRSoundCompressor &c : LRsoundcompressors) {
        if (!list.empty())
            list += '\n';
        list += std::string(c.name) + "," + c.code;
    }
    return list;
}
