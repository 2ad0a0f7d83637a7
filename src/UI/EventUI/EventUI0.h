#pragma once

// The screens of the shared-pool event.

#include "Controllers/Events/EventIconControl.h"
#include "UI/Events/BuyBadgePulse.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class EventControl0;
class Theme;

/// The start dialogs (kinds 0 and 1, a coin and an experience pool) and the result dialogs (2 coins, 3 experience).
/// The newer art offers a store pack on the start dialog while the record's status asks for one.
class EventDialog0 final : public LayoutNode {
public:
    static constexpr int kStartCoins = 0;
    static constexpr int kStartExp = 1;
    static constexpr int kCollectCoins = 2;
    static constexpr int kCollectExp = 3;
    static constexpr int kDefaultOfferRow = 6;

    EventDialog0(EventControl0& control, Value record, int kind, Callback<> next = {});

    /// Whether the dialogs' art is present.
    static bool canShow();
    /// Whether the event's packs are worth fetching.
    static bool isBuilt() { return true; }
    /// The newer art's folder, when its marker is present.
    static bool hasNewArt();
    /// The layout of a kind and status in the newer art.
    static int newLayoutOf(int kind, int status);
    /// The store row that the start dialog offers at a status; the default row for a status without an offer.
    static int offerRow(int level, int vip, int status);
    static bool hasOffer(int status);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    bool isNewStyle() const;
    bool isCollect() const { return kind_ >= kCollectCoins; }
    void loadOffer();
    void loadData();
    void tickTime();
    void initEvents();
    void act();
    void collectCoins();
    void collectExp();
    void buyOffer();
    Vec2 flightStart() const;

    EventControl0& control_;
    Value record_;
    int kind_;
    int status_;
    int session_;
    int secondsLeft_ = 0;
    BuyBadgePulse pulse_{[this] {
                             return BuyBadgePulse::Badge{
                                 findControl("buynow"),
                                 findControl("buynow") ? findControl("buynow")->findChild("buynow2") : Ref<Node>{}};
                         },
                         BuyBadgePulse::Shows::WhilePulsing};
    bool acted_ = false;
    bool closed_ = false;
};

/// Reminds the player of a waiting pool on the way out of the game; the lobby's back key opens and closes it.
class EventExitDialog0 final : public LayoutNode {
public:
    EventExitDialog0();

    static EventExitDialog0& getInstance();
    static void destroy();

    void onBackSpace(const Value& record);
    void show();
    void hide() override;

private:
    enum class Status { Created, Opening, Open };

    void loadControls() override;
    void loadData();

    Value record_;
    Status status_ = Status::Created;
};

/// The pool's panel in a machine; its tap opens the start dialog.
class EventThemePanel0 final : public LayoutNode {
public:
    EventThemePanel0(EventControl0& control, Value record);

    void show(Theme& machine);
    void refreshPool(Coins pool);
    void hide() override;
    void addLayoutNodeEventListener() override {}
    /// Keeps the box beside the reels, and what the machine lays over them, and below the cup; the cup's ball calls it
    /// when it comes after the box, and the widgets' second look when a machine's panel shows.
    void keepClear(Theme& machine);

private:
    void loadControls() override;
    void checkEnd();
    void keepBesideReels(Theme& machine);
    void keepOffHousePrize(Theme& machine);
    void keepBelowCup(const Theme& machine);
    double figureShare() const;

    /// Where the box's layout stands before it gives way to anything.
    struct Spot {
        Vec2 position;
        double scale = 1;
    };

    EventControl0& control_;
    Value record_;
    std::optional<Spot> spot_;
    /// Whether the box stands away from its spot, where the room beside the last reel left it no size that reads.
    bool elsewhere_ = false;
};

/// The event's icon in the lobby's holder: a countdown that turns over now and then.
class EventLobbyIcon0 final : public LayoutNode, public SelfTouchToggle {
public:
    EventLobbyIcon0(EventControl0& control, Value record);

    void show();
    void setSelfTouchEnable(bool on) override;
    void hide() override;
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void refreshTime();

    EventControl0& control_;
    Value record_;
    std::string shownFace_ = "1";
    int ticks_ = 0;
    bool listening_ = false;
};

}
