// The button object. So far only what start-up and chunks need: the
// default button, and its text (the lines of its menu), which scripts read
// and replace through the text property.
#pragma once

#include <string>

#include "controls/LRControl.h"

class LRButton : public LRControl {
public:
    LRButton() = default;
    LRButton(const LRButton &other) = default;
    LRChunkType getType() const override { return CT_BUTTON; }
    const char *getTypeName() const override { return "button"; }
    LRControl *clone(bool attach, int placement) override;
    // The button record is not built: saving fails rather than write the
    // common record without its tag.
    int save(LRStream *) override { return 2; }
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;

    const std::string &getText() const { return text; }

private:
    std::string text;
};
