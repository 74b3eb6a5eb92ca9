// Compares a surface with a reviewed reference picture kept in the source
// tree (tests/<dir>/pictures/<name>.png), pixel for pixel. A mismatch
// writes the actual picture and a difference picture (changed pixels red
// over a faded copy of the reference) beside the test run and names them.
// With LR_UPDATE_PICTURES set in the environment, the surface becomes the
// reference instead (look at it before committing it).
#pragma once

#include <string>

namespace platform {
class Surface;
}

// Empty when the pictures match, else what differed and where the
// pictures went.
std::string compareWithReference(const platform::Surface &surface, const std::string &dir,
                                 const std::string &name);
