// Mouse moves through the engine's event wait: a stack open in a window
// (offscreen plugin, or the X server of DISPLAY), 10,000 moves queued on
// it, then the wait dispatches them to the card, whose mouseMove handler
// marks each one. Prints the moves that arrived and the moves per second.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "script/LRScriptState.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "objects/LRDispatch.h"
#include "platform/Window.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    constexpr int kMoves = 10000;
    createScriptState();
    LRscriptstate.makeConstantTexts();
    LRdispatcher = new LRDispatch;
    if (!platform::startWindowSystem()) {
        fprintf(stderr, "no window system\n");
        return 1;
    }
    auto *screen = new LRMacDisplay;
    LRdisplay = screen;
    if (!screen->open()) {
        fprintf(stderr, "no window system\n");
        return 1;
    }
    LRStack *stack = new LRStack;
    stack->setName("Moves");
    stack->setOwner(LRdispatcher);
    LRCard *card = new LRCard;
    stack->appendCard(card);
    card->setId(stack->newId());
    LRdispatcher->appendStack(stack);
    LRmainloop.setDefaultStack(stack);
    stack->setRect(LRRect{50, 50, 400, 300});
    card->setScript("on mouseMove x, y\n global gMoves\n put \"x\" after gMoves\nend mouseMove\n");
    stack->openWindow(1);
    auto *w = static_cast<platform::Window *>(stack->getWindow()->handle);
    auto *view = static_cast<QWidget *>(w->nativeObject());
    for (int i = 0; i < 100 && !w->isPainted(); i++)
        LRdisplay->wait(0.02, true, false);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; i++) {
        QPoint at(10 + i % 300, 10 + (i / 300) % 200);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &e);
    }
    while (platform::hasEvents())
        LRdisplay->wait(0, true, false);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    LRVariable *moves = LRVariable::findInList(LRglobals, LRStringRef("gMoves"));
    long arrived = moves != nullptr ? long(moves->getText().length) : 0;
    printf("mouse moves: %ld of %d arrived, %.0f per second (aim: all, at least 5000)\n", arrived, kMoves,
           kMoves / seconds);
    return arrived == kMoves ? 0 : 1;
}
