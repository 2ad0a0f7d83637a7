#pragma once

#include "Controllers/Lobby/ThemeRecord.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Pulse.h"

namespace casino {

/// The roulette: a light runs round eight machines and stops on the one that the server has chosen.
class ThemeRollGame final : public LayoutNode {
public:
    struct Step {
        int position;
        /// Steps a second.
        double speed;
    };

    /// `cancelled` runs when the screen closes without a result, `finished` when the light has stopped.
    ThemeRollGame(IconGame game, Callback<> cancelled, Callback<> finished);

    static List<Step> generateSpinAction(int laps, int wonPosition);

    void show();
    void hide() override;
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void loadData();
    void bindPulsingButton(std::string_view name, Pulse pulse, Callback<> onRelease);
    void startSpin();
    void spin();
    void setIndexSelected(int position);
    void showResult();

    IconGame data_;
    Callback<> cancelCB_;
    Callback<> gotoCB_;
    List<Step> actionList_;
    bool isLock_ = true;
    bool pressCounts_ = false;
};

}
