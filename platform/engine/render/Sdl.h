/*
 * Ties SDL's C handles to `unique_ptr` by putting the release function in the deleter's type, so
 * no function pointer is stored.
 */
#pragma once

#include "engine/Image.h"

#include <SDL.h>
#include <memory>

namespace platform {

template <auto release>
struct Releaser {
    template <class T>
    void operator()(T* resource) const {
        release(resource);
    }
};

using SdlSurface = std::unique_ptr<SDL_Surface, Releaser<SDL_FreeSurface>>;

std::optional<Image> toImage(SDL_Surface& surface);

}
