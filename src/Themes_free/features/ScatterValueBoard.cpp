/*
 * Keeps the free spins' value board and runs the timed sequence that fills it. `onSpinStop` reads
 * the change symbol and puts `kStep` into the result itself, so the step does not depend on the
 * server sending it. `theme_deal_show` then passes a running delay through the collect, the
 * changers and the new wilds, each returning the time at which it ends. `index_` is the last slot
 * taken, moved on by a collect and set anew by `resetBoard`. The board is built once in
 * `onSetControl`, which has to come before an entry or a collect, as both work on its nodes.
 */
#include "Themes_free/features/ScatterValueBoard.h"

#include "Model/Theme/Machine.h"
#include "UI/Slot/Star.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

namespace casino {

namespace {

constexpr std::string_view kStep = "theme_deal_show";
constexpr std::string_view kMultiple = "theme_win_multiple";
constexpr std::string_view kValue = "free_spin_scatter";
constexpr std::string_view kChangeTo = "change_to_symbol";
constexpr std::string_view kToWild = "symbol_update_to_wild";

constexpr Color kGrey = Color::grey(100);
constexpr int kStarZ = 1;

// The collect.
constexpr double kValueLeaves = 0.75;
constexpr double kSparkFlight = 0.5;
constexpr int kEffectFrames = 19;
// Counted in turn from the spark's landing: the value lights after 0.3 s, and the adjust label
// pops 1 s after that.
constexpr double kValueLights = 0.3, kAdjustPops = 1;
constexpr double kAdjustStart = 1.4, kAdjustHold = 0.1, kAdjustBack = 0.1, kAdjustSwell = 1.2, kAdjustSwellTime = 0.05;
constexpr double kAdjustFade = 0.3;

// The tip.
constexpr Vec2 kTipAt{330, 230};
constexpr double kTipScale = 0.5, kTipStays = 3, kTipFade = 0.5, kTipFadeOnSpin = 0.5;

// The new wilds.
constexpr int kToWildFrames = 10;
constexpr double kWildPicture = 1.0 / 6;

std::string textOf(const Value& value) {
    return value.asText();
}

}

ScatterValueBoard::ScatterValueBoard(Theme& owner, Config config)
    : ThemeFeature(owner), config_(config), changer_(owner, {.step = "",
                                                             .frames = "changer/%d.png",
                                                             .frameCount = config.changerFrames,
                                                             .fps = config.changerFps,
                                                             .sound = "w3",
                                                             .soundOncePerSpin = true,
                                                             .startScale = 0.5,
                                                             .fullScale = config.symbolScale,
                                                             .growTime = 1}) {}

ScatterValueBoard::~ScatterValueBoard() = default;

void ScatterValueBoard::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
    theme.defineStep(kMultiple, [this](Value& rets) { theme_win_multiple(rets); });
}

// The board.

void ScatterValueBoard::onSetControl() {
    if (!fsGame_) initFsGame();
}

void ScatterValueBoard::initFsGame() {
    // Lifts the star over the board, which is added at order 0.
    if (theme.star) theme.star->setZOrder(kStarZ);
    fsGame_ = theme.add<Layout>({.position = config_.position, .scale = 1, .z = 0, .name = kBoard},
                                theme.getPic("fsgame/fsgame"));
    fsGame_->setVisible(false);
    adjust_ = fsGame_->child<Label>("bg/adjust");
    // Read before the first pop, so that each pop scales from the layout's own size and not from
    // one left by an earlier pop.
    adjustScale_ = adjust_->scale();
    resetBoard({});
    tipEvent();
}

void ScatterValueBoard::tipEvent() {
    if (const Ref<Node> button = fsGame_->findChild("bg/tipBtn")) {
        quor::addClickEvent(button, theme.call([this] {
            if (showState_)
                removeTip(0);
            else
                showTipNode();
        }));
    }
    showTipNode();
}

void ScatterValueBoard::showTipNode() {
    const std::string picture = theme.getPic("fsgame/tips.png");
    if (!files().exists(picture) || !theme.inFreeSpins()) return;
    // A tip that still stands loses its pending removal and starts its 3 s anew.
    if (tipNode_) {
        tipNode_->stopAllActions();
        tipNode_->setOpacity(255);
    } else {
        tipNode_ = quor::scene()->add<Sprite>({.position = kTipAt, .scale = kTipScale}, picture);
    }
    showState_ = true;
    tipNode_->run(act::sequence(act::delay(kTipStays), tipNode_->call([this] { removeTip(kTipFade); })));
}

void ScatterValueBoard::removeTip(double fade) {
    showState_ = false;
    // Emptied before the fade, so that a tap during it builds a new tip instead of reviving the
    // one on its way out. The local reference keeps the node alive when this runs from the tip's
    // own action.
    const Ref<Sprite> tip = std::exchange(tipNode_, {});
    if (!tip) return;
    tip->stopAllActions();
    if (fade > 0)
        tip->run(act::sequence(act::fadeOut(fade), act::removeSelf()));
    else
        tip->removeFromParent();
}

