/*
 * Implements the control that plays a movie or sound file: opening it, sizing the control to it,
 * following its time, and answering, setting, saving and loading its properties. The movie object
 * exists only between openMovie and closeMovie; outside that span the settings and currentTime
 * hold what the next opening applies. News reaches the player two ways: the movie's listener
 * queues messages from movieEvent, and a repeating internal timer runs poll, which fires the time
 * callbacks. In startTime and endTime UINT32_MAX means unset, so computed times are capped one
 * below it.
 */
#include "media/LRPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/LRAllocationGuard.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "display/LRDisplay.h"
#include "display/LRDrawable.h"
#include "objects/LRPendingMessages.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRPropertyValues.h"
#include "platform/MediaPlayer.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRRecordTags.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"
#include "system/LRFiles.h"

namespace {

constexpr int kOpenTimeoutMs = 10000;
// Milliseconds between polls while the movie plays, so a callback may be noticed about this much
// after its time.
constexpr int32_t kPollMs = 40;
// Names the player's own poll timer; timer catches this name before the base class sees it, and
// closeMovie cancels by it.
const char kInternal[] = "internal";

// Copies the text with its closing zero into a new char array. The callers here hand the array to
// the message queue and do not free it themselves.
char *heapCopy(const std::string &s)
{
    char *c = new char[s.size() + 1];
    memcpy(c, s.c_str(), s.size() + 1);
    return c;
}

} // namespace

// The players with an open movie, newest first. The pointers do not own their players, so
// closeMovie and the destructor must take a player out before its pointer goes stale.
std::vector<LRPlayer *> &LRPlayer::openPlayers()
{
    static std::vector<LRPlayer *> players;
    return players;
}

LRPlayer::LRPlayer()
{
    flags |= F_TRAVERSAL_ON;
}

// Copies settings alone. The movie, the parsed callback table and the temporary and ownsFile marks
// are left out, so the copy opens a movie of its own and two players do not both claim one file
// for deletion.
LRPlayer::LRPlayer(const LRPlayer &other)
    : LRControl(other), fileName(other.fileName), callbacks(other.callbacks), scale(other.scale),
      playRate(other.playRate), startTime(other.startTime), endTime(other.endTime),
      currentTime(other.currentTime), loudness(other.loudness)
{
}

// Releases the movie directly instead of calling closeMovie, which would redraw, send playStopped
// and hand a temporary player to deleteLater while it is already being destroyed.
LRPlayer::~LRPlayer()
{
    if (movie != nullptr) {
        movie.reset();
        std::erase(openPlayers(), this);
    }
    // Timers and queued messages were given this pointer, so they are cancelled before the object
    // is gone.
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, nullptr);
    // closeMovie and a failed openMovie clear ownsFile after deleting the file, so this deletes
    // just a file that is still left.
    if (ownsFile && !fileName.empty())
        deleteFile(fileName);
}

LRControl *LRPlayer::clone(bool attachIt, int placement)
{
    return finishClone(new LRPlayer(*this), attachIt, placement);
}

// Opens the movie at once on the first open if it is to be buffered; otherwise the first draw of
// the visible player, or playFile, opens it.
void LRPlayer::open()
{
    LRControl::open();
    if (openCount == 1 && getFlag(PF_ALWAYS_BUFFER))
        prepare();
}

// The count is tested before the base class closes, so 1 means the last open is ending, and
// closeMovie still runs on an open control.
void LRPlayer::close()
{
    if (openCount == 1)
        closeMovie();
    freeOffscreen();
    LRControl::close();
}

bool LRPlayer::isPlaying() const
{
    return movie != nullptr && movie->isPlaying();
}

// Answers 0 without a movie or for a length that is not positive. The cap at UINT32_MAX - 1
// matters when setProperty stores the result as endTime, where UINT32_MAX would read as unset.
uint32_t LRPlayer::movieDuration() const
{
    if (movie == nullptr)
        return 0;
    int64_t d = movie->duration();
    return d > 0 ? uint32_t(std::min<int64_t>(d, UINT32_MAX - 1)) : 0;
}

