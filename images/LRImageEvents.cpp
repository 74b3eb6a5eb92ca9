// The events an image leaves to the control: the keyboard focus, keys and
// the mouse leaving it.
#include "images/LRImage.h"

void LRImage::focusIn() { LRControl::focusIn(); }

bool LRImage::focusNext(bool restart) { return LRControl::focusNext(restart); }

bool LRImage::focusPrevious(bool restart) { return LRControl::focusPrevious(restart); }

void LRImage::focusOut() { LRControl::focusOut(); }

bool LRImage::keyDown(LRStringRef text, uint32_t keyCode) { return LRControl::keyDown(text, keyCode); }

bool LRImage::keyUp(LRStringRef text, uint32_t keyCode) { return LRControl::keyUp(text, keyCode); }

void LRImage::loseMouse() { LRControl::loseMouse(); }
