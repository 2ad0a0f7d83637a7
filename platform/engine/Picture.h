#pragma once

#include "core/Geometry.h"

#include <string>
#include <string_view>

namespace platform {

struct PictureData;

/// A shared handle on a picture file or on one frame of a sheet. The cache keeps a picture while any handle does.
class Picture {
public:
    Picture() = default;
    /// `name` is a path, or "#" and the name of a frame of a loaded sheet.
    /// A missing or damaged picture is reported and gives the empty picture, as an empty name silently does.
    static Picture load(std::string_view name);
    static bool exists(std::string_view name);

    explicit Picture(PictureData* data);
    Picture(const Picture& other) : Picture(other.data_) {}
    Picture(Picture&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
    Picture& operator=(Picture other) noexcept;
    ~Picture();

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Picture&) const = default;

    /// In design units, whatever the density.
    Size size() const;
    /// The name by which it was loaded.
    const std::string& name() const;

    PictureData* data() const { return data_; }

private:
    PictureData* data_ = nullptr;
};

}
