#pragma once
// A version for every texture, changed whenever its pixels change in place
// or it is destroyed, so whatever remembers a drawing made with a texture
// can tell that the same pointer no longer shows the same pixels (a pointer
// is often reused by the next texture made after one is destroyed).
// Versions live in a fixed table by pointer: two textures may share a slot,
// which only makes each look changed when the other changes.
// Textures are made and destroyed on the drawing thread.
#include <SDL.h>

#include <cstdint>

namespace tw::TextureVersions {

uint64_t Of(const SDL_Texture* texture);
// Its pixels changed (after SDL_UpdateTexture and the like).
void Changed(const SDL_Texture* texture);
// SDL_DestroyTexture, with the version changed first; null is let be.
void Destroy(SDL_Texture* texture);

}  // namespace tw::TextureVersions
