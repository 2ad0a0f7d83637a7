/*
 * Runs a two-step pick bonus on top of StagedPick, working through result lists held in the shared
 * record `data`. A tapped lamp takes the first entry of "picks" as its count, and the board of
 * items then takes entries of "items" one by one, so the order of taps decides only where a result
 * appears. Each tap changes the record and saves it before its animations have played out, which
 * lets a resumed game rebuild the board from "collect_items". Play ends when "items" is empty, not
 * when the pick counter reaches zero; the unpicked items are then shown dimmed and the collect
 * stage follows.
 */
#include "Themes_free/ZadidIzoduz/ZadidIzoduz.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/StagedPick.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"

#include <fmt/core.h>

#include <cstdlib>

namespace casino::zadid_izoduz {

namespace {

constexpr int kLamps = 3, kItems = 16, kButterflyPoints = 3;

// Times are in seconds from the tap on a lamp, except kLampsHideAfter, which starts when the item
// stage is entered: the lamps go at 2 + 2.3 = 4.3.
constexpr double kLampPressed = 0.97, kLampClipShare = 2.0 / 3, kCountAfter = 0.7, kCountFade = 0.4;
constexpr double kOthersAt = 1, kOthersFade = 0.4, kItemStageAt = 2, kLampsHideAfter = 2.3;
constexpr int kSpentLampOpacity = 150;
constexpr Color kCountGrey{130, 130, 130}, kSpentGrey{201, 201, 201};

// The board starts to show at 1 and fades for 0.3, so arming at 1.3 is the moment it is fully
// visible. Change these three together.
constexpr double kItemPressed = 0.98, kEvenLoopsAfter = 0.6, kItemsShowAt = 1, kItemsFade = 0.3, kItemsArmed = 1.3;
constexpr double kOwnScale = 0.5, kGlowScale = 0.6, kSparkleScale = 0.7, kFairyScale = 0.8;
constexpr Vec2 kExtraPicksScale{0.6, 0.7}, kExtraPicksTarget{338, 40};
constexpr double kOwnFade = 0.3, kValueFade = 0.2, kCoinReveal = 0.3, kWinLabelAt = 0.2;
// The extra-picks times form a chain: the flight starts at 1 and lasts 0.8, so the pick label
// changes at 1.8 as the particles land, and the next pick opens at 1.9. A change to one needs the
// others moved too.
constexpr double kExtraAt = 1, kExtraFade = 0.2, kFlight = 0.8, kParticleLinger = 2, kExtraReveal = 1.9,
                 kPicksLabelAt = 1.8;
constexpr double kRestAfter = 1, kRestFade = 0.4, kRestDim = 0.3, kRestTint = 0.4, kCollectAfterRest = 2.3,
                 kCollectAfterAll = 2;
constexpr int kRestOwnOpacity = 100, kRestGlowOpacity = 50, kRestSparkleOpacity = 100;
constexpr double kPadScale = 1.1, kPadShift = 40;

// resumeStage compares the stored stage name with kItemStage, so a renamed stage would no longer
// match records that were saved under the old name.
const std::string kStartStage = "start", kLampStage = "pickSelect", kItemStage = "winSelect";

StagedPickLook look() {
    return {.collect = {.lastFrame = 20, .armedAfter = 1 / 3.0, .flightShift = {-370, -80}},
            .itemsStage = kItemStage,
            .defaults = Value::map({{"collect_items", Value::list()},
                                    {"collect_picks", Value::list()},
                                    {"pick", 0},
                                    {"win", 0},
                                    {"stateStage", kStartStage}}),
            .blocksBackKey = true,
            .onHeaderLayer = true};
}

}

// The sign of a result carries its kind: 300 is a win of 300, while -2 is two more picks. Zero
// falls on the picks side and adds none.
bool givesExtraPicks(Coins result) {
    return result <= 0;
}

/// Three lamps say how many picks the board of sixteen items gives; each item wins bets or more picks.
class BonusGameZadidIzoduz final : public StagedPick {
public:
    explicit BonusGameZadidIzoduz(const BonusGameContext& context) : StagedPick(context, look()) {}

private:
    // One board item. initWinSelectLayout fills in only `node` and `extraPicks`; the clips stay
    // null until addItemAnimations runs, which is why several users test them first. `picked` is
    // set both by a live tap and when a saved pick is restored.
    struct Item {
        Ref<Node> node;
        Ref<Clip> own, glow, sparkle;
        List<Ref<Clip>> butterflies;
        Ref<Sprite> extraPicks;
        bool picked = false;
    };

