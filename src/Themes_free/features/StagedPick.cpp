/*
 * Runs the frame of a staged bonus game around a saved record, while derived classes supply the
 * stages. `init` prepares the record and a root that is not yet in the scene; entering or resuming
 * shows that root and then starts a stage. The closing path goes from the collect panel through
 * its button, the coin flight and `hide` to `finish`. The total is set on the way into that path
 * and handed on at its end, and one-way flags keep the payment and the closing from running twice.
 */
#include "Themes_free/features/StagedPick.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Touch.h"
#include "engine/widgets/Control.h"

#include <limits>

namespace casino {

namespace {

// The game sits at 1, between the header's resting 0 and its raised 2, so raising the header is
// what puts it over the game.
constexpr int kGameZ = 1, kRaisedHeaderZ = 2;
constexpr double kShowFade = 0.2, kAfterFlight = 1;

void raiseHeader(bool raised, bool footerToo, const Theme& theme) {
    if (footerToo && quor::padScaleY() && theme.ctl && theme.ctl->footer)
        theme.ctl->footer->setZOrder(raised ? kRaisedHeaderZ : 0);
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(raised ? kRaisedHeaderZ : 0);
}

/// The root of a game, which may leave touches alone until its play begins.
class StagedRoot final : public LayoutNode {
public:
    StagedRoot(std::string_view path, bool claims) : LayoutNode(path), claims_(claims) {}

