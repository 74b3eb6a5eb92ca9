// The engine's clipboard (kind 1) or drag data (kind 2).
#pragma once

class LRClipboardData {
public:
    explicit LRClipboardData(int dataKind) : kind(dataKind) {}
    int getKind() const { return kind; }

private:
    int kind;
};
