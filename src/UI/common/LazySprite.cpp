/*
 * Shows a default picture until the one at a web address has been downloaded; `setUrl` starts the
 * load again when the address changes.
 */
#include "UI/common/LazySprite.h"

#include "Config.h"
#include "Utils/HttpRequest.h"
#include "shell/Files.h"

namespace casino {

std::string socialPictureUrl(std::string_view socialId) {
    // The id comes from outside, and must not be able to change the address.
    if (socialId.empty() || socialId.find_first_not_of("0123456789") != std::string_view::npos) return {};
    return fmt::format("{}/{}/picture", config().settings["SocialGraphHost"], socialId);
}

LazySprite::LazySprite(std::string url, std::optional<Size> size, std::string defaultPicture)
    : url_(std::move(url)), fit_(size), default_(std::move(defaultPicture)) {}

void LazySprite::setUrl(std::string_view url) {
    if (url == url_) return;
    url_ = url;
    load();
}

void LazySprite::updateTexture(std::string_view picture, std::optional<Size> size) {
    setPicture(picture);
    if (!size) return;
    // A picture 200 wide fitted to 50 gets a scale of 0.25. The sides are scaled separately, and a
    // side of 0 is skipped to avoid dividing by it.
    if (width() > 0) setScaleX(size->width / width());
    if (height() > 0) setScaleY(size->height / height());
}

void LazySprite::load() {
    updateTexture(default_, fit_);
    if (url_.empty()) return;
    HttpRequest::getInstance().downloadFile(url_, call([this, url = url_](const std::string& savedName, bool) {
                                                // The address may have changed during the download,
                                                // and a late answer for the old one must not replace
                                                // the new picture.
                                                if (url == url_ && files().exists(savedName))
                                                    updateTexture(savedName, fit_);
                                            }));
}

}