    // On pad screens the whole game is enlarged by a tenth and moved 40 units to the left.
    void initLayout() override {
        if (quor::padScaleY()) {
            root_->node->setScale(kPadScale);
            root_->setPosition(root_->position() - Vec2{kPadShift, 0});
        }
    }

    void enterFirstStage() override { enterPicksSelectStage(); }

    // Any stage name other than the item stage leads back to the lamps, the start stage included.
    void resumeStage(const std::string& stateStage) override {
        if (stateStage == kItemStage) return enterWinSelectStage();
        enterPicksSelectStage();
    }

    // The lamps.

    Ref<Node> lamp(int number) const { return lampPanel_->control(fmt::format("btn_node_list/btn_node_{}", number)); }

    void enterPicksSelectStage() {
        theme->playMusic("s2");
        initPicksSelectLayout();
    }

    // The panel is kept hidden around this call and shown again only once the stage has begun.
    void initPickSelectData() { beginStage(kLampStage); }

    void syncPickSelectData() { saveBonus(); }

    void initPicksSelectLayout() {
        lampPanel_ = addPanel("bonus_play1", 1, {}, false);
        pickSelectRoot_ = lampPanel_->node;
        lampPanel_->setVisible(false);
        initPickSelectData();
        lampPanel_->setVisible(true);
        // The count pictures start transparent because showPicksSelect and dimLamp fade them in
        // later. The first callback is asked whether a tap counts, so `lampChosen_` shuts all
        // three lamps after the first choice.
        for (int number = 1; number <= kLamps; ++number) {
            const Ref<Node> light = lamp(number)->child("item_pic");
            lamp(number)->child("item_picks")->setOpacity(0);
            bindPick(light, {.pressScale = kLampPressed, .pickSound = "b3"},
                     root_->call([this] { return !lampChosen_; }),
                     root_->call([this, number] { showPicksSelect(number); }));
        }
    }

    // Handles the one lamp choice. The count comes from the front of "picks" whichever lamp was
    // tapped; an empty list gives 0. The stage is switched to the items before saving, so a game
    // resumed during the animation goes straight to the board with its picks already credited.
    void showPicksSelect(int number) {
        lampChosen_ = true;
        const Coins count = takeFirst("picks").value_or(Value(0)).asInt64();
        appendTo("collect_picks", count);
        data.set("pick", data["pick"].asInt64() + count);
        setStage(kItemStage);
        syncPickSelectData();

        const Ref<Node> light = lamp(number)->child("item_pic");
        // The clip is sized from the lamp picture it covers: a picture scaled to 0.9 gets a clip
        // at 0.6.
        addSpineAnimation(lamp(number), {.path = art("deng/skeleton"),
                                         .position = light->position(),
                                         .scale = light->scaleX() * kLampClipShare,
                                         .keep = true});
        const auto countPicture = lamp(number)->child<Sprite>("item_picks");
        countPicture->setPicture(art(fmt::format("res/{}-zhong.png", count)));
        countPicture->run(act::sequence(act::delay(kCountAfter), act::fadeIn(kCountFade)));
        root_->after(kOthersAt, [this, number] { showOtherLamps(number); });
        root_->after(kItemStageAt, [this] { enterPicksSelectNextStage(); });
    }

    // The callback marks the chosen lamp so that its own count is left alone; the other two take
    // their counts from "left_picks".
    void showOtherLamps(int chosen) {
        revealOthers(kLamps, root_->call([chosen](int number) { return number == chosen; }), "left_picks",
                     root_->call([this](int number, Coins count) { dimLamp(number, count); }));
    }

    void dimLamp(int number, Coins count) {
        const auto countPicture = lamp(number)->child<Sprite>("item_picks");
        countPicture->setPicture(art(fmt::format("res/{}-zhong.png", count)));
        countPicture->setColor(kCountGrey);
        countPicture->run(act::fadeIn(kOthersFade));
        const Ref<Node> light = lamp(number)->child("item_pic");
        light->run(act::fadeTo(kOthersFade, kSpentLampOpacity));
        light->run(act::tintTo(kOthersFade, kSpentGrey));
    }

