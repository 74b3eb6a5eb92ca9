#include "objects/LRSelection.h"

#include <algorithm>

#include "controls/LRControl.h"

void LRSelection::clear(bool notify)
{
    std::vector<LRObject *> was;
    was.swap(objects);
    for (LRObject *o : was) {
        if (notify)
            o->deselect();
        else
            o->setState(CS_SELECTED, false);
    }
    moving = false;
}

void LRSelection::redraw()
{
    for (LRObject *o : objects)
        o->redraw(o->getRect(), true);
}

bool LRSelection::contains(const LRObject *object) const
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void LRSelection::add(LRObject *object)
{
    if (!contains(object))
        objects.insert(objects.begin(), object);
    object->select();
}

void LRSelection::remove(LRObject *object)
{
    forget(object);
    object->deselect();
}

void LRSelection::selectOnly(LRObject *object)
{
    std::vector<LRObject *> others;
    for (LRObject *o : objects)
        if (o != object)
            others.push_back(o);
    objects.assign(1, object);
    for (LRObject *o : others)
        o->deselect();
    object->select();
}

void LRSelection::makeFirst(LRObject *object)
{
    forget(object);
    objects.insert(objects.begin(), object);
}

void LRSelection::forget(const LRObject *object)
{
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
}

void LRSelection::startMove(int16_t x, int16_t y, bool copy)
{
    startX = lastX = x;
    startY = lastY = y;
    moving = true;
    if (!copy)
        return;
    for (LRObject *&o : objects) {
        auto *control = dynamic_cast<LRControl *>(o);
        if (control == nullptr)
            continue;
        LRControl *made = control->clone(true, 0);
        if (made == nullptr)
            continue;
        // The original keeps following the mouse for its copy.
        control->setState(CS_SELECTED, false);
        control->redraw(control->getRect(), true);
        made->setState(CS_SELECTED, true);
        o = made;
    }
}

void LRSelection::continueMove(int16_t x, int16_t y)
{
    if (!moving || (x == lastX && y == lastY))
        return;
    int dx = x - lastX, dy = y - lastY;
    lastX = x;
    lastY = y;
    for (LRObject *o : objects) {
        LRRect old = o->getRect(), moved = old;
        moved.x = int16_t(moved.x + dx);
        moved.y = int16_t(moved.y + dy);
        o->setRect(moved);
        LRRect both;
        rectUnion(both, old, moved);
        o->redraw(both, true);
    }
}

bool LRSelection::endMove()
{
    bool moved = moving && (lastX != startX || lastY != startY);
    moving = false;
    return moved;
}
