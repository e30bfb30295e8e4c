#pragma once

// The installer's run from its command line: the root (--root DIR, else the setting, else $HOME/.local), the
// write probe, the package's product, then the window and its loop. Answers the process's exit status: 0, or
// 255 when the installer ends before its window (an unknown product, or Quit after the write warning).
int runPlantaro(int argc, char** argv);
