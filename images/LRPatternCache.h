// The cache of pattern pixmaps made from images. Empty until images exist.
#pragma once

struct LRPixmap;

class LRPatternCache {
public:
    LRPatternCache() = default;
    // Gives back a pattern taken from the cache. Nothing is cached yet, so
    // there is nothing to give back.
    void release(LRPixmap *) {}
};
