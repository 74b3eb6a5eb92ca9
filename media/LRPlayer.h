// The player control: shows a movie (a file, a URL, or a video clip's data
// through a temporary player), plays it, and tells its script when playing
// starts, pauses and stops and when the movie reaches the times listed in
// its callbacks. Times are milliseconds (time scale 1000).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/LRControl.h"

namespace platform {
class MediaPlayer;
class Surface;
}

// The player's stored flags.
enum : uint32_t {
    PF_ALWAYS_BUFFER = 0x8000,
    PF_DONT_REFRESH = 0x10000,
    PF_SHOW_CONTROLLER = 0x20000,
    PF_SHOW_BADGE = 0x40000,
    PF_LOOPING = 0x80000,
    PF_PLAY_SELECTION = 0x100000,
    PF_SHOW_SELECTION = 0x200000,
};

class LRPlayer : public LRControl {
public:
    LRPlayer();
    LRPlayer(const LRPlayer &other);
    ~LRPlayer() override;
    LR_CONTROL_KIND(CT_PLAYER, "player")

    // The first open of a player with alwaysBuffer prepares its movie.
    void open() override;
    void close() override;
    bool keyDown(LRStringRef text, uint32_t keyCode) override;
    bool mouseMove(int16_t x, int16_t y) override;
    void loseMouse() override;
    bool mouseDown(uint16_t button) override;
    bool mouseUp(uint16_t button) override;
    void timer(LRStringRef message, LRParameter *params) override;

    // Opens the movie (nothing when it is open or there is no file name);
    // false when it cannot be opened, with the reason in the result.
    bool prepare();
    // Prepares, then starts playing.
    bool playFile();
    // Stops, or starts from the selection or the start when at the end;
    // false without a movie.
    bool startOrStop(bool stop);
    void stepForward() { step(+1); }
    void stepBackward() { step(-1); }
    // Closes the movie; "playStopped" with the name when it had not ended
    // (to the card for a temporary player, which is then deleted).
    void closeMovie();
    // The file to play and whether it is the player's own temporary file;
    // the player becomes a temporary one.
    void setPlayFile(const std::string &path, bool ownsFile);
    bool isTemporary() const { return temporary; }
    bool hasMovie() const { return movie != nullptr; }
    bool isPlaying() const;
    void setScale(double s) { scale = s; }

    // The players with an open movie, newest first.
    static std::vector<LRPlayer *> &openPlayers();

    // The controller bar along the movie's bottom (or at the top of a
    // movie without pictures): the play button, the time slider, the step
    // buttons; and the badge that brings the bar back.
    enum ControllerPart { CP_NONE, CP_PLAY, CP_SLIDER, CP_STEP_BACK, CP_STEP_FORWARD, CP_BADGE };
    bool showsController() const;
    bool showsBadge() const;
    // The rectangle of a part, empty when it is not shown.
    LRRect partRect(ControllerPart part) const;
    // Where the movie's pictures go.
    LRRect movieRect() const;
    ControllerPart partAt(int x, int y) const;
    // The slider's thumb centre for a movie time, and the reverse.
    int sliderX(uint32_t time) const;
    uint32_t sliderTime(int x) const;

private:
    template <class> friend struct LRPropertyCode;
    struct Callback {
        uint32_t time;
        std::string message;
        std::string parameter;
        bool fired;
    };
    bool openMovie();
    void takeMovieSize();
    void step(int frames);
    // The content inside the border, and the bar in it (at the bottom when
    // the movie has pictures and room, else at the top).
    LRRect contentRect() const;
    LRRect barRect() const;
    bool barAtBottom() const;
    void fitController();
    void drawController(LRDisplay *display);
    void drawBadge(LRDisplay *display);
    void redrawController();
    // showController set or cleared: the player 16 pixels higher or lower,
    // or as high as the bar for a movie without pictures.
    void showController(bool on);
    void pressPart(ControllerPart part);
    void releasePart();
    // What the controller tells the player: it went to a time, the
    // selection changed.
    void goToTime(uint32_t time);
    void changeSelection(uint32_t start, uint32_t end);
    LRExecStatus getTrackProperty(int which, LRExecContext &ctxt);
    LRExecStatus setEnabledTracks(LRExecContext &ctxt);
    void movieEvent(int event);
    void parseCallbacks();
    void checkCallbacks(int64_t from, int64_t to);
    void poll();
    void post(const char *message);
    void applyFlags();
    uint32_t movieDuration() const;
    void clampSelection();

    // ---- The offscreen world (media/LRPlayerBuffer.cpp) ----
    // Whether the pictures go through the offscreen world: with
    // alwaysBuffer, and while the player is selected.
    bool buffered() const;
    // A new frame: a buffered player takes it into its world and redraws
    // its rectangle with what lies over it; another draws it straight into
    // the window, over whatever lies there.
    void frameArrived();
    void showFrameInWindow();
    // The movie's picture into the target, within its clip: a buffered
    // player's from its world (made as needed), another's latest frame.
    void drawMovie(platform::Surface &target);
    void freeOffscreen();
    std::unique_ptr<platform::Surface> offscreen;
    bool offscreenStale = true; // the world does not hold the latest frame

    std::string fileName;
    std::string callbacks;
    std::vector<Callback> callbackTable;
    std::unique_ptr<platform::MediaPlayer> movie;
    double scale = 1.0;
    double playRate = 1.0;
    uint32_t startTime = UINT32_MAX;
    uint32_t endTime = UINT32_MAX;
    int64_t lastPolled = 0;
    uint32_t currentTime = 0;
    uint16_t loudness = 100;
    bool temporary = false;
    bool ownsFile = false;
    bool ended = false;
    bool closing = false;
    // The part pressed in the bar, and the time a shift-drag selects from.
    ControllerPart pressed = CP_NONE;
    bool selecting = false;
    uint32_t anchorTime = 0;
};
