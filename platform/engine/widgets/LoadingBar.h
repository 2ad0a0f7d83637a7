#pragma once

#include "engine/Progress.h"

namespace platform {

/// A straight `Progress` that starts full.
class LoadingBar : public Progress {
public:
    explicit LoadingBar(std::string_view picture, double percent = 100) : Progress(picture, Sweep::LeftToRight) {
        setPercent(percent);
    }
};

}
