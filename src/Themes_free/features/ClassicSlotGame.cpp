/*
 * Runs a classic-slot bonus game from its start page through its spins to the collect page. init
 * builds the hidden layout and the reels; a fresh game enters by the start page, while a resumed
 * one drops the spins already played and goes straight to the reels. toSpin then schedules the
 * spins, their saves, the prize and the collect page in advance on the layout's timers. Pages and
 * buttons are driven by the look, and the prize comes from the server's data, not from the faces
 * shown.
 */
#include "Themes_free/features/ClassicSlotGame.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ClassicReels.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Control.h"

namespace casino {

namespace {

constexpr int kGameZ = 1000, kCollectZ = 1001;
constexpr int kBlankStop = 30;
constexpr int kReels = 3;
constexpr int kPrices = 8;

constexpr double kStageFade = 0.4, kGameFadeIn = 0.3, kSpinAfter = 0.3;
constexpr int kFillerSteps = 24;
constexpr double kParticleAfter = 0.9;
// The fade begins 1/6 second after the coins land and takes 0.4, so it ends at 0.5667, just as the
// pages are removed.
constexpr double kFadeAfterFlight = 1.0 / 6, kDoneAfterFlight = 0.5667;
constexpr double kPrizeBlink = 3;
constexpr Vec2 kCollectFrom{-150, 0};

/// The filler strips of the three reels, read from their start at every spin.
const std::array<List<int>, kReels> kFillers{
    List<int>{26, 23, 29, 25, 23, 25, 28, 27, 22, 27, 29, 22, 29, 26, 29, 24, 25, 23, 28, 22, 25, 24, 27, 24,
              27, 24, 25, 22, 25, 24, 25, 27, 23, 29, 22, 26, 28, 25, 29, 26, 22, 26, 28, 29, 25, 23, 27, 28},
    List<int>{22, 27, 26, 22, 26, 24, 29, 24, 28, 26, 28, 22, 29, 23, 26, 28, 22, 26, 23, 26, 25, 24, 26, 25,
              27, 26, 29, 22, 27, 29, 25, 22, 26, 24, 29, 28, 26, 25, 28, 29, 23, 27, 23, 28, 22, 29, 24, 29},
    List<int>{23, 25, 29, 28, 24, 28, 22, 27, 22, 26, 29, 27, 22, 28, 22, 25, 27, 22, 25, 28, 24, 27, 25, 23,
              29, 26, 28, 23, 26, 27, 22, 25, 23, 26, 24, 27, 23, 25, 23, 25, 29, 27, 25, 22, 27, 23, 26, 24}};

// Bottom to top.
constexpr std::array<std::array<int, ClassicReels::kSprites>, kReels> kStartFaces{
    {{29, 26, 24, 27}, {23, 26, 23, 25}, {22, 27, 25, 27}}};

}

// A record lists five positions, counted from 1. When the first is the blank mark, the faces are
// at 2 and 4, and the leading 0 makes the reel put a filler at the bottom; otherwise they are at
// 1, 3 and 5. So 30, 24, 30, 26, 30 gives 0, 24, 26 and a blank stop.
ClassicStop getSpinDataByCol(const Value& reelRecord) {
    if (reelRecord[1].asInt() == kBlankStop)
        return {.ids = {0, reelRecord[2].asInt(), reelRecord[4].asInt()}, .blank = true};
    return {.ids = {reelRecord[1].asInt(), reelRecord[3].asInt(), reelRecord[5].asInt()}};
}

ClassicSlotGame::ClassicSlotGame(const BonusGameContext& context, ClassicSlotLook made)
    : BonusGame(context), look(std::move(made)) {}

// Defined here, where ClassicReels is a complete type, as destroying the owned reels needs it.
ClassicSlotGame::~ClassicSlotGame() = default;

std::string ClassicSlotGame::art(std::string_view name) const {
    return theme->getPic(name);
}

std::string ClassicSlotGame::getItem(int id) const {
    return art(fmt::format("classicItem/{}.png", id));
}

void ClassicSlotGame::init() {
    // Set before the base class initialises, so the data already carries the end by then. Such a
    // game counts as ended from the start, and toSpin schedules no saves for it.
    if (look.endsAtOnce) data.set("end_game", true);
    BonusGame::init();
    initGameDialog();
}

void ClassicSlotGame::initGameDialog() {
    Owned<LayoutNode> made = create<LayoutNode>(art(look.layout));
    // Taken before the layout is moved into the theme; layer_ is how the rest of the game reaches
    // it.
    layer_ = made;
    layer_->node->setScale(LayoutNode::kLargeArtScale);
    theme->addChild(std::move(made), kGameZ);
    if (look.blocksBackKey) layer_->blockBackKey();
    quor::exShadow(layer_->control("root"));
    // Both pages stay hidden until enterStart or enterGame shows them.
    for (const std::string& stage : {look.startNode, look.gameNode})
        layer_->setShown("root/" + stage, false);
    // A collect page of a layout of its own may have no place in the game's.
    if (look.collectLayout.empty())
        layer_->setShown("root/" + look.collectNode, false);
    else if (const Ref<Node> unused = layer_->findControl("root/" + look.collectNode))
        unused->setVisible(false);

    const Ref<Node> game = layer_->control("root/" + look.gameNode);
    const Ref<Layout> floor = game->add<Layout>(art(look.floorLayout));
    // Without a named holder the floor layout itself carries the reels and is moved into place;
    // otherwise a node inside it does. The floor has to be placed before the frame is made, since
    // the frame copies its position.
    const Ref<Node> holder = look.reelHolder.empty() ? Ref<Node>(floor) : floor->descendant(look.reelHolder);
    if (look.reelHolder.empty()) floor->setPosition(look.holderAt);
    // Over the reels, in the floor's place.
    frame_ = game->add<Layout>({.position = floor->position(), .z = 2}, art(look.frameLayout));
    reels_ = std::make_unique<ClassicReels>(ClassicReelsLook{.reelWidth = look.reelWidth,
                                                             .rowPitch = look.rowPitch,
                                                             .fillerSteps = kFillerSteps,
                                                             .fillers = kFillers,
                                                             .picture = [this](int id) { return getItem(id); }});
    reels_->build(*theme, *holder, kStartFaces);
    initPriceValue();
    // The collect page is in the game's own layout unless openCollectLayout puts another here;
    // collect compares the two to know what to remove.
    collectLayer_ = layer_;
}

// A layout takes every touch while it exists, so a collect page of its own comes only as it opens.
void ClassicSlotGame::openCollectLayout() {
    Owned<LayoutNode> own = create<LayoutNode>(art(look.collectLayout));
    collectLayer_ = own;
    own->node->setScale(LayoutNode::kLargeArtScale);
    if (quor::padScaleY()) own->node->setY(look.collectTabletY);
    quor::exShadow(own->control("root"));
    if (const Ref<Node> shadow = own->findControl("root/shadow")) shadow->setOpacity(0);
    // Both the page and the whole layout start hidden; enterCollect shows them once the amount is
    // written.
    own->setShown("root/" + look.collectNode, false);
    own->setVisible(false);
    theme->addChild(std::move(own), kCollectZ);
}

// Needs the frame, which holds the labels. A label the frame lacks is skipped, so a layout may
// show fewer than eight prices.
void ClassicSlotGame::initPriceValue() {
    const Value& prices = data["price_list"];
    for (int index : range(1, kPrices))
        if (const Ref<Label> label = frame_->findDescendant<Label>(fmt::format("label{}", index)))
            label->setText(FONTS::format3(prices[index].asInt64()));
}

void ClassicSlotGame::stopMusic() {
    theme->stopMusic(theme->inFreeSpins() ? look.freeMusic : look.baseMusic);
}

void ClassicSlotGame::enterBonusGame() {
    enterStart();
    if (look.clearsShadowAtStart)
        if (const Ref<Node> shadow = layer_->findControl("root/shadow")) shadow->setOpacity(0);
    stopMusic();
}

void ClassicSlotGame::resumeBonusGame() {
    // With 2 spins played of 5, items keeps entries 3 to 5. Erasing the count lets saveSpin begin
    // again from 1 against the shortened list, so the end is still found at its last entry.
    if (const std::optional<int> played = data["click_Index"].optInt()) {
        Value rest = Value::list();
        const Value& items = data["items"];
        for (int index = *played + 1; index <= items.size(); ++index)
            rest.push(items[index]);
        data.set("items", rest).erase("click_Index");
    }
    stopMusic();
    enterGame();
}

void ClassicSlotGame::enterStart() {
    const std::string path = "root/" + look.startNode;
    layer_->runTimeLine(0, look.startTo);
    layer_->setShown(path, true);
    const Ref<Node> panel = layer_->control(look.startPanel);
    onStartShown(*panel);
    if (!look.titleClip.empty())
        layer_->after(
            look.titleClipAfter,
            [this, panel] {
                const Ref<Node> title = panel->descendant(look.title);
                addSpineAnimation(title->parent(), {.path = art("spine/" + look.titleClip + "/spine"),
                                                    .position = title->position(),
                                                    .z = title->zOrder() + 1,
                                                    .scale = 1});
            },
            panel);
    theme->playMusic(look.startSound);
    // The button does nothing until this delay has passed, which leaves the opening animation time
    // to play.
    layer_->after(look.startArmedAfter, [this, path] {
        layer_->onClick(look.startButton, [this, path] {
            // Further taps during the fade are ignored; a second enterGame would schedule all the
            // spins twice.
            if (std::exchange(started_, true)) return;
            layer_->control(path)->run(act::sequence(act::fadeOut(kStageFade), act::hide()));
            // Cleared here unless enterBonusGame has already done it.
            if (!look.clearsShadowAtStart)
                if (const Ref<Node> shadow = layer_->findControl("root/shadow")) shadow->setOpacity(0);
            layer_->after(kStageFade, [this] { enterGame(); });
        });
    });
}

void ClassicSlotGame::enterGame() {
    times_ = spinsLeft();
    const Ref<Node> game = layer_->control("root/" + look.gameNode);
    game->setVisible(true);
    // The page's children must take on its opacity, or they would stand at full strength while it
    // fades in.
    game->setCascadeOpacity(true);
    game->setOpacity(0);
    game->run(act::fadeIn(kGameFadeIn));
    if (!look.gameMusic.empty()) theme->playMusic(look.gameMusic);
    onReelsIn();
    // The fade-in also takes 0.3 seconds, so the first spin starts as the page is fully visible.
    layer_->after(kSpinAfter, [this] { toSpin(); });
}

void ClassicSlotGame::toSpin() {
    FooterClassic::Timing timing = look.timing;
    timing.times = times_;
    if (const Ref<FooterClassic> classic = footer(); classic && times_ > 0) classic->runByData(timing);
    for (int spin : range(1, times_)) {
        layer_->after(look.period * (spin - 1), [this] { spinOnce(); });
        // The save falls at the end of the spin's period. A spin broken off before that is not
        // counted, and a resumed game plays it again.
        if (!look.endsAtOnce) layer_->after(look.period * spin, [this] { saveSpin(); });
    }
    // The prize is timed from the start of the last spin. With three spins, a period of 4 and a
    // prize delay of 3 it comes at 4 * 2 + 3 = 11. With no spins left it comes at once.
    const double prizeAt = look.period * std::max(times_ - 1, 0) + (times_ > 0 ? look.prizeAfter : 0);
    layer_->after(prizeAt, [this] { showPrice(); });
    layer_->after(prizeAt + look.collectAfter, [this] { enterCollect(); });
}

void ClassicSlotGame::spinOnce() {
    // Raised before use, because the items are counted from 1.
    ++spinIndex_;
    reels_->roll(data["items"][spinIndex_]);
    if (look.spinSounds > 0) theme->playMusic(fmt::format("classic_{}", rng().between(1, look.spinSounds)));
}

void ClassicSlotGame::saveSpin() {
    const int played = data["click_Index"].asInt() + 1;
    data.set("click_Index", played);
    // The end is set before the save, so the record of the last spin already carries it.
    if (played >= data["items"].size()) data.set("end_game", true);
    saveBonus();
}

Coins ClassicSlotGame::prize() const {
    // A prize that yields no amount counts as 0, so the game can still be collected and closed.
    return replyCoins(data["bonus_value"], "the classic game's prize").value_or(0);
}

void ClassicSlotGame::showPrice() {
    const Coins prize = this->prize();
    if (const Ref<FooterClassic> classic = footer()) classic->addWinCoins(prize);
    reels_->blink(kPrizeBlink);
    // A look with its own prize sound uses it for any prize; the choice by size below is for looks
    // without one.
    if (!look.prizeSound.empty()) return theme->playMusic(look.prizeSound, true);
    const Coins bet = replyCoins(data["bet"], "the classic game's bet").value_or(0);
    // Without the test for a bet above 0, a missing bet would make even a prize of 0 a top win.
    // With a bet of 100 and a limit of 10 bets, 1000 is a top win and 999 a small one.
    const bool top = bet > 0 && static_cast<double>(prize) >= static_cast<double>(bet) * look.topWinBets;
    theme->playMusic(top ? "w_classic_win_top" : "w_classic_win_small");
}

void ClassicSlotGame::enterCollect() {
    // Comes first, because it changes collectLayer_, which everything after it works on.
    if (!look.collectLayout.empty()) openCollectLayout();
    const std::string path = "root/" + look.collectNode;
    const Coins prize = this->prize();
    const Ref<Label> label = collectLayer_->control<Label>(look.collectLabel);
    label->setText("$" + amountText(prize, look.collectFullUpTo));
    collectLayer_->setVisible(true);
    collectLayer_->runTimeLine(0, look.collectTo);
    collectLayer_->setShown(path, true);
    quor::exShadow(collectLayer_->control(path), "shadow_Copy");
    onCollectShown();
    quor::stopBackgroundMusic();
    theme->playMusic(look.collectSound);
    if (!look.collectParticle.empty())
        layer_->after(kParticleAfter, [this, label] { addThemeParticles(*theme, label, look.collectParticle); });
    // As on the start page, the button is armed after a delay, so a stray tap cannot close the
    // page as it opens.
    layer_->after(look.collectArmedAfter,
                  [this] { collectLayer_->onClick(look.collectButton, [this] { collect(); }); });
}

void ClassicSlotGame::collect() {
    // Further taps are ignored, so the coins are collected once.
    if (std::exchange(collected_, true)) return;
    const std::string path = "root/" + look.collectNode;
    const Ref<Node> button = collectLayer_->control(look.collectButton);
    const Coins prize = this->prize();
    markEnded();
    // The returned flight time sets when the pages fade and when the game finishes.
    const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition() + kCollectFrom, prize);
    layer_->after(flight + kFadeAfterFlight, [this, path] {
        for (const Ref<Node>& node : {collectLayer_->control(path), layer_->control("root/" + look.gameNode)}) {
            // When the look keeps the collect page from fading, the game page behind it still
            // fades.
            if (!look.fadesCollect && node != layer_->control("root/" + look.gameNode)) continue;
            node->setCascadeOpacity(true);
            node->run(act::fadeOut(kStageFade));
        }
    });
    layer_->after(flight + kDoneAfterFlight, [this, prize] {
        theme->playMusic(theme->inFreeSpins() ? look.freeMusic : look.baseMusic);
        onCollected();
        // A collect page inside the game's layout goes with layer_; one of its own has to be
        // removed separately.
        if (collectLayer_ != layer_) collectLayer_->removeFromParent();
        layer_->removeFromParent();
        finish(prize);
    });
}

}
