#pragma once

// Start-up timing for bench/startup_time.sh, off unless FACTSPRINT_REPORT_FIRST_FRAME=1.
// No SDL here: the bare SDL program the script compares against builds this file too, so
// both measure the same way.
namespace backends {

// Milliseconds of wall time since the kernel started this process (before the dynamic
// loader ran), or a negative number when that cannot be read. The kernel keeps the start
// in clock ticks (10 ms on Linux), so the figure is that coarse.
double MillisecondsSinceProcessStart();

// Whether FACTSPRINT_REPORT_FIRST_FRAME=1 is set.
bool FirstFrameReportWanted();

// Writes "first frame presented after N ms (clock S)" to standard error: N since the process
// started, S the wall clock in seconds since the epoch, for a caller that timed the launch
// itself to a finer grain.
void ReportFirstFramePresented();
// The same for the first frame of a scene that shows something drawn ("first painted frame of
// SCENE presented after ..."); the bare window's one frame counts as both, with no scene.
void ReportFirstPaintedFramePresented(const char* scene);

}  // namespace backends
