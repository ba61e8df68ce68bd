#include "engine/input.h"

#include <SDL.h>

namespace tw {

Input::State Input::frame_;
Input::State Input::pending_;
long long Input::touchFinger_ = -1;

void Input::FeedPointer(float x, float yFromTop, bool down, float screenHeight) {
    Vector2 p{x, screenHeight - yFromTop};
    pending_.position = p;
    if (down && !pending_.held) {
        pending_.down = true;
        pending_.pressPosition = p;
    } else if (!down && pending_.held) {
        pending_.up = true;
        pending_.releasePosition = p;
    }
    pending_.held = down;
}

void Input::FeedBack() { pending_.back = true; }

void Input::FeedKey(int key) {
    if (key >= 0 && key < kKeys) pending_.keys.set(static_cast<size_t>(key));
}

void Input::BeginFrame() {
    frame_ = pending_;
    // Edges belong to one frame; where the pointer is and whether it is held
    // carry over.
    pending_.down = pending_.up = pending_.back = false;
    pending_.keys.reset();
}

void Input::Reset() {
    frame_ = {};
    pending_ = {};
    touchFinger_ = -1;
}

void Input::HandleEvent(const SDL_Event& e, Vector2 screenSize) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            FeedPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                        e.type == SDL_MOUSEBUTTONDOWN, screenSize.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            FeedPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), pending_.held,
                        screenSize.y);
            break;
        case SDL_FINGERDOWN:
            // Likewise the finger copies SDL makes of the mouse.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || touchFinger_ != -1) return;  // only the first finger is the pointer
            touchFinger_ = static_cast<long long>(e.tfinger.fingerId);
            FeedPointer(e.tfinger.x * screenSize.x, e.tfinger.y * screenSize.y, true, screenSize.y);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || static_cast<long long>(e.tfinger.fingerId) != touchFinger_)
                return;
            FeedPointer(e.tfinger.x * screenSize.x, e.tfinger.y * screenSize.y, e.type == SDL_FINGERMOTION,
                        screenSize.y);
            if (e.type == SDL_FINGERUP) touchFinger_ = -1;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) return;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                FeedBack();
            else if (e.key.keysym.sym > 0 && e.key.keysym.sym < kKeys)
                FeedKey(e.key.keysym.sym);  // SDL names printable keys by their character
            break;
        default:
            break;
    }
}

}  // namespace tw
