#pragma once

namespace plyx::audio {

// Without a sound server (no PulseAudio or PipeWire to connect to), Qt's GStreamer player warns
// `qt.multimedia.player: Warning: "Failed to connect: Connection refused"` for every clip and every video
// with sound it loads, then plays them into a sink that discards the sound. While at least one filter lives,
// that warning is printed once: its repeats are dropped, every other message goes on to the message handler
// that was installed before (the host's, or Qt's own). The module holds one for each of its runs, so each run
// says once that it has no sound. A handler installed over the filter keeps working (the filter stays in the
// chain when its last run ends under it, passing everything on); one that later takes the filter out of the
// chain without calling it leaves the runs after it unfiltered. Made and destroyed on the application's main
// thread.
class SoundServerWarningFilter {
public:
    SoundServerWarningFilter();
    ~SoundServerWarningFilter();
    SoundServerWarningFilter(const SoundServerWarningFilter&) = delete;
    SoundServerWarningFilter& operator=(const SoundServerWarningFilter&) = delete;
};

} // namespace plyx::audio
