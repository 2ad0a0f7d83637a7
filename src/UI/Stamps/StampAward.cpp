/*
 * Celebrates a finished chapter or season: it opens the panel for that kind of award, runs a
 * label's number to the prize, rains coins behind it and pays. StampAward::show fixes the data,
 * the prize and the times of what follows, with one row of frame numbers for each kind. The coins
 * to pay sit in prize_ until collect takes them for the flight or, failing that, onExit takes them
 * for the user's balance. CoinLabel counts as a child of the label, and coinFall starts waves that
 * renew themselves.
 */
#include "UI/Stamps/StampAward.h"

#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampScreens.h"

#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kLayout = "stamp/csd/collect_finish";
constexpr Size kShadow{2400, 1200};
constexpr double kDimFade = 0.3;
constexpr Vec2 kCentre{640, 360};
constexpr double kTicksPerSecond = 30;
constexpr Coins kCountStart = 110000;
constexpr int kCoinsPerWave = 160;
constexpr int kWaveTrigger = 60;
constexpr double kCoinFps = 24;
constexpr int kCoinFrames = 23;

// Places on the panel's timeline, in frames; show turns those of the count into seconds. A chapter
// plays frames 0 to 230, counts for the time of 410 - 215 = 195 frames, then plays 410 to 435.
struct AwardTiming {
    std::string_view sound;
    int openTo;
    int countFrom;
    int countTo;
    int closeFrom;
};

constexpr AwardTiming kChapterTiming{"completeChapter", 230, 215, 410, 410};
constexpr AwardTiming kSeasonTiming{"completeAll", 300, 275, 755, 670};

// Plans a whole wave up front, one timer for each coin, 10 / 80 = 0.125 seconds apart with a
// little jitter. With no delay coin 1 appears after 0.175 to 0.275 seconds and coin 160 after
// about 20.
void startWave(Ref<Node> parent, std::shared_ptr<const List<Vec2>> points, double delay) {
    Random& random = rng();
    for (int k = 1; k <= kCoinsPerWave; ++k) {
        const double wait = std::max(delay - 0.5, 0.0) + k * 10.0 / 80 + random.between(5, 15) / 100.0;
        parent->after(wait, [parent, points, k] {
            Random& draw = rng();
            const auto coin = parent->add<Sprite>({.position = draw.pick(*points), .z = -1});
            quor::setEnableRecursiveCascading(*coin, true);
            coin->run(act::forever(act::animate(
                [] {
                    std::vector<std::string> frames;
                    for (int frame = 1; frame <= kCoinFrames; ++frame)
                        frames.push_back(fmt::format("newcoins/{}.png", frame));
                    return frames;
                }(),
                1 / kCoinFps)));
            coin->setOpacity(0);
            coin->setScale(draw.between(50, 80) / 100.0);
            coin->setRotation(draw.between(0, 360));
            coin->run(act::fadeIn(0.1));
            coin->run(act::sequence(act::moveBy(5, {0, -1500}), act::delay(0.3), coin->call([parent, points, k, coin] {
                // Coin 60 starts the next wave when its fall ends, about 7.6 + 5.3 = 12.9 seconds
                // in. This wave still has coins to drop until second 20, so the rain has no gap.
                if (k == kWaveTrigger && parent) startWave(parent, points, 0);
                coin->removeFromParent();
            })));
        });
    }
}

}

Ref<CoinLabel> CoinLabel::attach(Label& label) {
    return label.add<CoinLabel>();
}

void CoinLabel::init() {
    setUpdate(call([this](double dt) { tick(dt); }));
}

// Works out the step for 30 ticks a second; the label itself changes in tick. From 0 to 1000 in
// one second the step is ceil(1000 / 30) = 34, so the target is reached after about 0.98 seconds
// and tick cuts the last step short. Without animation a count in progress ends as well, because
// step_ goes to 0.
void CoinLabel::toNum(Coins target, double duration, bool animate) {
    if (!animate) {
        nowValue = static_cast<double>(target);
        endValue = target;
        step_ = 0;
        setNumber(target);
        return;
    }
    endValue = target;
    step_ = std::ceil((static_cast<double>(target) - nowValue) / (duration * kTicksPerSecond));
    // Ceil turns a small step downwards into 0: from 10 to 0 in a second it is ceil(-0.33). The
    // count would then never move, as tick takes 0 to mean at rest.
    if (step_ == 0 && static_cast<double>(target) != nowValue) step_ = target > nowValue ? 1 : -1;
}

