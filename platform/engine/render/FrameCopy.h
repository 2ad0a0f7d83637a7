#pragma once

namespace platform {

/// In pixels, from the lower-left corner.
struct PixelBox {
    int left = 0, bottom = 0, width = 0, height = 0;

    bool operator==(const PixelBox&) const = default;
};

/// A copy of the frame on the screen, kept in a texture, since a window's buffers need not keep it from one frame to
/// the next. Put back, it lets the next frame draw only the pixels that changed. Drawing itself stays on the screen,
/// so that every pixel comes out as when the whole frame is drawn.
class FrameCopy {
public:
    FrameCopy();
    FrameCopy(const FrameCopy&) = delete;
    FrameCopy& operator=(const FrameCopy&) = delete;
    ~FrameCopy();

    /// Gives whether it had to be made again, which loses what it held.
    bool fit(int width, int height);
    /// Puts the kept frame back on the screen.
    void restore() const;
    /// Keeps a box of what the screen shows now.
    void keep(const PixelBox& box) const;

private:
    unsigned program_ = 0;
    unsigned corners_ = 0;
    unsigned texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}
