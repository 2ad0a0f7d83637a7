#pragma once

#include "UI/Header/HeaderLook.h"
#include "engine/Node.h"

namespace platform {
class Label;
class Sprite;
}

namespace casino {

/// The buy button while an offer runs: a buy half and a sale half with the count-down, which meet at the origin.
/// The promotion controller in force adopts it as it enters the scene, and removes it when the offer is over.
class BuySaleBtnNode final : public Node {
public:
    /// `artScale` is 2 on the double-resolution art.
    BuySaleBtnNode(HeaderLook look, double artScale, Callback<> onBuy);

    /// Gives the player's header such a button. Empty when the header has none, or its art is missing.
    static Ref<BuySaleBtnNode> addToHeader();

    void updateTime(std::string_view text);
    /// Flashes over the sale half as one offer gives way to the next.
    void playChangeEffect();
    bool hitTest(Vec2 world) const override { return halfAt(world) != Half::None; }

private:
    enum class Half { None, Buy, Sale };

    void init() override;
    void onEnter() override;
    void onExit() override;

    Half halfAt(Vec2 world) const;
    void showPressed(Half half);
    void onRelease(const Touch& touch);

    HeaderLook look_;
    double artScale_;
    Callback<> onBuy_;
    Ref<Sprite> buyBtn_;
    Ref<Sprite> saleBtn_;
    Ref<Label> timeLabel_;
};

}