// Turns the player into a temporary one: save writes nothing for it, and closeMovie detaches it
// and has it deleted later. With owns set, the file itself is deleted once the player is done with
// it or cannot open it.
void LRPlayer::setPlayFile(const std::string &path, bool owns)
{
    fileName = path;
    temporary = true;
    ownsFile = owns;
}

// Answers true for an empty file name as well, so success does not promise a movie; callers still
// have to test for one.
bool LRPlayer::prepare()
{
    if (movie != nullptr || fileName.empty())
        return true;
    return openMovie();
}

// Opens the file and brings the new movie in line with the stored settings. On failure the error
// text goes into the result, an owned file is deleted, and movie stays null.
bool LRPlayer::openMovie()
{
    std::string error;
    movie = platform::MediaPlayer::open(fileName, kOpenTimeoutMs, error);
    if (movie == nullptr) {
        if (ownsFile) {
            deleteFile(fileName);
            ownsFile = false;
        }
        LRresult->setText(LRStringRef(error));
        return false;
    }
    LRresult->clear(false);
    ended = false;
    takeMovieSize();
    // Takes up the time kept by closeMovie or set through the property while no movie was open.
    if (currentTime > 0)
        movie->setPosition(currentTime);
    movie->setVolume(loudness);
    movie->setRate(playRate);
    movie->setLooping(getFlag(PF_LOOPING));
    // The movie's news comes from inside the window system's event
    // handling: what cannot get its memory ends before it returns there.
    movie->setListener([this](platform::MediaPlayer::Event e) { runGuarded([&] { movieEvent(int(e)); }); });
    // The table is built from the callbacks text at each opening, since closeMovie empties it.
    parseCallbacks();
    auto &list = openPlayers();
    list.insert(list.begin(), this);
    // The first poll looks for callbacks from this position on, so those before a restored time do
    // not fire.
    lastPolled = movie->position();
    // poll renews the timer only while the movie plays; for a movie opened but not started it runs
    // once and then rests until startOrStop adds it again.
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, kInternal, kPollMs);
    return true;
}

// The player takes the movie's size, centred where it was, inside its
// border; a movie without pictures is as high as the controller bar.
void LRPlayer::takeMovieSize()
{
    // The border lies on both sides, hence twice its width.
    int border = getFlag(F_SHOW_BORDER) ? 2 * getBorderWidth() : 0;
    if (!getFlag(F_LOCK_LOCATION) && !movie->showsPictures()) {
        // Only the height changes for a sound; its place and width stay.
        rect.height = uint16_t(16 + border);
    } else if (!getFlag(F_LOCK_LOCATION) && movie->naturalHeight() > 0) {
        // With a border width of 2, a 320 by 240 movie at scale 1 gives 324 by 244, and 260 high
        // with the controller bar.
        int w = int(movie->naturalWidth() * scale) + border, h = int(movie->naturalHeight() * scale) + border;
        if (getFlag(PF_SHOW_CONTROLLER))
            h += 16;
        LRRect r = rect;
        // The centre is taken before the size changes. A player at x 100 and 200 wide has its
        // centre at 200, so at 324 wide it moves to x 38.
        int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        r.width = uint16_t(std::clamp(w, 1, 32767));
        r.height = uint16_t(std::clamp(h, 1, 32767));
        r.x = int16_t(cx - r.width / 2);
        r.y = int16_t(cy - r.height / 2);
        rect = r;
    }
    // Runs with a locked location too, where the rectangle itself was left alone.
    fitController();
}

