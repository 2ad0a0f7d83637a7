#pragma once

#include "UI/common/Carousel.h"

namespace casino {

/// The page of the lobby's carousel that sells the promoted coin pack with its stamps.
class StampBannerUI final : public CarouselPage {
public:
    explicit StampBannerUI(int pageIndex);

private:
    void loadControls() override;
    void buy();
};

}
