/*
 * Runs the lamp feature of a spin from the server's reply to the final count of coins.
 * `onSpinStop` files the feature record under a step name, and `theme_deal_show` shows the line
 * wins and then starts the feature. The light runs to a cell of the chosen key, `land` picks the
 * handler for that key, and the `finish` callback passed along the way leads to `finishFeature`
 * and `closeFeature`. `proWinCoins` carries the win already shown in the footer between these
 * stages, so that the closing count adds just the rest. The frame object does the drawing.
 */
#include "Themes_free/ZuridevEdo777/ThemeZuridevEdo777.h"
#include "Model/Numbers.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"

namespace casino::zuridev_edo777 {

namespace {

constexpr double kCellWidth = 80.9, kCellHeight = 79;
constexpr double kBaseCellWidth = 114, kBaseCellHeight = 110;
constexpr Vec2 kBoardPos{198.2, 121.8};
constexpr Vec2 kSceneCentre{400, 225};
constexpr double kCounterFade = 0.2;
constexpr double kLandingToPrize = 2, kLandingToLuck = 1;
constexpr double kMissToFade = 2.5;
// The floor lies beneath the layer's children at z 0, and the frame goes one step under the
// effects.
constexpr int kFloorZ = -1, kFrameZ = SpinLayer::kEffectsZ - 1;

// The server may send a symbol as a number or as text; both become the text key of the board
// table, so 3 turns into "3".
BoardKey boardKeyOf(const Value& key) {
    return key.isNumber() ? std::to_string(key.asInt()) : key.asText();
}

// Each entry is a pair read from positions 1 and 2, as reply lists count from 1.
Cells cellList(const Value& list) {
    Cells cells;
    for (const Value& cell : list)
        cells.push({cell[1].asInt(), cell[2].asInt()});
    return cells;
}

}

void ThemeZuridevEdo777::init() {
    up_pic = big_pic = {};
    isShowWinNotify = isShowSlowWinEffect = scatterFastStop = true;
    keepsCellScales = true;
    notifyResIndex = 2;
    roundLightIndex = 2;
    boardPos = kBoardPos + Vec2{0, quor::winFixY()};
    theme_musics_add = {"r1", "r2", "t1", "t2", "t3", "t4", "t5", "w1", "w2", "w3", "w4", "w5", "w5_2", "w6"};
    frameAnimate = {{"wild/%d.png", 36},
                    {"theme_frame/animation/effect_enter/%d.png", 24},
                    {"theme_frame/animation/effect_blink_cell/%d.png", 32}};
    ThemeModel4::init(
        {.id = kThemeId, .count = 7, .lines = 50, .grid = {5, 3, kCellWidth, kCellHeight}, .specialKeys = {"w", "d"}});
    freeSpinsDealy = 0;
    // The name must match the key that `onSpinStop` sets in the reply, or the feature record would
    // not reach this step.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    preLoadResAsync();
}

void ThemeZuridevEdo777::initCellSize() {
    ThemeModel4::initCellSize();
    // The effects are scaled from a 114 by 110 cell to this grid's smaller one, about 0.71 across
    // and 0.72 down.
    const double scaleX = kCellWidth / kBaseCellWidth, scaleY = kCellHeight / kBaseCellHeight;
    speedUpScaleX = notifyScaleX = winCellScaleX = scaleX;
    speedUpScaleY = notifyScaleY = winCellScaleY = scaleY;
}

// Only "d" is scaled down. The others are set back to 1 explicitly, because a reused cell may have
// shown "d" before.
void ThemeZuridevEdo777::scaleCell(ReelCell& cell, Symbol key) const {
    if (key == "d")
        cell.sprite->setScale(kCellWidth / kBaseCellWidth, kCellHeight / kBaseCellHeight);
    else
        cell.sprite->setScale(1);
}

Owned<ReelCell> ThemeZuridevEdo777::createCellSprite(Symbol key, const CellSlot& slot) {
    Owned<ReelCell> cell = ThemeModel4::createCellSprite(key, slot);
    // The scale follows the key that the cell holds after the base call, not the argument.
    scaleCell(*cell, cell->key);
    return cell;
}

void ThemeZuridevEdo777::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    ThemeModel4::updateCellSprite(cell, key, slot);
    scaleCell(cell, cell.key);
}

// While wins are shown in turn, each symbol gets the single-item animation. Otherwise only
// numbered symbols animate, and lettered ones such as "w" get an empty animation.
ItemAnimation ThemeZuridevEdo777::getItemAnimate(Symbol key, CellPos, const WinShow& show) {
    if (show.cycling) return ItemAnimation(getSingleItemAnimate());
    return key.isNumber() ? ItemAnimation(getItemAnimate_4(key)) : ItemAnimation();
}

