// The media time: the current time in seconds that image maps and the background media show. It belongs to the
// track manager of the scene being shown (VellTrackManager::mediaTime); these two reach the application's
// manager, and a program without one keeps the value here. User-interface thread only.
#pragma once

double mediaTime();
void setMediaTime(double seconds);
