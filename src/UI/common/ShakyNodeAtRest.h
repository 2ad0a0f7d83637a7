#pragma once

#include "UI/common/ShakyNode.h"

namespace casino {

/// While it lives, a shaking layer stands where it rests between shakes, at its resting scale, so that what lies on it
/// is measured where it stays; then it trembles on.
class ShakyNodeAtRest {
public:
    explicit ShakyNodeAtRest(Ref<ShakyNode> node);
    ShakyNodeAtRest(const ShakyNodeAtRest&) = delete;
    ShakyNodeAtRest& operator=(const ShakyNodeAtRest&) = delete;
    ~ShakyNodeAtRest();

private:
    Ref<ShakyNode> node_;
    Vec2 position_, scale_;
};

}