// Ends the movie in a fixed order: read its time, silence and release it, stop polling, delete an
// owned file, redraw, send playStopped, and last let a temporary player go. Without an open movie
// it does nothing.
void LRPlayer::closeMovie()
{
    if (movie == nullptr)
        return;
    // Duration and position must be read while the movie still exists; the position is kept so
    // that a later opening resumes there.
    uint32_t duration = movieDuration();
    int64_t at = movie->position();
    currentTime = uint32_t(std::clamp<int64_t>(at, 0, UINT32_MAX - 1));
    // A movie that ran to its end has already queued playStopped from movieEvent; this keeps
    // closing from sending a second one.
    bool beforeEnd = !ended && at < int64_t(duration);
    // Cleared first so that no event calls back into the player while the movie is being released.
    movie->setListener(nullptr);
    movie.reset();
    std::erase(openPlayers(), this);
    callbackTable.clear();
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, kInternal);
    if (ownsFile) {
        deleteFile(fileName);
        ownsFile = false;
    }
    // The redraw does not open the movie again.
    if (!getFlag(PF_DONT_REFRESH) && openCount > 0 && !temporary) {
        // While closing is set, draw skips prepare, which it would otherwise call because the
        // movie is now null.
        closing = true;
        redraw(rect, true);
        closing = false;
    }
    if (beforeEnd) {
        // A temporary player reports to its card when it has one; others get the message
        // themselves.
        LRObject *to = temporary && getCard() != nullptr ? static_cast<LRObject *>(getCard()) : this;
        to->messageWithText("playStopped", LRStringRef(name));
    }
    // Comes after the message, which needs the card. Deletion is put off because callers such as
    // close and timer are still running inside this object.
    if (temporary) {
        setOwner(nullptr);
        LRmainloop.deleteLater(this);
    }
}

// For an empty file name prepare succeeds without a movie, and startOrStop then answers false.
bool LRPlayer::playFile()
{
    if (!prepare())
        return false;
    return startOrStop(false);
}

bool LRPlayer::startOrStop(bool stop)
{
    if (movie == nullptr)
        return false;
    if (stop) {
        movie->pause();
        return true;
    }
    // From the selection, or the start, when the movie stands at its end.
    uint32_t duration = movieDuration();
    int64_t at = movie->position();
    // With a selection of 2000 to 5000, starting at 5000 or later jumps back to 2000, while
    // starting at 3000 goes on from there.
    if (getFlag(PF_PLAY_SELECTION) && startTime != UINT32_MAX && endTime != UINT32_MAX && at >= int64_t(endTime))
        movie->setPosition(startTime);
    else if (duration > 0 && at >= int64_t(duration))
        movie->setPosition(0);
    ended = false;
    // A new start lets the callbacks fire again, even those that fired before a pause.
    for (Callback &c : callbackTable)
        c.fired = false;
    // Taken after a possible jump back. With the old, later time the first poll would see a
    // backward move and skip its check for callbacks.
    lastPolled = movie->position();
    movie->setRate(playRate);
    movie->play();
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, kInternal, kPollMs);
    return true;
}

// Pauses and moves by a number of frames, backwards when negative. With a frame duration of 40,
// step(-3) from 100 comes to -20 and is held at 0.
void LRPlayer::step(int frames)
{
    if (movie == nullptr)
        return;
    movie->pause();
    int64_t to = std::clamp<int64_t>(movie->position() + int64_t(frames) * movie->frameDuration(), 0, UINT32_MAX - 1);
    goToTime(uint32_t(to));
}

void LRPlayer::post(const char *message)
{
    if (LRdisplay != nullptr)
        LRpendingmessages.postMessage(this, heapCopy(message), nullptr, nullptr);
}

// What the movie tells the player, from inside the event loop: messages
// are queued, no handler runs here.
void LRPlayer::movieEvent(int event)
{
    using E = platform::MediaPlayer::Event;
    switch (E(event)) {
    case E::Started:
        redrawController();
        post("playStarted");
        break;
    case E::Paused:
        redrawController();
        post("playPaused");
        break;
    case E::Ended:
        // Remembered until the next start or opening, so that closeMovie knows playStopped is
        // already on its way.
        ended = true;
        redrawController();
        post("playStopped");
        break;
    case E::FrameReady:
        // A frame is drawn only for an open, visible player whose refreshing is not turned off.
        if (openCount > 0 && getFlag(F_VISIBLE) && !getFlag(PF_DONT_REFRESH))
            frameArrived();
        break;
    case E::TimeChanged: break;
    }
}

