// The field functions over a field on a card: the names and chunks they
// give with and without HyperCard addressing, and the point functions'
// answers while the field places no text under points.
#include "functions/LRFieldFunctions.h"

#include <gtest/gtest.h>

#include <string>

#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "tests/stacks/StackFixture.h"

namespace {

class LRFieldFunctionsTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        card->setId(stack->newId());
        addField();
        field = addField();
        stack->openWindow(1);
        field->setText(0, LRStringRef("one two\nthree four"));
    }

    void TearDown() override
    {
        LRfieldstate.setClickField(nullptr);
        LRdragstate.endDrag();
        LRField::clearFound();
        StackFixture::TearDown();
    }

    // A field right on the card.
    LRField *addField()
    {
        LRField *f = new LRField;
        f->setId(stack->newId());
        f->setOwner(card);
        stack->appendControl(f);
        card->addControl(f, false);
        return f;
    }

    // The function's value, or "<fails>".
    template <class F> static std::string value()
    {
        F function;
        LRExecContext ctxt;
        if (function.eval(ctxt) != ES_NORMAL)
            return "<fails>";
        return std::string(ctxt.text.view());
    }

    LRField *field = nullptr;
};

TEST_F(LRFieldFunctionsTest, FoundClickAndDropNameTheFieldByItsNumber)
{
    field->setFound(card->getId(), 14, 4);
    LRfieldstate.setClickField(field);
    LRdragstate.dropIntoField(field);
    LRdragstate.dropAtChar(3);
    EXPECT_EQ(value<LRFoundtextFunction>(), "four");
    EXPECT_EQ(value<LRFoundchunkFunction>(), "char 15 to 18 of field 2");
    EXPECT_EQ(value<LRFoundlineFunction>(), "line 2 of field 2");
    EXPECT_EQ(value<LRFoundfieldFunction>(), "field 2");
    EXPECT_EQ(value<LRClickfieldFunction>(), "field 2");
    EXPECT_EQ(value<LRDropchunkFunction>(), "char 3 to 3 of field 2");
    // A field right on a card of a stack with HyperCard addressing is a
    // card field, except in foundField.
    stack->setFlag(F_HC_ADDRESSING, true);
    EXPECT_EQ(value<LRFoundchunkFunction>(), "char 15 to 18 of card field 2");
    EXPECT_EQ(value<LRClickfieldFunction>(), "card field 2");
    EXPECT_EQ(value<LRFoundfieldFunction>(), "field 2");
}

TEST_F(LRFieldFunctionsTest, WithoutAFieldTheyAreEmpty)
{
    EXPECT_EQ(value<LRClickcharFunction>(), "");
    EXPECT_EQ(value<LRFoundtextFunction>(), "");
    EXPECT_EQ(value<LRFoundlocFunction>(), "");
    EXPECT_EQ(value<LRDropchunkFunction>(), "");
    EXPECT_EQ(value<LRSelectedchunkFunction>(), "");
    EXPECT_EQ(value<LRHilitedtextFunction>(), "");
}

} // namespace
