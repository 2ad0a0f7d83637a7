#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace platform {
class Label;
class Layout;
class Sprite;
}

namespace casino::frozen {

class IceCover;

/// The ice jackpot's pool and its countdown over the reels. The pool comes from the server; once the countdown has
/// run out, the next spin asks for a restart with "theme_jp_cmd" and the panel starts again at once. The panel exists
/// only when the entry brought a pool.
class IceJackpot final : public ThemeFeature {
public:
    static constexpr double kDefaultDuration = 28800;
    /// A restart that has had no reply for this long is asked for again at the next spin.
    static constexpr double kReplyTimeout = 15;

    IceJackpot(Theme& owner, IceCover& ice) : ThemeFeature(owner), ice_(ice) {}

    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

    /// Also after a jackpot win.
    void restartJackpot();
    /// The server has answered a restart.
    void dealThemeJpCmd(const Value& reply);
    bool exists() const { return static_cast<bool>(panel_); }
    bool isWaitReset() const { return isWaitReset_; }

private:
    void buildPanel();
    void refreshJackpotTimer();
    void showTipNode();
    void sendRestart();
    Coins baseValue() const;
    bool showsBase() const { return !jackpotCoins || *jackpotCoins < 0; }
    /// Sets the pool label, counting to it when asked.
    void refreshJackpotCoins(Coins value, bool roll);
    void setCollectValue(Coins value);

    IceCover& ice_;
    Ref<Layout> panel_;
    Ref<Label> timer_, coins_;
    Ref<Sprite> tip_;
    /// -1 after a restart, until a result brings the server's pool.
    std::optional<Coins> jackpotCoins;
    double baseMultiple = 0;
    double leftTime = 0;
    double startTime = 0;
    double jackporDuration = kDefaultDuration;
    bool isWaitReset_ = false;
    std::optional<double> restartSentAt_;
    Coins shown_ = 0;
};

}
