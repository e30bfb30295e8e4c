#pragma once

// The path actions' tab button pictures join the program's resources (again is harmless).
void registerPathActionResources();
