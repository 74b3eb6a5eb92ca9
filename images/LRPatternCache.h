// The cache of pattern pixmaps made from images. Empty until images exist.
#pragma once

class LRPatternCache {
public:
    LRPatternCache() = default;
};