void ThemeZuridevEdo777::setControl(ThemeControl& control) {
    ThemeModel4::setControl(control);
    if (star && !quor::padScaleY()) star->setVisible(false);
    initFrameNodeSelf();
}

// Both nodes are children of `spinLayer`, so its position is subtracted from the screen point to
// get a local one.
void ThemeZuridevEdo777::initFrameNodeSelf() {
    spinLayer->add<Sprite>({.position = onScreen(kSceneCentre) - spinLayer->position(), .z = kFloorZ},
                           getPic("modify/floor.png"));
    // The frame's art is drawn in screen units, so it is not scaled as the larger layouts are.
    frameNode.build(spinLayer->add<Layout>({.position = onScreen({}) - spinLayer->position(), .z = kFrameZ},
                                           getPic("theme_frame/theme_frame")));
}

// The state of the last spin is cleared before the new record is looked at. Without a record
// `proWinCoins` stays empty, and `setWinCoins` then goes the base class's way.
void ThemeZuridevEdo777::onSpinStop(Value& rets) {
    ThemeModel4::onSpinStop(rets);
    proWinCoins.reset();
    rePlayWinNotify = false;
    if (const Value record = rets.take("theme_feature_data")) rets.set("theme_deal_show", record);
}

void ThemeZuridevEdo777::theme_deal_show(Value& rets) {
    const Value record = rets.take("theme_deal_show");
    // The win notify is played by the direct call below, so its own entry leaves the reply.
    // Crediting is held back as well, until the feature closes.
    rets.erase("play_win_notify");
    rets.set("setWinCoins", false);
    const double sweep = ctl->playWinNotify(rets, true);
    // A zero win is stored too: a set `proWinCoins` means that the footer count has begun, even at
    // 0, and steers `setWinCoins` and `closeFeature`.
    if (const std::optional<Coins> origin = replyCoins(rets["origin_win"], "win before the feature")) {
        proWinCoins = *origin;
        if (*origin > 0) ctl->addWinCoins_onlyFooter(*origin, 0, true);
    }
    fadeFreeSpinCounter(false);
    // The feature waits for the line wins to finish their sweep, whose length `playWinNotify`
    // returned.
    after(sweep, [this, rets, record]() mutable {
        playThemeFeature(rets, record, call([this, rets]() mutable { finishFeature(rets); }));
    });
}

void ThemeZuridevEdo777::fadeFreeSpinCounter(bool in) {
    // Outside free spins there may be no counter, or one that hangs on no parent; then there is
    // nothing to fade.
    if (!freeSpinNode || !freeSpinNode->parent()) return;
    freeSpinNode->setCascadeOpacity(true);
    freeSpinNode->run(in ? act::fadeIn(kCounterFade) : act::fadeOut(kCounterFade));
}

// Lights the ten prize cells and the cells of each listed key, then sends the light to the
// server's `obj_key`. A list of just "0" lights 10 + 4 = 14 lamps; keys that the board lacks are
// skipped.
void ThemeZuridevEdo777::playThemeFeature(Value& rets, const Value& record, Finish finish) {
    List<int> lit = boardCells().at("special");
    for (const Value& key : record["key_list"])
        if (const auto found = boardCells().find(boardKeyOf(key)); found != boardCells().end())
            for (int cell : found->second)
                lit.push(cell);
    const double enter = frameNode.playEnterFeature(0, lit, cellList(rets["win_pos_list"]));

    const auto cells = boardCells().find(boardKeyOf(record["obj_key"]));
    if (cells == boardCells().end() || cells->second.empty()) {
        // Nothing to land on: the feature ends as a landing that pays nothing would.
        after(enter, [this, finish] {
            frameNode.fadeOutFeatureScene();
            after(ZuridevEdo777Frame::kDefaultFade, finish);
        });
        return;
    }
    // The server fixes the key, and chance here only chooses which of its cells is hit. For "0"
    // that is 5, 13, 31 or 39, so the prize does not change.
    const int target = rng().pick(cells->second);
    after(enter, [this, rets, record, target, finish]() mutable {
        frameNode.runToObjKey(
            target, true, call([this, rets, record, target, finish]() mutable { land(rets, record, target, finish); }));
    });
}

