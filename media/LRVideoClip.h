// The videoClip object: the bytes of a movie file kept inside a stack, so
// that the stack plays the movie without the file (through a temporary
// player, from a temporary file).
#pragma once

#include <string>
#include <string_view>

#include "objects/LRObject.h"

struct LRStream;

// The video clip's stored flags.
enum : uint32_t {
    VCF_FRAME_RATE = 0x4000,
    VCF_SCALE = 0x8000,
    VCF_DONT_REFRESH = 0x10000,
};

class LRVideoClip : public LRObject {
public:
    LRVideoClip() = default;
    LRVideoClip(const LRVideoClip &other) = default;
    LRChunkType getType() const override { return CT_VIDEO_CLIP; }
    const char *getTypeName() const override { return "videoclip"; }
    // Clips are never drawn.
    void redraw(const LRRect &, bool) override {}
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    bool deleteObject() override;

    // The movie file's bytes; the clip is named after the path's last part.
    bool importFile(LRStringRef path, LRStream *stream);
    // The bytes written to a new temporary file (exclusive, mode 0600, in
    // the engine's private folder); its path, or "" without data or when
    // it cannot be written.
    std::string writeTempFile() const;
    // The record of tag 21; the stream status (0 for success).
    int save(LRStream *stream);
    int load(LRStream *stream, const char *version);

    double getScale() const { return scale; }
    const std::string &getData() const { return data; }

private:
    std::string data;
    double scale = 1.0;
    uint16_t frameRate = 0;
};

// Movie data written to a new temporary file (exclusive, mode 0600, in the
// engine's private folder); its path, or "" when it cannot be written (a
// part written is removed).
std::string writeTempMovieFile(std::string_view bytes);
