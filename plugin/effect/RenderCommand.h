#pragma once

struct CommandContext;

// The render commands (11 and 24): one frame at the host's current time into the output world.
int renderCommand(const CommandContext& context);
