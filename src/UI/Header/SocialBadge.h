#pragma once

#include "UI/Header/HeaderLook.h"
#include "engine/Node.h"

namespace casino {

/// The player's photo from the social network, or the button that logs in to it.
class SocialBadge final : public Node {
public:
    explicit SocialBadge(bool alternativeArt) : alternative_(alternativeArt) {}

    void showFb(bool show);

private:
    void init() override;
    void addPhoto();

    bool alternative_;
    Ref<Node> fbNode_;
    Ref<Node> fbPhoto_;
};

}
