// The native theme: controls drawn with the platform's look (Qt's Fusion
// style) in place of the engine's own. It loads only with the widget
// application of an interface, and only when the lookAndFeel asks for it:
// the Macintosh look stays the default.
#pragma once

#include "display/LRTheme.h"

class LRMacTheme : public LRTheme {
public:
    bool load() override;
    int getLookAndFeel() const override { return 7; }
    int getEmulatedLook() const override { return 4; }
    const char *getName() const override { return "Appearance Manager"; }
    int getMetric(int code) const override;
    bool isWidgetSupported(int32_t) const override { return true; }
    void getPartRect(const LRThemeDrawInfo &info, int32_t part, const LRRect &rect, LRRect &out) override;
    bool drawWidget(LRDisplay *display, const LRThemeDrawInfo &info, const LRRect &rect) override;
    int32_t hitTest(const LRThemeDrawInfo &info, int16_t x, int16_t y, const LRRect &rect) override;
    // The newer drawing: the tab pane before the first tab, tabs of fixed
    // height; tabs switch on press.
    bool getThemeFlag(int code) const override { return code == 3 || code == 4; }
};

// Makes the native theme the engine's (true when it loaded), or lets it
// go; the lookAndFeel property calls it.
bool selectNativeTheme(bool on);
