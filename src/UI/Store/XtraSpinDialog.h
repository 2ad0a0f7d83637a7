#pragma once

#include "Model/Theme/Effects.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class XtraSpinReel;

/// The little machine that offers to multiply a pack just bought, for the same price again. The pack's purchase is held
/// back until it closes.
class XtraSpinDialog final : public LayoutNode {
public:
    static constexpr std::string_view XtraSpin_Res_Version = "2018-11-05";

    struct Outcome {
        /// A symbol for each reel.
        List<int> roll_ret;
        double roll_mul = 1;
        /// The symbol that shows at least twice, or 0.
        int winIndex = 0;

        static Outcome of(List<int> symbols, bool doubleAct);
    };

    XtraSpinDialog();
    /// Empty while its pack is missing.
    static Owned<XtraSpinDialog> tryCreate();

    /// Whether the multipliers are raised. While they are, it opens the offer for every pack.
    static bool hasDoubleAct();
    static bool isDoubleActDlSuc();
    /// Keeps the login's own terms of the offer, for when the double act is over.
    static void saveDate(const Value& loginReply);
    /// Adds the pack's clip whose name is in `clip.path`.
    static Ref<Clip> addSpine(NodeArg parent, ClipAnimation clip);

private:
    void loadControls() override;
    void onEnter() override;
    void initSpinPanel();
    void initButtons();
    void addTx();
    void addStamp();

    void buy();
    void onBought();
    void rollStart();
    void rollOver();
    void close_buy();
    void close_not_buy();
    void finish(std::optional<Coins> coins);

    const bool doubleAct_;
    const Price price_;
    Outcome outcome_;
    /// The coins of the pack, and what the machine adds to them.
    Coins buy_coins_ = 0;
    Coins extraCoins_ = 0;
    List<Ref<XtraSpinReel>> cols_;
    Ref<Clip> deng_;
    Ref<Clip> gan_;
    Ref<Node> stamp_;
};

}
