// The application going to the background and coming back to the front.
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Window.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

bool LRMacDisplay::applicationEvent(const platform::Event &e, bool dispatch)
{
    bool resume = e.kind == platform::EventKind::Resume;
    if (!resume && e.kind != platform::EventKind::Suspend)
        return false;
    if (!dispatch) {
        queuedEvents.push_back(e);
        return true;
    }
    if (LRstacks != nullptr)
        LRstacks->hidePalettes(!resume);
    if (LRCard *card = LRdefaultstack != nullptr ? LRdefaultstack->getCurrentCard() : nullptr)
        card->message(resume ? "resume" : "suspend");
    if (resume && LRstacks != nullptr) {
        LRstacks->raiseWindows();
        if (backdrop != nullptr)
            backdrop->lower();
    }
    return true;
}
