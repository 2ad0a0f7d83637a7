// Big, mega and five-of-a-kind wins, jackpots, and running out of coins.

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Bonus/BigWinMultiControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Promotion/DialogControl.h"
#include "Controllers/Slot/JackpotControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "ThemeControls/ThemeEffectControl.h"
#include "UI/Dialog_effect/SuperBigwinDialog.h"
#include "UI/Slot/Footer.h"
#include "UI/common/ShakyNode.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Widgets.h"
#include "plugins/Facebook.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {

/// What plays when the edition has no dialog of its own for a win.
struct ThemeControl::Celebration {
    const char* layout;
    // In seconds. showSpecialEffect() turns it into frames for the layout, and times the shake,
    // the particles and the hand-over from it.
    double duration;
    int shake;
    const char* sound;
    /// When the win reaches the balance.
    double creditAfter;
    // Asks for the five-of-a-kind particles and the layout's sideways move; without their file the
    // big-win particles play instead.
    bool isFiveOfAKind = false;
};

namespace {

constexpr const char* kBackParticles = "theme/big_win_particle_b.plist";
constexpr const char* kFrontParticles = "theme/big_win_particle_f.plist";
constexpr const char* kFiveBackParticles = "5ofakind/lizi1.plist";
constexpr const char* kFiveFrontParticles = "5ofakind/lizi2.plist";

Ref<Particles> addParticles(Node& parent, const char* file, double duration) {
    const Vec2 top{quor::resSize.width / 2, quor::winSize().height};
    Ref<Particles> particles = parent.add<Particles>({.position = top}, file);
    particles->setDuration(duration);
    return particles;
}

}

// Loads at most one of the three win effects, in the order the pipeline tries them, since
// mega_win() and big_win() drop a five of a kind from the result. It has to run before
// free_spins(), which sets freewin: a first award would otherwise look like extra spins within a
// round.
void ThemeControl::checkLoadEffectRes(const Value& result) {
    ThemeEffectControl& router = ThemeEffectControl::getInstance();
    if (result["mega_win"])
        router.pubCheckLoadMegaWin(*this);
    else if (result["big_win"])
        router.pubCheckLoadBigWin(*this);
    else if (result["5ofakind"])
        router.pubCheckLoadFiveOfAKind(*this);

    if (result["jackpot_win"] || result["theme_jackpot_coins"]) router.pubCheckLoadJackpot(*this);
    if (result["free_spins"] && freewin)
        router.pubCheckLoadFreespinMore(*this);
    else if (result["free_spins"])
        router.pubCheckLoadFreespinStart(*this);
}

double ThemeControl::tryShowSpecialEffect(const Celebration& celebration) {
    // specialItemDelay_ is a point on the clock, not a length. If it is 12.0 and the clock shows
    // 11.5, the show waits 0.5 + 0.3 = 0.8 s, and a big win with creditAfter 0.4 reaches the
    // balance after 1.2 s.
    const double untilWildsRest =
        specialItemDelay_ ? *specialItemDelay_ - Runtime::current().clock().elapsed() + 0.3 : 0;
    // Copies the celebration, because the caller's is a temporary that is gone by the time a
    // delayed show runs.
    const auto show = [this, celebration] {
        showSpecialEffect(celebration);
        quor::playMusic(celebration.sound);
    };
    if (untilWildsRest > 0)
        later(untilWildsRest, call(show));
    else
        show();
    later(celebration.creditAfter + untilWildsRest, call([this] { checkAdjustWin(); }));
    return untilWildsRest;
}

void ThemeControl::showSpecialEffect(const Celebration& celebration) {
    const double duration = celebration.duration;
    const bool five = celebration.isFiveOfAKind && files().exists(kFiveBackParticles);
    const double emitting = five ? 0.7 * duration : duration;
    theme->shakyNode->shaky(duration, celebration.shake);

    const Ref<Node> stage = quor::scene()->add<Node>();
    addParticles(*stage, five ? kFiveBackParticles : kBackParticles, emitting);
    const Ref<Layout> layout = stage->add<Layout>({.position = {0, quor::winFixY()}}, celebration.layout);
    layout->play(0, duration * Clock::kFramesPerSecond);
    // 2.2 + 0.3 s ends the move just as the 2.5 s celebration does.
    if (five) layout->run(act::sequence(act::delay(2.2), act::moveBy(0.3, {200, 0})));
    addParticles(*stage, five ? kFiveFrontParticles : kFrontParticles, emitting);

    stage->after(duration - 0.05, [] {
        constexpr double kBurstTime = 0.2;
        // Hangs on the scene, not the stage, so that the stage's removal cannot cut it off; it
        // therefore has to remove itself. A rate of 100 / 0.2 = 500 a second gives about 100
        // particles.
        const Ref<Particles> burst = addParticles(*quor::scene(), kBackParticles, kBurstTime);
        burst->setEmissionRate(100 / kBurstTime);
        burst->setAutoRemove(true);
    });
    // This is where the pipeline goes on, 0.8 s after the celebration's length; without handOn()
    // the spin would not finish.
    stage->run(act::sequence(act::delay(duration + 0.8), act::removeSelf(), handOn()));
}

