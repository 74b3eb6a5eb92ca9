// The undo list of the last edit. Empty until editing exists.
#pragma once

class LRUndoList {
public:
    LRUndoList() = default;
};
