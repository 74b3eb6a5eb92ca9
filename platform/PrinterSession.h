// The print session of the run: one printer, writing PDF, whose page
// format the page-setup dialog edits and every print job uses, and the
// print job that plays recorded card pictures into its pages. Page
// coordinates are points (1/72 inch) from the paper's top left corner.
#pragma once

#include <string>

class QPrinter;

namespace platform {

class Surface;
struct Rect;

// The session's printer, made on first use (needs the GUI application);
// null when it cannot be made.
QPrinter *sessionPrinter();
bool hasPrintSession();
// Lets the session go; the next use makes a new one.
void releasePrintSession();
// The Qt module's own forms of the three above, which they call once the
// module is loaded (platform/QtModule.h).
namespace qt {
QPrinter *sessionPrinter();
bool hasPrintSession();
void releasePrintSession();
} // namespace qt

// The paper of the page format, in whole points: the whole sheet is the
// page (no unprintable border).
bool setSessionPaper(int width, int height);
bool getSessionPaper(int &width, int &height);

// The session printer's resolution in dots per inch (72 without one).
int sessionResolution();

// The file the session prints to when the print dialog chose none.
void setDefaultOutputFile(const std::string &utf8Path);
std::string outputFile();
// Whether the session's printer writes a file (PDF) rather than a device.
bool printsToFile();

// One document: pages of pictures drawn at their destination rectangles.
class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Starts the document on the session's printer, titled.
    bool begin(const std::string &utf8Title);
    // Draws the source part of the picture scaled into the rectangle,
    // kept without lossy compression; in black and white
    // when asked (a pixel whose components add up to at most 98302 of
    // 3 x 65535 is black).
    void drawPicture(const Surface &picture, const Rect &source, const Rect &dest, bool blackAndWhite);
    // Frames the rectangle with a 1-point black pen.
    void frameRect(const Rect &dest);
    bool newPage();
    bool end();

private:
    struct State;
    State *state;
};

} // namespace platform
