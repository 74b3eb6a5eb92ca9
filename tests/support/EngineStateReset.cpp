// Resets the engine-wide state before each test, whatever its fixture: a
// listener appended once, when lr_tests starts, that runs before each
// test's fixture is made.
#include "tests/support/EngineStateReset.h"

#include <gtest/gtest.h>

namespace {

class EngineStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { resetEngineState(); }
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineStateReset);
    return true;
}();

} // namespace
