// Paths for files a test makes in the temporary folder, with the process's
// id in the name: the trees' tests run side by side (the gcc and the
// sanitizer build, a window suite whole and its tests one by one), and a
// file under a fixed name could be written by one process while another
// read it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string processTempPath(const std::string &name)
{
    return std::string(testing::TempDir()) + "lr_" + std::to_string(getpid()) + "_" + name;
}
