#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

enum class TimedKind;

/// The sale of one pack: at login, in the offer rotation, and as a timed offer. Marker nodes in its layout can turn
/// the buy button into a link to a feature.
class LobbyPromotionDialog final : public SaleDialog {
public:
    /// Named as in the purchase's tag.
    enum class Kind { newlogin, lobby, quor1, TimedPromotion, freshQuest };

    /// Without a store row one is drawn.
    LobbyPromotionDialog(std::string_view layoutPath, Kind kind, std::optional<int> itemIndex = {});

    /// These two are empty when the offer may not show, or its art is missing.
    static Owned<LobbyPromotionDialog> tryShow(Kind kind, std::optional<int> itemIndex = {});
    static Owned<LobbyPromotionDialog> tryShow(TimedKind kind);
    /// Whether the running sale has the art.
    static bool checkCanShow();
    static void cleanLoginShowCnt();
    /// The pack of a store row, at this sale's bonus.
    static StoreItem getItem(std::optional<int> itemIndex);

    void show() override;
    void updateTime(std::string_view text) override;
    /// Takes another of the art's backgrounds.
    void changeBg(int number);

private:
    void loadControls() override;
    void bindBuyButtons();
    void bindUpdateButton();
    void bindCloseButton();
    void choosePack();
    void chooseTimedPack();
    void showPack();
    void showBonus();
    void startSaleClock();
    void playLayoutClips();
    void onBuyPressed();
    void startPurchase();
    std::string buyTag() const;

    // In LobbyPromotionLinks.cpp.
    /// What the layout's markers make of the buy button; empty when it buys.
    Callback<> chooseLink();
    Callback<> linkToQuest();
    Callback<> linkToFreshQuest();
    Callback<> linkToAlbum();
    Callback<> linkToTheme(const Node& marker);
    Callback<> linkToMissions();
    Callback<> linkToWildStamp();
    /// A link that closes the dialog and then does this in place of `event`.
    Callback<> closeThen(Callback<> followUp);
    void playClip(Node& parent, const std::string& name, const Placement& place, double repeatEvery = 0,
                  double delay = 0);

    Kind kind_;
    std::optional<int> itemIndex_;
    StoreItem pack_;
    Callback<> link_;
    Ref<Node> btnBuy_;
    Ref<Node> btnBuyHidden_;
    Ref<Node> buyNode_;
};

}