// Reads one callback per line, a time, a comma, a message and an optional parameter. "1500,chapter
// two" gives time 1500, message chapter and parameter two; "1500,chapter" passes the time text
// 1500 as the parameter.
void LRPlayer::parseCallbacks()
{
    callbackTable.clear();
    size_t at = 0;
    while (at < callbacks.size()) {
        size_t end = callbacks.find('\n', at);
        std::string line = callbacks.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? callbacks.size() : end + 1;
        size_t comma = line.find(',');
        // A line without a comma, an empty one included, ends the parsing; the lines after it are
        // not read.
        if (comma == std::string::npos)
            break;
        std::string timeText = line.substr(0, comma);
        size_t m = line.find_first_not_of(" \t", comma + 1);
        std::string message = m == std::string::npos ? std::string() : line.substr(m);
        std::string parameter = timeText;
        if (size_t blank = message.find(' '); blank != std::string::npos) {
            parameter = message.substr(blank + 1);
            message.resize(blank);
        }
        double t = strtod(timeText.c_str(), nullptr);
        // Drops this line alone. Text that is no number counts as time 0, because strtod answers 0
        // for it.
        if (message.empty() || !std::isfinite(t) || t < 0)
            continue;
        callbackTable.push_back(Callback{uint32_t(std::min(t, 4294967294.0)), message, parameter, false});
    }
}

// Queues the callbacks whose time lies from one poll to the next, both ends included. A callback
// at 140 fires in the poll from 100 to 140, and its fired mark keeps the poll from 140 to 180 from
// repeating it.
void LRPlayer::checkCallbacks(int64_t from, int64_t to)
{
    for (Callback &c : callbackTable) {
        if (c.fired || int64_t(c.time) > to || int64_t(c.time) < from)
            continue;
        c.fired = true;
        if (LRdisplay != nullptr)
            LRpendingmessages.postMessage(this, heapCopy(c.message), heapCopy(c.parameter), nullptr);
    }
}

void LRPlayer::poll()
{
    if (movie == nullptr)
        return;
    platform::pumpMediaEvents();
    // Tested again because handling the pumped events may have closed the movie.
    if (movie == nullptr)
        return;
    int64_t at = movie->position();
    if (at >= lastPolled)
        checkCallbacks(lastPolled, at);
    else
        for (Callback &c : callbackTable) // looped or went back
            c.fired = false;
    if (at != lastPolled && !movie->showsPictures())
        redrawController(); // no frames redraw the bar of a sound
    lastPolled = at;
    // Kept up to date within the 32-bit range, leaving out the unset mark.
    currentTime = uint32_t(std::clamp<int64_t>(at, 0, UINT32_MAX - 1));
    // The timer is renewed here by hand, so polling stops by itself once the movie pauses or ends.
    if (movie->isPlaying() && LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, kInternal, kPollMs);
}

// Receives the poll timer and the queued messages. The poll timer ends here; other messages go on
// to the base class.
void LRPlayer::timer(LRStringRef message, LRParameter *params)
{
    if (equalNoCase(message, LRStringRef(kInternal))) {
        poll();
        return;
    }
    bool stopped = equalNoCase(message, LRStringRef("playStopped"));
    LRControl::timer(message, params);
    // Closing waits until the base class has dealt with playStopped, since closeMovie gives up the
    // temporary player's owner.
    if (stopped && temporary)
        closeMovie();
}

// Opens the movie on first need, then draws the picture, the controller or else the badge, and the
// border last so that it lies on top.
void LRPlayer::draw(LRDisplay *display, const LRRect &)
{
    if (movie == nullptr && !closing && !fileName.empty() && openCount > 0 && getFlag(F_VISIBLE))
        prepare();
    LRDrawable *target = display != nullptr ? display->getDrawTarget() : nullptr;
    if (target != nullptr && target->surface != nullptr)
        drawMovie(*target->surface);
    if (display != nullptr && showsController())
        drawController(display);
    else if (display != nullptr && showsBadge())
        drawBadge(display);
    if (getFlag(F_SHOW_BORDER))
        drawBorder(display, rect, 1);
}

