#pragma once
// The SDL audio device shared by the sound pool and the music player: the
// first user opens it, the last one to let go closes it.
namespace tw {

class AudioDevice {
public:
    // False, with a log line, when there is no device to open.
    static bool Acquire();
    static void Release();
    // Output channels of the open device (1 mono, 2 stereo...).
    static int Channels();
};

}  // namespace tw
