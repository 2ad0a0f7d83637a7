#pragma once

#include "core/Geometry.h"

#include <memory>
#include <string>

namespace platform {

class Renderer;

/// A window, or a buffer that needs no display, with its drawing context.
class Surface {
public:
    /// Throws when it cannot be had.
    Surface(bool inWindow, Size pixels, const std::string& title);
    ~Surface();

    Renderer& renderer();
    Size pixelSize() const;
    /// In the units of the pointer's events, which differ from pixels on a dense screen.
    Size windowSize() const;
    void setTitle(const std::string& title);
    /// Shows the frame; without a window, waits until it has been drawn.
    void present();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}
