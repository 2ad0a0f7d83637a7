#include "Model/Theme/Machine.h"
#include "Themes_free/WildBarFour/WildBarFamily.h"
#include "engine/layout/Clip.h"

namespace casino::wild_bar_four {

constexpr int kThemeId = 40027;

/// The twin with one wild bar on every reel, animated once a spin under a plain badge. Its anticipation follows a chain
/// of scatter or wild reels from the first, and a wild reel of the chain greets its landing.
class ThemeVizovAzAdedod final : public WildBarFamily {
public:
    ThemeVizovAzAdedod()
        : WildBarFamily({.id = kThemeId,
                         .kindPerReel = false,
                         .pictures = {"wild/wild.png", "wild/wild2.png", "wild/wild3.png", "wild_notify/wild-tishi.png",
                                      "scatter/scatter.png", "scatter_notify/scatter-tishi.png"},
                         .dialogFolder = "free_spin/",
                         .dialogLayout = "free_spin/freespin",
                         .dialogFrames = {.in = {0, 146}, .inTime = 2.45, .out = {170, 180}, .outTime = 0.2},
                         .reelRaise = -2,
                         .floorAt = {400, 237.5},
                         .bgAt = {400, 225},
                         .frameAt = {400, 237.5},
                         .fullUpTo = 1'000'000'000}) {}

private:
    static constexpr double kBadgeScale = 0.3125, kBadgeLift = -11.6;
    /// How a reel joins the chain.
    enum class Entry { Scatter, Wild };

    std::string barAnimation(int) const override { return "wild/wild"; }

    Ref<Sprite> addBadge(Node& node, int reel, int row) {
        auto badge = node.add<Sprite>({.position = getCellPos({reel, row}) + Vec2{0, kBadgeLift}, .scale = kBadgeScale},
                                      getPic("wild.png"));
        pulse(*badge, {kBadgeScale, kBadgeScale});
        return badge;
    }

    void dressBar(Node& node, int reel) override { addBadge(node, reel, bar_data.at(reel).lastRow); }

    void dressExpandedBar(Node& node, int reel) override { badges[reel] = addBadge(node, reel, rowAfterSlide(reel)); }

    // Every expanded bar starts again with the newest, badge and animation.
    void alignExpandedBars(int expanded) override {
        for (auto& [reel, badge] : badges) {
            if (reel == expanded || !badge) continue;
            Node& node = *badge->parent();
            const Vec2 at = badge->position();
            badge->removeFromParent();
            badge = node.add<Sprite>({.position = at, .scale = kBadgeScale}, getPic("wild.png"));
            pulse(*badge, {kBadgeScale, kBadgeScale});
            for (const auto& child : node.children())
                if (const auto clip = Ref<Node>(child).as<Clip>()) clip->play("animation", true);
        }
    }

    void hideFreeSpinNode() override {
        badges.clear();
        WildBarFamily::hideFreeSpinNode();
    }

    /// The chain: reel 1 with a scatter, then each next reel that shows a scatter or has wilds.
    void noteScatters() override {
        notify_list.clear();
        for (int reel : range(1, col)) {
            if (showsScatter(reel))
                notify_list[reel] = Entry::Scatter;
            else if (reel > 1 && hasWilds(reel))
                notify_list[reel] = Entry::Wild;
            else
                break;
        }
    }

    bool isEntry(int reel, Entry kind) const {
        const auto found = notify_list.find(reel);
        return found != notify_list.end() && found->second == kind;
    }

    // Every reel of the chain lands with its note.
    const NotifyState& getStopNotifyState() const override {
        chainState.clear();
        for (const auto& [reel, kind] : notify_list)
            for (int cell : range(1, row)) {
                const Symbol key = retSymbol({reel, cell});
                if (kind == Entry::Scatter ? key == "s" : isWildKey(key))
                    chainState[reel][kind == Entry::Scatter ? "s" : "w"].push({reel, cell});
            }
        return chainState;
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!isWildKey(key)) return WildBarFamily::getItemAnimate(key, pos, show);
        if (inFreeSpins())
            runFreeSpinWildAction(pos.col);
        else
            runWildAction({pos.col, referenceRow(pos.col)}, show);
        return {};
    }

    // Once a spin for each bar.
    void runWildAction(CellPos pos, const WinShow& show) override {
        if (hasWilds(pos.col) && bar_data.at(pos.col).flag) return;
        runBarAction(pos.col, show.stage);
    }

    void runNotifyWildAction(int reel) {
        if (!hasWilds(reel)) return;
        const Ref<Node> node = addAnimateNode(spinLayer, SpinLayer::kColumnsZ + 1);
        addSpineAnimation(node, {.path = getPic("wild_notify/spine"), .position = barCentre(reel), .scale = kArt});
    }

    void adjustWithColNoTheItem(int reel, Symbol, ItemState) override {
        if (!inFreeSpins() && isEntry(reel, Entry::Wild)) runNotifyWildAction(reel);
    }

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        if (notify_list.contains(pos.col)) playHint("scatter_notify/spine", pos);
        Theme::playTheItemNotifyEffect(key, pos, state);
        return {};
    }

    // Each scatter of the trigger lights the wild reels of the chain beside it.
    std::optional<double> animateItem(Symbol, CellPos pos, bool play) override {
        if (pos.col == col && !notify_list.contains(col - 1)) return std::nullopt;
        if (!play) return 0;
        animateTriggerScatter(pos, true);
        for (const int step : {1, -1})
            for (int reel = pos.col + step; isEntry(reel, Entry::Wild); reel += step)
                runWildAction({reel, referenceRow(reel)}, {.stage = WinStage::Forever});
        return kScatterSeconds;
    }

    /// By reel, the chain's entries.
    std::map<int, Entry> notify_list;
    mutable NotifyState chainState;
    std::map<int, Ref<Sprite>> badges;
};

const RegisterTheme<ThemeVizovAzAdedod> registered{kThemeId};

}
