/*
 * Declares the header that is built from a HeaderLook, which decides which of the optional parts
 * below exist. Public calls come from the lobby and the machines; the private overrides are steps
 * that HeaderBar's own flow reaches.
 */
#pragma once

#include "UI/Header/HeaderBar.h"

namespace platform {
class Sprite;
}

namespace casino {

class BuyButton;
class SeasonBadges;
class SocialBadge;

/// The header's second generation.
class HeaderNode_f2 final : public HeaderBar {
public:
    explicit HeaderNode_f2(const HeaderLook& look);

    void enterLobby() override;
    void enterTheme(bool slideIn) override;

    void setVipLevel(int level) override;
    void refreshLuckyPoints() override;
    void flyVipTicketsInLobby(int count, Ref<Node> parent) override;
    void flyVipTicketsInTheme(int count, Ref<Node> parent) override;

    Ref<BuySaleBtnNode> createScaleButton() override;
    void checkAdsReady() override;

    /// The tip under the settings button that tells of the missions and the pay table, while it shows.
    static constexpr std::string_view kPaytableTip = "paytableTip";

private:
    // Needs no object, as its result goes to the base's constructor.
    static Places placesFor(const HeaderLook& look);

    void init() override;
    void initPlate();
    void initExpPanel();
    void addRoundMeter();
    void addNewestExtras();
    void modifyAboutZuduz();

    void refresh() override;
    void onClickBuy();
    void onClickVip() override;
    void onClickSetting() override;
    void onClickExp() override;
    Owned<Node> makeTextTip(std::string_view text) const override;
    void showPaytableTip();
    void onVipTicket();

    Ref<BuyButton> buyButton_;
    Ref<SeasonBadges> seasons_;
    Ref<SocialBadge> social_;
    // Null outside the newest look, as is social_.
    Ref<NumberFont> lpLabel_;
    // Null in the newest look, which has no level label on the lobby button.
    Ref<Sprite> vipLabel_;
    Ref<Node> spriteRedVIP_;
    // Set while the pay table menu is open, which keeps a second tap from adding another.
    Ref<Node> paytableDialog_;
};

}
