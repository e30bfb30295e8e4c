#pragma once

// Makes the keyword tables of every animation class (element cache, timing block, group, path, path action,
// pose, pose settings, sequence, smoothing, track, transition, fade) before any of them is used, so that no
// reader on any thread is first to make one. The start-up calls it through registerMemberKinds.
void makeAnimationKeywordTables();
