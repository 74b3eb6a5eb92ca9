// The recently visited cards. Empty until card navigation exists.
#pragma once

class LRRecentCards {
public:
    LRRecentCards() = default;
};
