#pragma once

#include "Controllers/Login/SaleArt.h"
#include "Model/StoreItems.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

/// An offer that is made by one party and shown by another. It calls `event` when it closes without a purchase.
class SaleDialog : public LayoutNode {
public:
    explicit SaleDialog(std::string_view layoutPath = {});

    virtual void show() { popOpen(); }
    void hide() override { popOut(); }

    /// What led to the offer, such as "_outOfCoins". It ends the purchase's tag.
    void setShowType(std::string_view showType) { showType_ = showType; }
    /// The time left of an offer that a controller counts down.
    virtual void updateTime(std::string_view text) {}

    /// The folder of the running sale's art for a slot, else the slot's own.
    static std::string saleFolder(SaleSlot slot);

protected:
    enum class Outcome { Closed = 1, Bought };

    /// The stamp badge's placement in an offer of one pack.
    static constexpr int kBadgePlacement = 2;

    /// The slot's layout in the running sale's art, or in its own when that art lacks it.
    static std::string saleLayout(SaleSlot slot);
    /// The folder that holds the layout.
    std::string folder() const;
    /// Chooses `root`, and shrinks it when the art says that it is drawn large.
    void setRoot(std::string_view name);
    double artScale() const;
    /// For art that lacks a label, one is made at that share of the root's size.
    Ref<Label> labelOrNew(std::string_view name, Vec2 share);
    void addStampBadge(const std::optional<StampReward>& reward, double scale);
    /// Lets "promotion_tag_light" alternate between its two pictures.
    void blinkTagLight(double secondsEach);

    void popOpen();
    /// The standard close button, and the back key.
    void onClose(std::string_view button, const Callback<>& handler);
    /// A press rests the highlight, and a press that slides off brings it back.
    void onBuyButton(Ref<Node> button, Callback<> handler);
    /// Makes the middle of the root a buy button too.
    void onTapRoot(Callback<> handler);
    void hideAsBought();

    /// What draws the eye to the buy button.
    virtual void setHighlighted(bool on) {}
    /// Unless the button has been pressed by then.
    void highlightAfter(double seconds);
    /// Starts or ends a heartbeat between two scales. An absent node is passed over.
    static void setPulsing(Ref<Node> node, bool on, double peak, double rest = 1);
    /// Shows a copy of a button that pulses together with its caption, or hides it.
    void setButtonPulsing(std::string_view copy, std::string_view caption, bool on);

    /// Shows the seconds left at once and then every second, down to 0.
    void countDown(int seconds, Callback<void(int)> showTime, Callback<> onZero);

    void logView(std::string_view location, const Value& price, const Value& coins,
                 std::string_view name = "View_PURCHASE") const;
    void logOutcome(Outcome outcome, std::string_view type) const;
    static void logForPublisher(Outcome outcome, std::string_view popUp);

    std::string showType_;

private:
    std::int64_t createdAt_;
    bool isTouchedButton_ = false;
};

/// "$4.99"
std::string priceText(Price price);

}
