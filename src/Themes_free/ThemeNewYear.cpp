/*
 * Runs a machine whose respins are a step in the server's reply, and registers the lantern pick
 * beside it. The step's handler takes one board and its held cells from the reply, raises tiles
 * for them and starts the first reel. Each reel's end starts the next, and after the last one the
 * handler is entered again. When no board is left it lowers the tiles, drops their layer and hands
 * control on. The counts and keys of held cells live in the reply itself, while the tiles live in
 * two layers that exist only during a respin.
 */
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ItemAnimations.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/PlainMachine.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/NodeAtRest.h"
#include "engine/Actions.h"
#include "engine/Rest.h"
#include "engine/layout/Layout.h"

namespace casino::new_year {

constexpr int kThemeId = 10050;
/// The pick bonus is also listed under an id that no machine has.
constexpr int kSpareBonusId = 20025;
constexpr int kSymbolFrames = 36, kFreeBackFrames = 35;
constexpr int kUpperZ = 2, kTopLayerZ = 100, kFeatureZ = 10;
constexpr double kRespinStepTime = 0.03, kRespinRollTime = 1.5;
// The picture under a tile is put back at 0.4 seconds, just before the tile has sunk at 0.5 and is
// removed, so the change stays covered.
constexpr double kTileMoveTime = 0.5, kRestoreKeyAt = 0.4;
// Lowering starts at 0.2 seconds and takes 0.5, so the tiles are down at 0.7 and the layer can go
// at 1.
constexpr double kLowerAfter = 0.2, kRemoveLayerAfter = 1, kHandOnWithoutLayer = 0.2;
constexpr int kBelowOpacity = 165;
constexpr double kBelowScale = 0.97;
constexpr Vec2 kTileLift{-8, 7}, kShadowShift{15, -15};
/// Under a held cell a respun reel shows another symbol, ten times in eleven.
constexpr int kOtherKeyOdds = 10;

// The first name is both the step that the handler is registered for and the key of the list of
// boards; the second holds the held cells, one entry for each board.
constexpr std::string_view kRespinStep = "theme_tiger_king_extra_item_list";
constexpr std::string_view kWinItems = "theme_tiger_king_win_items";

const SymbolSet kFeatures{"s", "b"};
const SymbolSet kFading{5, 6, 7, 8};

const PayTable kPayTable{{0, {0, 0, 50, 100, 500}}, {1, {0, 0, 30, 75, 250}},    {2, {0, 0, 25, 60, 200}},
                         {3, {0, 0, 20, 50, 150}},  {4, {0, 0, 10, 20, 100}},    {5, {0, 0, 10, 20, 100}},
                         {6, {0, 0, 5, 10, 50}},    {7, {0, 0, 5, 10, 50}},      {8, {0, 0, 5, 10, 50}},
                         {"s", {0, 0, 5, 10, 25}},  {"w", {0, 0, 50, 300, 1000}}};

/// The server holds chosen symbols as raised tiles while the other reels respin, one reel after another, once for
/// each board that it sent. Free spins light the sides, and bonus symbols open a pick of fifteen lanterns.
class ThemeNewYear final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        flip_pic = {0, 1};
        // The server awards every feature itself, and keeps its own order of the wins.
        scanRules = {.allScatters = true, .allWilds = true, .derivesFeatures = false, .sortsWins = false};
        Theme::init({.id = kThemeId,
                     .count = 9,
                     .lines = 25,
                     .grid = kThreeRows,
                     .frameOffset = {51, 36},
                     .specialKeys = {"w", "s", "b"},
                     .payTable = kPayTable});
        defineStep(kRespinStep, [this](Value& rets) { handleThemeTigerKingRespin(rets); });
    }

    // For example, "wild/1.png" becomes "theme_resource/theme10050/wild/1.png".
    std::string getPic(std::string_view name) const override {
        return fmt::format("theme_resource/theme{}/{}", kThemeId, name);
    }

    EntryAnswer onEnterTheme(Value& reply) override {
        loadMusic("rb1", true);
        return Theme::onEnterTheme(reply);
    }

    /// Every bonus symbol counts, wherever it lies.
    void genSpecials() override {
        // The base's own bonus landings are thrown away and counted anew over the whole board. The
        // smaller of board and matrix sizes bounds each loop, so a short matrix is not read past
        // its end.
        Theme::genSpecials();
        Landings& bonus = ctl->specials.b;
        bonus = {};
        const SymbolMatrix matrix = ctl->getRetMatrix();
        for (int reel : range(1, std::min(col, matrix.size())))
            for (int place : range(1, std::min(row, matrix[reel].size())))
                if (matrix[reel][place] == "b") bonus.add({reel, place});
    }

    bool checkSpeedUp(int) const override { return false; }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (kFading.contains(key)) return getItemOpacityAnimation();
        return Theme::getItemAnimate(key, pos, show);
    }

    // With `play` false nothing is started and the answer is a length of 0; otherwise it is the
    // length of the frames.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!kFeatures.contains(kind)) return Theme::animateItem(kind, pos, play);
        if (!play) return 0;
        const std::string pattern = getPic(kind == "s" ? "scatter/%d.png" : "bonus/%d.png");
        return addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = pattern, .count = kSymbolFrames}).duration;
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames});
    }

    // The respin: one board a call, until none is left.

    void handleThemeTigerKingRespin(Value& rets) {
        // Counts the raised tiles on each reel. It is set up only once a reply, since tiles stay
        // up from one board to the next.
        if (!rets["staticReels"]) rets.set("staticReels", Value::list({0, 0, 0, 0, 0}));
        Value boards = rets[kRespinStep];
        if (!boards.empty()) {
            checkUpperLayer();
            // The held cells must be recorded before the reels start, because respinReel reads
            // both their counts and their keys.
            addAllExtraItemToAnimateNode(rets);
            // Taking the first board off the list lets each call handle the next one, and the
            // empty list ends the respin.
            rets.set("item_list", boards.removeAt(1));
            respinReel(1);
            // Stopping the music first makes it start over with each board.
            stopMusic("rb1");
            playMusic("rb1");
            return;
        }

        // From here the respin is over: the step leaves the reply and the specials are gathered
        // from the board now in place.
        rets.erase(kRespinStep);
        genSpecials();
        stopMusic("rb1");
        stopMusic("n3");
        // No layer means that no board was ever played, so there are no tiles to wait for.
        if (!upperLayer) return handOn(kHandOnWithoutLayer);
        // This reference keeps the layer at hand for the second callback, as the first has emptied
        // the member by then.
        const Ref<Node> layer = upperLayer;
        // The members are emptied only after the tiles have been told to sink, since that search
        // goes through both layers. Empty members make the next respin build new layers.
        after(kLowerAfter, [this] {
            removeAllExtraItems();
            upperLayer = {};
            topLayer = {};
        });
        after(kRemoveLayerAfter, [this, layer] {
            handOn();
            if (layer) layer->removeFromParent();
        });
    }

    // Safe to call for each tile, as it builds the layers only once. The top layer is a child of
    // the upper one and goes with it; its z of 100 lies above that of the tiles, which reaches 49
    // at most.
    void checkUpperLayer() {
        if (upperLayer) return;
        upperLayer = shakyNode->add<Node>({.z = kUpperZ, .name = "respinLayer"});
        upperLayer->addChild(create<Layout>(getPic("respin/respin")));
        topLayer = upperLayer->add<Node>({.z = kTopLayerZ});
    }

    // Keeps for each reel a map from the row, as text, to the held key. respinReel and
    // removeExtraItem look the keys up there.
    void addAllExtraItemToAnimateNode(Value& rets) {
        if (!rets["staticItems"])
            rets.set("staticItems",
                     Value::list({Value::map(), Value::map(), Value::map(), Value::map(), Value::map()}));
        const Value held = rets[kWinItems].removeAt(1);
        std::vector<Ref<Node>> raised;
        for (const Value& cell : held) {
            // A cell whose reel or row cannot be read within the board is left out, and the others
            // still rise.
            const std::optional<int> reel = replyInt(cell[1], 1, col, "held cell reel");
            const std::optional<int> place = replyInt(cell[2], 1, row, "held cell row");
            if (!reel || !place) continue;
            const CellPos pos{*reel, *place};
            const Symbol key = Symbol::fromValue(cell[3]);
            // A cell already raised for an earlier board gives no tile here, but its key is
            // written again below.
            if (const Ref<Node> tile = addExtraItemToAnimateNode(pos, key, rets)) raised.push_back(tile);
            rets["staticItems"][pos.col].set(std::to_string(pos.row), key.toValue());
        }
        playMusic("z1");
        keepWidgetsClearOfTiles(raised);
    }

    /// A tile raised in an outer reel reaches past the reels' rim, where the widgets beside them found their room
    /// before it showed: they look again around where it comes to stand, raised with its shadow shifted.
    void keepWidgetsClearOfTiles(const std::vector<Ref<Node>>& tiles) {
        for (const Ref<Node>& tile : tiles) {
            Node& upper = *tile->child<Node>("upper");
            Node& below = *tile->child<Node>("below");
            const NodeAtRest lifted(upper, restOf(upper)), shadow(below, restOf(below));
            keepEventWidgetsClearOfShownPanel(*this, *tile);
        }
    }

    // Reel 2, row 3 gives 23. The tag is unique while rows stay below 10, and it ties a tile to
    // its top part in the other layer.
    static int tagOf(CellPos pos) { return pos.col * 10 + pos.row; }
    // A scatter or bonus in row 1 gets 9 and in row 3 gets 7, so upper rows lie in front; with ten
    // a reel, the next reel still lies above both.
    static int getKeyZorder(Symbol key, int place) { return kFeatures.contains(key) ? kFeatureZ - place : 0; }

    /// The tile raised at `pos`; none where one stands there already.
    Ref<Node> addExtraItemToAnimateNode(CellPos pos, Symbol key, Value& rets) {
        checkUpperLayer();
        const int tag = tagOf(pos);
        if (upperLayer->findChildByTag(tag)) return {};
        // Cell positions are shifted by the spin layer's own, because the tiles hang in a layer
        // beside it.
        const Vec2 at = getCellPos(pos) + spinLayer->position();

        // Works out as ten times the reel less the row: reel 1, row 3 gives 7 and reel 5, row 1
        // gives 49.
        Ref<Node> tile = upperLayer->add<Node>({.position = at, .z = tag - 2 * pos.row});
        tile->setTag(tag);
        const Ref<Sprite> below =
            tile->add<Sprite>({.scale = kBelowScale, .name = "below"}, getPic("respin/below.png"));
        below->setOpacity(kBelowOpacity);
        tile->add<Sprite>(getPic("respin/middle.png"));
        const Ref<Node> upper = tile->add<Node>({.name = "upper"});
        upper->add<Sprite>(getPic("respin/frame.png"));
        // The bonus cell under its tile shows symbol 7 until removeExtraItem restores the held
        // key's picture.
        if (key == "b") retCell(pos)->sprite->setPicture(pictureOf(7));

        const Ref<Node> top = topLayer->add<Node>({.position = at, .z = pos.col * 10 + getKeyZorder(key, pos.row)});
        top->setTag(tag);
        const bool free = ctl->freewin.has_value() || ctl->freespin > 0;
        top->add<Sprite>(getPic(free ? "respin/floor2.png" : "respin/floor1.png"));
        top->add<Sprite>(pictureOf(key));

        // Lower rows rise a little more: row 1 moves by (-8, 8) and row 3 by (-8, 10).
        // removeExtraItem must use the same sum to bring a tile back to its place.
        const Vec2 lift = kTileLift + Vec2{0, static_cast<double>(pos.row)};
        upper->run(act::moveBy(kTileMoveTime, lift));
        top->run(act::moveBy(kTileMoveTime, lift));
        below->run(act::moveBy(kTileMoveTime, kShadowShift));
        // Reached only for a new tile, so a cell held over several boards counts once.
        rets["staticReels"].set(pos.col, rets["staticReels"][pos.col].asInt() + 1);
        return tile;
    }

    // Rolls the first reel from `reel` on that still has a free cell. With three rows, a reel with
    // three tiles is skipped; past the last reel the handler takes the next board.
    void respinReel(int reel) {
        const Value rets = ctl->rets;
        while (reel <= col && rets["staticReels"][reel].asInt() >= row)
            ++reel;
        if (reel > col) {
            Value result = rets;
            return handleThemeTigerKingRespin(result);
        }

        SymbolList target = ctl->getRetMatrix()[reel];
        const Value held = rets["staticItems"][reel];
        // Only cells whose held key equals the result are changed, since a tile covers them. The
        // draw from 0 to 10 keeps the symbol on a 0; otherwise one of 1 to 8 is drawn, which can
        // be the same symbol again.
        for (int place : target.indices())
            if (Symbol::fromValue(held[std::to_string(place)]) == target[place] && rng().between(0, kOtherKeyOdds) > 0)
                target[place] = rng().between(1, 8);

        // The reel rolls at once and is given its symbols 1.5 seconds later. Its end callback
        // moves on to the next reel, so one reel rolls at a time.
        spinLayer->spins[reel]->spin(kRespinStepTime, inFreeSpins(), call([this, reel] { respinReel(reel + 1); }));
        after(kRespinRollTime, [this, reel, target] { spinLayer->spins[reel]->setRet(target); });
    }

    void removeAllExtraItems() {
        for (int reel : range(1, col))
            for (int place : range(1, row)) {
                const int tag = tagOf({reel, place});
                // Both parts must be there, because removeExtraItem uses them without a check.
                if (upperLayer->findChildByTag(tag) && topLayer->findChildByTag(tag)) removeExtraItem({reel, place});
            }
    }

    void removeExtraItem(CellPos pos) {
        const Ref<Node> tile = upperLayer->childByTag<Node>(tagOf(pos));
        const Ref<Node> top = topLayer->childByTag<Node>(tagOf(pos));
        const Vec2 drop = Vec2{} - (kTileLift + Vec2{0, static_cast<double>(pos.row)});
        tile->child<Node>("upper")->run(act::moveBy(kTileMoveTime, drop));
        tile->child<Node>("below")->run(act::moveBy(kTileMoveTime, Vec2{} - kShadowShift));
        top->run(act::sequence(act::moveBy(kTileMoveTime, drop), act::removeSelf()));
        // The tile itself does not move; it waits for its frame and shadow to slide back and then
        // goes with them.
        tile->run(act::sequence(act::delay(kTileMoveTime), act::removeSelf()));
        // The key is read now and carried into the callback, which then does not depend on the
        // reply still holding it.
        const Symbol key = Symbol::fromValue(ctl->rets["staticItems"][pos.col][std::to_string(pos.row)]);
        after(kRestoreKeyAt, [this, pos, key] {
            if (const Ref<ReelCell> cell = retCell(pos)) cell->sprite->setPicture(pictureOf(key));
        });
    }

    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {2, 4}, .scope = FillerFilter::Scope::FirstScreen}}};
    DrawOrder order{*this, {.bands = {{kFeatures, kFeatureZ}}}};
    FreeSpinLook look{*this,
                      {.loops = {{.pattern = "freespin/%d.png",
                                  .count = kFreeBackFrames,
                                  .on = FreeSpinLook::Host::LeftPicture,
                                  .offset = {10, 25},
                                  .z = 2},
                                 {.pattern = "freespin/%d.png",
                                  .count = kFreeBackFrames,
                                  .on = FreeSpinLook::Host::RightPicture,
                                  .offset = {-10, 75},
                                  .z = 2,
                                  .twin = {.latestStart = kFreeBackFrames},
                                  .startsAnywhere = true}}}};

    // Both are set between the first board and the lowering of the tiles, and empty otherwise; the
    // handler and checkUpperLayer tell by this whether a respin is showing.
    Ref<Node> upperLayer, topLayer;
};

const BoxPickLook kBonus{.picksLabel = "cnt_bg/cnt",
                         .container = "di",
                         .boxCount = 15,
                         .picScale = 0.5,
                         .picksLeftLabel = "desc/count",
                         .winLabel = "desc/coins",
                         .labelLift = 5,
                         .reveal = {.flashFrames = 22, .flashOffset = {-4, -8}, .opensBox = false}};

// Like the two classes after it, this adds nothing to its base and serves as a distinct type for
// the registration below.
class BonusDialogNewYear final : public BoxPickDialog {
    using BoxPickDialog::BoxPickDialog;
};

class BonusSceneNewYear final : public BoxPickScene {
    using BoxPickScene::BoxPickScene;
};

class BonusAnimationNewYear final : public BoxReveal {
    using BoxReveal::BoxReveal;
};

using NewYearBonus = RegisterBoxPick<kBonus, BonusDialogNewYear, BonusSceneNewYear, BonusAnimationNewYear>;

const RegisterTheme<ThemeNewYear> registered{kThemeId};
const NewYearBonus registeredBonus{kThemeId};
const NewYearBonus registeredSpareBonus{kSpareBonusId};

}