ScatterValueBoard::Slot ScatterValueBoard::slot(int number) const {
    const Ref<Node> node = fsGame_->child(fmt::format("bg/node_{}", number));
    return {.effect = node->child<Sprite>("effect"), .value = node->child<Label>("value")};
}

void ScatterValueBoard::setStatus(int number, const Value& value, bool animated) {
    const Slot place = slot(number);
    greyValue(number);
    place.effect->setVisible(false);
    if (!value) {
        place.value->setVisible(false);
        return;
    }
    place.value->setText(textOf(value));
    place.value->setVisible(!animated);
    if (!animated) return;

    place.effect->setVisible(true);
    playSelfFrameAnimation(*place.effect, {.pattern = theme.getPic("fsgame/effect/%d.png"),
                                           .count = kEffectFrames,
                                           .end = FrameEnd::Hold,
                                           .blend = config_.slotLightBlend});
    theme.after(
        kValueLights,
        [place] {
            place.value->setVisible(true);
            place.value->setColor(Color::white());
        },
        place.value);
    // The text is captured as a copy, since `value` is a reference that may be gone when this runs
    // 1.3 s later.
    theme.after(kValueLights + kAdjustPops, [this, text = textOf(value)] {
        // `greyBoards` may still be fading this label. Its remaining steps would hide the new
        // text, so they are stopped first and the opacity is set back.
        adjust_->stopAllActions();
        adjust_->setText(text);
        adjust_->setVisible(true);
        adjust_->setOpacity(255);
        adjust_->setScale(kAdjustStart * adjustScale_);
        adjust_->run(act::sequence(act::delay(kAdjustHold), act::scaleTo(kAdjustBack, adjustScale_),
                                   act::scaleTo(kAdjustSwellTime, kAdjustSwell * adjustScale_),
                                   act::scaleTo(kAdjustBack, adjustScale_)));
    });
}

// Each entry is a slot number and its value. `index_` becomes the highest number and not the
// count: entries for slots 1 and 3 make the next collect fill slot 4. Numbers outside 1 to 5 are
// skipped.
void ScatterValueBoard::resetBoard(const Value& data) {
    index_ = 0;
    for (int number : range(1, boardCnt))
        setStatus(number, {}, false);
    adjust_->setVisible(false);
    for (const Value& pair : data) {
        const int number = pair[1].asInt();
        if (number < 1 || number > boardCnt) continue;
        setStatus(number, pair[2], false);
        index_ = std::max(index_, number);
    }
}

void ScatterValueBoard::greyValue(int number) {
    if (config_.greysValues) slot(number).value->setColor(kGrey);
}

void ScatterValueBoard::greyBoards() {
    if (!fsGame_) return;
    for (int number : range(1, boardCnt))
        greyValue(number);
    if (!adjust_->isVisible()) return;
    // The opacity returns only after the label is hidden. Earlier it would flash up again, and
    // without it the label would stay transparent when next made visible.
    adjust_->run(act::sequence(act::fadeOut(kAdjustFade), act::hide(),
                               adjust_->call([adjust = adjust_] { adjust->setOpacity(255); })));
}

// The slot is taken as the wait for the spark begins, and its number travels with the callbacks,
// so the landing fills the slot that the spark was aimed at. With all five slots taken, or with an
// empty value, nothing flies and `index_` stays.
void ScatterValueBoard::collectScatterValue(const Value& value, CellPos pos) {
    if (index_ >= boardCnt || !value) return;
    const int number = ++index_;
    const Ref<Node> target = fsGame_->child(fmt::format("bg/node_{}", number));
    Node& space = *target->parent();
    // The spark lives in the slot's parent, so the cell's position is converted through world
    // space into that node's own.
    flyParticle(space, {.file = theme.getPic("fsgame/fly.plist"),
                        .from = space.toLocal(theme.toWorld(theme.getCellScenePos(pos))),
                        .to = target->position() + config_.sparkLands,
                        .time = kSparkFlight,
                        .delay = config_.sparkWaits});
    theme.after(config_.sparkWaits, [this] { theme.playMusic("w7", true); });
    theme.after(config_.sparkWaits + kSparkFlight, [this, number, value] { setStatus(number, value, true); });
}

// Entry and free spins.

void ScatterValueBoard::adjustTheme(Value& reply) {
    if (reply["free_spins"].asInt() > 0 && reply["free_spin_data"]) firstEnterFreespinData_ = reply["free_spin_data"];
}

void ScatterValueBoard::enterFreeSpin() {
    // Only the first call after `hideFreeSpinNode` fills the board. A later one would put the
    // entry's data back over the values collected since.
    if (!std::exchange(isEnteredFree_, true)) enterFreespin(firstEnterFreespinData_);
}

