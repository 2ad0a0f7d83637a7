#pragma once

#include "Controllers/Events/EventControl4.h"
#include "Controllers/Events/EventIconControl.h"
#include "UI/Events/BuyBadgePulse.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class EventDataPanel;
class Theme;
struct PanelSpot;

/// What the three dialogs of the tournament share: the pulsing main button, whose action the button kind chooses,
/// and the way they open and close.
class EventDialog4 : public LayoutNode {
public:
    void show();
    void hide() override;

protected:
    struct Look {
        std::string_view layout;
        std::string_view name;
        int closeFrom;
        double closeSeconds;
        std::string glow;
        std::string glowInner;
    };

    EventDialog4(Look look, EventControl4& control, Value record, Callback<> next);

    void loadControls() override;
    void onExit() override;
    virtual void confirm() = 0;

    EventControl4& ctl;
    Value data;
    BuyBadgePulse pulse_{[this] {
                             return BuyBadgePulse::Badge{control(look_.glow), control(look_.glowInner)};
                         },
                         BuyBadgePulse::Shows::WhilePulsing};

private:
    Look look_;
    bool closed_ = false;
};

/// The introduce and thank dialogs, whose main button joins, wishes luck or sends the player to spin.
class EventJoinDialog4 : public EventDialog4 {
protected:
    EventJoinDialog4(std::string_view layout, std::string_view name, EventControl4& control, Value record,
                     Callback<> next, EventControl4::Button kind);

    void loadControls() override;
    void confirm() override;

    EventControl4::GotoConfig config;
};

class EventIntroduce4 final : public EventJoinDialog4 {
public:
    struct Prize {
        std::string_view place;
        std::string_view coins;
    };
    static constexpr Prize kPrizes[] = {{"NO.1", "500,000,000 coins"},   {"NO.2-5", "20,000,000 coins"},
                                        {"NO.6-20", "5,000,000 coins"},  {"NO.21-100", "1,000,000 coins"},
                                        {"NO.101-199", "200,000 coins"}, {"NO.201-500", "50,000 coins"}};

    EventIntroduce4(EventControl4& control, Value record, Callback<> next = {},
                    std::optional<EventControl4::Button> kind = {});

    static bool canShow();

private:
    void loadControls() override;
    void refreshTime();
};

class EventThank4 final : public EventJoinDialog4 {
public:
    EventThank4(EventControl4& control, Value record, Callback<> next = {},
                std::optional<EventControl4::Button> kind = {});

    static bool canShow();

private:
    void loadControls() override;
};

/// Pays one prize, once; it can only be left by claiming.
class EventClaim4 final : public EventDialog4 {
public:
    EventClaim4(EventControl4& control, Value prize, Callback<> next = {});

    static bool canShow();

private:
    void loadControls() override;
    void confirm() override;

    bool isEnterYes = false;
};

/// "NO." and the rank, or "NO.500+" outside 1 to 499.
std::string rankText(const Value& rank);
/// A diamond count in the short form with two fixed decimals, whole counts too: 0.00, 40.00, 1.23K.
std::string diamondsText(const Value& diamonds);

/// The tournament's badge in the holder; its second face shows the best rank, and in a machine a joined player's
/// icon opens the rank panel.
/// Whether the rank panel opens by itself, for a joined player in a machine, or on the player's tap on its badge.
enum class PanelAsk { ByItself, ByTap };

class EventLobbyIcon4 final : public LayoutNode, public SelfTouchToggle {
public:
    explicit EventLobbyIcon4(EventControl4& control);

    void show();
    void refreshData(const Value& rankData);
    void changeStatue();
    /// The participation's time left; nothing without one.
    std::optional<double> getInLeftTime() const;
    void showEventIntroduce();
    void adjustOutEvent();
    void removePanel();
    void setSelfTouchEnable(bool on) override;
    void hide() override;
    void addLayoutNodeEventListener() override {}
    /// As a face turns, the camera's tilt lifts one of its sides and lowers the other: how far past its box at rest,
    /// above and below, a face `width` wide reaches at the turn's steepest.
    static double turnReach(double width);

    Value reqData;
    Ref<EventDataPanel> dataPanel;
    /// 1 the badge, 2 the rank.
    int status = 1;

private:
    enum class StatusType { Joined = 1, JoinedBefore = 2, NeverJoined = 3 };

    void loadControls() override;
    void requestData();
    std::optional<StatusType> getStatusType();
    void setFaces(bool badge, bool grey);
    void tick();
    void resetStatus();
    /// Whether the panel stands open after it.
    bool openPanel(PanelAsk ask = PanelAsk::ByItself);
    void installTouch();

    EventControl4& ctl_;
    int cnt = 0;
    int cnt2 = 0;
    static constexpr int refInterval = 60;
    bool isInitEvent = false;
};

/// The rank rows of a joined player, sliding in at the machine's right edge.
class EventDataPanel final : public LayoutNode {
public:
    static constexpr Vec2 closePos{850, 16};
    static constexpr Vec2 outPos{717, 16};

    explicit EventDataPanel(EventLobbyIcon4& owner);

    void show();
    void open(PanelAsk ask = PanelAsk::ByItself);
    void close();
    /// Standing open, it keeps off a panel of the machine's that shows under it: it moves to the room left, or shuts.
    void findRoomAgain();
    /// Open where the widgets of its column find no room beside it, it shuts so that they stand, its badge among them.
    void shutForRoom();
    /// Shut for room in this frame, it stands open at its spot again, as though it had not shut: the room it shut for
    /// was of no use.
    void standOpenAgain();
    /// Shut by `findRoomAgain` for want of room, it opens again once the machine's panel that took the room has gone;
    /// standing open, it moves back towards its own spot.
    void takeRoomBack();
    void refreshData(const Value& rankData = {});
    void addLayoutNodeEventListener() override {}

    bool isOpen() const { return status_ == "open"; }
    /// Where it stands, or slides to, while open.
    Vec2 openSpot() const { return openSpot_; }
    /// Asked to open before the machine's panels stood, it opens once they do.
    bool isAwaitingRoom() const { return awaitsRoom_; }
    /// Asked to open, it stays shut because the machine leaves it no room.
    bool isShutForRoom() const { return shutForRoom_; }

private:
    void loadControls() override;
    void tick();
    /// Where it stands shut: `closePos`, or past the screen's edge where a wide screen shows that spot.
    Vec2 shutPos() const;
    void placeCount(std::string_view count, std::string_view image, double imageWidth);
    /// Slides to `spot` where its way there is clear, else fades in at it.
    void goTo(const PanelSpot& spot);
    /// Whether it slides from `from` to `to` over nothing of the machine's that its spot keeps clear of.
    bool isClearWay(Vec2 from, Vec2 to);
    /// Where a short slide to `spot` starts: beside it where that way is clear, else at it.
    Vec2 besideSpot(Vec2 spot);
    /// Its opacity passes to every part, for a fade.
    void fadeWhole();
    /// Where it stands open, looking again, as it was last asked for.
    std::optional<PanelSpot> spotAgain(Theme& machine);

    EventLobbyIcon4& owner_;
    std::string status_ = "close";
    bool awaitsRoom_ = false;
    bool fadesWhole_ = false;
    /// Shut for want of room rather than by the player or the clock.
    bool shutForRoom_ = false;
    /// How it was last asked to open: a panel that the player tapped for keeps the room that the tap found it.
    PanelAsk ask_ = PanelAsk::ByItself;
    Vec2 openSpot_ = outPos;
    Value data_;
};

}
