// A field on the test stack with a fake display that measures every byte
// as 10 pixels wide, and helpers that write paragraphs to bytes and read
// them back.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"
#include "platform/GuiApp.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/StreamBytes.h"

class FakeTextDisplay : public LRDisplay {
public:
    static constexpr int32_t kCharWidth = 10;
    int32_t textWidth(LRFontMetrics *, const char *, uint32_t length) override
    {
        return int32_t(length) * kCharWidth;
    }
    void drawString(int16_t x, int16_t y, const char *text, uint32_t length, LRFontMetrics *,
                    bool) override
    {
        drawn.push_back({x, y, std::string(text, length)});
    }
    void fillRect(const LRRect &r) override { filled.push_back(r); }
    void setLineAttributes(uint16_t width, int, int, int) override { lineWidth = width; }
    void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t) override
    {
        lines.push_back({x1, y1, x2, lineWidth});
    }
    struct Drawn {
        int16_t x, y;
        std::string text;
    };
    std::vector<Drawn> drawn;
    std::vector<LRRect> filled;
    struct Line {
        int16_t x1, y, x2;
        uint16_t width;
        bool operator==(const Line &) const = default;
    };
    std::vector<Line> lines;
    uint16_t lineWidth = 0;
};

class TextFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        // Fonts are measured by the platform once a GUI application exists,
        // and one lives as long as the process: have it always, so heights
        // do not depend on which tests ran before.
        platform::ensureGuiApplication();
        EngineFixture::SetUp();
        const uint16_t one = 1;
        LRswapbytes = *reinterpret_cast<const uint8_t *>(&one); // as start-up sets it
        delete LRdisplay;
        display = new FakeTextDisplay;
        LRdisplay = display;
        field = new LRField;
        field->setOwner(stack);
        field->setTextLayout(100, 0, 0, 0, 0); // ten characters a line
        font = field->getTextFont();
    }
    void TearDown() override
    {
        deleteParagraphs(ring);
        delete field;
        EngineFixture::TearDown(); // deletes the display
    }

    // A paragraph of the field holding the text, in the ring, opened.
    LRTextParagraph *paragraph(const std::string &text, bool open = true)
    {
        auto *p = new LRTextParagraph;
        p->setField(field);
        p->setText(text);
        p->appendTo(&ring);
        if (open)
            p->open();
        return p;
    }
    // The paragraphs of the ring, as texts.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        if (ring == nullptr)
            return all;
        const LRTextParagraph *p = ring;
        do {
            all.emplace_back(p->getText());
            p = p->next();
        } while (p != ring);
        return all;
    }
    // The texts of the laid-out lines of a paragraph.
    static std::vector<std::string> lineTexts(const LRTextParagraph *p)
    {
        std::vector<std::string> all;
        for (const LRTextLine &line : p->getLines())
            all.emplace_back(p->getText().substr(line.getStart(), line.getEnd() - line.getStart()));
        return all;
    }

    static std::string saved(LRTextParagraph *p, int *status = nullptr)
    {
        return bytesWritten([p](LRStream *stream) { return p->save(stream); }, status);
    }
    // Reads a paragraph record (without its tag) into a new paragraph.
    LRTextParagraph *loaded(const std::string &bytes, const char *version, int &status)
    {
        auto *p = new LRTextParagraph;
        p->setField(field);
        p->appendTo(&ring);
        LRStream *stream = openMemoryStream(bytes.data(), uint32_t(bytes.size()));
        status = p->load(stream, version);
        closeStream(stream);
        return p;
    }

    FakeTextDisplay *display = nullptr;
    LRField *field = nullptr;
    LRFontMetrics *font = nullptr;
    LRTextParagraph *ring = nullptr;
};

// Bytes from a list of values 0-255.
inline std::string bytesOf(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}