// Moves the start down to the end when they are crossed: 5000 to 3000 becomes 3000 to 3000. An
// unset time is left as it is.
void LRPlayer::clampSelection()
{
    if (startTime != UINT32_MAX && endTime != UINT32_MAX && endTime < startTime)
        startTime = endTime;
}

// What setting a boolean property of the player does after its flag is
// stored: whether the flag changed.
template <> struct LRPropertyCode<LRPlayer> {
    using After = void (*)(LRPlayer &, bool changed);
    static void redrawChanged(LRPlayer &p, bool changed)
    {
        if (changed && p.openCount > 0)
            p.redraw(p.rect, true);
    }
    // The movie is told even when the flag did not change; the redraw depends on the change.
    static void loopingSet(LRPlayer &p, bool changed)
    {
        if (p.movie != nullptr)
            p.movie->setLooping(p.getFlag(PF_LOOPING));
        redrawChanged(p, changed);
    }
    static void controllerShown(LRPlayer &p, bool changed)
    {
        if (changed)
            p.showController(p.getFlag(PF_SHOW_CONTROLLER));
    }

    // The flag properties, their bits and what a set does after storing.
    static constexpr LRFlagRow<After> flagRows[] = {
        {P_ALWAYS_BUFFER, PF_ALWAYS_BUFFER, redrawChanged},
        {P_DONT_REFRESH, PF_DONT_REFRESH, redrawChanged},
        {P_SHOW_CONTROLLER, PF_SHOW_CONTROLLER, controllerShown},
        {P_SHOW_BADGE, PF_SHOW_BADGE, redrawChanged},
        {P_LOOPING, PF_LOOPING, loopingSet},
        {P_PLAY_SELECTION, PF_PLAY_SELECTION, redrawChanged},
        {P_SHOW_SELECTION, PF_SHOW_SELECTION, redrawChanged},
    };
    // getProperty and setProperty search this table before anything else; a row's function is
    // called there as extra.
    static constexpr LRFlagTable<After> flags{flagRows};

    // A movie that is open answers its own loudness and time, and takes
    // the new ones; neither is below zero.
    static void answerLoudness(const LRPlayer &p, LRExecContext &ctxt)
    {
        ctxt.setUInt(p.movie != nullptr ? uint32_t(p.movie->volume()) : p.loudness);
    }
    // Loudness above 100 is stored as 100, and an open movie takes it at once.
    static void setLoudness(LRPlayer &p, int64_t v)
    {
        p.loudness = uint16_t(std::min<int64_t>(v, 100));
        if (p.movie != nullptr)
            p.movie->setVolume(p.loudness);
    }
    static void answerTime(const LRPlayer &p, LRExecContext &ctxt)
    {
        ctxt.setUInt(p.movie != nullptr ? uint32_t(std::clamp<int64_t>(p.movie->position(), 0, UINT32_MAX - 1))
                                        : p.currentTime);
    }
    // Without a movie the time is only kept, and openMovie moves there later.
    static void setTime(LRPlayer &p, int64_t v)
    {
        if (p.movie != nullptr)
            p.goToTime(uint32_t(v));
        else
            p.currentTime = uint32_t(v);
    }
    static constexpr LRValueRow<LRPlayer> valueRows[] = {
        {P_PLAY_LOUDNESS, VK_COUNT, E_NOT_AN_INTEGER, false, answerLoudness, setLoudness},
        {P_CURRENT_TIME, VK_COUNT, E_NOT_AN_INTEGER, false, answerTime, setTime},
    };
    static constexpr LRPropertyRows<LRValueRow<LRPlayer>> values{valueRows};

    // The callbacks are parsed again for a movie that is open.
    static void answerCallbacks(const LRPlayer &p, LRExecContext &ctxt) { answerText(ctxt, p.callbacks); }
    // Without an open movie the table stays empty and only the text is kept, for openMovie to
    // parse.
    static void setCallbacks(LRPlayer &p, LRStringRef text)
    {
        p.callbacks.assign(text.view());
        p.callbackTable.clear();
        if (p.movie != nullptr)
            p.parseCallbacks();
    }
    static constexpr LRTextRow<LRPlayer> textRows[] = {
        {P_CALLBACKS, answerCallbacks, setCallbacks},
    };
    static constexpr LRPropertyRows<LRTextRow<LRPlayer>> texts{textRows};
};

