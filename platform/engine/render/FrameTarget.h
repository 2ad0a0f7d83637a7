#pragma once

namespace platform {

/// In pixels, from the lower-left corner.
struct PixelBox {
    int left = 0, bottom = 0, width = 0, height = 0;

    bool operator==(const PixelBox&) const = default;
};

/// A texture that frames are drawn into and then copied to the screen. It keeps each frame, which a window's own
/// buffers need not do, so that the next frame need only draw the pixels that changed.
class FrameTarget {
public:
    /// Takes the frame buffer that is bound now as the screen's.
    FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    /// Gives whether it had to be made again, which loses what it held.
    bool fit(int width, int height);
    /// Drawing goes into the texture from here on.
    void bind() const;
    /// Drawing goes straight to the screen from here on.
    void bindScreen() const;
    /// Copies the texture to the screen's frame buffer, which stays bound.
    void show() const;

private:
    void release();

    unsigned screen_ = 0;
    unsigned program_ = 0;
    unsigned corners_ = 0;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned stencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}
