// The selected objects of the pointer tool, the first being the one last
// clicked, and the move of the whole selection that follows the mouse.
#pragma once

#include <cstdint>
#include <vector>

class LRObject;
class LRControl;

class LRSelection {
public:
    LRSelection() = default;
    // Deselects everything; with notify each object redraws unselected.
    void clear(bool notify);
    void redraw();
    bool contains(const LRObject *object) const;
    void add(LRObject *object);
    void remove(LRObject *object);
    void selectOnly(LRObject *object);
    // Moves a selected object to the front of the list.
    void makeFirst(LRObject *object);
    // Drops an object that is going away, without redrawing it.
    void forget(const LRObject *object);
    const std::vector<LRObject *> &getObjects() const { return objects; }

    // The move starts at the mouse point; in copy mode the selected controls
    // are replaced by copies that move instead.
    void startMove(int16_t x, int16_t y, bool copy);
    void continueMove(int16_t x, int16_t y);
    // True when the selection really moved.
    bool endMove();

private:
    std::vector<LRObject *> objects;
    int16_t startX = 0, startY = 0, lastX = 0, lastY = 0;
    bool moving = false;
};