using PlayerRows = LRPropertyCode<LRPlayer>;

// Looks in the flag table, then the value and text rows, then the switch, and leaves the rest to
// the base class.
LRExecStatus LRPlayer::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef propName,
                                   bool effective)
{
    if (const auto *f = PlayerRows::flags.find(which)) {
        answerBool(ctxt, getFlag(f->bit));
        return ES_NORMAL;
    }
    if (answerFromRows(*this, which, ctxt))
        return ES_NORMAL;
    switch (which) {
    case P_FILENAME: answerText(ctxt, fileName); return ES_NORMAL;
    case P_DURATION: ctxt.setUInt(movieDuration()); return ES_NORMAL;
    case P_TIMESCALE: ctxt.setUInt(1000); return ES_NORMAL;
    case P_PLAY_RATE: ctxt.number = playRate; ctxt.format = VF_NUMBER; return ES_NORMAL;
    case P_START_TIME:
    case P_END_TIME: {
        uint32_t v = which == P_START_TIME ? startTime : endTime;
        // An unset selection time answers empty instead of the number that marks it.
        if (v == UINT32_MAX)
            ctxt.clear();
        else
            ctxt.setUInt(v);
        return ES_NORMAL;
    }
    // A player without an open movie counts as paused.
    case P_PAUSED: answerBool(ctxt, !isPlaying()); return ES_NORMAL;
    case P_FORMATTED_WIDTH: ctxt.setUInt(movie != nullptr ? uint32_t(movie->naturalWidth()) : 0); return ES_NORMAL;
    case P_FORMATTED_HEIGHT: ctxt.setUInt(movie != nullptr ? uint32_t(movie->naturalHeight()) : 0); return ES_NORMAL;
    case P_MOVIE_CONTROLLER_ID: case P_TRACK_COUNT: case P_TRACKS: case P_ENABLED_TRACKS: case P_MEDIA_TYPES:
    case P_CURRENT_NODE: case P_NODES: case P_HOTSPOTS: case P_PAN: case P_TILT: case P_ZOOM: case P_CONSTRAINTS:
        return getTrackProperty(which, ctxt);
    default: return LRControl::getProperty(cardId, which, ctxt, propName, effective);
    }
}

