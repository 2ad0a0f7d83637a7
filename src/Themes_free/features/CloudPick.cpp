/*
 * Runs a bonus in which the player taps passing clouds to win more picks or free spins. Control
 * goes through enterStart, exitStart, enterGame, exitGame and enterCollect to collect, each
 * started by a tap or a timer; a resumed game joins at enterGame. The prizes are fixed by the
 * order of the record's items, whichever cloud is tapped. counters_ holds the true state and is
 * saved with every pick, before its animation, while the labels catch up as the prizes land. Flags
 * let each exit happen only once.
 */
#include "Themes_free/features/CloudPick.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "UI/common/LayoutNode.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace casino {

namespace {

// The bonus layer lies at 2, so a header or footer at 3 stands above it and a footer at 0 beneath
// it.
constexpr int kBonusZ = 2, kRaisedZ = 3, kLoweredZ = 0;
constexpr Vec2 kShadowSize{2400, 1200};
// The random ranges are whole tenths of a second: a draw of 12 means 1.2 s.
constexpr double kTenths = 10;
constexpr Coins kFullUpTo = 100'000'000;
constexpr int kIntroTo = 80, kStartExitFrom = 130, kStartExitTo = 135, kCollectTo = 90;
constexpr int kCloudZ = 1, kEffectZ = 5;

}

// Picks count from 1. A number outside the list gives a default prize instead of reading past it,
// and any type other than Picks counts as free spins.
CloudPrize cloudPrizeAt(const Value& items, int pick) {
    if (pick < 1 || pick > items.size()) return {};
    const Value item = items[pick];
    return {.kind = item["item_type"].asInt() == static_cast<int>(CloudPrizeKind::Picks) ? CloudPrizeKind::Picks
                                                                                         : CloudPrizeKind::FreeSpins,
            .value = item["item_value"].asInt()};
}

CloudPrize takeCloudPick(const Value& items, CloudPickCounters& counters) {
    --counters.picks;
    // Raised before the lookup, as clicked is also the place of the item just revealed. With 3
    // picks, none clicked and a first item of 2 more picks, the counters end at 1 clicked and 3 -
    // 1 + 2 = 4 picks.
    ++counters.clicked;
    const CloudPrize prize = cloudPrizeAt(items, counters.clicked);
    (prize.kind == CloudPrizeKind::Picks ? counters.picks : counters.freeSpins) += prize.value;
    // A list shorter than the picks has nothing more to reveal.
    if (counters.clicked >= items.size()) counters.picks = 0;
    return prize;
}

std::string cloudPrizeText(const CloudPrize& prize) {
    return fmt::format("+{}", prize.value);
}

CloudPick::CloudPick(const BonusGameContext& context, CloudPickLook look)
    : BonusGame(context), look_(std::move(look)) {}

std::string CloudPick::art(std::string_view name) const {
    return theme->getPic(name);
}

// Finds a page of the layout by its path under "root"; init must have made the layer first.
Ref<Node> CloudPick::stage(std::string_view name) const {
    return layer_->control(fmt::format("root/{}", name));
}

void CloudPick::init() {
    // Only missing fields are filled in, so a record that was already played keeps its progress
    // and a new one starts from the initial picks and spins.
    if (!data.has("clicked_index")) data.set("clicked_index", 0);
    if (!data.has("cur_picks")) data.set("cur_picks", data["init_picks"].asInt());
    if (!data.has("cur_freespins")) data.set("cur_freespins", data["init_free_spins"].asInt());
    counters_ = {.clicked = data["clicked_index"].asInt(),
                 .picks = data["cur_picks"].asInt(),
                 .freeSpins = data["cur_freespins"].asInt()};
    // The same rule as in takeCloudPick: when every item has been revealed, no picks are left,
    // whatever the record says.
    if (counters_.clicked >= data["items"].size()) counters_.picks = 0;
    save();

    const Ref<Header> header = HeaderControl::getInstance().header;
    if (header) header->setZOrder(kRaisedZ);
    Owned<LayoutNode> made = create<LayoutNode>(art(look_.layout));
    // layer_ is set before made is moved into the tree, after which made can no longer be used.
    layer_ = made;
    layer_->node->setScale(kArtScale);
    // Beside the header and the footer, which stand above it or beneath it.
    (header && header->parent() ? header->parent() : quor::scene())->addChild(std::move(made), kBonusZ);
    layer_->control("shadow")->setSize({kShadowSize.x, kShadowSize.y});
    // All pages and the layer itself start hidden; the enter methods show what they need.
    for (const char* name : {"node_start", "node_game", "node_collect"})
        stage(name)->setVisible(false);
    layer_->setVisible(false);
    setFooterZ(kRaisedZ);
}