std::string CoinLabel::setNumber(Coins value) {
    std::string text = FONTS::formatFull(value);
    if (const Ref<Label> label = parent().as<Label>()) label->setText(text);
    return text;
}

void CoinLabel::tick(double dt) {
    if (step_ == 0) return;
    nowValue += step_ * dt * kTicksPerSecond;
    const auto end = static_cast<double>(endValue);
    if ((step_ > 0 && nowValue >= end) || (step_ < 0 && nowValue <= end)) {
        nowValue = end;
        step_ = 0;
    }
    setNumber(static_cast<Coins>(std::ceil(nowValue)));
}

void coinFall(Node& parent, double delay) {
    Random& random = rng();
    auto points = std::make_shared<List<Vec2>>();
    // Each pair gives one point on the left (0 to 400) and one on the right (880 to 1280), so no
    // coin starts in the 480 units between. The waves share these 160 points.
    for (int pair = 1; pair <= kCoinsPerWave / 2; ++pair) {
        points->push({static_cast<double>(random.between(0, 400)), static_cast<double>(random.between(600, 840))});
        points->push({static_cast<double>(random.between(880, 1280)), static_cast<double>(random.between(600, 840))});
    }
    startWave(Ref<Node>(&parent), points, delay);
}

StampAward::StampAward(Callback<> next) : StampScreen(kLayout) {
    callback = std::move(next);
}

void StampAward::loadControls() {
    control("shadow")->setSize(kShadow);
    for (const char* name :
         {"Panel_finish/book_close/logo_1.0", "Panel_finish/book_close/logo_2.0", "Panel_finish/book_close/logo_3.0"})
        setShown(name, false);
    // Both panels are wired, whichever is shown. The close button hands over the other button too,
    // so the coins fly from the same place either way.
    for (const auto& [panel, close, button] :
         {std::tuple{"Panel_zhangjie", "Panel_zhangjie/Button_2", "Panel_zhangjie/Button_1"},
          std::tuple{"Panel_finish", "Panel_finish/Button_2_Copy", "Panel_finish/Button_1_Copy"}}) {
        const std::string origin = button;
        onClick(close, [this, origin] { collect(control(origin)); });
        onClick(button, [this, origin] { collect(control(origin)); });
        (void)panel;
    }
    // Back gives no button, so collect leaves at once without a flight and the payment falls to
    // onExit.
    onBack([this] { collect({}); });
}

std::string StampAward::panelName() const {
    return data_.type == StampAwardData::AWD_CHAPTERCOMPLETE ? "Panel_zhangjie" : "Panel_finish";
}