LRExecStatus LRPlayer::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef propName,
                                   LRStringRef key, bool effective)
{
    if (const auto *f = PlayerRows::flags.find(which)) {
        bool on;
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        bool was = getFlag(f->bit);
        // The flag is stored before extra runs, because loopingSet and controllerShown read the
        // new state from it.
        setFlag(f->bit, on);
        f->extra(*this, was != on);
        return ES_NORMAL;
    }
    if (LRExecStatus stat; storeFromRows(*this, which, ctxt, stat))
        return stat;
    switch (which) {
    case P_FILENAME: {
        std::string text(propertyValueText(ctxt).view());
        // Setting the same name again leaves the movie running.
        if (text == fileName)
            return ES_NORMAL;
        closeMovie();
        // Must follow closeMovie, which stores the old movie's position in currentTime; the new
        // file starts at 0 with no selection.
        startTime = endTime = UINT32_MAX;
        currentTime = 0;
        fileName = text;
        if (openCount > 0)
            prepare();
        if (openCount > 0)
            redraw(rect, true);
        return ES_NORMAL;
    }
    case P_PLAY_RATE: {
        double r;
        if (!ctxt.getReal(r, 0, 0, E_NOT_AN_INTEGER))
            return ES_ERROR;
        playRate = r;
        // A rate of 0 is stored but not passed on to the open movie here.
        if (movie != nullptr && r != 0)
            movie->setRate(r);
        return ES_NORMAL;
    }
    case P_START_TIME:
    case P_END_TIME: {
        // An empty value for either end clears both, so the selection is not left half set.
        if (propertyValueText(ctxt).length == 0) {
            startTime = endTime = UINT32_MAX;
            messageWithText("selectionChanged", LRStringRef());
            return ES_NORMAL;
        }
        uint32_t v;
        if (!ctxt.getUInt(v, 0, 0, E_NOT_AN_INTEGER))
            return ES_ERROR;
        if (which == P_START_TIME) {
            startTime = v;
            // A missing end becomes the movie's length: in a movie of 8000, a start of 2000
            // selects 2000 to 8000. Without a movie the length is 0, and the end is then raised to
            // the start.
            if (endTime == UINT32_MAX)
                endTime = movieDuration();
            if (endTime < startTime)
                endTime = startTime;
        } else {
            endTime = v;
            if (startTime == UINT32_MAX)
                startTime = 0;
            // The end just set wins: one before the start pulls the start down to it.
            clampSelection();
        }
        messageWithText("selectionChanged", LRStringRef());
        return ES_NORMAL;
    }
    case P_PAUSED: {
        // Any text but "true" starts the movie; with no movie open neither value has an effect.
        bool on = equalNoCase(propertyValueText(ctxt), LRStringRef("true"));
        startOrStop(on);
        return ES_NORMAL;
    }
    case P_ENABLED_TRACKS: return setEnabledTracks(ctxt);
    case P_CURRENT_NODE: case P_PAN: case P_TILT: case P_ZOOM: case P_MOVIE_CONTROLLER_ID: {
        // Numbers, taken and left: no panorama to turn, no other controller.
        double v;
        // The value must still be a number, or the set fails.
        return ctxt.getReal(v, 0, 0, E_NOT_AN_INTEGER) ? ES_NORMAL : ES_ERROR;
    }
    case P_DURATION: case P_TIMESCALE: case P_MEDIA_TYPES: case P_FORMATTED_WIDTH: case P_FORMATTED_HEIGHT:
    case P_TRACK_COUNT: case P_TRACKS: case P_NODES: case P_HOTSPOTS: case P_CONSTRAINTS:
        return ES_NORMAL; // read only
    case P_VISIBLE: case P_INVISIBLE: {
        LRExecStatus stat = LRControl::setProperty(cardId, which, ctxt, propName, key, effective);
        // Tested after the base class has stored the new visibility, so hiding the player by
        // either property closes its movie.
        if (!getFlag(F_VISIBLE))
            closeMovie();
        return stat;
    }
    default: return LRControl::setProperty(cardId, which, ctxt, propName, key, effective);
    }
}

int LRPlayer::save(LRStream *stream)
{
    if (temporary)
        return 0;
    int r;
    // The play rate as a fraction of ten in 31 bits.
    double scaled = std::clamp(playRate / 10.0, -1.0, 1.0) * 2147483647.0;
    // The order is the file format and must match load, which expects the tag to be read already.
    // The chain stops at the first failure and returns its code. A play rate of 1 is written as
    // 214748364, and rates beyond 10 either way are stored as 10.
    if ((r = writeU8(TAG_PLAYER, stream)) != 0 || (r = saveAttributes(stream)) != 0 ||
        (r = writeCString(fileName, stream, 2)) != 0 || (r = writeU32(startTime, stream)) != 0 ||
        (r = writeU32(endTime, stream)) != 0 || (r = writeI32(int32_t(scaled), stream)) != 0 ||
        (r = writeCString(callbacks, stream, 2)) != 0)
        return r;
    return savePropertySets(stream);
}

int LRPlayer::load(LRStream *stream, const char *version)
{
    int r;
    int32_t rate;
    if ((r = loadAttributes(stream, version)) != 0 || (r = readCString(fileName, stream, 2)) != 0 ||
        (r = readU32(startTime, stream)) != 0 || (r = readU32(endTime, stream)) != 0 ||
        (r = readI32(rate, stream)) != 0 || (r = readCString(callbacks, stream, 2)) != 0)
        return r;
    // Undoes the scaling in save; since that cut off the fraction, a rate of 1 comes back a tiny
    // amount below 1.
    playRate = double(rate) * 10.0 / 2147483647.0;
    return loadPropertySets(stream);
}
