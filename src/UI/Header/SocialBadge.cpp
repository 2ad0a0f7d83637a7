/*
 * Shows the login button or the player's photo, depending on whether Facebook is logged in. init
 * makes the button and calls showFb, which adds the photo when it is first needed and shows at
 * most one of the two.
 */
#include "UI/Header/SocialBadge.h"

#include "UI/Screen.h"
#include "UI/common/LazySprite.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr int kPhotoSize = 42;

std::string photoUrl() {
    const std::string url = socialPictureUrl(Facebook::getInstance().getUserID());
    // An empty address is passed on as it is, since adding the query would make it look like a
    // real one.
    return url.empty() ? url : fmt::format("{0}?type=square&width={1}&height={1}", url, kPhotoSize);
}

void logIn() {
    if (!Facebook::getInstance().isLoggedIn()) Facebook::getInstance().login();
}

}

void SocialBadge::init() {
    fbNode_ = addChild(Widget::newButton(call(logIn), HeaderLook::newestArt(alternative_ ? "facebook1" : "facebook"),
                                         HeaderLook::newestArt(alternative_ ? "facebook_press1" : "facebook_press")));
    fbNode_->place({.scale = LayoutNode::kLargeArtScale, .name = "fbNode"});
    showFb(true);
}

void SocialBadge::showFb(bool show) {
    // Read at each call, so a login shows only at the next showFb, which the header's refresh
    // makes.
    const bool loggedIn = Facebook::getInstance().isLoggedIn();
    if (show && loggedIn && !fbPhoto_) addPhoto();
    fbNode_->setVisible(show && !loggedIn);
    if (fbPhoto_) fbPhoto_->setVisible(show && loggedIn);
}

void SocialBadge::addPhoto() {
    fbPhoto_ = add<Node>({.name = "fbPhoto"});
    // The threshold of 0.9 cuts the photo to the nearly opaque part of the mask.
    fbPhoto_->add<ClipStencil>(create<Sprite>(HeaderLook::newestArt("Image_mask")), StencilRule{.alphaThreshold = 0.9})
        ->add<LazySprite>(photoUrl(), Size{kPhotoSize, kPhotoSize}, "touxiang.png");
    fbPhoto_->add<Sprite>(HeaderLook::newestArt(alternative_ ? "Image_orvane" : "Image_brenlow"));
}

}
