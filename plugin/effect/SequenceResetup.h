#pragma once

struct CommandContext;

// Sequence re-set-up: the host's sequence data becomes a live plug again.
int sequenceResetup(const CommandContext& context);