// Copies the counters into the record before storing it, so that a resumed game goes on after the
// last pick. Once no picks are left the record is also marked as ended.
void CloudPick::save() {
    data.set("clicked_index", counters_.clicked)
        .set("cur_picks", counters_.picks)
        .set("cur_freespins", counters_.freeSpins);
    if (counters_.picks <= 0) data.set("end_game", true);
    BonusGame::saveBonus();
}

void CloudPick::setFooterZ(int z) const {
    if (theme->ctl && theme->ctl->footer) theme->ctl->footer->setZOrder(z);
}

// The look gives a screen point, which is converted into the page's own space because the light is
// added to the page.
void CloudPick::lightPanel(std::string_view panel) {
    addThemeClip(*theme, stage(panel), look_.panelLight,
                 {.position = pointIn(*stage(panel), *layer_, onScreen(look_.panelLightAt)), .z = kEffectZ});
}

void CloudPick::enterBonusGame() {
    enterStart();
    layer_->control("shadow")->setOpacity(0);
    quor::stopBackgroundMusic();
}

void CloudPick::resumeBonusGame() {
    // A resumed game looks as a fresh one past its start: the machine shows undimmed behind the collect panel.
    layer_->control("shadow")->setOpacity(0);
    // Comes before enterGame, which starts the game's own music.
    quor::stopBackgroundMusic();
    enterGame();
}

void CloudPick::enterStart() {
    theme->playMusic(look_.startSound);
    layer_->runTimeLine(0, kIntroTo);
    layer_->setVisible(true);
    stage("node_start")->setVisible(true);
    const auto button = stage("node_start")->descendant<Control>("Button_1");
    // The button stays dead until the page has come in; it and the light come on together.
    button->setTouchEnabled(false);
    layer_->after(look_.startArmed, [this, button] {
        button->setTouchEnabled(true);
        lightPanel("node_start");
    });
    button->onClick(layer_->call([this] {
        theme->playMusic("game2");
        exitStart();
    }));
}

void CloudPick::exitStart() {
    // The button can still be tapped while the page leaves, so later taps end here and enterGame
    // runs once.
    if (std::exchange(startExited_, true)) return;
    layer_->after(look_.startExit, [this] {
        layer_->runTimeLine(kStartExitFrom, kStartExitTo);
        layer_->after(look_.startExitStep, [this] {
            enterGame();
            stage("node_start")->setVisible(false);
        });
    });
}

void CloudPick::enterGame() {
    theme->playMusic(look_.music);
    const Ref<Node> game = stage("node_game");
    game->setVisible(true);
    // A resumed game skips enterStart, so the layer may still be hidden here. It is made visible
    // at opacity 0 and then faded in.
    layer_->setVisible(true);
    layer_->setOpacity(0);
    layer_->run(act::fadeIn(look_.gameFadeIn));
    layer_->runTimeLine(0, kIntroTo);
    setFooterZ(kLoweredZ);
    // The labels start from the saved counters and afterwards change only by steps, in pickCloud
    // and flyPrize.
    game->descendant<Label>("label_left")->setText(std::to_string(counters_.picks));
    game->descendant<Label>("label_spins")->setText(std::to_string(counters_.freeSpins));
    layer_->after(look_.cloudsAfter, [this] { startClouds(); });
}

