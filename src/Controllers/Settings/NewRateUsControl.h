#pragma once

#include "Controllers/Settings/LevelSpacedPrompt.h"

namespace casino {

/// The survey that leads a happy player to the store's rating page.
class NewRateUsControl final : public Singleton<NewRateUsControl, LevelSpacedPrompt> {
public:
    NewRateUsControl();

    void setRewardStatus(const Value& lobbyData) { setStatus(lobbyData["has_rated"]); }
    bool isOpen() override;

    /// The two machines that the survey compares.
    std::pair<int, int> getCompareThemeId() const;
    std::string getThemeIcon(int themeId) const;
    void collectRewardCoins();
    void contactUs();
    void rateUs();

private:
    void showDialog() override;
};

}
