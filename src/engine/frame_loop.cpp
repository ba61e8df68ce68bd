#include "engine/frame_loop.h"

#include <SDL_image.h>

#include "engine/device.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/sprite_atlas.h"
#include "engine/scene.h"

namespace tw {

FrameLoop::~FrameLoop() {
    if (renderer_) {
        SpriteAtlas::ReleaseTexturesOf(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool FrameLoop::Init(const FrameLoopOptions& options) {
    options_ = options;
    // Nobody sees a headless frame: no page is worth decoding before it is read.
    SpriteAtlas::SetAskAhead(!options.headless);
    if (options.headless) {
        // Events still work without a video driver; only the window needs one.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            error_ = std::string("SDL could not start: ") + SDL_GetError();
            return false;
        }
        sdlStarted_ = true;
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (offscreen_) renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
        if (!renderer_) {
            error_ = std::string("Could not make the offscreen target: ") + SDL_GetError();
            return false;
        }
    } else {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("No display could be opened (") + SDL_GetError() +
                     "). Run with --headless to play without a window.";
            return false;
        }
        sdlStarted_ = true;
        // SDL falls back to an invisible driver when no display exists; a window
        // nobody can see is a failure unless that driver was asked for.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
            error_ = "No display was found (SDL could only start its '" + driver +
                     "' video driver). Run with --headless to play without a window.";
            return false;
        }
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error_ = std::string("The window could not open (") + SDL_GetError() +
                     "). Run with --headless to play without a window.";
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 180, 320);
        // SDL's software renderer draws into the window's surface, which SDL
        // would make a texture of an accelerated renderer where it can (under
        // X11, OpenGL: rasterised in software as well, its compiler's 55 MB
        // in memory): the window system's own surface is all it needs. A
        // setting in the environment still decides.
        const auto plainSurface = [] {
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        };
        const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (renderDriver && SDL_strcasecmp(renderDriver, "software") == 0) plainSurface();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            plainSurface();
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            error_ = std::string("No renderer for the window: ") + SDL_GetError();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshDrawSize();
    return true;
}

void FrameLoop::RefreshDrawSize() {
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &drawWidth_, &drawHeight_);
    Device::SetScreenSize(drawWidth_, drawHeight_);
}

Vector2 FrameLoop::PointerScale() const {
    // Mouse events come in window points; a high-DPI drawable has more pixels.
    if (!window_) return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return {1, 1};
    return {static_cast<float>(drawWidth_) / static_cast<float>(w), static_cast<float>(drawHeight_) / static_cast<float>(h)};
}

void FrameLoop::PumpEvents(Scene& scene) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT && Device::QuitAllowed()) quit_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshDrawSize(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: scene.SendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: scene.SendApplicationFocus(false); break;
                default: break;
            }
        }
        // Android sends these when the app goes to and comes back from the background.
        if (e.type == SDL_APP_DIDENTERBACKGROUND) scene.SendApplicationPause(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) scene.SendApplicationPause(false);
        Input::HandleEvent(ScaledToDrawable(e), {static_cast<float>(drawWidth_), static_cast<float>(drawHeight_)});
        if (onEvent) onEvent(e);
    }
}

SDL_Event FrameLoop::ScaledToDrawable(const SDL_Event& e) const {
    SDL_Event out = e;
    Vector2 s = PointerScale();
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        out.button.x = static_cast<Sint32>(static_cast<float>(e.button.x) * s.x);
        out.button.y = static_cast<Sint32>(static_cast<float>(e.button.y) * s.y);
    } else if (e.type == SDL_MOUSEMOTION) {
        out.motion.x = static_cast<Sint32>(static_cast<float>(e.motion.x) * s.x);
        out.motion.y = static_cast<Sint32>(static_cast<float>(e.motion.y) * s.y);
    }
    return out;
}

void FrameLoop::Frame(Scene& scene, double seconds) {
    PumpEvents(scene);
    Input::BeginFrame();
    scene.Step(seconds);
    // Headless, nobody sees a frame but the one a screenshot keeps.
    if (options_.headless && pendingScreenshot_.empty()) return;
    if (onDraw) {
        onDraw(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Read back before presenting: after it the back buffer is undefined.
    if (!pendingScreenshot_.empty()) {
        screenshotOk_ = SaveScreenshot(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(renderer_);
}

int FrameLoop::Run(Scene& first) {
    Scene* scene = &first;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; !quit_ && !Device::QuitRequested() && (options_.maxFrames <= 0 || frame < options_.maxFrames); ++frame) {
        if (frame + 1 == options_.maxFrames) pendingScreenshot_ = options_.screenshotPath;
        double seconds = options_.fixedStep;
        if (!options_.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            seconds = frame == 0 ? options_.fixedStep : static_cast<double>(now - last) / frequency;
            last = now;
        }
        Frame(*scene, seconds);
        if (betweenFrames) scene = betweenFrames(*scene);
        // Without vsync (software or virtual displays) keep to the target rate.
        if (!options_.headless && options_.targetFrameRate > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            double budget = 1.0 / options_.targetFrameRate;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    scene->SendApplicationQuit();
    if (!options_.screenshotPath.empty() && !screenshotOk_) return 1;
    return 0;
}

bool FrameLoop::SaveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, drawWidth_, drawHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("Could not write the screenshot '", path, "': ", SDL_GetError());
    else Log::Info("Screenshot written to ", path);
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace tw
