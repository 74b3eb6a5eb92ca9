// The selected objects of the pointer tool and the select command, in
// selection order (the first is the one last clicked once a click makes it
// first), and the move of the whole selection that follows the mouse.
// Every change is announced with "selectedObjectChanged".
#pragma once

#include <cstdint>
#include <vector>

class LRObject;
class LRControl;
class LRExecContext;

class LRSelection {
public:
    LRSelection() = default;
    LRSelection(const LRSelection &) = delete;
    LRSelection &operator=(const LRSelection &) = delete;

    // Deselects everything and clears the undo list; with notify the last
    // object removed hears "selectedObjectChanged". Nothing while locked.
    void clear(bool notify);
    void redraw();
    bool contains(const LRObject *object) const;
    // The first selected object, or null.
    LRObject *first() const;
    // The long ids of the selected objects, one per line.
    void getLongIds(LRExecContext &ctxt) const;
    // Selects the object after the others. A control of another stack, or
    // any object after a selected stack or card, replaces the selection.
    void add(LRObject *object);
    void remove(LRObject *object);
    void selectOnly(LRObject *object);
    // Moves a selected object to the front of the list.
    void makeFirst(LRObject *object);
    // Drops an object that is going away, without redrawing it.
    void forget(const LRObject *object);
    std::vector<LRObject *> getObjects() const;
    // While locked, clear does nothing (a paste adds to the selection).
    void lock() { locked = true; }
    void unlock() { locked = false; }

    // Orders the selection by layer on the first object's card.
    void sortByLayer();
    // Replaces each selected control by a copy in place; answers the copy
    // of the given object.
    LRObject *duplicate(LRObject *object);
    // The group command without objects: the selected controls, all of
    // one card, into one group, which becomes the selection. The result
    // tells why when they have different owners.
    void group();
    // The copy and cut commands without objects: the clipboard holds the
    // selected objects; false when nothing was selected or a stack is
    // password-protected (the result says so).
    bool copy();
    bool cut();
    // The delete command without objects: deletes every selected control,
    // pushing an undo record for each; false when nothing was selected.
    bool deleteAll();

    // The move starts at the mouse point; with copy, the first real
    // movement replaces the selected controls by copies that move instead.
    void startMove(int16_t x, int16_t y, bool copy);
    void continueMove(int16_t x, int16_t y);
    // True when the selection really moved; then the undo list holds the
    // move.
    bool endMove();

private:
    // The first real movement of a copying drag: the copies take over.
    void copyStep(int16_t x, int16_t y);

    struct Item {
        LRObject *object;
        int16_t dragOffsetX = 0, dragOffsetY = 0;
    };
    std::vector<Item> items;
    int16_t dragStartX = 0, dragStartY = 0;
    bool locked = false;
    bool dragCopies = false;
    bool moving = false;
};