// Two pictures fall endlessly, half a loop apart, so that one follows the other down the sky.
void CloudPick::runSky() {
    const Ref<Node> sky = stage("node_game")->descendant("bg");
    const Ref<Node> first = sky->child("bg_1"), second = sky->child("bg_2");
    const double half = look_.skyDrop / 2, halfLoop = look_.skyLoop / 2;
    for (const Ref<Node>& picture : {first, second})
        picture->setScaleY(picture->scaleY() * look_.skyStretch);
    const auto scroll = [this] {
        return act::forever(act::place(look_.skyTop), act::moveBy(look_.skyLoop, {0, -look_.skyDrop}));
    };
    second->run(act::forever(act::moveBy(look_.skyLoop, {0, -look_.skyDrop}), act::place(look_.skyTop)));
    // The first picture begins with half the drop in half the time, which is the same speed, and
    // only then joins the full loop. That keeps it half a loop off the second.
    first->run(act::sequence(act::moveBy(halfLoop, {0, -half}), scroll()));

    const Vec2 centre = pointIn(*sky, *layer_, onScreen(look_.skyCentre));
    addThemeParticles(*theme, sky, look_.stars, {.position = centre, .z = kEffectZ});
    addThemeParticles(*theme, sky, look_.stars2, {.position = centre, .z = kEffectZ});
    addThemeClip(*theme, sky, look_.skyLight, {.position = centre, .z = kEffectZ, .end = ClipEnd::Loop});
}

void CloudPick::startClouds() {
    runSky();
    ending_ = false;
    stage("node_game")->stopAllActions();
    // Drawn once, so all clouds of this game come at the same interval. The delay stands first in
    // the loop, so the first cloud also waits for it.
    spawnEvery_ = rng().between(look_.spawnFrom, look_.spawnTo) / kTenths;
    // The handle is kept so that pickCloud can stop new clouds when the picks run out.
    spawning_ = layer_->run(act::forever(act::delay(spawnEvery_), layer_->call([this] { addCloud(); })));
}

// Draws until the place lies at least cloudSpacing from the last one. A range at least twice the
// spacing wide always leaves a choice: from 100 to 500 with a spacing of 200, a last place of 300
// still allows 100 and 500. A range too narrow could keep the loop going for good.
int CloudPick::drawCloudX() {
    int x = rng().between(look_.cloudXFrom, look_.cloudXTo);
    if (!lastX_) lastX_ = x;
    while (std::abs(x - *lastX_) < look_.cloudSpacing)
        x = rng().between(look_.cloudXFrom, look_.cloudXTo);
    lastX_ = x;
    return x;
}

void CloudPick::addCloud() {
    const double x = drawCloudX();
    const Ref<Node> panel = stage("node_game")->descendant("Panel_9");
    const Ref<Layout> cloud = panel->add<Layout>({.position = {x, look_.cloudStartY}, .z = kCloudZ}, art(look_.cloud));
    // Both prize signs stay hidden until showPrize picks the one that fits, so a passing cloud
    // gives nothing away.
    cloud->child("pick")->setVisible(false);
    cloud->child("freepick")->setVisible(false);
    const double flight = rng().between(look_.flightFrom, look_.flightTo) / kTenths;
    // An untapped cloud rises or falls to its end, fades and removes itself, without costing a
    // pick.
    cloud->run(
        act::sequence(act::spawn(act::moveTo(flight, {x, look_.cloudEndY}), act::scaleTo(flight, look_.cloudEndScale)),
                      act::fadeOut(look_.cloudFade), act::removeSelf()));
    const auto button = cloud->child<Control>("btn_cloud");
    const Ref<Clip> idle =
        addThemeClip(*theme, button, look_.cloudIdle,
                     {.position = button->size().center(), .scale = look_.cloudIdleScale, .end = ClipEnd::Loop});
    idle->setOpacity(look_.cloudIdleOpacity);
    button->onClick(layer_->call([this, cloud] { pickCloud(cloud); }));
}

void CloudPick::pickCloud(const Ref<Node>& cloud) {
    // Ignores a cloud that is gone, one already tapped, and any tap after the last pick, so one
    // cloud cannot use up two picks.
    if (!cloud || cloud->name() == "picked" || ending_) return;
    cloud->setName("picked");
    const CloudPrize prize = takeCloudPick(data["items"], counters_);
    ending_ = counters_.picks <= 0;
    // Saved before the animations, so a game cut off during them does not repeat the pick.
    save();

    // Ends the flight along with its own fade and removal; the sequence further down removes the
    // cloud instead.
    cloud->stopAllActions();
    theme->playMusic(look_.clickSound);
    addThemeClip(*theme, cloud, look_.cloudTapped, {.z = kEffectZ});
    const auto button = cloud->child<Control>("btn_cloud");
    // Taken now as a plain point in the layer, because the cloud may be gone when the prize flies.
    const Vec2 from = pointIn(*layer_, *button, button->size().center());
    layer_->after(0, [this, cloud, prize, button] {
        if (!cloud) return;
        showPrize(cloud, prize);
        const auto left = stage("node_game")->descendant<Label>("label_left");
        // Steps the shown number rather than writing counters_.picks, which already holds the
        // prize. With 3 left and a prize of 2 more, the label goes to 2 now and to 4 when the
        // sparks land.
        left->setText(std::to_string(std::stoi(std::string(left->text())) - 1));
        button->setVisible(false);
    });
    cloud->run(act::sequence(act::delay(look_.cloudGone), act::removeSelf()));
    layer_->after(look_.prizeFlyAfter, [this, from, prize] { flyPrize(from, prize); });
    if (!ending_) return;
    // Clouds already on their way fly on, but ending_ makes their taps do nothing.
    spawning_.stop();
    layer_->after(look_.gameExit, [this] { exitGame(); });
}

