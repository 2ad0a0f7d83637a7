#pragma once

#include "UI/Header/Header.h"
#include "UI/Header/HeaderLook.h"

namespace platform {
class Button;
class Layout;
}

namespace casino {

class ExpMeter;
class NumberFont;

/// What both generations of the header share. A subclass builds its own parts, `meter` and `diamond` among them,
/// between `HeaderBar::init` and `initEvent`.
class HeaderBar : public Header {
public:
    void enterLobby() override;
    void enterTheme(bool slideIn) override;
    void setLobbyAction(Callback<> action) override { lobbyAction_ = std::move(action); }
    void setEnableLobby(bool on) override;
    Callback<> pop_layer_show_lobby(Callback<> onClose, bool enableBack) override;
    bool usingNewHeader() const override { return look.newest; }

    void setCoins(Coins balance) override;
    void addCoins(Coins oldBalance, Coins delta) override;
    double flyCoins(const CoinFlight& flight) override;
    void checkCleanCoinsAdd() override;
    std::string getEffectPath() const override { return look.folder + "effect/"; }

    void setExp(const ExpChange& change) override;
    void setLevel(int level) override;
    void showTipNode(std::string_view text) override;
    void showTipNode(const LevelTip& tip) override;
    void refreshSettingRedPoint() override;

protected:
    static constexpr int kFrontZ = 100;
    static constexpr std::string_view kPlainRedPoint = "facebookfan/yellowred.png";

    /// In the header's own space.
    struct Places {
        Vec2 balanceRight;
        Vec2 coinTarget;
        Vec2 sparkles;
        double sparkleScale = 1;
        /// Of the coin light, when it is drawn on another node and when on the header.
        Vec2 coinLight;
        Vec2 ownCoinLight;
        /// Where experience flies from when it comes from nowhere else. Absent: it does not fly.
        std::optional<Vec2> expSource;
        Vec2 tip;
    };

    HeaderBar(HeaderLook look, const Places& places, bool newer);

    void init() override;
    void initEvent();
    void onEnter() override;
    void onExit() override;

    /// Redraws the lobby button for the mode.
    virtual void refresh() = 0;
    virtual void onClickVip();
    virtual void onClickSetting();
    virtual void onClickExp();
    virtual void hideLowCoins();
    virtual Owned<Node> makeTextTip(std::string_view text) const;

    void openStore() const;
    /// A hidden dot in the button's corner; empty while there is no picture for it.
    Ref<Node> addRedPoint(Node& button) const;

    const HeaderLook look;
    Ref<Layout> node;
    Ref<NumberFont> coinLabel;
    Ref<Button> lobby;
    Ref<Button> setting;
    Ref<Node> exproot;
    Ref<ExpMeter> meter;
    Ref<Node> diamond;
    bool isLobby = true;

private:
    void setMode(bool inLobby, Callback<> lobbyAction);
    void showEnterAnimation();
    void registerFacebookMessage();

    void onBalance(Coins balance);
    void checkLowEffect(Coins balance);
    void showLowCoins();
    double launchCoins(const CoinFlight& flight);
    void showCoinsAnimation(Ref<Node> parent);
    void showCoinsEffect();

    double bezierExp(Vec2 from, Node& parent);

    Places places_;
    bool newer_;
    Callback<> lobbyAction_;
    Ref<Node> container_;
    Ref<Node> spriteRed_;
    Ref<Node> tipNode_;
    bool isTextTip_ = false;
    bool isLowCoins_ = false;
};

}
