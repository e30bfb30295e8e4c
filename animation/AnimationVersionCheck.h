#pragma once

class CommandIO;
class CommandEnabler;

// The "animVersion" line of the launch, smoothing and path blocks: a check only. A version newer than 5.5 shows
// the incompatibility message and fails the load (-1); an unreadable value is noted and the read goes on.
int readAnimationVersionLine(CommandIO* io, CommandEnabler* object);
// Whether a version can be read: major = trunc(v) up to 5, and for 5 the tenths trunc((v - 5) x 10) up to 5.
bool animationVersionAccepted(double version);
