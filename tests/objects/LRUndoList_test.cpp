// The undo list with pointer-tool edits: a move and a resize undo and redo
// by undoing again; a move back to the start records nothing; a destroyed
// object takes only its own record; clearing after a deletion never undone
// deletes the held control.
#include <gtest/gtest.h>

#include "objects/LRUndoList.h"
#include "tests/controls/EditingFixture.h"

namespace {

class LRUndoListTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        LRtool = T_POINTER;
        if (LRundolist == nullptr)
            LRundolist = ownList = new LRUndoList;
    }
    void TearDown() override
    {
        LRundolist->clear();
        EditingFixture::TearDown();
        if (ownList != nullptr) {
            delete ownList;
            LRundolist = ownList = nullptr;
        }
    }
    LRUndoList *ownList = nullptr;
};

// Counts its destructions, to see a held control go.
class CountedButton : public LRButton {
public:
    ~CountedButton() override { gone++; }
    static inline int gone = 0;
};

} // namespace

TEST_F(LRUndoListTest, AMoveAndAResizeUndoAndRedo)
{
    LRButton *a = placeAt<LRButton>("a", LRRect{10, 10, 40, 20});
    LRButton *b = placeAt<LRButton>("b", LRRect{100, 10, 40, 20});
    EXPECT_FALSE(LRundolist->undo());
    drag({{20, 15}});
    LRinputstate.setModifiers(0x1);
    drag({{110, 15}});
    LRinputstate.setModifiers(0);
    drag({{110, 15}, {120, 45}});
    EXPECT_EQ(rectText(a->getRect()), "20,40,40x20");
    EXPECT_TRUE(LRundolist->undo());
    EXPECT_EQ(rectText(a->getRect()), "10,10,40x20");
    EXPECT_EQ(rectText(b->getRect()), "100,10,40x20");
    LRundolist->undo();
    EXPECT_EQ(rectText(b->getRect()), "110,40,40x20");
    // Dragged back to where it started: no record, the list is as it was.
    drag({{120, 45}, {150, 90}, {120, 45}});
    LRundolist->undo();
    EXPECT_EQ(rectText(b->getRect()), "100,10,40x20");
    // The bottom-right handle.
    LRselection->clear(false);
    drag({{20, 15}});
    drag({{49, 29}, {69, 49}});
    EXPECT_EQ(rectText(a->getRect()), "10,10,60x40");
    LRundolist->undo();
    EXPECT_EQ(rectText(a->getRect()), "10,10,40x20");
    LRundolist->undo();
    EXPECT_EQ(rectText(a->getRect()), "10,10,60x40");
}

TEST_F(LRUndoListTest, RecordsGoWithTheirObjectsAndTakeHeldControls)
{
    LRButton *a = placeAt<LRButton>("a", LRRect{10, 10, 40, 20});
    LRButton *b = placeAt<LRButton>("b", LRRect{100, 10, 40, 20});
    auto *moveA = new LRUndoData;
    moveA->dx = 5;
    auto *moveB = new LRUndoData;
    moveB->dx = 7;
    LRundolist->push(a, moveA);
    LRundolist->push(b, moveB);
    LRundolist->forgetObject(a);
    EXPECT_EQ(LRundolist->getObject(), b);
    EXPECT_EQ(LRundolist->getData(), moveB);
    LRundolist->clear();
    EXPECT_TRUE(LRundolist->isEmpty());

    auto *c = place<CountedButton>(card, "c");
    LRselection->selectOnly(c);
    CountedButton::gone = 0;
    EXPECT_TRUE(LRselection->deleteAll());
    EXPECT_EQ(LRundolist->getData()->kind, UK_DELETE);
    EXPECT_EQ(CountedButton::gone, 0);
    LRundolist->clear();
    EXPECT_EQ(CountedButton::gone, 1);
}
