// The tooltip: a stack of one card that shows a control's toolTip text in
// a small window next to the mouse. The card tells it where the mouse is, a
// control the mouse enters gives it its tip, and the pending-message queue
// opens it after the toolTipDelay and closes it 5 seconds after the last
// move. Scripts never hear its messages.
#pragma once

#include <string>

#include "stacks/LRStack.h"

class LRTooltip : public LRStack {
public:
    LRTooltip();
    // The engine's tooltip global is cleared first: the cards going with
    // the stack no longer reach it.
    ~LRTooltip() override;

    // The mouse moved to (x, y) in the window of the target's stack.
    // Cancels the tooltip's pending messages; with a tip set, an open
    // tooltip stays 5 more seconds and a closed one whose tip was not shown
    // yet opens after the delay.
    void setTarget(int16_t x, int16_t y, LRObject *target);
    // The tip text (none or empty: no tip). A new text is shown once more:
    // after the delay, or at once when the tooltip is open.
    void setTip(const char *text);
    // "internal" shows the tip, anything else closes it.
    void timer(LRStringRef message, LRParameter *params) override;
    // Cancels the pending messages and closes the window.
    void close() override;
    // The target is being destroyed: the tooltip forgets it.
    void forgetTarget(const LRObject *object);

    // What the window draws: the text at x = 4 on the background colour in
    // the tip font.
    bool hasTip() const { return tip != nullptr; }
    const std::string &getTipText() const { return tipText; }
    bool wasShown() const { return shown; }

    static constexpr int32_t kShowTime = 5000;  // milliseconds a shown tip stays
    static constexpr const char *kBackgroundColor = "255,255,207";
    static constexpr const char *kFontName = "Geneva";
    static constexpr uint16_t kFontSize = 9;
    static const char kShowMessage[];  // "internal"
    static const char kCloseMessage[]; // "internal2"

private:
    // Opens the window at the stored point when the target's stack is a
    // palette or has the keyboard focus.
    void show();

    const char *tip = nullptr;  // the control's text, compared by identity
    std::string tipText;        // and its content when it was given
    int16_t x = 0, y = 0;
    LRObject *target = nullptr;
    bool shown = false;         // the tip was shown for the current text
};
