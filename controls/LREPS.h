// The EPS control: an Encapsulated PostScript document with its prolog, the
// bounding box from its structuring comments, the scales it is shown at,
// its pages and a preview image. The engine does not render PostScript; on
// screen the control shows its fill, border and focus marks.
#pragma once

#include <string>
#include <vector>

#include "controls/LRControl.h"
#include "controls/LRControlState.h"

class LRImage;

// Stored flag bits of EPS objects.
enum : uint32_t {
    EF_RETAIN_IMAGE = 0x4000,
    EF_RETAIN_POSTSCRIPT = 0x8000,
    EF_SCALE_INDEPENDENTLY = 0x10000,
};


class LREPS : public LRControl {
public:
    LREPS();
    LREPS(const LREPS &other);
    ~LREPS() override;

    LR_CONTROL_KIND(CT_EPS, "EPS")
    bool mouseDown(uint16_t button) override;
    bool mouseUp(uint16_t button) override;
    void setRect(const LRRect &newRect) override;

    // The import command's EPS form: the whole stream becomes the text and
    // the object is named after the file.
    bool importFile(const std::string &path, LRStream *stream);
    // Takes the box, preview and pages from the structuring comments.
    void parseComments();
    // Fits the scales to the rectangle.
    void fitScales();
    // Takes the points per pixel from the display's screen and sizes the
    // EPS template by them: the template is made before the screen opens.
    static void measureScreen(LRDisplay *display);

    const std::string &getPostScript() const { return postScript; }
    uint32_t getSize() const { return size; }
    uint16_t getPageCount() const { return uint16_t(pageOffsets.size()); }
    const std::vector<uint32_t> &getPageOffsets() const { return pageOffsets; }

private:
    template <class> friend struct LRPropertyCode;
    // Sets the rectangle's size from the box and the scales.
    void sizeFromBox();
    // The rectangle less the focus border and the border.
    LRRect innerRect() const;
    void redrawIfOpen();
    // The preview image of the record, there with retainImage.
    int savePreview(LRStream *stream);
    int loadPreview(LRStream *stream, const char *version);

    uint32_t size = 0;
    std::string postScript;
    std::string prolog;
    double xScale = 0.5;
    double yScale = 0.5;
    int16_t angle = 0;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    uint16_t xExtent = 612;
    uint16_t yExtent = 792;
    uint16_t currentPage = 1;
    std::vector<uint32_t> pageOffsets;
    LRImage *preview = nullptr;
};
