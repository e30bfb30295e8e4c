#pragma once

#include <cstdint>

struct CommandContext;

// The render commands (11 and 24): one frame at the host's current time into the output world.
int renderCommand(const CommandContext& context);
// The host time of motion-blur sample i of `samples`, shutter and phase given in frames: cut towards zero, worked out in doubles and held inside
// the host's time range, so that a long time step cannot overflow it.
int64_t sampleTime(int i, int samples, double shutter, double phase, int64_t timeStep, int64_t baseTime);
// The host's shutter angle or phase (16.16 fixed-point degrees of a frame) as a part of a frame: a 180-degree
// shutter stays open half a frame.
double shutterFrames(int32_t fixedDegrees);
