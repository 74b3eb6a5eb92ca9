// Writes the seed stack files of the stackfile_fuzz corpus, each saved by
// the engine itself: a bare stack, one with cards, scripts and custom
// properties, one with background groups, the same locked by a password,
// one with fields, and one holding an object of every kind. Built with the fuzz targets; run by hand after the file format
// changes:
//
//   build-fuzz/fuzz/make_stack_seeds fuzz/corpus/stackfile_fuzz
#include <cstdio>
#include <string>

#include "controls/LRControl.h"
#include "media/LRAudioClip.h"
#include "media/LRVideoClip.h"
#include "objects/LRDispatch.h"
#include "objects/LRObjectKinds.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"
#include "tests/support/EngineGlobals.h"

namespace {

// Cards, names, scripts and custom properties, made by the engine's own
// commands.
const char *const cardsScript =
    "on build\n"
    "  create card \"Two\"\n"
    "  create card \"Three\"\n"
    "  set the name of card 1 to \"One\"\n"
    "  set the cColour of this stack to \"blue\"\n"
    "  set the cNotes of card \"Two\" to \"line one\" & return & \"line two\"\n"
    "  set the script of card \"Two\" to \"on openCard\" & return & \"  beep\" & return & \"end openCard\"\n"
    "end build\n"
    "on startUp\n"
    "  put \"started\"\n"
    "end startUp\n";

// A background field with a text per card, a shared-text one and a list
// field with tab stops and its scrollbar.
const char *const fieldsScript =
    "on build\n"
    "  create background \"bg\"\n"
    "  create field \"notes\" in background \"bg\"\n"
    "  set the backgroundBehavior of background \"bg\" to true\n"
    "  create field \"shared\" in background \"bg\"\n"
    "  set the sharedText of field \"shared\" to true\n"
    "  put \"on every card\" into field \"shared\"\n"
    "  create card\n"
    "  go card 1\n"
    "  put \"first\" & return & \"card\" into field \"notes\"\n"
    "  go next\n"
    "  put \"second\" into field \"notes\"\n"
    "  create field \"list\"\n"
    "  set the style of field \"list\" to \"scrolling\"\n"
    "  set the listBehavior of field \"list\" to true\n"
    "  set the tabStops of field \"list\" to \"30,60\"\n"
    "  put \"a\" & tab & \"b\" & return & \"c\" into field \"list\"\n"
    "end build\n";

LRStack *newStack(const char *name, const char *script)
{
    auto *stack = new LRStack;
    stack->setName(name);
    stack->setOwner(LRdispatcher);
    stack->appendCard(new LRCard);
    stack->setScript(script);
    LRdispatcher->appendStack(stack);
    LRmainloop.setDefaultStack(stack);
    if (stack->getCard(0)->message("build") == ES_ERROR)
        fprintf(stderr, "make_stack_seeds: %s: %s\n", name,
                std::string(LRexecerrors->getText().view()).c_str());
    return stack;
}

// A background group holding a nested group, on every card.
void addBackground(LRStack *stack)
{
    auto *background = new LRGroup;
    background->setId(stack->newId());
    background->setName("Back");
    background->setFlag(GF_NOT_BACKGROUND, false);
    background->setOwner(stack);
    auto *inner = new LRGroup;
    inner->setId(stack->newId());
    inner->setName("Inner");
    inner->setScript("on mouseUp\n  pass mouseUp\nend mouseUp\n");
    background->appendControl(inner);
    stack->appendControl(background);
    for (uint16_t i = 0; stack->getCard(i) != nullptr; i++)
        stack->getCard(i)->addControlId(background->getId());
    stack->findOrAddFont("Helvetica", 12, 0x55);
}

// A second card, and an object of every kind below the stack, each made
// as new objects are: the controls on the first card.
void addEveryKind(LRStack *stack)
{
    for (const LRObjectKind &kind : kObjectKinds) {
        if (kind.place == KP_STACK)
            continue;
        LRObject *made = newObjectOfKind(kind.type);
        made->setId(stack->newId());
        made->setOwner(stack);
        if (kind.place == KP_CARD) {
            stack->appendCard(static_cast<LRCard *>(made));
        } else if (kind.type == CT_AUDIO_CLIP) {
            stack->addAudioClip(static_cast<LRAudioClip *>(made));
        } else if (kind.type == CT_VIDEO_CLIP) {
            stack->addVideoClip(static_cast<LRVideoClip *>(made));
        } else {
            auto *control = static_cast<LRControl *>(made);
            stack->appendControl(control);
            stack->getCard(0)->addControl(control, false);
        }
    }
}

bool save(LRStack *stack, const std::string &path)
{
    if (LRdispatcher->saveStack(stack, LRStringRef(path.c_str())) == 0)
        return true;
    fprintf(stderr, "make_stack_seeds: cannot write %s: %s\n", path.c_str(),
            std::string(LRresult->getText().view()).c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_stack_seeds FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    makeEngineGlobals();
    LRcommandname = "make_stack_seeds";
    LRdispatcher = new LRDispatch;

    bool ok = save(newStack("Bare", ""), folder + "/bare.lr");
    LRStack *cards = newStack("Cards", cardsScript);
    ok = save(cards, folder + "/cards.lr") && ok;
    LRStack *groups = newStack("Groups", cardsScript);
    addBackground(groups);
    ok = save(groups, folder + "/groups.lr") && ok;
    LRStack *locked = newStack("Locked", cardsScript);
    addBackground(locked);
    locked->setPassword(LRStringRef("secret"));
    ok = save(locked, folder + "/protected.lr") && ok;
    ok = save(newStack("Fields", fieldsScript), folder + "/fields.lr") && ok;
    LRStack *kinds = newStack("Kinds", "");
    addEveryKind(kinds);
    ok = save(kinds, folder + "/kinds.lr") && ok;
    return ok ? 0 : 1;
}
