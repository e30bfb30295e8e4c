#pragma once

class CommandEnabler;
class CommandIO;

// The "animVersion" line of a parameter block: a version up to 5.5 (the minor digit from the truncated tenths, so
// 5.6 counts as 5.5) is accepted and otherwise ignored; a newer one shows the incompatibility alert and fails the
// read. An unreadable number is noted and passed over.
int readBlockAnimVersion(CommandIO* io, CommandEnabler* object);
