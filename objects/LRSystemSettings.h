// The engine settings of the paint and graphic tools, beep and sound
// recording, the debugger, and files, processes, the network and printing.
// Each is a member of LRSystemSettingsState named after its property; the
// settings table of the global properties holds their rows, and the
// functions here are the accessors of the rows that do more than store a
// value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRTypes.h"
#include "core/LRSystemSettingsState.h"

struct LRColor;
class LRExecContext;
class LRObject;
class LRProperty;
class LRStack;

// The stack of the object whose script names the property (images named
// by id are looked up in it).
LRStack *scriptStack(const LRProperty &node, const LRExecContext &ctxt);

// The grid and its size are in core/LRRect.h.
// The brush colour (or the pen colour) becomes the colour, already
// allocated, and its name: a pattern in use is released, else the old
// colour freed.
void replacePaintColor(bool brush, const LRColor &fresh, const std::string &name);
constexpr size_t LR_MAX_DEBUG_ENTRIES = 100;
// Forgets an object the debugger's lists name, when it is deleted.
void forgetDebuggedObject(const LRObject *object);

// The 16-bit settings whose stored value a rule adjusts after setting.
int16_t adjustJpegQuality(int16_t n);
int16_t adjustPolySides(int16_t n);
int16_t adjustSlices(int16_t n);
int16_t adjustStartAngle(int16_t n);
int16_t adjustArcAngle(int16_t n);
int16_t adjustRecordChannels(int16_t n);
int16_t adjustRecordSampleSize(int16_t n);

// The nearest supported recording rate in kHz; halfway takes the lower.
double nearestRecordRate(double rate);

using LRSettingAccess = LRExecStatus (*)(const LRProperty &node, LRExecContext &ctxt);
// Accessors, a getter and a setter per property family.
LRExecStatus getToolShape(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setToolShape(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getPaintColor(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setPaintColor(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getPaintPattern(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setPaintPattern(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getLineSize(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setLineSize(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getDashes(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setDashes(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getBeep(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setBeep(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getRecording(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setRecording(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getRecordRate(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setRecordRate(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getPaintCompression(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setPaintCompression(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getRecordFormat(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setRecordFormat(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getTraceStack(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setTraceStack(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getBreakpoints(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setBreakpoints(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getWatchedVariables(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setWatchedVariables(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getExecutionContexts(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getDebugContext(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setDebugContext(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getUmaskSetting(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setUmaskSetting(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getSecureMode(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setSecureMode(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getProxy(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setProxy(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getAddress(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getRandomSeed(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setRandomSeed(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getPrintSetting(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setPrintSetting(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus getTool(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setTool(const LRProperty &node, LRExecContext &ctxt);
