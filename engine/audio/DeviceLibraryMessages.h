#pragma once

namespace engine::audio {

// Stops the system's sound library (ALSA on Linux) from printing its own lines to the terminal
// while SDL looks for a device. Without one they are a screenful of noise before the one line the
// game prints itself; SDL still reports the reason. Does nothing where that library is absent.
void QuietDeviceLibraryMessages();

}  // namespace engine::audio