void StampAward::show(const StampAwardData& data) {
    data_ = data;
    handsOnPastScene = followsPastSceneChange(data_.getWay);
    fitLayoutToDesign();
    addToScene(kAlbumZ);
    addDimLayer(kDimFade);
    isShow = true;
    updateData();
    const bool chapter = data_.type == StampAwardData::AWD_CHAPTERCOMPLETE;
    const AwardTiming& timing = chapter ? kChapterTiming : kSeasonTiming;
    awardPrize = chapter ? data_.chapter.prize : data_.completeCoins;
    // Otherwise prize_ is left alone and the prize is only shown, as the count runs on awardPrize.
    if (awardPaysHere(data_.getWay)) {
        const std::optional<HeldCoins>& held = chapter ? data_.chapter.held : data_.completeHeld;
        if (held)
            prize_ = *held;
        else
            prize_.hold(awardPrize);
    }
    quor::playMusic(timing.sound, {.folder = "stamp/audio/"});
    runTimeLine(0, timing.openTo);

    if (!chapter) {
        // Season 2 ends on the season-collected celebration, which then hands on.
        callback =
            StampControl::getInstance().call([next = callback, season = data_.season, handsOn = handsOnPastScene] {
                if (!StampControl::getInstance().isSubSysReady("stampCollected") || season != 2) return next();
                const auto collected = create<StampCollected>(next);
                collected->handsOnPastScene = handsOn;
                collected->show();
            });
    }
    const std::string panel = panelName();
    setShown(panel + (chapter ? "/jinbidui_Copy" : "/jinbidui_Copy_Copy"), false);
    const auto prize = control<Label>(panel + (chapter ? "/icon" : "/icon_Copy"));
    const Ref<CoinLabel> counter = CoinLabel::attach(*prize);
    // Only the starting value: step_ is still 0, so tick leaves the label alone until toNum runs.
    // A prize below 110000 makes the count run downwards.
    counter->nowValue = kCountStart;
    prize->setText(std::to_string(kCountStart));

    after(frameSeconds(65), [this, panel] {
        const Ref<Node> holder = control(panel);
        addSpineAnimation(holder, {.path = "stamp/spine/background/spine",
                                   .animation = "animation2",
                                   .position = kCentre,
                                   .z = -1,
                                   .keep = true,
                                   .loop = true});
        for (int n = 1; n <= 4; ++n)
            particle_.push(
                quor::addParticle(holder, fmt::format("stamp/particle/guangdian{}.plist", n), kCentre, -1, 1.2));
    });
    after(3, [this, panel] {
        coinFall(*control(panel), 0);
        particle_.push(
            quor::addParticle(control(panel), "stamp/particle/particle_yanhua.plist", kCentre, -1, 1 / kLargeArtScale));
    });
    const double countStart = frameSeconds(timing.countFrom);
    const double countTime = frameSeconds(timing.countTo - timing.countFrom);
    after(
        countStart,
        [this, counter, countTime] {
            counter->toNum(awardPrize, countTime);
            quor::playMusic("coinUp", {.loop = true, .folder = "stamp/audio/"});
        },
        counter);
    // The moment the count ends, so the looping sound stops with it; hide stops it for a dialog
    // that closes earlier.
    after(countStart + countTime, [this, timing] {
        runTimeLine(timing.closeFrom, timing.closeFrom + 25);
        quor::stopMusic("coinUp", "stamp/audio/");
    });
}

void StampAward::updateData() {
    const bool chapter = data_.type == StampAwardData::AWD_CHAPTERCOMPLETE;
    setShown("Panel_zhangjie", chapter);
    setShown("Panel_finish", !chapter);
    if (chapter && data_.chapter.id > 0) {
        const StampLocation place = chapterLocation(data_.chapter.id);
        const bool first = place.album == 1;
        setShown("Panel_zhangjie/icon_1.0", first);
        setShown("Panel_zhangjie/icon_2.0", !first);
        setPicture(first ? "Panel_zhangjie/icon_1.0" : "Panel_zhangjie/icon_2.0",
                   stamps::chapterIconPath(place.album, place.page));
    }
    if (!chapter && data_.season > 0)
        for (int season = 1; season <= kStampSeasons; ++season)
            setShown(fmt::format("Panel_finish/book_close/logo_{}.0", season), season == data_.season);
}

// One collect per dialog: one flight, one credit, one continuation.
void StampAward::collect(Ref<Node> button) {
    if (std::exchange(collected_, true)) return;
    // prize_ is not taken on this way out; onExit pays what it holds.
    if (!button || awardPrize <= 0) return backToAlbum();
    for (const Ref<Particles>& system : particle_)
        if (system) system->stop();
    // Nothing is left to pay when a login or a machine's entry has brought a balance that holds the prize.
    const double flight = quor::flyCoinsOnButton(button, prize_.take());
    quor::setEnableRecursiveCascading(*node, true);
    node->run(act::fadeTo(flight / 2, 1));
    after(flight, [this] { backToAlbum(); });
}

// The scene may change under the award, or the back key close it: what the server has paid is the player's all the
// same.
void StampAward::onExit() {
    if (const Coins unpaid = prize_.take()) User::getInstance().addCoins(unpaid);
    StampScreen::onExit();
}

void StampAward::hide() {
    if (!beginHiding()) return;
    for (const char* sound : {"completeChapter", "completeAll", "coinUp"})
        quor::stopMusic(sound, "stamp/audio/");
    LayoutNode::hide();
}

}
