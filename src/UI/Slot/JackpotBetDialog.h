#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

class ThemeControl;

/// Offers, on entering a machine, the bets that play for its jackpot.
class JackpotBetDialog final : public LayoutNode {
public:
    JackpotBetDialog(ThemeControl& ctl, List<Bet> levels, std::optional<Coins> target);

    /// Empty unless there are three levels. Also empty while the art is missing, whose download then starts.
    static Owned<JackpotBetDialog> tryCreate(ThemeControl& ctl, List<Bet> levels, std::optional<Coins> target);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void addThemePicture();
    Bet betWithoutJackpot() const;
    void setUpChoice(int index, Bet bet, bool locked);
    void choose(std::optional<Bet> bet);

    Ref<ThemeControl> ctl_;
    List<Bet> levels_;
    Coins target_;
};

}
