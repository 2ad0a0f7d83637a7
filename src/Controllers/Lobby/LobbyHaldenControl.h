#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Remembers where the player left the lobby's carousel, across scenes and runs.
class LobbyHaldenControl : public Singleton<LobbyHaldenControl> {
public:
    static constexpr double kNeverScrolled = -1;

    double getContainerPosX() const { return prePlayPosX_; }
    void recordContainerPosX(double offset);

private:
    void init() override;

    double prePlayPosX_ = kNeverScrolled;
};

}