    // Without a claim no listener is registered at all, so the root takes part in no touch until
    // `claim` sets the flag and registers it.
    void addLayoutNodeEventListener() override {
        if (claims_) LayoutNode::addLayoutNodeEventListener();
    }
    void claim() {
        claims_ = true;
        addLayoutNodeEventListener();
    }

private:
    bool claims_;
};

}

Coins StagedSum::total() const {
    Coins product = 0;
    constexpr Coins kMost = std::numeric_limits<Coins>::max() / 4;
    // The factors are multiplied one at a time with an overflow check on each: 120, 2 and 5000
    // give 240, then 1200000. A missing multiple counts as 1. An overflow, a negative product or
    // one above a quarter of the type's range gives 0.
    if (__builtin_mul_overflow(win, multiple.value_or(1), &product) || __builtin_mul_overflow(product, bet, &product) ||
        product > kMost || product < 0)
        return 0;
    return product;
}

std::string StagedSum::text(std::string_view times) const {
    std::string line = quor::int2String(win);
    if (multiple) line += std::string(times) + quor::int2String(*multiple);
    return line + std::string(times) + FONTS::format(bet, NumberStyle::TwoDecimals) + " = " +
           FONTS::format(total(), NumberStyle::TwoDecimals);
}

StagedPick::StagedPick(const BonusGameContext& context, StagedPickLook look)
    : BonusGame(context), look_(std::move(look)) {}

void StagedPick::init() {
    // The game works on its own copy, which is what it saves.
    data = data.clone();
    // Defaults are cloned too, so that changes to the record, such as a list being used up, do not
    // reach `look_`.
    for (const auto& [key, value] : look_.defaults.entries())
        if (!data.has(key)) data.set(key, value.clone());
    // `unshown_` owns the root until `show` hands it to a parent; `root_` refers to the same node
    // throughout, so `initLayout` can already use it.
    unshown_ = create<StagedRoot>(art(look_.root), look_.claimsTouches);
    root_ = unshown_;
    initLayout();
    saveBonus();
}

bool StagedPick::inFreeSpins() const {
    return theme->ctl && theme->ctl->freewin.has_value();
}

void StagedPick::enterBonusGame() {
    show();
    enterFirstStage();
}

void StagedPick::resumeBonusGame() {
    show();
    resumeStage(stage());
}

void StagedPick::setStage(std::string_view name) {
    data.set("stateStage", name);
}

void StagedPick::beginStage(std::string_view name) {
    setStage(name);
    saveBonus();
}

void StagedPick::revealOthers(int choices, const Callback<bool(int)>& taken, std::string_view list,
                              const Callback<void(int, Coins)>& show) const {
    // A copy, as a reveal may come after the record has changed.
    const Value values = data[list].clone();
    // List positions start at 1, and `next` moves on just for choices not taken: with 3 choices, 2
    // taken and values 50 and 80, choice 1 shows 50 and choice 3 shows 80. A list that is too
    // short leaves the last choices unshown.
    int next = 1;
    for (int choice = 1; choice <= choices && next <= values.size(); ++choice)
        if (!taken(choice)) show(choice, values[next++].asInt64());
}

std::optional<Value> StagedPick::takeFirst(std::string_view list) {
    Value items = data[list];
    if (!items.isList() || items.empty()) return std::nullopt;
    // `items` refers to the record's own list rather than a copy, so the removal shortens the
    // record; it is not saved until the caller does so.
    return items.removeAt(1);
}

void StagedPick::appendTo(std::string_view list, Value item) {
    if (!data[list].isList()) data.set(list, Value::list());
    data[list].push(std::move(item));
}

void StagedPick::saveBonus() {
    // The flag goes in before the base class saves, so it is part of the same save. A record in
    // which `items` is not a list does not end the game here.
    const bool inEndStage = look_.itemsStage.empty() || stage() == look_.itemsStage;
    if (inEndStage && data["items"].isList() && data["items"].empty()) data.set("end_game", true);
    BonusGame::saveBonus();
}

void StagedPick::show() {
    // The root is given away further down, which makes a repeated call do nothing.
    if (!unshown_) return;
    if (look_.blocksBackKey) root_->blockBackKey();
    raiseHeader(true, look_.raisesFooter, *theme);
    const Ref<Header> header = HeaderControl::getInstance().header;
    const Ref<Node> parent = look_.onHeaderLayer && header && header->parent() ? header->parent() : quor::scene();
    parent->addChild(std::move(unshown_), kGameZ);
    if (look_.fadesIn) {
        root_->node->setOpacity(0);
        root_->node->run(act::fadeIn(kShowFade));
    }
    if (!inFreeSpins()) root_->after(look_.musicAfter, [this] { theme->playMusic(look_.music); });
}

double StagedPick::hide(double delay) {
    // A second call schedules nothing, so the total is handed on once.
    if (std::exchange(hiding_, true)) return delay + look_.hideFade;
    root_->after(delay, [this] {
        // Opacity has to cascade, or the root's children would stay fully visible while it fades.
        root_->node->setCascadeOpacity(true);
        root_->node->run(act::fadeOut(look_.hideFade));
        root_->after(look_.hideFade, [this] {
            raiseHeader(false, look_.raisesFooter, *theme);
            const Coins won = totalWin_;
            root_->removeFromParent();
            finish(won);
        });
    });
    return delay + look_.hideFade;
}

Ref<LayoutNode> StagedPick::addPanel(std::string_view file, int z, Ref<Node> parent, bool claims) {
    Owned<LayoutNode> made = create<StagedRoot>(art(file), claims);
    Ref<LayoutNode> panel = made;
    quor::exShadow(panel->node);
    (parent ? parent : Ref<Node>(root_))->addChild(std::move(made), z);
    return panel;
}

void StagedPick::claimTouches() {
    // The cast relies on `init` having created the root as a `StagedRoot`.
    root_.as<StagedRoot>()->claim();
}

void StagedPick::enterCollectStage() {
    theme->playMusic(look_.collectSound);
    const StagedSum sum = initCollectData();
    // The total is fixed here, and the label, the coin flight and `hide` all use this value, so
    // later changes to the record do not alter what is paid.
    totalWin_ = sum.total();
    collectPanel_ = addPanel(look_.collect.layout, 10);
    collectPanel_->setText("label_win_coins", FONTS::formatFull(totalWin_));
    collectPanel_->setText("label_win_string", sum.text(look_.collect.times));
    collectPanel_->runTimeLine(0, look_.collect.lastFrame);
    const auto button = collectPanel_->control<Control>(look_.collect.button);
    // The button is disabled and has no handler until `armedAfter` has passed, so an early tap
    // can't cut the opening short.
    button->setTouchEnabled(false);
    collectPanel_->after(look_.collect.armedAfter, [this, button] {
        button->setTouchEnabled(true);
        button->onClick(collectPanel_->call([this, button] { collect(button); }));
    });
}

void StagedPick::collect(const Ref<Control>& button) {
    // Disabling the button is backed by this flag, so a second click that still arrives pays
    // nothing.
    if (std::exchange(collected_, true)) return;
    quor::playMusic(look_.pressSound);
    button->setTouchEnabled(false);
    Vec2 from = button->worldPosition() + look_.collect.flightShift;
    if (look_.collect.raisedByScreenOffset) from.y += quor::winFixY();
    const double flight = ctl->collectFinalCoins(quor::scene(), from, totalWin_);
    // A flight of 1.5 seconds closes the game after 2.5; with no flight there is nothing to wait
    // for, and the delay is 0.
    collectPanel_->after(flight > 0 ? flight + kAfterFlight : 0, [this] { enterCollectNextStage(); });
}

void StagedPick::enterCollectNextStage() {
    if (!inFreeSpins()) theme->stopMusic(look_.music);
    hide();
}

void StagedPick::bindPick(const Ref<Node>& target, const PickTouch& rules, Callback<bool()> isOpen, Callback<> pick) {
    const Ref<Node> pressed = rules.pressed ? rules.pressed : target;
    // The resting scale is read once, at binding, so the node must already have its final size:
    // each release returns it to this value.
    const double rest = pressed->scaleX();
    auto release = [pressed, rest] {
        if (pressed) pressed->setScale(rest);
    };
    TouchHandlers handlers{.insideOnly = true, .isButton = true};
    handlers.began = root_->call([target, pressed, rest, isOpen, scale = rules.pressScale, click = rules.pressSound,
                                  onPress = rules.onPress](const Touch& touch) {
        // Returning false declines the touch, so a closed or missed target neither clicks nor
        // shrinks.
        if (!isOpen() || !quor::containsPointByRepair(touch.location, target)) return false;
        if (!click.empty()) quor::playMusic(click);
        pressed->setScale(rest * scale);
        if (onPress) onPress();
        return true;
    });
    handlers.ended = root_->call([this, target, release, isOpen, pick, sound = rules.pickSound,
                                  anywhere = rules.endsAnywhere, onLetGo = rules.onLetGo](const Touch& touch) {
        release();
        // `isOpen` is asked again because the stage may have moved on during the press, for
        // example through a pick made with another finger. The scale is restored first, whether or
        // not a pick follows.
        if (!isOpen() || (!anywhere && !quor::containsPointByRepair(touch.location, target))) {
            if (onLetGo) onLetGo();
            return;
        }
        if (!sound.empty()) theme->playMusic(sound);
        pick();
    });
    handlers.cancelled = root_->call([release, onLetGo = rules.onLetGo](const Touch&) {
        release();
        if (onLetGo) onLetGo();
    });
    target->addTouchListener(std::move(handlers));
}

}
