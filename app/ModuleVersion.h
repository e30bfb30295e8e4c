#pragma once

// The running program's version, as it was built: major, minor and build numbers.
void moduleVersion(int& major, int& minor, int& build);
