// An open stack in a toplevel window whose card is 300 by 200, with the
// selection, and mouse events driven through the stack's entry points as
// the display hands them on. The stack's script prints every editing and
// scrollbar message with its parameters.
#pragma once

#include <string>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRSelection.h"
#include "objects/LRSystemSettings.h"
#include "stacks/LRRecentCards.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"
#include "tests/stacks/StackFixture.h"

// The control written to a record, and a record read into a control (its
// tag checked and skipped; a byte follows the record as in a file).
inline std::string savedRecord(LRControl *control);
template <class T> int loadRecordBytes(const std::string &bytes, T &into, uint8_t wantTag)
{
    LRStream stream;
    stream.file = tmpfile();
    fwrite(bytes.data(), 1, bytes.size(), stream.file);
    fputc(0, stream.file);
    rewind(stream.file);
    uint8_t tag = 0;
    readU8(tag, &stream);
    int r = tag == wantTag ? into.load(&stream, "2.7") : 2;
    fclose(stream.file);
    return r;
}

class EditingFixture : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        LRrecentcards = new LRRecentCards;
        LRpushedcards = new LRRecentCards;
        gridBefore = LRgrid;
        if (LRselection == nullptr)
            LRselection = ownSelection = new LRSelection;
        card->setId(stack->newId());
        card->setSize(300, 200);
        stack->setScript(kLogger);
        stack->open();
        card->open();
        stack->openWindow(1);
        LRtool = T_BROWSE;
        LRgrid = 0;
        LRgridsize = 4;
    }
    void TearDown() override
    {
        LRselection->clear(false);
        card->close();
        LRgrid = gridBefore;
        StackFixture::TearDown();
        delete LRrecentcards;
        delete LRpushedcards;
        LRrecentcards = LRpushedcards = nullptr;
        if (ownSelection != nullptr) {
            delete ownSelection;
            LRselection = ownSelection = nullptr;
        }
    }
    template <class T> T *placeAt(const char *controlName, LRRect r)
    {
        T *control = place<T>(card, controlName);
        control->setRect(r);
        return control;
    }
    void move(int16_t x, int16_t y)
    {
        LRdisplaystate.moveMouse(x, y);
        stack->mouseMove(x, y);
    }
    void press(uint16_t button = 1)
    {
        LRinputstate.setMouseButtons(button == 3 ? 4 : button);
        stack->mouseDown(button);
    }
    void release(uint16_t button = 1)
    {
        LRinputstate.setMouseButtons(0);
        stack->mouseUp(button);
    }
    // A press at the first point, moves through the others and a release
    // at the last; answers what the handlers printed.
    std::string drag(std::initializer_list<LRPoint> path, uint16_t button = 1)
    {
        testing::internal::CaptureStdout();
        auto at = path.begin();
        move(at->x, at->y);
        press(button);
        for (++at; at != path.end(); ++at)
            move(at->x, at->y);
        release(button);
        return testing::internal::GetCapturedStdout();
    }
    static std::string rectText(const LRRect &r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
               "x" + std::to_string(r.height);
    }

    static constexpr const char *kLogger =
        "on moveControl\n put \"move\" && the short name of the target\nend moveControl\n"
        "on resizeControl\n put \"resize\" && the short name of the target\nend resizeControl\n"
        "on newButton\n put \"new button\"\nend newButton\n"
        "on newGraphic\n put \"new graphic\"\nend newGraphic\n"
        "on newScrollbar\n put \"new scrollbar\"\nend newScrollbar\n"
        "on mouseUp n\n put \"up\" && n\nend mouseUp\n"
        "on mouseRelease n\n put \"release\" && n\nend mouseRelease\n"
        "on scrollbarLineInc v\n put \"lineInc\" && v\nend scrollbarLineInc\n"
        "on scrollbarLineDec v\n put \"lineDec\" && v\nend scrollbarLineDec\n"
        "on scrollbarPageInc v\n put \"pageInc\" && v\nend scrollbarPageInc\n"
        "on scrollbarPageDec v\n put \"pageDec\" && v\nend scrollbarPageDec\n"
        "on scrollbarBeginning v\n put \"beginning\" && v\nend scrollbarBeginning\n"
        "on scrollbarEnd v\n put \"end\" && v\nend scrollbarEnd\n"
        "on scrollbarDrag v\n put \"drag\" && v\nend scrollbarDrag\n";

    LRSelection *ownSelection = nullptr;
    uint8_t gridBefore = 0;
};

inline std::string savedRecord(LRControl *control)
{
    LRStream stream;
    stream.file = tmpfile();
    EXPECT_EQ(control->save(&stream), 0);
    rewind(stream.file);
    std::string bytes;
    readToEnd(&stream, bytes);
    fclose(stream.file);
    return bytes;
}
