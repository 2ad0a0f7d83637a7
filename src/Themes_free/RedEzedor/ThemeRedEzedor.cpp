#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel4.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/RedEzedor/RedEzedorPicks.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "Themes_free/features/JackpotPick.h"
#include "Themes_free/features/JarJackpotGame.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ThreeJackpotMeter.h"
#include "Themes_free/features/WildBadge.h"
#include "UI/Slot/Star.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Stage.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

#include <fmt/core.h>

namespace casino::red_ezedor {

/// The three-dragon machine's twin on the fourth model: its wilds carry multiples, its scatters open a choice of free
/// spins, and its three jackpot symbols fill a meter whose full count deals a pick of jars.
class ThemeRedEzedor final : public ThemeModel4 {
    static constexpr double kWildPause = 2.7;
    static constexpr double kBadgeSeconds = 3;
    static constexpr Vec2 kBadgeOffset{-49.02, -37.41};
    static constexpr double kBadgeScale = 0.86;
    static constexpr double kResetDelay = 0.3;
    static constexpr Vec2 kDesignCentre{400, 225};
    static constexpr Vec2 kPhoneStarAt{53, 377};
    static constexpr Size kDesignSize{800, 450};
    static constexpr double kOptionsStretch = 1.03, kOptionsTabletScale = 1.205;
    static constexpr Vec2 kOptionsTabletShift{5, 44};
    static constexpr int kOptions = 5;
    static constexpr int kFloorZ = SpinLayer::kColumnsZ - 1, kFrameZ = SpinLayer::kEffectsZ - 1;
    /// Of the filler: how often a green turns red (of 10), and how often a cell of reels 2 and 4 turns wild (of 100).
    static constexpr int kGreenKept = 5, kWildAbove = 75;
    static constexpr double kExperienceScale = 0.9;

