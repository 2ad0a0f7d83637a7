#pragma once

#include "Prelude.h"
#include "engine/Sprite.h"

namespace casino {

/// The address of a player's picture on the social network; empty for anything but a plain id.
std::string socialPictureUrl(std::string_view socialId);

/// Shows a default picture until the one at a web address has been downloaded.
class LazySprite : public Sprite {
public:
    /// With a size, every picture is scaled to fill it.
    LazySprite(std::string url, std::optional<Size> size, std::string defaultPicture);

    /// The latest address wins; an empty one goes back to the default.
    void setUrl(std::string_view url);
    void updateTexture(std::string_view picture, std::optional<Size> size = {});

private:
    void init() override { load(); }
    void load();

    std::string url_;
    std::optional<Size> fit_;
    std::string default_;
};

}