    // The board is built while the lamps are still on screen. It becomes visible after 1 second,
    // and the lamps are removed only at 2.3, so there is no empty moment between the panels.
    void enterPicksSelectNextStage() {
        enterWinSelectStage();
        const Ref<LayoutNode> lamps = lampPanel_;
        root_->after(kLampsHideAfter, [lamps] {
            // The panel takes no touch of its own, but its lamps would still listen.
            if (lamps) lamps->removeFromParent();
        });
    }

    // The items.

    Ref<Node> itemNode(int number) const { return board_->control(fmt::format("item_btn_list/btn_node_{}", number)); }

    void initWinSelectData() { beginStage(kItemStage); }

    void syncWinSelectData() { saveBonus(); }

    void enterWinSelectStage() {
        initWinSelectLayout();
        enterStage();
    }

    // Builds the board hidden and transparent. Cascading opacity lets a single fade on the board's
    // node carry its children along. Items are pushed in the order 1 to 16, and the rest of the
    // class relies on that to look them up as items_[number].
    void initWinSelectLayout() {
        board_ = addPanel("bonus_play", 2, {}, false);
        winSelectRoot_ = board_->node;
        board_->node->setCascadeOpacity(true);
        board_->node->setOpacity(0);
        board_->setVisible(false);
        for (int number = 1; number <= kItems; ++number) {
            const Ref<Node> node = itemNode(number);
            const auto extra = node->add<Sprite>({.position = node->child("item_pic")->position(), .name = "addpick"},
                                                 art("addpick.png"));
            extra->setScale(kExtraPicksScale.x, kExtraPicksScale.y);
            extra->setVisible(false);
            items_.push({.node = node, .extraPicks = extra});
        }
        initWinSelectData();
        refreshLabels();
    }

    // The order matters: the clips must exist before resetWithInitialData can hide those of
    // restored picks, and the `picked` flags must be set before the delayed fade decides which
    // clips to bring in. Taps are bound early but refused until `picksOpen_` is set at 1.3
    // seconds.
    void enterStage() {
        for (int number = 1; number <= kItems; ++number)
            addItemAnimations(number);
        resetWithInitialData();
        root_->after(kItemsShowAt, [this] {
            for (Item& item : items_)
                for (const Ref<Clip>& clip : animations(item))
                    if (clip && !item.picked) clip->run(act::fadeIn(kItemsFade));
            board_->setVisible(true);
            board_->node->run(act::fadeIn(kItemsFade));
        });
        for (int number = 1; number <= kItems; ++number)
            bindItem(number);
        root_->after(kItemsArmed, [this] {
            picksOpen_ = true;
            // A record with its list used up has nothing left to pick.
            if (data["items"].empty()) showAllResult(0);
        });
    }

    // Gathers the clips of an item in one list for fading, hiding or stopping. Entries may be null
    // if the item's animations have not been added.
    static List<Ref<Clip>> animations(const Item& item) {
        List<Ref<Clip>> all{item.own, item.glow, item.sparkle};
        for (const Ref<Clip>& butterfly : item.butterflies)
            all.push(butterfly);
        return all;
    }

    void addItemAnimations(int number) {
        Item& item = items_[number];
        const Ref<Node> node = item.node;
        // Every clip starts at opacity 0, since enterStage fades in those of unpicked items
        // together.
        const auto loop = [this](Ref<Node> parent, std::string path, Vec2 at, double scale, int z) {
            Ref<Clip> clip = addSpineAnimation(
                parent, {.path = art(path), .position = at, .z = z, .scale = scale, .keep = true, .loop = true});
            clip->setOpacity(0);
            return clip;
        };
        const Vec2 centre = node->child("item_pic")->position();
        item.own = loop(node, fmt::format("{}/skeleton", number), centre, kOwnScale, -1);
        item.glow = loop(node, fmt::format("light_{}/skeleton", number), centre, kGlowScale, -2);
        item.glow->setVisible(false);
        item.sparkle = loop(node, "spine_light/skeleton", centre, kSparkleScale, 1);
        // A slightly different speed for each clip keeps the sparkles from running in step: a draw
        // of 0.5 gives 1.0, a draw of 0 gives 0.9.
        item.sparkle->setTimeScale(rng().unit() * 0.2 + 0.9);
        // The layout decides which items have butterflies: a missing point node is skipped, so an
        // item can have fewer than three or none.
        for (int point = 1; point <= kButterflyPoints; ++point)
            if (const Ref<Node> at = node->findChild(fmt::format("t_{}", point))) {
                const Ref<Clip> butterfly = loop(node, "spine_fly/hudie", at->position(), 1, 1);
                butterfly->setTimeScale(rng().unit() * 0.2 + 0.9);
                item.butterflies.push(butterfly);
            }
        // Items with even numbers have their loops stopped and started again 0.6 seconds later, so
        // they run out of phase with their odd neighbours.
        if (number % 2 == 0)
            for (const Ref<Clip>& clip : animations(item)) {
                clip->stop();
                root_->after(kEvenLoopsAfter, [clip] {
                    if (clip) clip->play("animation", true);
                });
            }
    }