void ThemeControl::logWin(std::string_view code, Coins coins) const {
    LoginControl::getInstance().addLog(code, Value::map({{"themeid", theme->themeid}, {"coins", coins}}));
}

void ThemeControl::mega_win(Value& result) {
    result.erase("mega_win");
    // One win gets one celebration: left in, the key would bring up fiveofakind() on a later pass.
    result.erase("5ofakind");
    const Coins win = result["total_win"].asInt64();
    logWin("K0Z", win);
    if (ThemeEffectControl::getInstance().pubPlayMegaWin(*this, {win, WinLevel::Mega, getCurTotalBet()}, handOn()))
        return;
    files().addSearchPath("res/megawin");
    tryShowSpecialEffect(
        {.layout = "megawin/megawin.csb", .duration = 230.0 / 60, .shake = 4, .sound = "main1", .creditAfter = 0.75});
}

void ThemeControl::big_win(Value& result) {
    result.erase("big_win");
    result.erase("5ofakind");
    const Coins win = result["total_win"].asInt64();
    logWin("K0Y", win);
    // Only for the edition's dialog. The built-in celebration resumes the pipeline itself through
    // handOn(), so using this callback there as well would run handleResult() twice.
    const auto done = [this, win] {
        handleResult();
        offerAdAfterBigWin(win);
    };
    if (ThemeEffectControl::getInstance().pubPlayBigWin(*this, {win, WinLevel::Big, getCurTotalBet()}, call(done)))
        return;

    constexpr double kDuration = 170.0 / 60;
    const double wait = tryShowSpecialEffect(
        {.layout = "bigwin/bigwin.csb", .duration = kDuration, .shake = 3, .sound = "main0", .creditAfter = 0.4});
    // 170 / 60 + 0.5 is about 3.33 s, so with no wait for wilds the ad is offered some 0.3 s
    // before the stage hands on at 3.63 s.
    later(kDuration + 0.5 + wait, call([this, win] { offerAdAfterBigWin(win); }));
}

void ThemeControl::offerAdAfterBigWin(Coins win) {
    const BigWinMultiControl& wheel = BigWinMultiControl::getInstance();
    if (freewin || wheel.finalCoins > BIGWINLIMITERANGE) return;
    // With a value of 30, about 30 draws in 100 end here without an ad, but only above level 4; up
    // to level 4 the draw changes nothing.
    if (rng().between(1, 100) <= wheel.systemtools_bigwinmu_pdf(win) && User::getInstance().level > 4) return;

    ADSControl& ads = ADSControl::getInstance();
    if (!ads.canShowAds("bigwin")) return;
    ads.showAds(AdsInterstitialType::Bigwin);
    Facebook::getInstance().logEvent("InterstitialAd - BigWin", 1);
}

void ThemeControl::fiveofakind(Value& result) {
    result.erase("5ofakind");
    // The edition's dialog plays on over the following steps.
    if (ThemeEffectControl::getInstance().pubPlayFiveOfAKind(*this)) return handleResult();
    tryShowSpecialEffect({.layout = "5ofakind/5ofakind.csb",
                          .duration = 2.5,
                          .shake = 2,
                          .sound = "main2",
                          .creditAfter = 0.3,
                          .isFiveOfAKind = true});
}

void ThemeControl::winJackpot(Value& result) {
    const auto amount = replyCoins(result.take("jackpot_win"), "the jackpot's win");
    if (!amount) {
        theme->cleanJackpotStatus();
        return handleResult();
    }
    const Coins win = *amount;
    enableAuto(false);
    logWin("K11", win);
    JackpotControl::getInstance().resetCoins(theme->themeid, result["jackpot_init_pool"].optInt64());

    // A jackpot never joins the total of a free-spin round.
    const Callback<> done = call([this, win] {
        User::getInstance().addCoins(win);
        onFinishSuperBigWinDialog();
        handleResult();
    });
    // The machine's own dialog comes first, then the edition's, then the built-in one. Whichever
    // shows must run done, since nothing else here credits the jackpot or resumes the pipeline.
    if (theme->checkShowSelfJackpotDialog(win, done)) return;
    if (ThemeEffectControl::getInstance().pubPlayJackpot(*this, win, done))
        return later(2, call([this] { theme->cleanJackpotStatus(); }));

    quor::playMusic("jackpot0");
    const auto dialog = create<SuperBigwinDialog>(win, SuperBigwinDialog::WinType::Jackpot, done);
    dialog->show();
    theme->dressJackpotDialog(*dialog);
    theme->cleanJackpotStatus();
}

void ThemeControl::out_of_coins() {
    // No handleResult() follows, so the remaining steps and finshSpin() are not reached, and the
    // spin's state and the buttons have to be put right here.
    spinning = false;
    if (autoSpin) enableAuto(false);
    footer->enableBtns(true);
    DialogControl::getInstance().showOutOfCoins(getCurTotalBet(), hasBeenOutOfCoins_);

    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10OUT_COINS",
                                        Value::map({{"bet", getCurBet().toValue().asText()}}));
    preferences().setInt("out_of_coins_count", preferences().getInt("out_of_coins_count") + 1);
    // Set only after the dialog was given the old value, so the call that passes false is also the
    // one that counts the user.
    if (!std::exchange(hasBeenOutOfCoins_, true)) ADSControl::getInstance().addFreeUserIndex();
}

}
