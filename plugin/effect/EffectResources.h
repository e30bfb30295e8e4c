#pragma once

// Makes the effect's own pictures (its buttons in the host's effect controls) findable; once is enough, more
// is harmless.
void registerEffectResources();
