/*
 * Declares a play scene that differs from its base in its controller, its header and its cover
 * view.
 */
#pragma once

#include "UI/Slot/PlayScene.h"

namespace casino {

/// A machine played for a tournament.
class TourPlayScene final : public PlayScene {
public:
    explicit TourPlayScene(const Value& tournament);
    ~TourPlayScene() override;

private:
    void onEnter() override;
    Owned<ThemeControl> openControl(Theme& theme) override;
    void setUpHeader(Header& header) override;
    void addCoverView(const Theme&) override { addLoadingView(themeid); }

    // Kept for openControl, which builds the controller with it.
    Value tournamentId_;
};

}
