#pragma once

// The Animation Timeline's button pictures join the program's resources (again is harmless).
void registerTimelineResources();
