// A test fixture that gives each test its own, empty execution error list.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"

class LRExecErrorsTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = LRexecerrors;
        LRscriptstate.setExecErrors(&errors);
    }
    void TearDown() override { LRscriptstate.setExecErrors(saved); }
    std::string errorText() { return std::string(errors.getText().view()); }

    LRErrorList errors;
    LRErrorList *saved = nullptr;
};
