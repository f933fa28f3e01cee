#pragma once

namespace melvora {

// Ends the process with `code` once the program has taken down its own
// windows, sound and application object, skipping the shared libraries'
// exit-time clean-up. Qt Multimedia 6.4 closes its connection to the sound
// server there without holding the lock of that connection's own thread,
// which is still running, and now and then PulseAudio's client library
// aborts in that thread ("io_events_please_scan"). Nothing is lost by
// skipping it: buffered output is flushed here, and the system closes the
// connections and frees the memory of an ended process.
[[noreturn]] void endProcess(int code);

}  // namespace melvora
