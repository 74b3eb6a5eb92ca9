// The player's tracks (the movie's streams, numbered from 1: the video
// streams, then the sound, then the text), the kinds of media it holds,
// and the panorama properties, which answer as for a movie without
// panoramas: there is no QTVR here.
#include <string>
#include <vector>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "media/LRPlayer.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyValues.h"
#include "platform/MediaPlayer.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"

namespace {

using Track = platform::MediaPlayer::Track;
using TrackKind = platform::MediaPlayer::TrackKind;

const char *defaultTrackName(TrackKind kind)
{
    switch (kind) {
    case TrackKind::Video: return "Video Track";
    case TrackKind::Audio: return "Sound Track";
    case TrackKind::Text: return "Text Track";
    }
    return "";
}

const char *mediaTypeName(TrackKind kind)
{
    switch (kind) {
    case TrackKind::Video: return "video";
    case TrackKind::Audio: return "audio";
    case TrackKind::Text: return "text";
    }
    return "";
}

// The lines of a list of track ids, as numbers; false at one that is not a
// track (1 to count).
bool parseTrackIds(std::string_view text, size_t count, std::vector<bool> &wanted, std::string &bad)
{
    wanted.assign(count, false);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        uint32_t id = 0;
        bool digits = line.size() <= 9;
        for (char c : line)
            digits = digits && c >= '0' && c <= '9';
        if (digits)
            for (char c : line)
                id = id * 10 + uint32_t(c - '0');
        if (!digits || id == 0 || id > count) {
            bad.assign(line);
            return false;
        }
        wanted[id - 1] = true;
    }
    return true;
}

} // namespace

LRExecStatus LRPlayer::getTrackProperty(int which, LRExecContext &ctxt)
{
    std::vector<Track> tracks = movie != nullptr ? movie->tracks() : std::vector<Track>{};
    std::string text;
    auto line = [&text](const std::string &s) {
        if (!text.empty())
            text += '\n';
        text += s;
    };
    switch (which) {
    case P_TRACK_COUNT: ctxt.setUInt(uint32_t(tracks.size())); return ES_NORMAL;
    case P_TRACKS:
        for (size_t i = 0; i < tracks.size(); i++) {
            const Track &t = tracks[i];
            int64_t length = t.duration > 0 ? t.duration : int64_t(movieDuration());
            std::string name = t.name.empty() ? defaultTrackName(t.kind) : t.name;
            line(std::to_string(i + 1) + "," + name + ",0," + std::to_string(length));
        }
        break;
    case P_ENABLED_TRACKS:
        for (size_t i = 0; i < tracks.size(); i++)
            if (tracks[i].enabled)
                line(std::to_string(i + 1));
        break;
    case P_MEDIA_TYPES:
        for (TrackKind kind : {TrackKind::Video, TrackKind::Audio, TrackKind::Text}) {
            bool has = false;
            for (const Track &t : tracks)
                has = has || t.kind == kind;
            if (has)
                text += std::string(text.empty() ? "" : ",") + mediaTypeName(kind);
        }
        break;
    case P_CURRENT_NODE: case P_PAN: case P_TILT: case P_ZOOM: case P_MOVIE_CONTROLLER_ID:
        ctxt.setUInt(0);
        return ES_NORMAL;
    default: break; // nodes, hotSpots, constraints: none without a panorama
    }
    answerText(ctxt, text);
    return ES_NORMAL;
}

// Plays the listed tracks, one of each kind as the movie engine does (the
// first listed), and no track of a kind none is listed of.
LRExecStatus LRPlayer::setEnabledTracks(LRExecContext &ctxt)
{
    std::vector<Track> tracks = movie != nullptr ? movie->tracks() : std::vector<Track>{};
    std::vector<bool> wanted;
    std::string bad;
    LRStringRef value = propertyValueText(ctxt);
    if (!parseTrackIds(value.view(), tracks.size(), wanted, bad))
        return execFailure(E_NOT_AN_INTEGER, 0, 0, LRStringRef(bad));
    if (movie == nullptr)
        return ES_NORMAL;
    for (TrackKind kind : {TrackKind::Video, TrackKind::Audio, TrackKind::Text}) {
        int index = -1;
        for (size_t i = 0; i < tracks.size() && index < 0; i++)
            if (tracks[i].kind == kind && wanted[i])
                index = tracks[i].index;
        movie->setActiveTrack(kind, index);
    }
    takeMovieSize();
    if (openCount > 0 && getFlag(F_VISIBLE))
        if (LRCard *card = getCard())
            card->redraw(card->getRect(), true);
    return ES_NORMAL;
}
