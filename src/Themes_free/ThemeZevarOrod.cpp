/*
 * Runs a 5 x 3 machine with a panel of ten jackpot pools and an all-wild fifth reel in free spins.
 * Pool amounts arrive with a reply in adjustTheme, are raised locally in onSpinStart, and are
 * replaced by the server's figures in the step theme_deal_show, which onSpinStop requests for each
 * result. That step first highlights the winning cells and shows what the pools gained. After a
 * jackpot, cleanJackpotStatus puts the reset amounts in place. jackpotPoolList holds the amounts
 * throughout, while each Slot remembers what its label was last told to show.
 */
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog_effect/SuperBigwinDialog.h"
#include "Utils/CountUp.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"

#include <array>
#include <cmath>

namespace casino::zevar_orod {

constexpr int kThemeId = 20047;
constexpr int kPools = 10;
// Growth rates come in ten-thousandths of the bet: a rate of 50 becomes 0.005.
constexpr double kRateUnit = 10'000;
// Applied to the spin layer's nodes and, separately, to the win highlight, which is drawn outside
// them.
constexpr double curScale = 0.75;
// High enough that the spare cells above the window lie under the header.
constexpr Vec2 kBoard{250, 148};
constexpr Vec2 kDesignCentre{400, 225};
constexpr double kFrameArtScale = 0.98;
constexpr int kFrameZ = 1;
constexpr double kBackgroundShift = 2;
constexpr Vec2 kSeparatorAnchor{0.35, 0};
constexpr int kSymbolFrames = 36;
constexpr double kFps = 12;
constexpr double kWildPause = 2.9;

// The pools' labels.
constexpr Coins kShownGain = 100;
constexpr Coins kWholeGain = 10'000;
// A drop smaller than this is set at once; one of 300 or more is counted down.
constexpr Coins kCountedDrop = 300;
constexpr int kDropSteps = 29;
constexpr double kDropTime = 1;
constexpr double kGainIn = 0.2, kGainHold = 1, kBackingOut = 0.8, kLabelOut = 0.4;
constexpr double kRiseAfter = 0.8, kRiseTime = 0.8, kRise = 100;

// The win highlight.
constexpr double kStepWait = 0.01;
constexpr double kHold = 1, kHoldWithGain = 2;
constexpr int kLightFrames = 18;
constexpr double kLightFps = 18;
constexpr int kCopyZ = 10, kLightZ = 11;

// The jackpot dialog.
constexpr Vec2 kPlateAt{240, 72};
constexpr Vec2 kSymbolAt{73.5, 72.5};
constexpr double kAmountShift = 50;

// Zero is written without decimals; other amounts go through the two-decimal style.
std::string poolText(Coins amount) {
    return amount == 0 ? "$0" : "$" + FONTS::format(amount, NumberStyle::TwoDecimals);
}

// Gains up to and including 10,000 are written out in full; from 10,001 on they take the
// two-decimal style.
std::string gainText(Coins gain) {
    return "+" + (gain <= kWholeGain ? std::to_string(gain) : FONTS::format(gain, NumberStyle::TwoDecimals));
}

/// The slot whose gain label shows a pool's gain: pools 9 and 10 trade places.
int gainSlot(int pool) {
    return pool == 9 ? 10 : pool == 10 ? 9 : pool;
}

// A cell that remembers whether it was last drawn as a fixed wild. makeCell supplies it,
// updateCellSprite sets the flag, and the win show reads it back.
class ZevarOrodCell final : public ReelCell {
public:
    /// In free spins every cell of reel 5 is a wild.
    bool isFixWild = false;
};

/// Five reels of three rows drawn at three quarters, beside ten jackpot pools that grow with the bets and with the wins
/// of their symbols; in free spins reel 5 is all wild.
class ThemeZevarOrod final : public ThemeModel1 {
    // The labels of one place on the panel. The array of slots counts from 0 while pools count
    // from 1, hence the index - 1 wherever a slot is fetched.
    struct Slot {
        Ref<Label> value;
        Ref<Node> plusBg;
        Ref<Label> plus;
        // The gain label's place in the layout. Each showing moves the label up, so the next one
        // has to start from here again.
        Vec2 plusRest;
        /// The amount on show.
        Coins coinValue = 0;
    };

    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        on_pic = {};
        retain_pic = {"w"};
        specials_pic = bar_pic = stacked_pic = {};
        isAdjustScale = true;
        boardPos = onScreen(kBoard);
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {50, 36},
                           .specialKeys = {"w", "s", "d"}});
        // Its spin start only grows the pools: a tablet's side bar stays out.
        hidePadBarOnSpin = false;
        // The picture that updateCellSprite puts on the fixed wilds of reel 5.
        pics["w_f"] = getPic("i_w.png");
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = 18;
        theLineSecFrame = 18;
        loadMusic("b2");
        defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    }

    void setControl(ThemeControl& control) override {
        ThemeModel1::setControl(control);
        // The panel, the frame art and the highlight are all added to this layer, so it must be
        // set before buildPanel runs.
        frameLayer = left->parent();
        for (const auto& [file, scale] :
             {std::pair("bg_add_1.png", 1.0), {"bg_add_2.png", kFrameArtScale}, {"zevarorod.png", kFrameArtScale}})
            frameLayer->add<Sprite>({.position = onScreen(kDesignCentre), .z = kFrameZ}, getPic(file))->setScale(scale);
        shadeNode = frameLayer->add<Node>({.z = kFrameZ});
        // The scaling covers only the nodes inside the spin layer. Positions taken from it for use
        // elsewhere have to be scaled by hand, as playIceChange does.
        for (const Ref<Node>& part : {spinLayer->node, spinLayer->node_rb, spinLayer->animateNode})
            if (part) part->setScale(curScale);
        if (spinLayer->node_rb) spinLayer->node_rb->setX(spinLayer->node_rb->x() - kBackgroundShift);
        for (const auto& separator : spinLayer->sepLines)
            if (separator) separator->setAnchor(kSeparatorAnchor);
    }

    Owned<ReelCell> makeCell() override { return create<ZevarOrodCell>(); }

    // In free spins reel 5 shows the wild, also while it spins.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // col without a prefix is the grid's number of reels, so this picks the last one.
        const bool fixed = inFreeSpins() && slot.col == col;
        if (auto* own = dynamic_cast<ZevarOrodCell*>(&cell)) own->isFixWild = fixed;
        updateCellSprite_2(cell, fixed ? Symbol("w") : key, slot);
        if (fixed) cell.sprite->setPicture(pics["w_f"]);
    }

    bool isFixWild(CellPos pos) const {
        // Relies on the flag stored in the cell, not on the current mode, so the answer fits what
        // the cell was last drawn as. A cell of another type counts as not fixed.
        const auto* cell = dynamic_cast<const ZevarOrodCell*>(&*retCell(pos));
        return cell && cell->isFixWild;
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Comes first because the key passed in may be that of another symbol, while the cell
        // shows a wild.
        if (isFixWild(pos)) {
            runWildAction(pos, show);
            return {};
        }
        if (key.isNumber()) return ItemAnimation(getItemAnimate_3(key));
        return ThemeModel1::getItemAnimate(key, pos, show);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Calls Theme directly, passing over ThemeModel1. The loop added below lasts 3 seconds (36
        // frames at 12 a second), and the 2.9 of kWildPause ends just short of it.
        Theme::runWildAction(pos, show);
        nextSpinInterval = kWildPause;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames, .fps = kFps});
    }

    // The pools.

    void adjustTheme(Value& reply) override {
        ThemeModel1::adjustTheme(reply);
        const Value data = reply["theme_data"];
        // A reply without pools leaves the amounts, the rates and the panel as they were.
        if (!data["jackpot_pool_list"]) return;
        jackpotPoolList = toCoins(data["jackpot_pool_list"]);
        jackpot_add_mul_list.clear();
        for (const Value& rate : data["jackpot_add_mul_list"])
            jackpot_add_mul_list.push(rate.asDouble() / kRateUnit);
        // Built once, when the first amounts arrive; until then setJpListValue has nothing to
        // write to and returns.
        if (!panel) buildPanel();
        setJpListValue({}, false);
    }

    static List<Coins> toCoins(const Value& list) {
        List<Coins> amounts;
        for (const Value& amount : list)
            amounts.push(amount.asInt64());
        return amounts;
    }

    void buildPanel() {
        panel = frameLayer->add<Layout>({.position = onScreen({}), .z = kFrameZ}, getPic("jackpot/jackpot"));
        const Ref<Node> bg = panel->descendant("bg");
        for (int index : range(1, kPools)) {
            const Ref<Node> slot = bg->child(fmt::format("c{}", index));
            Slot& own = jpNodeList[index - 1];
            own.value = slot->descendant<Label>("value");
            own.plusBg = slot->descendant("plus_bg");
            own.plus = slot->descendant<Label>("plus");
            // Read before the first showing moves the label, which is then hidden along with its
            // backing until a gain is due.
            own.plusRest = own.plus->position();
            own.plusBg->setOpacity(0);
            own.plus->setOpacity(0);
        }
    }

    // Chooses between setting and counting. From 5,000 to 4,800 the drop of 200 is set at once;
    // from 5,000 to 4,000 the label counts down over one second; a rise of whatever size is
    // counted. Without animate the amount is always set directly.
    void setCollectValue(Slot& slot, Coins amount, bool animate) {
        const Coins old = slot.coinValue;
        // Takes the target at once, before the label has counted there, so the next change is
        // measured from the target and not from the digits on screen.
        slot.coinValue = amount;
        Label& label = *slot.value;
        // Stops a count still running, which would otherwise go on writing to the label over the
        // new text.
        label.clearUpdate();
        const Coins change = amount - old;
        const NumberFormatter text = call([](Coins shown) { return poolText(shown); });
        if (!animate || (change < 0 && -change < kCountedDrop)) return label.setText(poolText(amount));
        if (change < 0)
            LABEL::update(label, old, change,
                          {.duration = kDropTime, .text = text, .steps = quor::getSubSteps(change, kDropSteps)});
        else if (change > 0)
            LABEL::update(label, old, change, {.text = text});
    }

    // Without a list it shows jackpotPoolList. Lists shorter than ten fill only the first slots.
    void setJpListValue(const std::optional<List<Coins>>& list, bool animate) {
        if (!panel) return;
        const List<Coins>& amounts = list ? *list : jackpotPoolList;
        for (int index : range(1, std::min(kPools, amounts.size())))
            setCollectValue(jpNodeList[index - 1], amounts[index], animate);
    }

    void onSpinStart() override {
        ThemeModel1::onSpinStart();
        // Both lists must be complete, since the loop reads all ten entries of each.
        if (jackpotPoolList.size() != kPools || jackpot_add_mul_list.size() != kPools) return;
        // Raises the pools ahead of the server's answer. With a bet of 2,000 and a rate of 0.005,
        // a pool of 100,000 shows 100,010; fractions of a coin are dropped. The server's list
        // replaces these amounts in theme_deal_show.
        const auto bet = static_cast<double>(ctl->getCurTotalBet());
        for (int index : range(1, kPools))
            jackpotPoolList[index] =
                roundCoins(std::floor(static_cast<double>(jackpotPoolList[index]) + bet * jackpot_add_mul_list[index]));
        setJpListValue({}, true);
    }

    void onSpinStop(Value& rets) override {
        ThemeModel1::onSpinStop(rets);
        // Marks the result for the step defined in init, which erases the mark again when it runs.
        rets.set("theme_deal_show", true);
        // Set to nullopt when the result has no such list, so the amounts of an earlier jackpot
        // can't be applied later.
        jackpotResetPoolList =
            rets["jackpot_reset_pool_list"] ? std::optional(toCoins(rets["jackpot_reset_pool_list"])) : std::nullopt;
        jackpotWinItem = rets["jackpot_win_item"].optInt();
    }

    void theme_deal_show(Value& rets) {
        rets.erase("theme_deal_show");
        double wait = kStepWait;
        // Has to come before the new list is stored, because the gains are the difference between
        // that list and the old jackpotPoolList.
        if (!rets["win_pos_list"].empty()) wait = playIceChange(rets);
        if (rets["jackpot_pool_list"]) jackpotPoolList = toCoins(rets["jackpot_pool_list"]);
        handOn(wait);
    }

    // Returns how long the highlight stays: 2 seconds when a gain label was shown, else 1. A gain
    // has to exceed 100, so 10,000 to 10,100 shows nothing and 10,101 does. Smaller changes reach
    // the labels with a later setJpListValue.
    double playIceChange(const Value& rets) {
        const List<Coins> after = toCoins(rets["jackpot_pool_list"]);
        bool gained = false;
        for (int index : range(1, std::min({kPools, after.size(), jackpotPoolList.size()}))) {
            const Coins gain = after[index] - jackpotPoolList[index];
            if (gain <= kShownGain || !panel) continue;
            gained = true;
            playMusic("b2", true);
            playTheJpAdd(index, gain);
            setCollectValue(jpNodeList[index - 1], after[index], true);
        }
        const double hold = gained ? kHoldWithGain : kHold;
        // Copies and lights all hang on this one node, so removing it at the end clears the whole
        // highlight.
        const Ref<Node> shade = shadeNode->add<Node>({});
        for (const Cells cells = toCells(rets["win_pos_list"]); CellPos pos : cells) {
            if (!isInWindow(pos)) continue;
            // Cell positions are in the unscaled space of the reels, so they are shrunk before the
            // layer's own position is added.
            const Vec2 at = spinLayer->position() + getCellPos(pos) * curScale;
            const Symbol key = Symbol::fromValue(rets["item_list"][pos.col][pos.row]);
            // Subtracting the row gives z 9, 8 and 7 from top to bottom, so a tall picture covers
            // the one below it.
            shade->add<Sprite>({.position = at, .z = kCopyZ - pos.row}, pictureOf(key))->setScale(curScale);
            addFrameAnimation(shade, {.pattern = getPic("round_light/%d.png"),
                                      .count = kLightFrames,
                                      .fps = kLightFps,
                                      .position = at,
                                      .end = FrameEnd::Loop})
                .node->setScale(curScale);
            // Lifts the light just added to 11, above the copies, whose z is at most 9.
            shade->children().back()->setZOrder(kLightZ);
        }
        shade->run(act::sequence(act::delay(hold), act::removeSelf()));
        return hold;
    }

    void playTheJpAdd(int pool, Coins gain) {
        // Only the gain label goes through gainSlot; the amount itself is shown at the pool's own
        // place. A gain of pool 9 thus appears in slot 10, array element 9.
        Slot& slot = jpNodeList[gainSlot(pool) - 1];
        // Ends a showing that is still running; its fades and its rise would otherwise mix with
        // the new ones.
        for (const Ref<Node>& part : {slot.plusBg, Ref<Node>(slot.plus)}) {
            part->stopAllActions();
            part->setOpacity(0);
        }
        slot.plus->setPosition(slot.plusRest);
        slot.plus->setText(gainText(gain));
        slot.plusBg->run(act::sequence(act::fadeIn(kGainIn), act::delay(kGainHold), act::fadeOut(kBackingOut)));
        // The label is gone after 1.6 seconds (0.2 + 1 + 0.4), the moment its rise from 0.8 to 1.6
        // ends. The backing lingers until 2.0, which is also how long the highlight holds after a
        // gain.
        slot.plus->run(act::spawn(act::sequence(act::fadeIn(kGainIn), act::delay(kGainHold), act::fadeOut(kLabelOut)),
                                  act::sequence(act::delay(kRiseAfter), act::moveBy(kRiseTime, {0, kRise}))));
    }

    // The jackpot.

    void dressJackpotDialog(SuperBigwinDialog& dialog) override {
        // Only a result that names a winning item changes the dialog; otherwise it keeps its usual
        // look.
        if (!jackpotWinItem) return;
        // Fetched before clearLabelBg is called, as the plate is hung on it afterwards.
        const Ref<Node> backing = dialog.getLabelBg();
        if (!backing) return;
        dialog.clearLabelBg();
        const auto plate = backing->add<Sprite>({.position = kPlateAt, .z = -1}, getPic("jackpot/zituo.png"));
        if (const Ref<Node> light = dialog.getLabelLight()) light->setVisible(false);
        if (const Ref<Label> amount = dialog.getLabel()) amount->setX(amount->x() + kAmountShift);
        plate->add<Sprite>({.position = kSymbolAt}, getPic(fmt::format("i_{}.png", *jackpotWinItem)));
    }

    void cleanJackpotStatus() override {
        ThemeModel1::cleanJackpotStatus();
        // The exchange empties the stored list as it hands it over, so one jackpot resets the
        // pools once. The labels are then set without counting.
        if (jackpotResetPoolList) jackpotPoolList = *std::exchange(jackpotResetPoolList, std::nullopt);
        setJpListValue({}, false);
    }

    List<Coins> jackpotPoolList;
    List<double> jackpot_add_mul_list;
    // The amounts after a jackpot, kept back from the result until cleanJackpotStatus so that the
    // pools don't drop early.
    std::optional<List<Coins>> jackpotResetPoolList;
    std::optional<int> jackpotWinItem;
    Ref<Node> frameLayer;
    Ref<Node> shadeNode;
    Ref<Layout> panel;
    // Filled by buildPanel; its label references are not set before that.
    std::array<Slot, kPools> jpNodeList;

    // Scatters are limited to one per reel on the first screen, and wilds are kept off reel 1 with
    // no scope given.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1}}}};
};

const RegisterTheme<ThemeZevarOrod> registered{kThemeId};

}
