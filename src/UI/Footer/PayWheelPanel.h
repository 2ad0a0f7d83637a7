#pragma once

#include "Controllers/Footer/PayWheelData.h"
#include "engine/Node.h"

namespace casino {

void playPayWheelSound(std::string_view name);
/// Runs the action on the node at each touch that is not a tap on it. The touches go on to what lies beneath.
void runOnTouchElsewhere(Node& node, Action action);
/// Shortened from 10 to the power of `digits` on.
std::string payWheelAmount(Coins amount, int digits = 5);

/// Fills, decorates and spins the free or the golden wheel of the layout. It is a child of that wheel's panel, whose
/// effects end with it.
class PayWheelPanel final : public Node {
public:
    enum class Kind { Free, Golden };

    PayWheelPanel(Ref<Node> panel, Kind kind, PayWheelData data)
        : panel_(std::move(panel)), kind_(kind), data_(std::move(data)) {}

    /// Plays one of the pack's clips over a control, once or in a loop.
    Ref<Node> addSpine(std::string_view name, NodeArg over, bool loop = true);
    void spin(Callback<> finish);
    void playWinMusicAndEffect();
    void removeEffects();

    Ref<Node> spinButton() const;
    const PayWheelData::Outcome& outcome() const { return isGolden() ? data_.golden : data_.free; }

private:
    void init() override;
    bool isGolden() const { return kind_ == Kind::Golden; }
    void setText(std::string_view name, std::string_view text) const;
    void fillSegments();
    void fillVipLadder();
    void fillResult();
    void addTurnEffect();
    void multiplySegments();
    void addResultBursts();
    Ref<Node> addLizi(std::string_view name, NodeArg parent, Vec2 position);

    Ref<Node> panel_;
    Kind kind_;
    PayWheelData data_;
    Ref<Node> disc_;
    List<Ref<Node>> removeList_;
};

}
