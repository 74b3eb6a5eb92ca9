// Movies: a file or URL played through Qt Multimedia's QMediaPlayer (over
// GStreamer on Debian), its pictures arriving in a QVideoSink and kept as
// the latest frame for the engine to draw, its sound through the default
// output (silent without a device). Times are milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Surface;

class MediaPlayer {
public:
    // What the movie tells its owner, from the event loop.
    enum class Event { Started, Paused, Ended, TimeChanged, FrameReady };
    using Listener = std::function<void(Event)>;

    // A player of the movie at the path or URL, once it has loaded (the
    // event loop runs for at most timeoutMs meanwhile); null when it does
    // not open, with the reason in error.
    static std::unique_ptr<MediaPlayer> open(const std::string &source, int timeoutMs, std::string &error);
    // Whether a movie engine is there at all (a GUI application and a
    // multimedia back end).
    static bool available();
    // The version of the movie engine (Qt Multimedia's), "major.minor.patch".
    static std::string engineVersion();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer &) = delete;
    MediaPlayer &operator=(const MediaPlayer &) = delete;

    void setListener(Listener l);
    void play();
    void pause();
    void stop();
    bool isPlaying() const;
    int64_t duration() const;
    int64_t position() const;
    void setPosition(int64_t ms);
    void setRate(double rate);
    void setLooping(bool on);
    // 0 to 100.
    void setVolume(int percent);
    int volume() const;
    bool hasVideo() const;
    // It has pictures and one of its video streams plays.
    bool showsPictures() const;
    bool hasAudio() const;
    // The natural size of the pictures (0 without video or before the
    // first frame).
    // Whether the movie has told its streams and, with pictures, their
    // size.
    bool described() const;
    int naturalWidth() const;
    int naturalHeight() const;
    // The length of one frame in milliseconds (the movie's frame rate, else
    // 30 frames a second).
    int frameDuration() const;
    // Draws the latest frame scaled into the rectangle of the surface,
    // within the surface's clip; false when there is no frame yet.
    bool drawFrame(Surface &into, int x, int y, int width, int height) const;

    // The movie's streams, by kind; one of each kind plays at a time.
    enum class TrackKind { Video, Audio, Text };
    struct Track {
        TrackKind kind;
        int index;        // among the tracks of its kind
        std::string name; // the stream's title or language, else empty
        int64_t duration; // 0 when the stream does not tell
        bool enabled;
    };
    std::vector<Track> tracks() const;
    // Plays the track of the kind at the index, or none of the kind (-1);
    // false when the engine cannot.
    bool setActiveTrack(TrackKind kind, int index);

private:
    // The Qt module's own forms of open, available and engineVersion,
    // which they call once the module is loaded (platform/QtModule.h).
    static std::unique_ptr<MediaPlayer> qtOpen(const std::string &source, int timeoutMs, std::string &error);
    static bool qtAvailable();
    static std::string qtEngineVersion();
    struct Impl;
    MediaPlayer();
    std::unique_ptr<Impl> impl;
};

} // namespace platform

namespace platform {
// Lets the movie engine deliver what it has queued (frames, state
// changes), without waiting.
void pumpMediaEvents();
} // namespace platform
