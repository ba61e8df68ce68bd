#pragma once
// Writes a short MP4 video for tests with FFmpeg's own MPEG-4 encoder:
// frame i is one flat grey whose brightness steps with i, so a test can tell
// the frames apart after decoding.
#include <string>

namespace tw::test {

// False (with the reason on stderr) when the file could not be written.
// Textured frames carry a moving pattern over the grey, so they cost what
// real footage costs to decode.
bool WriteTestVideo(const std::string& path, int width, int height, int frames, int fps, bool textured = false);

// The grey written for frame i, and the brightness the decoder should give
// back for it as RGB (give or take the codec's rounding).
int TestVideoLuma(int frame);
int TestVideoLevel(int frame);

}  // namespace tw::test
