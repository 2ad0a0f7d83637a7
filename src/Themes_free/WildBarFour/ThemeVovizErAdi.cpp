#include "Model/Theme/Machine.h"
#include "Themes_free/WildBarFour/WildBarFamily.h"
#include "engine/layout/Clip.h"

#include <fmt/core.h>

namespace casino::wild_bar_four {

constexpr int kThemeId = 40019;

/// Reels 2, 3 and 4 each have a wild bar of their own, with a frame over its visible part and a badge sized by it.
/// Landing scatters count only on an unbroken run of scatter or wild reels from the first.
class ThemeVovizErAdi final : public WildBarFamily {
public:
    ThemeVovizErAdi()
        : WildBarFamily(
              {.id = kThemeId,
               .kindPerReel = true,
               .pictures = {"wild/w2/spine.png", "wild/w2/spine2.png", "wild/w3/spine.png", "wild/w3/spine2.png",
                            "wild/w4/spine.png", "wild/w4/spine2.png", "scatter/scatter.png", "tishi/tishi.png"},
               .dialogFolder = "theme_free_spin/",
               .dialogLayout = "theme_free_spin/free_spin",
               .dialogFrames = {.in = {0, 163}, .inTime = 2.7, .out = {195, 205}, .outTime = 0.17},
               .reelRaise = 3.5,
               .floorAt = {400, 225},
               .bgAt = {400, 225},
               .frameAt = {400, 225},
               .fullUpTo = 100'000'000'000}) {}

private:
    /// How a badge stands over a bar with this many visible cells: its size and its lift from the lowest one.
    struct BadgeSize {
        Vec2 scale;
        double lift = 0;
    };
    static constexpr BadgeSize kBadges[] = {
        {{0.276, 0.154}, -18}, {{0.3125, 0.24}, -7}, {{0.3125, 0.3125}, 9.38}, {{0.3125, 0.3125}, 9.38}};
    static constexpr double kFrameScale = 0.3125, kHalfCell = 37.25;
    static constexpr double kShrinkIn = 0.5, kShrinkPause = 0.3;

    std::string barAnimation(int reel) const override { return fmt::format("wild/{}/spine", wildKey(reel).text()); }

    void addFrame(Node& node, int reel, int cells, int lowestRow) {
        node.add<Sprite>({.anchor = anchors::bottom,
                          .position = getCellPos({reel, lowestRow}) - Vec2{0, kHalfCell},
                          .scale = kFrameScale},
                         getPic(fmt::format("icon_frame/{}_{}.png", wildKey(reel).text(), cells)));
    }

    Ref<Sprite> addBadge(Node& node, int reel, int lowestRow, const BadgeSize& size) {
        auto badge = node.add<Sprite>({.position = getCellPos({reel, lowestRow}) + Vec2{0, size.lift}},
                                      getPic(fmt::format("icon_frame/{}_0.png", wildKey(reel).text())));
        badge->setScale(size.scale.x, size.scale.y);
        return badge;
    }

    void dressBar(Node& node, int reel) override {
        const Bar& bar = bar_data.at(reel);
        addFrame(node, reel, bar.count, bar.lastRow);
        const BadgeSize& own = kBadges[bar.count - 1];
        if (!bar.cutAtTop || bar.count > 2) return pulse(*addBadge(node, reel, bar.lastRow, own), own.scale);
        // It comes in at the size of a whole bar and shrinks to its own.
        const BadgeSize& whole = kBadges[kRows - 1];
        const Ref<Sprite> badge = addBadge(node, reel, bar.lastRow, whole);
        badge->run(act::sequence(act::spawn(act::scaleTo(kShrinkIn, own.scale.x, own.scale.y),
                                            act::moveBy(kShrinkIn, {0, own.lift - whole.lift})),
                                 act::delay(kShrinkPause), call([badge, scale = own.scale] {
                                     if (badge) pulse(*badge, scale);
                                 })));
    }

    void dressExpandedBar(Node& node, int reel) override {
        const int lowest = rowAfterSlide(reel);
        addFrame(node, reel, kRows, lowest);
        const BadgeSize& whole = kBadges[kRows - 1];
        const Ref<Sprite> badge = addBadge(node, reel, lowest, whole);
        pulse(*badge, whole.scale);
        badges[reel] = badge;
    }

    // A badge made afresh pulses in step with the newest.
    void alignExpandedBars(int expanded) override {
        for (auto& [reel, badge] : badges) {
            if (reel == expanded || !badge) continue;
            Node& node = *badge->parent();
            const Vec2 at = badge->position();
            const std::string picture = fmt::format("icon_frame/{}_0.png", wildKey(reel).text());
            badge->removeFromParent();
            badge = node.add<Sprite>({.position = at}, getPic(picture));
            badge->setScale(kBadges[kRows - 1].scale.x, kBadges[kRows - 1].scale.y);
            pulse(*badge, kBadges[kRows - 1].scale);
        }
    }

    void hideFreeSpinNode() override {
        badges.clear();
        WildBarFamily::hideFreeSpinNode();
    }

    void noteScatters() override {
        scatter_list.clear();
        for (int reel : range(1, col))
            if (showsScatter(reel)) scatter_list.push(reel);
        notify_list = scatter_list;
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!isWildKey(key)) return WildBarFamily::getItemAnimate(key, pos, show);
        if (inFreeSpins())
            runFreeSpinWildAction(pos.col);
        else
            runWildAction({pos.col, referenceRow(pos.col)}, show);
        return {};
    }

    void runWildAction(CellPos pos, const WinShow& show) override { runBarAction(pos.col, show.stage); }

    // Each scatter of the trigger lights the bars beside it, on both sides, up to a reel that breaks the run.
    std::optional<double> animateItem(Symbol, CellPos pos, bool play) override {
        if (pos.col == col && !showsScatter(col - 1) && !hasWilds(col - 1)) return std::nullopt;
        if (!play) return 0;
        animateTriggerScatter(pos, false);
        for (const int step : {1, -1})
            for (int reel = pos.col + step; lightsBar(reel); reel += step) {
                runWildAction({reel, referenceRow(reel)}, {.stage = WinStage::Forever});
                scatter_list.push(reel);
            }
        return kScatterSeconds;
    }

    bool lightsBar(int reel) const { return reel >= 2 && reel <= 4 && hasWilds(reel) && !scatter_list.contains(reel); }

    // The landing sounds and hints follow the run of scatter or wild reels from the first.

    bool continuesRun(int reel) const { return reel == 1 || showsScatter(reel - 1) || hasWilds(reel - 1); }

    void playMusic(std::string_view name, bool once, bool loop) override {
        if (name == "b1") return;
        if (name.starts_with("n5-") && name.size() == 4) {
            const int reel = name.back() - '0';
            const bool continues = continuesRun(reel);
            if (!continues) notify_list.removeIf([](int entry) { return entry == 1; });
            if (!notify_list.contains(1) || !showsScatter(reel) || !continues)
                return Theme::playReelStopMusic(reel, {});
        }
        WildBarFamily::playMusic(name, once, loop);
    }

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        if (!continuesRun(pos.col)) notify_list.removeIf([](int entry) { return entry == 1; });
        if (notify_list.contains(1)) playHint("tishi/tishi", pos);
        Theme::playTheItemNotifyEffect(key, pos, state);
        return {};
    }

    /// The reels that show a scatter, and those that the trigger has lit.
    List<int> scatter_list;
    /// The scatter reels as the anticipation sees them: the first leaves once the run from it breaks.
    List<int> notify_list;
    /// Of the expanded bars.
    std::map<int, Ref<Sprite>> badges;
};

const RegisterTheme<ThemeVovizErAdi> registered{kThemeId};

}
