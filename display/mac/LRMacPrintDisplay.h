// The printing display: cards are drawn into it as into the screen
// display, each recorded as a picture at the printer's resolution (the
// card's 72-dpi layout with every pixel a block of device pixels, text in
// fonts of the device size) placed on a page by a flow
// layout (rows or columns, with scale, margins and gutters); when the job
// ends the pictures are played into the pages of a PDF document through
// the print session. Opens nest: the job prints when the last open is
// closed (or at a forced close).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRTypes.h"
#include "display/mac/LRMacDisplay.h"

namespace platform {
class PrintJob;
}

// The print settings that scripts set, properties printCardBorders to
// printTextStyle (objects/LRPrintProperties.h reads and writes them).
struct LRPrintSettings {
    bool cardBorders = false;
    bool colors = true;
    bool rowsFirst = true;
    bool rotated = false;
    double scale = 1.0;
    uint16_t paperWidth = 612, paperHeight = 792;
    uint16_t marginTop = 72, marginBottom = 72, marginLeft = 72, marginRight = 72;
    uint16_t gutterH = 36, gutterV = 36;
    uint32_t textAlign = 512;
    std::string textFont;
    uint16_t textSize = 14, textHeight = 18, textStyle = 85;
};

class LRMacPrintDisplay : public LRMacDisplay, public LRPrintSettings {
public:
    LRMacPrintDisplay();
    ~LRMacPrintDisplay() override;

    bool drawsCardBorders() override { return cardBorders; }
    bool isPrinter() const override { return true; }
    void beginPrintCard(const LRRect &card) override;
    void endPrintCard() override;
    uint16_t getDepth() override;
    int32_t textWidth(LRFontMetrics *metrics, const char *text, uint32_t length) override;
    void setForeground(const LRColor &color) override;
    void setBackground(const LRColor &color) override;
    // Starts (or joins) a job; false with the result set when it cannot.
    bool open() override;
    // Ends one open; the last (or a forced one) prints the recorded pages.
    bool close(bool force) override;

    void resetSettings();
    // The next card goes to the destination, scaled to its width; after
    // it the flow layout and scale come back.
    void setCardPlacement(const LRRect &card, const LRRect &destination);
    void clearCardPlacement();
    void newPage();

    // The show-dialog and sheet flags that open printing with dialog sets.
    uint8_t showDialog = 0;
    uint8_t sheet = 0;

    // What tests read: the pages begun and the items recorded.
    uint16_t getPageCount() const { return pageCount; }
    size_t getItemCount() const { return items.size(); }
    bool isJobOpen() const { return openCount > 0; }

private:
    // A recorded card: its picture (the card drawn at its own
    // coordinates), the part of it printed, and where that goes on the
    // page; an item without a picture is a page break.
    struct PageItem {
        LRDrawable *picture = nullptr;
        LRRect sourceRect;
        int scale = 1; // device pixels per card pixel of the picture
        int16_t top = 0, left = 0, bottom = 0, right = 0;
    };
    bool fail(const char *message);
    void freeItems();
    void placeCard(const LRRect &card);
    bool playItems();
    bool startJob();
    void playPending();
    int pictureScale(uint16_t width, uint16_t height, double pageScale) const;

    std::vector<PageItem> items;
    // The document the items go into, begun with the first card, and how
    // many items it has; the failure that stopped it.
    platform::PrintJob *job = nullptr;
    size_t played = 0;
    const char *jobError = nullptr;
    uint32_t openCount = 0;
    bool placement = false;
    double savedScale = 1.0;
    double currentX = 0, currentY = 0, nextX = 0, nextY = 0;
    uint16_t cardWidth = 0, cardHeight = 0;
    uint16_t lineExtent = 0;
    uint16_t pageCount = 0;
};