void ScatterValueBoard::enterFreespin(const Value& data) {
    fsGame_->setVisible(true);
    resetBoard(data);
}

void ScatterValueBoard::outFreespin() {
    fsGame_->setVisible(false);
}

void ScatterValueBoard::hideFreeSpinNode() {
    isEnteredFree_ = false;
    firstEnterFreespinData_ = {};
    outFreespin();
}

// The spin.

void ScatterValueBoard::onSpinStart() {
    playScatterTag_ = false;
    if (showState_) removeTip(kTipFadeOnSpin);
    greyBoards();
}

void ScatterValueBoard::onSpinStop(Value& rets) {
    changeToSymbol_ = Symbol::fromValue(rets[kChangeTo]);
    rets.set(kStep, true);
}

Symbol ScatterValueBoard::changerKey() const {
    return changeToSymbol_ ? changeToSymbol_ : Symbol(0);
}

std::optional<double> ScatterValueBoard::animateItem(Symbol, CellPos, bool) {
    // After a collect, symbols get a length of 0 here and the board dims instead. The collect's
    // own call also comes after `playScatterTag_` is raised, so `collecting_` marks it and lets it
    // pass without an answer.
    if (collecting_ || !playScatterTag_) return std::nullopt;
    greyBoards();
    return 0;
}

// With the default lengths and all three parts present, the collect starts at 0, the changers at
// 5.3 s and the wilds at 7.3 s, and the step hands on after about 8.13 s. A part whose key is
// absent adds no time.
void ScatterValueBoard::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    double delay = 0;
    if (rets.has(kValue)) {
        delay = collectScatter(rets.take(kValue), delay);
        playScatterTag_ = true;
    }
    if (changeToSymbol_) delay = playSymbolChange(changeToSymbol_, delay);
    if (rets.has(kToWild)) delay = playToWild(toCells(rets.take(kToWild)), delay);
    theme.after(delay, [this] {
        // The scan is made again because `playToWild` may have written wilds into the result.
        if (theme.ctl->rets["item_list"]) theme.ctl->genSpecials();
        theme.handOn();
    });
}

double ScatterValueBoard::collectScatter(const Value& value, double delay) {
    const Cells& scatters = theme.ctl->specials.s.cells();
    if (!scatters.empty()) {
        const CellPos pos = scatters.front();
        theme.after(delay, [this, value, pos] {
            theme.playMusic("s1", true);
            collecting_ = true;
            theme.animateItem("s", pos, true);
            collecting_ = false;
            theme.after(kValueLeaves, [this, value, pos] { collectScatterValue(value, pos); });
        });
    }
    return delay + config_.collectLength;
}

double ScatterValueBoard::playSymbolChange(Symbol symbol, double delay) {
    Cells changers;
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (theme.retSymbol({reel, row}) == "c") changers.push({reel, row});
    // With no changer in the window the delay goes back unchanged, so the step does not wait for a
    // show.
    if (changers.empty()) return delay;
    theme.after(delay, [this, changers, symbol] {
        for (CellPos pos : changers)
            changer_.runChangerAction(pos, symbol);
    });
    return delay + config_.changerLength;
}

double ScatterValueBoard::playToWild(const Cells& fromZero, double delay) {
    Cells cells;
    // The result counts cells from 0: {0, 2} is reel 1, row 3. Cells outside the window are
    // dropped.
    for (const auto [col, row] : fromZero)
        if (const CellPos pos{col + 1, row + 1}; theme.isInWindow(pos)) {
            // The result changes at once and the picture only after `delay`, so the scan at the
            // end of the step finds the wild.
            if (Value column = theme.ctl->rets["item_list"][pos.col]) column.set(pos.row, "w");
            cells.push(pos);
        }
    theme.after(delay, [this, cells] { showToWild(cells); });
    return delay + config_.toWildLength;
}

void ScatterValueBoard::showToWild(const Cells& cells) {
    for (CellPos pos : cells) {
        addFrameAnimation(
            theme.animateNode(),
            {.pattern = theme.getPic("wild_to/%d.png"), .count = kToWildFrames, .position = theme.getCellPos(pos)});
        theme.playMusic("w2", true);
        theme.after(kWildPicture, [this, pos] { theme.retCell(pos)->sprite->setPicture(theme.getPic("i_w.png")); });
    }
}

void ScatterValueBoard::theme_win_multiple(Value& rets) {
    const int multiple = rets.take(kMultiple).asInt();
    theme.playMusic("w5", true);
    // `playLayoutMultiple` gives the time to wait before the board dims and the step hands on.
    theme.after(playLayoutMultiple(multiple), [this] {
        greyBoards();
        theme.handOn();
    });
}

}