    // Shows or hides everything around the item but leaves `own` alone, so the item itself stays
    // visible while it is pressed and can fade out by itself once picked.
    void showEffects(Item& item, bool shown) {
        for (const Ref<Clip>& clip : animations(item))
            if (clip && clip != item.own && clip != item.glow) clip->setVisible(shown);
        if (item.glow) item.glow->setVisible(shown);
    }

    // Pressing hides the effects and letting go brings them back, unless the press became a pick;
    // without that test the effects would return over the revealed result.
    void bindItem(int number) {
        const Ref<Node> area = items_[number].node->child("item_pic");
        bindPick(area,
                 {.pressed = items_[number].node,
                  .pressScale = kItemPressed,
                  .pressSound = "",
                  .onPress = root_->call([this, number] { showEffects(items_[number], false); }),
                  .onLetGo = root_->call([this, number] {
                      if (!items_[number].picked) showEffects(items_[number], true);
                  })},
                 root_->call([this, number] { return picksOpen_ && !items_[number].picked; }),
                 root_->call([this, number] { showClickResult(number); }));
    }

    void refreshLabels() {
        board_->setText("dec_node/label_win", std::to_string(data["win"].asInt64()));
        board_->setText("dec_node/label_pick", std::to_string(data["pick"].asInt64()));
    }

    Ref<Label> valueLabel(int number) const { return items_[number].node->child<Label>("label_value"); }

    // Resolves one tap. Picks are closed first, so a second tap cannot take another result while
    // this one is being shown. With -2 and 3 picks left, the label drops to 2 at once, the record
    // becomes 4 straight away, and the label follows at 1.8 seconds. `reveal` is how long the
    // result needs before the next pick or the ending may start.
    void showClickResult(int number) {
        picksOpen_ = false;
        const std::optional<Value> taken = takeFirst("items");
        if (!taken) return showAllResult(0);
        Item& item = items_[number];
        item.picked = true;
        const Coins result = taken->asInt64();
        data.set("pick", data["pick"].asInt64() - 1);
        appendTo("collect_items", Value::list({number, result}));
        theme->playMusic("b4");
        board_->setText("dec_node/label_pick", std::to_string(data["pick"].asInt64()));
        item.node->child("item_pic")->setVisible(false);
        showEffects(item, false);

        double reveal = kCoinReveal;
        if (!givesExtraPicks(result)) {
            data.set("win", data["win"].asInt64() + result);
            item.own->setOpacity(255);
            item.own->run(act::fadeOut(kOwnFade));
            const Ref<Label> label = valueLabel(number);
            label->setText(std::to_string(result));
            label->setOpacity(0);
            label->setVisible(true);
            label->run(act::fadeIn(kValueFade));
            root_->after(kWinLabelAt, [this] { refreshLabels(); });
        } else {
            reveal = kExtraReveal;
            data.set("pick", data["pick"].asInt64() + std::llabs(result));
            item.own->run(act::fadeOut(kOwnFade));
            theme->playMusic("b5", true);
            addSpineAnimation(board_->node, {.path = art("jingling/chuxian"),
                                             .position = pointIn(*board_->node, *item.node, {}),
                                             .z = 100,
                                             .scale = kFairyScale});
            root_->after(kExtraAt, [this, number] { flyExtraPicks(number); });
            root_->after(kPicksLabelAt, [this] { refreshLabels(); });
        }
        // Saved after both branches have updated "win" or "pick", so the record never holds a
        // taken result without its effect.
        syncWinSelectData();
        if (data["items"].empty()) return showAllResult(reveal);
        root_->after(reveal, [this] { picksOpen_ = true; });
    }

    // Converts through world coordinates, so the two nodes need not share a parent or a scale.
    static Vec2 pointIn(const Node& target, const Node& source, Vec2 point) {
        return target.toLocal(source.toWorld(point));
    }

