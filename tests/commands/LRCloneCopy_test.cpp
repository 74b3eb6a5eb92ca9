#include "commands/LRCloneCopy.h"

#include <gtest/gtest.h>

#include <string>

#include "media/LRAudioClip.h"
#include "media/LRVideoClip.h"
#include "objects/LRDispatch.h"
#include "tests/stacks/StackFixture.h"

namespace {

class LRCloneCopyTest : public StackFixture {
protected:
    std::string run(const std::string &statements)
    {
        testing::internal::CaptureStdout();
        stack->runScriptText(LRStringRef(statements.c_str()));
        return testing::internal::GetCapturedStdout();
    }
};

// Clips can only be made from files or stack files, so their copies are
// checked here: each kind goes into the destination stack under a new id of
// it, and to anything but a stack it is error 124.
TEST_F(LRCloneCopyTest, ClipsCopyIntoAnotherStack)
{
    LRStack *other = new LRStack;
    other->setName("Other");
    LRdispatcher->appendStack(other);
    LRAudioClip *sound = new LRAudioClip;
    sound->setName("snd");
    stack->addAudioClip(sound);
    LRVideoClip *movie = new LRVideoClip;
    movie->setName("mov");
    stack->addVideoClip(movie);
    uint32_t nextId = other->newId() + 1;
    EXPECT_EQ(run("copy audioClip \"snd\" and videoClip \"mov\" to stack \"Other\"\n"
                  "put word 1 of it"),
              "videoclip\n");
    ASSERT_NE(other->getAudioClips(), nullptr);
    EXPECT_EQ(other->getAudioClips()->getName(), "snd");
    EXPECT_EQ(other->getAudioClips()->getId(), nextId);
    EXPECT_EQ(other->getAudioClips()->getOwner(), other);
    EXPECT_EQ(stack->getAudioClips(), sound); // the original stays
    EXPECT_EQ(run("try\n  copy audioClip \"snd\" to this card\ncatch e\n  put item 1 of e\nend try"),
              "124\n");
    LRdispatcher->destroyStack(other, true);
}

} // namespace