void CloudPick::showPrize(const Ref<Node>& cloud, const CloudPrize& prize) {
    const Ref<Node> shown = cloud->child(prize.kind == CloudPrizeKind::Picks ? "pick" : "freepick");
    shown->setVisible(true);
    shown->child<Label>("label_count")->setText(cloudPrizeText(prize));
    // The "S" goes with every number but 1.
    shown->child("S")->setVisible(prize.value != 1);
}

void CloudPick::flyPrize(Vec2 from, const CloudPrize& prize) {
    theme->playMusic(look_.flySound);
    const auto counter =
        stage("node_game")->descendant<Label>(prize.kind == CloudPrizeKind::Picks ? "label_left" : "label_spins");
    const Vec2 to = pointIn(*layer_, *counter, counter->size().center());
    const Ref<Particles> sparks = addThemeParticles(*theme, layer_, look_.fly, {.position = from, .z = kEffectZ});
    sparks->run(act::sequence(act::moveTo(look_.prizeFlight, to), act::fadeOut(look_.prizeFade),
                              layer_->call([this, counter, prize, to] {
                                  addThemeClip(*theme, layer_, look_.counterFlash, {.position = to, .z = kEffectZ});
                                  // Read on landing, not at take-off, so that prizes and taps in
                                  // between are all counted in.
                                  const int shown = std::stoi(std::string(counter->text()));
                                  counter->setText(std::to_string(shown + prize.value));
                              }),
                              act::removeSelf()));
}

// Waits, fades the game page and only then stops its music and opens the collect page, so the two
// pages do not overlap.
void CloudPick::exitGame() {
    if (std::exchange(gameExited_, true)) return;
    layer_->after(look_.gameExitDelay, [this] {
        const Ref<Node> game = stage("node_game");
        game->run(act::sequence(act::fadeOut(look_.gameFadeOut), act::hide()));
        layer_->after(look_.gameFadeOut, [this] {
            theme->stopMusic(look_.music);
            enterCollect();
        });
    });
}

void CloudPick::enterCollect() {
    quor::stopBackgroundMusic();
    theme->playMusic(look_.collectSound);
    const Ref<Node> panel = stage("node_collect");
    // The total comes from the record's own field, not from counters_. Exactly 100,000,000 is
    // still written in full; anything above it is shortened.
    const Coins spins = data["free_spins"].asInt64();
    panel->descendant<Label>("label_count")
        ->setText(FONTS::format(spins, spins > kFullUpTo ? NumberStyle::Short : NumberStyle::Full));
    panel->setVisible(true);
    layer_->runTimeLine(0, kCollectTo);
    // Brings the footer back above the layer, which enterGame had put over it.
    setFooterZ(kRaisedZ);
    const auto button = panel->descendant<Control>("btn_collect");
    button->setTouchEnabled(false);
    layer_->after(look_.collectArmed, [this, button] {
        button->setTouchEnabled(true);
        lightPanel("node_collect");
    });
    button->onClick(layer_->call([this] { collect(); }));
}

void CloudPick::collect() {
    // A second tap during the fade would otherwise finish the bonus twice.
    if (std::exchange(collected_, true)) return;
    layer_->run(act::fadeOut(look_.collectFade));
    layer_->after(look_.collectEnd, [this] {
        setFooterZ(kLoweredZ);
        // A local copy is taken so that no member is read after finish, which may end this
        // object's life.
        const Ref<LayoutNode> layer = layer_;
        finish(0);
        if (layer) layer->removeFromParent();
    });
}

}