    void init() override {
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        roundLightIndex = 2;
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 40}};
        boardPos = Vec2{127.8, 91.5};
        flip_pic = {};
        theme_musics_add = {"j1", "j2", "j3", "w2", "w3", "w6", "w9"};
        scanRules = {.wilds = wilds, .seesBonus = false, .derivesFeatures = false};
        keepsCellScales = true;
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter_notify/%d.png", 11},
                        {"scatter/%d.png", 36},
                        {"freespin_game/click/%d.png", 18},
                        {"jackpot/light_long/%d.png", 18},
                        {"jackpot/light_short/%d.png", 15},
                        {"jackpot/showAciton/%d.png", 50},
                        {"jackpot_game/click_out/%d.png", 31},
                        {"jackpot_game/click_tip_b/%d.png", 14},
                        {"jackpot_game/click_tip_g/%d.png", 14},
                        {"jackpot_game/click_tip_r/%d.png", 14}};
        ThemeModel4::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {5, 4, 109, 73},
                           .frameOffset = {48, 36},
                           .specialKeys = {"w", "s"}});
        options.animateScatter = call([this](CellPos pos) { return playScatter(pos); });
        options.dress = call([this](LayoutNode& game) { dressOptions(game); });
        pick.beforeOpen = call([this] { after(kResetDelay, [this] { meter.resetJcackpot(); }); });
        pick.prepare = call([this](Value& record) { scriptPicks(record); });
        pick.open = call([this](Value& record) {
            create<JarJackpotGame>(*this, kJars, std::move(record), call([this] { handOn(); }))->show();
        });
        preLoadResAsync();
    }

    void setControl(ThemeControl& control) override {
        ThemeModel4::setControl(control);
        if (star && !quor::padScaleY()) star->setPosition(kPhoneStarAt);
        initFrameNodeSelf();
    }

    // The floor behind the reels and the frame over them, under the effects. Both stand on the design area, which
    // rises with the reels on a taller screen.
    void initFrameNodeSelf() {
        spinLayer->setY(spinLayer->y() + quor::winFixY());
        const Vec2 origin = Vec2{0, quor::winFixY()} - spinLayer->position();
        spinLayer->add<Sprite>({.position = origin + kDesignCentre, .z = kFloorZ}, getPic("theme_frame/floor.png"));
        spinLayer->add<Layout>({.position = origin, .scale = LayoutNode::kLargeArtScale, .z = kFrameZ},
                               getPic("theme_frame/MainScene"));
    }

    void initPics() override {
        ThemeModel4::initPics();
        // A multiplier wild looks like the plain one until it wins.
        for (Symbol key : wild_m)
            specialPics[key] = getPic("i_w.png");
    }

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        Owned<ReelCell> cell = ThemeModel4::createCellSprite(key, slot);
        scaleCell(*cell);
        return cell;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        ThemeModel4::updateCellSprite(cell, key, slot);
        scaleCell(cell);
    }

    /// The experience symbol's common picture sits a little inside the cell; a spin's reset keeps it so.
    static void scaleCell(ReelCell& cell) { cell.sprite->setScale(cell.key == "d" ? kExperienceScale : 1); }

    SymbolList getFrames(int reel, std::optional<int> length) override {
        SymbolList keys = ThemeModel4::getFrames(reel, length);
        for (Symbol& key : keys)
            key = fillerKey(key, reel);
        return keys;
    }

    /// Half the greens turn red, and one plain cell in four on reels 2 and 4 turns wild.
    Symbol fillerKey(Symbol key, int reel) {
        if (key == Symbol(2)) return rng().between(1, 10) > kGreenKept ? Symbol(0) : key;
        const bool plain = key != "s" && key != "w" && key != "d";
        if (plain && (reel == 2 || reel == 4) && rng().between(1, 100) > kWildAbove) return "w";
        return key;
    }

    /// The client decides how many jars open and in which order their coins turn up; the server, which jackpot wins.
    void scriptPicks(Value& record) {
        LoginControl& login = LoginControl::getInstance();
        const std::string key = fmt::format("theme_{}_jackpot_game_cnt", themeid);
        const Value before = login.getDBWithKey(key);
        const std::optional<int> games = before ? std::optional(before.asInt()) : std::nullopt;
        login.saveDBWithKey(key, games.value_or(0) + 1);

        const Value& items = record["jackpot_game_item"];
        const PickScript script = makePickScript(items[items.size()].asText(), pickCount(games, rng()), rng());
        Value picks = Value::list();
        for (const std::string& pick : script.picks)
            picks.push(pick);
        record.set("jackpot_game_item", picks);
        Value left = Value::list();
        for (const std::string& closed : script.leftClosed)
            left.push(closed);
        record.set("jackpot_game_left_item", left);
    }

    /// Stretched a little on phones, larger on tablets, over the machine's backdrop.
    void dressOptions(LayoutNode& game) {
        if (quor::padScaleY()) {
            game.setScale(kOptionsTabletScale);
            game.setPosition(game.position() + kOptionsTabletShift);
        } else {
            game.setScale(1, kOptionsStretch);
        }
        const Ref<Node> root = game.control("container/di1");
        if (const std::string back = getPic("sep.png"); files().exists(back))
            root->add<Sprite>({.position = kDesignCentre, .z = -1}, back)->setSize(kDesignSize);
        game.add<Sprite>({.position = kDesignCentre, .z = -1}, getPic("freespin_game/di1.png"));
        for (int option : range(1, kOptions))
            game.control(fmt::format("tip_{}", option))->setBlend(Blend::Additive);
    }

    bool showsScatter(int reel) const {
        for (int place : range(1, row))
            if (retSymbol({reel, place}) == "s") return true;
        return false;
    }

    /// The first reel, and each of the next two while every reel before it shows a scatter.
    bool checkPlayNotifyInTheme(int reel) const {
        if (reel < 1 || reel > 3) return false;
        for (int before : range(1, reel - 1))
            if (!showsScatter(before)) return false;
        return true;
    }

    bool checkNotifyMusicState(int reel) override { return !checkPlayNotifyInTheme(reel); }

    void playNotifyPro(Symbol kind, CellPos pos) override {
        if (!checkPlayNotifyInTheme(pos.col) || !isInWindow(pos)) return;
        addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("scatter_notify/%d.png"), .count = 11});
    }

    EntryAnswer onEnterTheme(Value& reply) override {
        for (const char* sound : {"j1", "j2"})
            loadMusic(sound);
        return ThemeModel4::onEnterTheme(reply);
    }

    void initCollectJackpot(Value& reply) override { meter.initCollectJackpot(reply); }
    void theme_jackpot_symbol_count(Value& rets) override { meter.theme_jackpot_symbol_count(rets); }
    void dealThemeJpCmd(const Value& reply) override { meter.dealThemeJpCmd(reply); }
    void cleanJackpotStatus() override { meter.cleanJackpotStatus(); }

    void enterFreeSpin() override {
        if (!isEnteredFree) meter.setShown(false);
        isEnteredFree = true;
        ThemeModel4::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        meter.setShown(true);
        ThemeModel4::hideFreeSpinNode();
    }

    // The base's spin start raises a collect pool, which this machine's meter does not have; a tablet's side bar still
    // slides away.
    void onSpinStart() override {
        meter.fadeTip();
        if (hidePadBarOnSpin && padBar) padBar->hide();
    }

    // One hard blink while the lines cycle, two fade blinks otherwise.
    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        return ItemAnimation(show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key));
    }

    // The base plays the wild on its cell, looping in the opening of all wins; the lines that cycle after it add
    // nothing.
    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel4::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        nextSpinInterval = kWildPause;
        const Symbol key = retSymbol(pos);
        if (!wild_m.contains(key)) return;
        addWildBadge(
            *this, pos,
            {.multiple = std::stoi(key.text().substr(1)), .loops = true, .corner = getCellPos(pos) + kBadgeOffset})
            ->setScale(kBadgeScale);
        after(kBadgeSeconds,
              [this, pos] { animateNode().removeChildByName(fmt::format("wildBadge_{}_{}", pos.col, pos.row)); });
    }

    // The scatters play before the option screen; the free-spin step does not animate them again.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind == "s") return 0;
        return ThemeModel4::animateItem(kind, pos, play);
    }

    // Over the cell on the effect layer; the cell then keeps the last frame until the reels move again.
    double playScatter(CellPos pos) {
        playMusic("s1", true);
        return ThemeModel4::animateItem("s", pos, true).value_or(0);
    }

    const SymbolSet wild_m{"w2", "w3", "w4", "w5", "w6", "w8", "w10", "w15"};
    const SymbolSet wilds{"w", "w2", "w3", "w4", "w5", "w6", "w8", "w10", "w15"};
    bool isEnteredFree = false;

    SidesBehind sides{*this};
    FillerFilter filter{*this,
                        {{.keys = {"w"}, .barredReels = {1, 3, 5}},
                         {.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true, .barredInFreeSpins = true}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 40}, {{"w"}, 30}}, .others = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    SymbolEffects effects{*this, {.resetsPause = true}};
    FreeSpinOptions options{*this,
                            {.folder = "freespin_game/",
                             .layout = "freespin_game.csb",
                             .offsetY = 0,
                             .flashAdditive = true,
                             .screenZ = 1,
                             .raisesHeader = true,
                             .glows = FreeSpinOptions::Glows{}}};
    ThreeJackpotMeter meter{*this, kMeter};
    JackpotPick pick{*this, kPick};
};

const RegisterTheme<ThemeRedEzedor> registered{kThemeId};

}
