#pragma once

// The picture library's start and end, once per global set-up and set-down.
void startFreeImage();
void stopFreeImage();
