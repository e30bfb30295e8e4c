#pragma once

// How the wait cursor and the warning sound reach the display. The toolkit installs both hooks before it shows
// its first window or alert (ovInstallDisplayHooks), so that this library and the programs that use it without
// windows (fuzzers, font tools, the installer) link no display stack. Without the hooks the cursor is only
// recorded and the sound is not played.
using CursorFunction = void (*)(int resource);
using BeepFunction = void (*)();
void installCursorHook(CursorFunction show);
void installBeepHook(BeepFunction beep);

// Sets the cursor from the program's cursor resources; -1 sets the system arrow. A missing resource leaves no
// cursor shown.
void setCursorResource(int resource);
void restoreArrowCursor();
// The resource number last set through setCursorResource (-1 for the arrow).
int shownCursorResource();
// Plays the warning sound.
void warningBeep();

// The animated wait cursor of long loops: each step shows the next frame of its set, wrapping round. The
// small set is the cursor resources 209 to 216; the large set runs from 600 over the seven frames 600 to 606
// that the program's resources hold.
class BusyCursor {
public:
    static constexpr int kSmallFirst = 209;
    static constexpr int kSmallLast = 216;
    static constexpr int kLargeFirst = 600;
    static constexpr int kLargeLast = 606;

    // With showNow the first frame is shown at once.
    BusyCursor(bool showNow, bool large);

    // Shows the current frame, then moves one frame forward (direction >= 0) or back.
    void step(int direction = 1);

    // The frame the next step shows (before wrapping).
    int frame() const { return frame_; }
    bool started() const { return started_; }

private:
    int first() const { return large_ ? kLargeFirst : kSmallFirst; }
    int last() const { return large_ ? kLargeLast : kSmallLast; }

    bool large_;
    bool started_;
    int frame_;
};