    // The target is given in the coordinates of the item list, so the start point is converted
    // into that same space and the particles are added there.
    void flyExtraPicks(int number) {
        const Item& item = items_[number];
        item.extraPicks->setOpacity(0);
        item.extraPicks->setVisible(true);
        item.extraPicks->run(act::fadeIn(kExtraFade));
        const Ref<Node> list = board_->control("item_btn_list");
        flyParticle(list, {.file = art("res2/shouji2.plist"),
                           .from = pointIn(*list, *item.node, item.node->child("item_pic")->position()),
                           .to = kExtraPicksTarget,
                           .time = kFlight,
                           .extraWait = kParticleLinger});
    }

    // Shows a result at once, by the same rule as a pick: 0 and below are extra picks.
    void showResultStill(Item& item, int number, Coins result) {
        if (givesExtraPicks(result)) {
            item.extraPicks->setVisible(true);
            item.extraPicks->setOpacity(255);
            return;
        }
        valueLabel(number)->setText(std::to_string(result));
        valueLabel(number)->setVisible(true);
    }

    // Restores saved picks without animation. An entry {5, 300} hides the picture and clips of
    // item 5 and shows 300 on it; entries with numbers outside 1 to 16 are skipped. The totals are
    // not touched, because "win" and "pick" already include these results.
    void resetWithInitialData() {
        for (const Value& pick : data["collect_items"]) {
            const int number = pick[1].asInt();
            if (number < 1 || number > kItems) continue;
            Item& item = items_[number];
            item.picked = true;
            item.node->child("item_pic")->setVisible(false);
            for (const Ref<Clip>& clip : animations(item))
                if (clip) clip->setVisible(false);
            showResultStill(item, number, pick[2].asInt64());
        }
    }

    // Ends the picking once, however many callers reach it; `ended_` keeps a second call from
    // scheduling another collect. After a last win with items left, the rest appear at 0.3 + 1 =
    // 1.3 seconds and the collect comes at 3.6. With no items left to show, the final wait is 2
    // instead of 2.3.
    void showAllResult(double reveal) {
        if (std::exchange(ended_, true)) return;
        picksOpen_ = false;
        bool anyLeft = false;
        for (const Item& item : items_)
            anyLeft = anyLeft || !item.picked;
        root_->after(reveal + kRestAfter, [this] {
            revealOthers(kItems, root_->call([this](int number) { return items_[number].picked; }), "left_items",
                         root_->call([this](int number, Coins result) { revealDim(items_[number], number, result); }));
        });
        const double collectAt = reveal + kRestAfter + (anyLeft ? kCollectAfterRest : kCollectAfterAll);
        root_->after(collectAt, [this] { enterWinSelectNextStage(); });
    }

    // showResultStill puts the result up at full strength, so it is greyed and made transparent
    // here before fading in. The item's clips are dimmed rather than hidden, which sets unpicked
    // items apart from picked ones.
    void revealDim(Item& item, int number, Coins result) {
        showResultStill(item, number, result);
        const Ref<Node> shown = givesExtraPicks(result) ? Ref<Node>(item.extraPicks) : Ref<Node>(valueLabel(number));
        shown->setColor(kCountGrey);
        shown->setOpacity(0);
        shown->run(act::fadeIn(kRestFade));
        if (item.own) {
            item.own->run(act::fadeTo(kRestDim, kRestOwnOpacity));
            item.own->run(act::tintTo(kRestTint, kSpentGrey));
        }
        if (item.glow) item.glow->run(act::fadeTo(kRestDim, kRestGlowOpacity));
        if (item.sparkle) item.sparkle->run(act::fadeTo(kRestDim, kRestSparkleOpacity));
        for (const Ref<Clip>& butterfly : item.butterflies)
            butterfly->run(act::fadeTo(kRestDim, kRestSparkleOpacity));
    }

    void enterWinSelectNextStage() { enterCollectStage(); }

    // The collect stage gets its sum from the record, so a resumed game counts the wins from
    // before the break as well.
    StagedSum initCollectData() const override { return {.win = data["win"].asInt64(), .bet = data["bet"].asInt64()}; }

    Ref<LayoutNode> lampPanel_, board_;
    Ref<Node> pickSelectRoot_, winSelectRoot_;
    List<Item> items_;
    // Each of the three guards one thing: a single lamp choice, one item at a time, and a single
    // ending.
    bool lampChosen_ = false, picksOpen_ = false, ended_ = false;
};

// Constructing this object at program start registers the game under the theme's id.
const RegisterBonusGame<BonusGameZadidIzoduz> registered{kThemeId};

}
