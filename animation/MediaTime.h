// The media time: the current time in seconds that image maps and the background media show. One value for
// the process, set by every time change and by each motion-blur sub-frame, read on the user-interface thread.
#pragma once

double mediaTime();
void setMediaTime(double seconds);
