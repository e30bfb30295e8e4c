#pragma once

// The object pose window's move arrows and pose action tab buttons join the program's resources (again is
// harmless).
void registerPoseControlResources();
