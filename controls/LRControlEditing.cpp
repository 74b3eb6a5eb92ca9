// Editing controls with the mouse in the pointer tool and the creation
// tools: selecting, moving the selection, resizing by the handles with the
// grid, the minimum size, Shift for a square, mirroring past the opposite
// edge and the centred setting, and drawing a new control.
#include <algorithm>

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "objects/LRSelection.h"
#include "objects/LRSystemSettings.h"
#include "objects/LRUndoList.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

constexpr uint8_t kShift = 0x1, kCommand = 0x2, kOption = 0x4;
constexpr uint32_t kEditingBits = CS_CREATED | CS_MOVING | CS_SIZING;

// The copy modifier held alone: Option under the Macintosh look, Command
// under the others.
bool copyModifierAlone()
{
    uint8_t held = LRmodifiers & (kShift | kCommand | kOption);
    return held == (LRlookandfeel == LF_MACINTOSH ? kOption : kCommand);
}

} // namespace

void LRControl::pointerMouseDown(bool drag)
{
    LRExecStatus stat = messageWithText("mouseDown", LRStringRef("1"));
    if (stat == ES_NORMAL && !LRexittop)
        return;
    LRlockstate.setExitTop(false);
    if (LRCard *card = getCard())
        if (card->getKeyboardFocusedControl() != nullptr)
            card->setKeyboardFocus(nullptr);
    focusOut();
    if (LRStack *stack = getStack())
        stack->createBuffer();
    uint32_t edges = hitHandle();
    state |= edges;
    bool shift = (LRmodifiers & kShift) != 0;
    if (state & CS_SELECTED) {
        if (shift && edges == 0) {
            state &= ~kEditingBits;
            if (LRselection != nullptr)
                LRselection->remove(this);
            else
                deselect();
            return;
        }
        if (LRselection != nullptr)
            LRselection->makeFirst(this);
    } else if (LRselection != nullptr) {
        shift ? LRselection->add(this) : LRselection->selectOnly(this);
    } else {
        select();
    }
    if (LRmousebuttons == 0) {
        state &= ~kEditingBits;
        return;
    }
    if (!drag)
        return;
    if (edges != 0 && LRundolist != nullptr) {
        // A resize is undone by the rectangle it starts from.
        LRundolist->clear();
        auto *data = new LRUndoData;
        data->kind = UK_RESIZE;
        data->rect = rect;
        LRundolist->push(this, data);
    }
    if (edges == 0 && isMovable()) {
        state |= CS_MOVING;
        if (LRselection != nullptr)
            LRselection->startMove(mousex, mousey, copyModifierAlone());
    }
}

void LRControl::pointerMouseUp()
{
    bool moving = (state & CS_MOVING) != 0;
    bool created = (state & CS_CREATED) != 0;
    bool resized = (state & CS_SIZING) != 0;
    state &= ~kEditingBits;
    if (!moving) {
        if (created)
            sendNewMessage();
        else if (resized)
            message("resizeControl");
    } else if (LRselection != nullptr && LRselection->endMove()) {
        message("moveControl");
    }
    redraw(rect, true);
    messageWithText("mouseUp", LRStringRef("1"));
}

void LRControl::resizeWithMouse(int16_t x, int16_t y)
{
    const LRRect old = rect;
    const int u = LRsizeunit;
    int left = rect.x, top = rect.y;
    int right = rect.x + rect.width, bottom = rect.y + rect.height;
    // The dragged edge of one axis follows the mouse and the grid, keeping
    // at least the size unit to the edge opposite.
    auto follow = [u](bool low, bool high, int at, int grab, int &first, int &last) {
        if (!low && !high)
            return;
        int16_t edge = int16_t(low ? at - grab : at + grab);
        snapToGrid(edge);
        if (low)
            first = std::min<int>(edge, last - u);
        else
            last = std::max<int>(edge, first + u);
    };
    follow(state & CS_SIZE_LEFT, state & CS_SIZE_RIGHT, x, LRgraboffset.x, left, right);
    follow(state & CS_SIZE_TOP, state & CS_SIZE_BOTTOM, y, LRgraboffset.y, top, bottom);
    int width = right - left, height = bottom - top;
    if (LRmodifiers & kShift) {
        if (height > width) {
            if (state & CS_SIZE_TOP)
                top += height - width;
            height = width;
        } else {
            if (state & CS_SIZE_LEFT)
                left += width - height;
            width = height;
        }
    }
    setMousePoint(x, y);
    // Dragged past the opposite edge: the drag goes on from that edge and
    // the contents are mirrored.
    if ((state & CS_SIZE_RIGHT) && x < left) {
        left -= u;
        state = (state & ~CS_SIZE_RIGHT) | CS_SIZE_LEFT;
        flipHorizontally();
    } else if ((state & CS_SIZE_LEFT) && x > left + width) {
        left += u;
        state = (state & ~CS_SIZE_LEFT) | CS_SIZE_RIGHT;
        flipHorizontally();
    }
    if ((state & CS_SIZE_BOTTOM) && y < top) {
        top -= u;
        state = (state & ~CS_SIZE_BOTTOM) | CS_SIZE_TOP;
        flipVertically();
    } else if ((state & CS_SIZE_TOP) && y > top + height) {
        top += u;
        state = (state & ~CS_SIZE_TOP) | CS_SIZE_BOTTOM;
        flipVertically();
    }
    if (LRcentered) {
        if (left == old.x) {
            int gained = width - old.width;
            left -= gained;
            width += gained;
        } else {
            width += old.x - left;
        }
        if (top == old.y) {
            int gained = height - old.height;
            top -= gained;
            height += gained;
        } else {
            height += old.y - top;
        }
    }
    LRRect next = {int16_t(left), int16_t(top), uint16_t(std::max(width, u)),
                   uint16_t(std::max(height, u))};
    if (next == old)
        return;
    setRect(next);
    LRRect both;
    rectUnion(both, old, rect);
    redraw(both, true);
}

void LRControl::startCreateDrag(int16_t x, int16_t y)
{
    snapToGrid(x);
    snapToGrid(y);
    const int u = LRsizeunit;
    setRect(LRRect{x, y, uint16_t(u), uint16_t(u)});
    // The bottom-right handle lies under the mouse.
    setMousePoint(int16_t(x + u - 1), int16_t(y + u - 1));
    state |= CS_PRESSED | CS_CREATED;
    pointerMouseDown(false);
    mouseMove(x, y);
}
