#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

enum class ShowCoins;

/// An amount that a level-up record shows or pays: a damaged one is shown and paid as nothing.
Coins levelUpAmount(const Value& record, std::string_view key);

/// A level in the classic art: the bonus to claim, the new top bet and special bonus, then what the level brings next.
class LevelUpDialog final : public LayoutNode {
public:
    /// `callback` is the record's completion, which closes the dialog through the level-up controller.
    LevelUpDialog(Value record, Callback<> callback);

    /// Builds and shows it; empty while the art is missing.
    static Ref<LevelUpDialog> open(const Value& record, Callback<> callback, Ref<Node> container);
    static bool isNewVersion();
    /// Whether the unlock dialog's art is there; asking starts its download.
    static bool unlockIsOpen();

    void show(Ref<Node> container);
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    void fillRows();
    void prepareTopOff();
    void bindNewThemeFace();
    void introduce();
    void claim();
    void followUp();
    void playVideo();
    void onVideoReward(std::uint64_t videoCollect);
    /// Pays the bonus as it stands now, and notes the video's share as paid ahead of its collect.
    void payBonus(Coins bonus, ShowCoins show);
    void showUnlockDialog();
    void turnTo(std::string_view face);
    void tryShowAds();
    void openTheme();
    void complete();

    Value record_;
    Callback<> callback_;
    int version_ = 1;
    bool skipUnlock_ = false;
    /// The open-to-all programme that the claim announces; 0 for none.
    int otaProgramme_ = 0;
    bool topOff_ = false;
    bool claimed_ = false;
    bool completed_ = false;
    bool allowAds_ = false;
    bool videoUsed_ = false;
    /// The video's share of the bonus, and where its collect stands in the server's order.
    Coins videoBonus_ = 0;
    std::uint64_t videoCollect_ = 0;
    bool shareOn_ = false;
    std::string topOffProduct_;
};

/// Announces a machine that a level has opened, with the way into it.
class UnlockThemeDialog final : public LayoutNode {
public:
    /// `callback` runs as it closes.
    UnlockThemeDialog(Value record, Callback<> callback);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;

    Value record_;
};

}
