#include "system/LRAppleEvents.h"

#include "core/LRGlobals.h"
#include "script/LRVariable.h"

void sendAppleEventToProgram(LRStringRef, LRStringRef, LRStringRef, bool)
{
    LRresult->setText(LRStringRef("no such program"));
}

void doAsAlternateLanguage(LRStringRef, LRStringRef)
{
    LRresult->setText(LRStringRef("alternate language not found"));
}
