#pragma once

#include "platform/hostsdk/HostCustomUI.h"
#include "plugin/effect/CommandContext.h"

class OrvalisPlug;

// The effect's own areas in the host's effect-controls panel: the picture buttons and the toolkit windows of
// custom parameters, drawn through the host's drawing suites, and the host's clicks and drags in them turned into
// toolkit mouse events.

// Mouse results of a delivered event.
enum class CustomUIMouseResult : int { None = -1, ButtonDown = 0, Move = 1, ButtonUp = 2, DoubleClick = 3 };

// Two presses closer than this in time, and than kDoubleClickSlop pixels in each direction, are a double click.
inline constexpr unsigned kDoubleClickMilliseconds = 750;
inline constexpr int kDoubleClickSlop = 5;
// The widest area drawn; a wider frame from the host draws nothing.
inline constexpr int kMaxCustomUIWidth = 4096;

// Draws the parameter of the event's area at its frame origin: 0, or for a picture the host's answer to releasing
// the image. Marks the event handled when it drew. Nothing is drawn for an event without a drawing context, an
// index outside the parameter list, a parameter that is not custom, a frame that is inverted or too wide, or when
// the drawing suites cannot be had. Throws HostSuiteUnavailable without the custom interface suite.
int drawCustomUI(const CommandContext& context, hostsdk::HostEventExtra& event, OrvalisPlug& plug);

// Delivers a click or drag to the parameter of the event's area: the reply's out-flag bits it asks for (0,
// kOutFlagRefreshUI, or that and kOutFlagForceRerender when the parameter's value changed) and the kind of event
// delivered.
int handleCustomUIMouseEvent(const CommandContext& context, hostsdk::HostEventExtra& event, OrvalisPlug& plug,
                             CustomUIMouseResult& result);

// The press target goes with its instance (at set-down) or with every instance (at global set-down).
void forgetCustomUIMouseTarget(const OrvalisPlug* plug);
