#pragma once
// The primary pointer (the mouse's left button or the first finger), the
// back key and the printable keys, as the game reads them during a frame. Positions are screen
// pixels with y measured from the bottom. The backend feeds what happened
// since the last frame and then calls BeginFrame(), which makes it this
// frame's state; tests feed presses the same way, without SDL events.
#include <bitset>

#include "engine/math.h"

union SDL_Event;

namespace tw {

class Input {
public:
    // One pointer event: where (y from the top, as the platform gives it),
    // and whether the pointer is now down. screenHeight turns y around.
    static void FeedPointer(float x, float yFromTop, bool down, float screenHeight);
    static void FeedBack();
    // A printable key went down (its character, lower case: 'a', '\'').
    static void FeedKey(int key);
    // Mouse, first finger and back key (Escape, the Android back key) from an
    // SDL event; finger coordinates are scaled to the screen size given.
    static void HandleEvent(const SDL_Event& event, Vector2 screenSize);

    // Latches everything fed since the previous call as this frame's input.
    static void BeginFrame();
    // Forgets all state (between tests).
    static void Reset();

    static bool PointerDown() { return frame_.down; }  // went down this frame
    static bool PointerHeld() { return frame_.held; }  // is down now
    static bool PointerUp() { return frame_.up; }      // went up this frame
    static Vector2 PointerPosition() { return frame_.position; }
    // The position at the moment of this frame's press (a press and release
    // inside one frame still report where each happened).
    static Vector2 PressPosition() { return frame_.pressPosition; }
    static Vector2 ReleasePosition() { return frame_.releasePosition; }
    static bool BackDown() { return frame_.back; }
    // The printable key went down this frame.
    static bool KeyDown(int key) { return key >= 0 && key < kKeys && frame_.keys[static_cast<size_t>(key)]; }

private:
    static constexpr int kKeys = 128;
    struct State {
        bool down = false, held = false, up = false, back = false;
        Vector2 position, pressPosition, releasePosition;
        std::bitset<kKeys> keys;
    };
    static State frame_;
    static State pending_;
    static long long touchFinger_;
};

}  // namespace tw
