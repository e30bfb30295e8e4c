#pragma once

#include "platform/hostsdk/HostCustomUI.h"

class OrvalisPlug;
class ovCustomUIParam;

// The custom parameter of an event's area: entry index - 1 of the plug's parameter list, or null for an index
// outside the list or a parameter of another kind.
ovCustomUIParam* customParamOfEvent(const OrvalisPlug& plug, const hostsdk::HostEventExtra& event);
