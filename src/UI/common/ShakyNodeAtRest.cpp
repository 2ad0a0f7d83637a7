/*
 * Saves the trembling position and scale, puts the resting ones in place and brings the saved ones
 * back on destruction; an empty node is skipped.
 */
#include "UI/common/ShakyNodeAtRest.h"

namespace casino {

ShakyNodeAtRest::ShakyNodeAtRest(Ref<ShakyNode> node) : node_(std::move(node)) {
    if (!node_) return;
    position_ = node_->position();
    scale_ = {node_->scaleX(), node_->scaleY()};
    node_->setPosition(node_->restingPosition());
    node_->setScale(node_->restingScale().x, node_->restingScale().y);
}

// Overwrites any position or scale set in the meantime.
ShakyNodeAtRest::~ShakyNodeAtRest() {
    if (!node_) return;
    node_->setPosition(position_);
    node_->setScale(scale_.x, scale_.y);
}

}
