#pragma once

#include "Controllers/Controller.h"
#include "Model/HeldCoins.h"

namespace platform {
class Node;
}

namespace casino {

/// The referral code, the reward for friends who came in with it, and the client's copy of the loyalty points.
class LuckyCodeControl : public Singleton<LuckyCodeControl> {
public:
    static constexpr const char* kPackVersion = "20181029";
    static constexpr const char* kBannerVersion = "2018-08-21";
    static constexpr int kPointsPerFriend = 10;
    static constexpr int kSpendLevel = 3;
    static constexpr int kMostTips = 3;

    static bool isOpen();
    static bool isShareOpen();
    static bool isDownLoadRes();
    static bool isBannerResReady();
    /// The lobby banner is switched off.
    static bool isShowBanner() { return false; }
    static void sendSplunkMsg(int step);
    static void sendClickSplunkMsg(int code);
    static Coins getCoinsPerInvite();
    /// The balance as the header writes it.
    static std::string loyaltyText(int points);
    /// The font size that fits a code of this length.
    static int codeFontSize(std::string_view code);

    bool checkReady() const;
    bool isReady();
    void downloadLuckycodeRes();
    void initData(const Value& loginReply);
    void sendLuckyCode();
    void checkSubmit(const Value& reply);
    void updateLoyaltyPoint(std::optional<int> points);
    void addLoyaltyPoint(std::optional<int> delta);

    void showMain();
    void showLinkLayer();
    void showCodeLayer();
    /// Pays the reward for friends who used the code, and then runs the lobby entry again.
    void showCollectLayer(Ref<Node> layer);
    void showInformationLayer();
    /// The coins of the referral reward, once: nothing when another login's balance holds them already.
    Coins takeReward() { return heldReward_.take(); }
    void showTips(Ref<Node> parent, bool blue, bool delayed);
    void onEnterLobby();
    void onBuyFinishShow(Node& root);
    bool isUseLuckyCodeSecPage() const;
    /// Only asked for while `isUseLuckyCodeSecPage` holds, which it does not while the banner is off.
    void initLCSecPage(Node& page, int area) {}

    /// The invite link and the text that carries it.
    std::string inviteLink() const;
    std::string shareText() const;

    std::string luckycode;
    std::string entered_lucky_code;
    int social_points = 0;
    /// Set while a reward waits.
    std::optional<int> friendsCount;
    int getSocialPoints = 0;
    Coins getCoins = 0;
    bool isInit = false;
    bool isShowMain = false;
    bool isCollected = false;
    std::string inputLuckycode;

private:
    void init() override;
    void finishCollect(Ref<Node> layer);

    HeldCoins heldReward_;
};

}