// Maps the landed key to its handler and hands over everything in a `Prize`. The handler owns the
// course from then on and must call `finish`, or the spin would never close.
void ThemeZuridevEdo777::land(Value& rets, const Value& record, int target, Finish finish) {
    const BoardKey key = boardKeyOf(record["obj_key"]);
    using Handler = void (ThemeZuridevEdo777::*)(Prize);
    Handler handler = nullptr;
    double wait = kLandingToPrize;
    if (key == "bar_1" || key == "bar_2" || key == "bar_3") {
        handler = &ThemeZuridevEdo777::playJackpotCollect;
    } else if (key == "left_luck") {
        handler = &ThemeZuridevEdo777::playLeftLuckGame;
        wait = kLandingToLuck;
    } else if (key == "right_luck") {
        handler = &ThemeZuridevEdo777::playRightLuckGame;
        wait = kLandingToLuck;
        // Makes `finishFeature` show the wins a second time, with the final positions if the reply
        // has them.
        rePlayWinNotify = true;
    } else if (key == "free_spins") {
        handler = &ThemeZuridevEdo777::playFreeSpinsCollect;
    } else if (!isPrizeKey(key)) {
        // A symbol pays only if it is among the listed keys. Otherwise `handler` stays null and
        // the landing counts as a miss.
        for (const Value& lit : record["key_list"])
            if (boardKeyOf(lit) == key) handler = &ThemeZuridevEdo777::playTheItemCollect;
    }

    if (!handler) {
        // A miss darkens the lamp, holds for 2.5 seconds and fades for 0.2 before `finish` runs.
        frameNode.selectTheIndex(target, true);
        after(kMissToFade, [this, finish] {
            frameNode.fadeOutFeatureScene();
            after(ZuridevEdo777Frame::kDefaultFade, finish);
        });
        return;
    }
    const Landing landing = frameNode.selectTheIndex(target);
    // Handlers get an empty map when the record has no data, so they can look up keys without
    // testing for it.
    const Value data = record["key_data"] ? record["key_data"] : Value::map();
    Prize prize{.finish = finish, .result = rets, .data = data, .key = key, .lamp = landing.lamp};
    after(wait, [this, handler, prize]() mutable { (this->*handler)(std::move(prize)); });
}

// Counts the rest of the win, then closes. After a right-luck game the wins are swept again first,
// and closing waits for that sweep.
void ThemeZuridevEdo777::finishFeature(Value& rets) {
    if (!rePlayWinNotify) {
        if (proWinCoins) setWinCoins(rets);
        closeFeature();
        return;
    }
    if (const Value final = rets["final_win_pos_list"]) rets.set("win_pos_list", final);
    const double sweep = ctl->playWinNotify(rets, true);
    if (proWinCoins) setWinCoins(rets);
    after(sweep, [this] { closeFeature(); });
}

void ThemeZuridevEdo777::setWinCoins(Value& rets) {
    if (!proWinCoins) {
        ThemeModel4::setWinCoins(rets);
        return;
    }
    // The footer already shows the win before the feature; the rest is counted on top of it.
    const Coins rest = rets["total_win"].asInt64() - *proWinCoins;
    ctl->addWinCoins_onlyFooter(rest, *proWinCoins, true);
    // Marks the coins as set without handing on, which `closeFeature` does through `handleResult`
    // once the scene is cleared.
    ctl->setWinCoins_noHandle(true);
}

void ThemeZuridevEdo777::closeFeature() {
    fadeFreeSpinCounter(true);
    ctl->genSpecials();
    frameNode.resetFeatureScene();
    if (proWinCoins) {
        ctl->handleResult();
        return;
    }
    // Without a win shown ahead, the standard crediting credits the spin and hands on, once.
    ctl->setWinCoins(ctl->rets);
}

void ThemeZuridevEdo777::adjustTheme(Value& reply) {
    ThemeModel4::adjustTheme(reply);
    const Value data = reply["theme_data"];
    // Emptied first, because a later reply would otherwise append to the old factors and bars 1 to
    // 3 would keep reading those.
    jackpotConfig = {};
    for (const Value& times : data["jackpot_data"])
        jackpotConfig.push(times.asDouble());
    frameNode.setWinnerWithEnterTheme(data["winner_data"]);
    // Comes after the factors are read, since the jackpot labels are the bet times these factors.
    dealAboutBetChange();
}

void ThemeZuridevEdo777::dealAboutBetChange() {
    ThemeModel4::dealAboutBetChange();
    // The bet can change before the frame is built or the control is set; the labels are then left
    // alone.
    if (ctl && frameNode.isBuilt()) frameNode.adjustJackpotWithCurBet(ctl->getCurTotalBet(), jackpotConfig);
}

void ThemeZuridevEdo777::dealThemeJpCmd(const Value& reply) {
    // Ignores an empty message and one meant for another theme, so the winner card shows wins of
    // this machine only.
    if (!reply || reply["theme_id"].optInt() != themeid) return;
    frameNode.slideNextWinner(reply);
}

// Constructing this object at program start registers the machine under its id.
const RegisterTheme<ThemeZuridevEdo777> registered{kThemeId};

}
