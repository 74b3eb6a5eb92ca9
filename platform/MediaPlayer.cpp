/*
 * Plays a movie through a QMediaPlayer whose sink and audio output are kept beside it in Impl.
 * qtOpen connects the signals, sets the source and runs Qt's events until the movie has loaded and
 * told its streams, or has failed. From then on the signal handlers store the latest picture and
 * the playing state and pass events to the listener, while drawFrame scales the stored picture
 * into a surface. Queued changes arrive as Qt's events run, which pumpMediaEvents allows without
 * waiting.
 */
#include "platform/MediaPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

#include "platform/GuiApp.h"
#include "platform/Raster.h"

namespace platform {

// How long a loaded movie is given to tell its streams and picture size.
constexpr qint64 kDescribeWaitMs = 3000;

// The connected handlers hold a plain pointer to this object, so it must keep one address as long
// as the player and the sink can signal.
struct MediaPlayer::Impl {
    QMediaPlayer player;
    QAudioOutput audio;
    QVideoSink sink;
    // Kept in Format_RGB32, because drawFrame reads its rows as QRgb values.
    QImage frame;
    Listener listener;
    bool looping = false;
    // The state at the last change, so that going from paused to stopped, say, is told neither as
    // Paused nor as Ended.
    bool playing = false;
    void tell(Event e)
    {
        if (listener)
            listener(e);
    }
};

MediaPlayer::MediaPlayer() : impl(std::make_unique<Impl>()) {}
MediaPlayer::~MediaPlayer()
{
    // Stopping can signal a state change; with the listener cleared first, the owner is not called
    // while the player is being destroyed.
    impl->listener = nullptr;
    impl->player.stop();
}

bool MediaPlayer::qtAvailable()
{
    return ensureGuiApplication();
}

std::string MediaPlayer::qtEngineVersion()
{
    return qVersion();
}

std::unique_ptr<MediaPlayer> MediaPlayer::qtOpen(const std::string &source, int timeoutMs, std::string &error)
{
    if (!ensureGuiApplication()) {
        error = "could not initialize quicktime";
        return nullptr;
    }
    std::unique_ptr<MediaPlayer> mp(new MediaPlayer);
    Impl *d = mp->impl.get();
    d->player.setAudioOutput(&d->audio);
    d->player.setVideoSink(&d->sink);
    QObject::connect(&d->sink, &QVideoSink::videoFrameChanged, [d](const QVideoFrame &f) {
        QImage image = f.toImage();
        // A frame that gives no image leaves the previous picture in place and is not announced.
        if (image.isNull())
            return;
        d->frame = image.convertToFormat(QImage::Format_RGB32);
        d->tell(Event::FrameReady);
    });
    QObject::connect(&d->player, &QMediaPlayer::playbackStateChanged, [d](QMediaPlayer::PlaybackState s) {
        bool was = d->playing;
        d->playing = s == QMediaPlayer::PlayingState;
        if (d->playing && !was)
            d->tell(Event::Started);
        else if (!d->playing && was)
            // The engine pauses; only the end of the movie stops it.
            d->tell(s == QMediaPlayer::StoppedState ? Event::Ended : Event::Paused);
    });
    QObject::connect(&d->player, &QMediaPlayer::positionChanged, [d](qint64) { d->tell(Event::TimeChanged); });
    QString text = QString::fromUtf8(source.c_str());
    bool url = text.startsWith("http:") || text.startsWith("https:") || text.startsWith("ftp:") ||
               text.startsWith("file:") || text.startsWith("rtsp:");
    // fromLocalFile keeps characters such as "#" and "%" as part of a file's name, where parsing
    // the path as a URL would give them a meaning.
    d->player.setSource(url ? QUrl(text) : QUrl::fromLocalFile(text));
    QElapsedTimer clock;
    clock.start();
    // -1 until the movie first shows as loaded; the wait for its streams counts from that moment.
    // timeoutMs still limits the whole: loaded at 8000 ms of 10000, a movie gets about 2000 ms
    // more, not 3000.
    qint64 loadedAt = -1;
    while (clock.elapsed() < timeoutMs) {
        QMediaPlayer::MediaStatus s = d->player.mediaStatus();
        // Loaded, the movie may not have told its streams and its picture
        // size yet (on a busy machine), which the player sizes itself by:
        // they are waited for a while.
        if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) {
            if (loadedAt < 0)
                loadedAt = clock.elapsed();
            if (mp->described() || clock.elapsed() - loadedAt >= kDescribeWaitMs)
                break;
        }
        if (s == QMediaPlayer::InvalidMedia || d->player.error() != QMediaPlayer::NoError) {
            error = url ? "could not create movie reference" : "could not open movie file";
            return nullptr;
        }
        // Loading reports its progress through events, so they are run here, for about 20 ms at
        // most before the status and the clock are looked at again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The loop also ends when time runs out. A movie that has loaded but not described itself is
    // still returned; one that is still loading is refused.
    QMediaPlayer::MediaStatus s = d->player.mediaStatus();
    if (s != QMediaPlayer::LoadedMedia && s != QMediaPlayer::BufferedMedia) {
        error = url ? "could not create movie reference" : "could not open movie file";
        return nullptr;
    }
    return mp;
}

void MediaPlayer::setListener(Listener l) { impl->listener = std::move(l); }
void MediaPlayer::play() { impl->player.play(); }
void MediaPlayer::pause() { impl->player.pause(); }
// Pausing keeps the position, and leaves StoppedState to mean the end of the movie in the state
// handler.
void MediaPlayer::stop() { impl->player.pause(); }
bool MediaPlayer::isPlaying() const { return impl->player.playbackState() == QMediaPlayer::PlayingState; }
int64_t MediaPlayer::duration() const { return impl->player.duration(); }
int64_t MediaPlayer::position() const { return impl->player.position(); }
void MediaPlayer::setPosition(int64_t ms) { impl->player.setPosition(ms); }
void MediaPlayer::setRate(double rate) { impl->player.setPlaybackRate(rate); }
void MediaPlayer::setLooping(bool on)
{
    impl->looping = on;
    impl->player.setLoops(on ? QMediaPlayer::Infinite : 1);
}
void MediaPlayer::setVolume(int percent) { impl->audio.setVolume(float(std::clamp(percent, 0, 100)) / 100.0f); }
// Adding 0.5 rounds to the nearest percent, so that 29 comes back as 29 even if the float product
// falls just short of it.
int MediaPlayer::volume() const { return int(impl->audio.volume() * 100.0f + 0.5f); }
bool MediaPlayer::hasVideo() const { return impl->player.hasVideo(); }
bool MediaPlayer::showsPictures() const
{
    // An active track of -1 means the pictures are turned off. When no tracks are listed there is
    // nothing to check, and hasVideo decides alone.
    return impl->player.hasVideo() && (impl->player.videoTracks().isEmpty() || impl->player.activeVideoTrack() >= 0);
}
bool MediaPlayer::hasAudio() const { return impl->player.hasAudio(); }
// The size of the pictures shown, else of the latest frame, else the one
// the movie file gives (known before any frame arrives).
static QSize naturalSize(const QVideoSink &sink, const QImage &frame, const QMediaPlayer &player)
{
    QSize s = sink.videoSize();
    if (s.isValid() && !s.isEmpty())
        return s;
    if (!frame.isNull())
        return frame.size();
    s = player.metaData().value(QMediaMetaData::Resolution).toSize();
    // An invalid QSize has sides of -1; callers get 0 instead.
    return s.isValid() ? s : QSize(0, 0);
}
bool MediaPlayer::described() const
{
    // qtOpen polls this. A movie with neither pictures nor sound never counts as described, and is
    // waited for until kDescribeWaitMs has passed.
    if (impl->player.hasVideo())
        return naturalHeight() > 0;
    return impl->player.hasAudio();
}
int MediaPlayer::naturalWidth() const
{
    return naturalSize(impl->sink, impl->frame, impl->player).width();
}
int MediaPlayer::naturalHeight() const
{
    return naturalSize(impl->sink, impl->frame, impl->player).height();
}

int MediaPlayer::frameDuration() const
{
    double rate = impl->player.metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    // Written as a negated range so that NaN fails it too. A missing rate reads as 0, and the
    // first video track is asked next.
    if (!(rate >= 1 && rate <= 1000) && !impl->player.videoTracks().isEmpty())
        rate = impl->player.videoTracks().first().value(QMediaMetaData::VideoFrameRate).toDouble();
    // 25 frames a second give 40 ms and 29.97 give 33; the upper limit of 1000 keeps the result at
    // 1 or more.
    return rate >= 1 && rate <= 1000 ? int(1000 / rate + 0.5) : 33;
}

bool MediaPlayer::drawFrame(Surface &into, int x, int y, int width, int height) const
{
    const QImage &f = impl->frame;
    if (f.isNull() || width <= 0 || height <= 0)
        return false;
    // Only what the surface's clip lets through is drawn.
    Rect to = Rect{x, y, x + width, y + height}.intersected(into.port.clip).intersected(into.bounds());
    // The loops count from the corner of the whole rectangle, not of the clipped one, so clipping
    // hides pixels without shifting or rescaling the picture.
    for (int j = to.top - y; j < to.bottom - y; j++) {
        // Takes the nearest source row at or above: 480 rows drawn 240 high give row 200 for j =
        // 100. As j stays below height, the row stays inside the frame, and the 64-bit product
        // cannot overflow.
        int sy = int(int64_t(j) * f.height() / height);
        const QRgb *row = reinterpret_cast<const QRgb *>(f.constScanLine(sy));
        for (int i = to.left - x; i < to.right - x; i++)
            into.setColor(x + i, y + j, row[int64_t(i) * f.width() / width] & 0xFFFFFF);
    }
    return true;
}

namespace {

QList<QMediaMetaData> streamsOf(const QMediaPlayer &player, MediaPlayer::TrackKind kind)
{
    switch (kind) {
    case MediaPlayer::TrackKind::Video: return player.videoTracks();
    case MediaPlayer::TrackKind::Audio: return player.audioTracks();
    case MediaPlayer::TrackKind::Text: return player.subtitleTracks();
    }
    return {};
}

int activeOf(const QMediaPlayer &player, MediaPlayer::TrackKind kind)
{
    switch (kind) {
    case MediaPlayer::TrackKind::Video: return player.activeVideoTrack();
    case MediaPlayer::TrackKind::Audio: return player.activeAudioTrack();
    case MediaPlayer::TrackKind::Text: return player.activeSubtitleTrack();
    }
    return -1;
}

std::string streamName(const QMediaMetaData &data)
{
    QString title = data.stringValue(QMediaMetaData::Title);
    if (title.isEmpty())
        title = data.stringValue(QMediaMetaData::Language);
    return title.toStdString();
}

} // namespace

std::vector<MediaPlayer::Track> MediaPlayer::tracks() const
{
    std::vector<Track> all;
    for (TrackKind kind : {TrackKind::Video, TrackKind::Audio, TrackKind::Text}) {
        QList<QMediaMetaData> streams = streamsOf(impl->player, kind);
        int active = activeOf(impl->player, kind);
        for (int i = 0; i < streams.size(); i++) {
            qint64 ms = streams[i].value(QMediaMetaData::Duration).toLongLong();
            // The index is the one setActiveTrack takes. With no track of the kind playing, active
            // is -1 and none is marked enabled.
            all.push_back(Track{kind, i, streamName(streams[i]), ms > 0 ? int64_t(ms) : 0, active == i});
        }
    }
    return all;
}

bool MediaPlayer::setActiveTrack(TrackKind kind, int index)
{
    if (index >= int(streamsOf(impl->player, kind).size()) || index < -1)
        return false;
    switch (kind) {
    case TrackKind::Video: impl->player.setActiveVideoTrack(index); break;
    case TrackKind::Audio: impl->player.setActiveAudioTrack(index); break;
    case TrackKind::Text: impl->player.setActiveSubtitleTrack(index); break;
    }
    // The setters return nothing, so the player is asked which track it now plays.
    return activeOf(impl->player, kind) == index;
}

} // namespace platform

namespace platform {
void pumpMediaEvents()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 0);
}
} // namespace platform
