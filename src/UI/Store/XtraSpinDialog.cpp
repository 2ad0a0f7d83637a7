/*
 * Runs a small slot machine that sells the same pack a second time at a multiplier. The outcome is
 * drawn while the dialog loads, before the player pays, and the reels merely play it out. Controls
 * open in steps: buy() starts the purchase, onBought() unlocks the spin, rollStart() runs the
 * reels, and rollOver() shows the sums and unlocks c__collect. Both closing methods pass
 * beginHiding() and meet in finish(), which hands PurchaseControl the total or nothing.
 */
#include "UI/Store/XtraSpinDialog.h"

#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/XtraSpinReel.h"
#include "UI/common/Pulse.h"
#include "Utils/Lists.h"
#include "Utils/Packs.h"
#include "Utils/ServerTime.h"
#include "engine/audio/Audio.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "store_luckySpin/res/MainScene";
constexpr std::string_view kAudio = "store_luckySpin/audio/";
constexpr std::string_view kSweep = "store_luckySpin/flash.png";
constexpr std::string_view kActStart = "2018-11-05 05:00:00", kActEnd = "2018-12-05 06:00:00";
constexpr int kReels = 3;
constexpr double kLayoutScale = 0.5;
// The badge's place counts from the layout's lower-left corner, and the layout's origin is its middle.
constexpr Vec2 kStampShift{940, 33};
/// Where the badge's panel stands from that place, in the badge's units: its art puts the panel where the centred
/// offers leave room, and here its texts stand left of the price's caption, under the multiplier, so that the
/// double-stamp days' tag below and left of them stays on the screen, left of the buy button.
constexpr Vec2 kPanelFromShift{100, 279};
// Divided by the scale because it is in the layout's units: at 0.5 the corner lies a full
// resSize.width left of the middle and a full height below it.
constexpr Vec2 kLayoutCorner{-quor::resSize.width / 2 / kLayoutScale, -quor::resSize.height / 2 / kLayoutScale};
enum Operation { kDeclined = 1, kBought = 2 };

/// The tables of one mode; the first three have a row for each reel.
struct Rules {
    // What a reel shows before it spins. In both modes the second symbols are 2, 3 and 5, so the
    // machine opens without a match.
    List<List<int>> faces;
    List<List<int>> strips;
    List<List<int>> weights;
    double noMatch;
    /// By symbol.
    List<double> pair;
    double threeOfAKind;
};

// A symbol may stand in a row more than once, and its weights then add up: on the first reel of
// kNormal, symbol 2 has 200 + 200 out of 640.
const List<List<int>> kCandidates{{4, 5, 2, 5, 2}, {5, 1, 3, 1, 2}, {2, 1, 3, 1, 5}};
const List<int> kFirstStrip{3, 4, 5, 2, 5, 2, 4, 5, 2, 5, 2, 4, 5, 2, 5, 2, 4, 5, 2, 5, 2};
const List<int> kSecondStrip{2, 5, 1, 3, 1, 2, 5, 1, 3, 1, 2, 5, 1, 3, 1, 2, 5, 1, 3, 1, 2};

const Rules kNormal{
    .faces = {{5, 2, 3, 2}, {1, 3, 5, 2}, {1, 5, 3, 4}},
    .strips = {kFirstStrip, kSecondStrip, {1, 3, 1, 5, 2, 1, 3, 1, 5, 2, 1, 3, 1, 5, 2, 1, 3, 1, 5, 4, 2}},
    .weights = {{40, 180, 200, 20, 200}, {100, 30, 100, 300, 300}, {70, 300, 50, 20, 120}},
    .noMatch = 2.5,
    .pair = {3, 3.5, 4, 4.5, 5},
    .threeOfAKind = 10,
};
const Rules kDoubleAct{
    .faces = {{5, 2, 3, 2}, {1, 3, 5, 1}, {1, 5, 3, 2}},
    .strips = {kFirstStrip, kSecondStrip, {4, 2, 1, 3, 1, 5, 2, 1, 3, 1, 5, 2, 1, 3, 1, 5, 2, 1, 3, 1, 5}},
    .weights = {{40, 180, 200, 20, 100}, {100, 30, 200, 300, 100}, {70, 300, 50, 200, 50}},
    .noMatch = 3,
    .pair = {4, 5, 6, 7, 8},
    .threeOfAKind = 20,
};

struct LoginTerms : Singleton<LoginTerms> {
    struct Terms {
        bool offered;
        std::optional<double> limitInCents;
    };
    std::optional<Terms> data_bak;
};

void restoreLoginTerms() {
    User& user = User::getInstance();
    const auto terms = std::exchange(LoginTerms::getInstance().data_bak, std::nullopt);
    // The terms are already taken out here, so they are used up even when nothing is restored. A
    // limit other than 0 was not left by the double act, which sets 0, and is kept.
    if (!terms || user.XtraSpinLimit != 0) return;
    user.hasXtraSpin = terms->offered;
    if (terms->limitInCents) user.XtraSpinLimit = *terms->limitInCents / 100;
}

void playAudio(std::string_view name) {
    quor::playMusic(name, {.folder = kAudio});
}

}

XtraSpinDialog::Outcome XtraSpinDialog::Outcome::of(List<int> symbols, bool doubleAct) {
    const Rules& rules = doubleAct ? kDoubleAct : kNormal;
    // Among three symbols only one can repeat, so the first hit decides. In normal mode 5, 2, 5
    // gives pair[5] = 5 with winIndex 5, three of a kind gives 10, and 4, 1, 3 gives 2.5 with
    // winIndex 0.
    for (int symbol : symbols)
        if (const auto count = std::ranges::count(symbols, symbol); count > 1)
            return {symbols, count == kReels ? rules.threeOfAKind : rules.pair[symbol], symbol};
    return {symbols, rules.noMatch};
}

// More than a question: while the act or the season prize runs it writes the offer into User,
// before the start it registers a later call of itself, and after the end it puts the login's
// terms back. A season prize returns first, so the login's terms stay stored until it is over.
bool XtraSpinDialog::hasDoubleAct() {
    const bool started = quor::subServerTime(kActStart) <= 0, ended = quor::subServerTime(kActEnd) <= 0;
    if ((started && !ended) || StampControl::getInstance().isInSeasonPrize()) {
        User::getInstance().hasXtraSpin = true;
        User::getInstance().XtraSpinLimit = 0;
        return true;
    }
    if (LoginTerms& terms = LoginTerms::getInstance(); !started)
        TimerCallFunc::getInstance().addCallFunc("recheck", terms.call([] { hasDoubleAct(); }), 10, terms);
    if (ended) restoreLoginTerms();
    return false;
}

bool XtraSpinDialog::isDoubleActDlSuc() {
    return quor::getResVerion("store_luckySpin/dbact") == "2018-07-25";
}

void XtraSpinDialog::saveDate(const Value& loginReply) {
    // Without a number in the reply the limit is empty, and a restore then leaves the 0 in place.
    LoginTerms::getInstance().data_bak = {static_cast<bool>(loginReply["luckspin_s"]),
                                          loginReply["luckspin_p"].optDouble()};
}

// The clip is a copy, so its short name can be turned into a path: daiji becomes
// store_luckySpin/spine/daiji/spine.
Ref<Clip> XtraSpinDialog::addSpine(NodeArg parent, ClipAnimation clip) {
    clip.path = fmt::format("store_luckySpin/spine/{}/spine", clip.path);
    return addSpineAnimation(parent, clip);
}

// The mode is fixed for the dialog's life, even if the act ends meanwhile. It takes both the act
// and its downloaded art; hasDoubleAct() comes first, so its effects on User happen either way.
XtraSpinDialog::XtraSpinDialog()
    : LayoutNode(kLayout), doubleAct_(hasDoubleAct() && isDoubleActDlSuc()),
      price_(StoreControl::getInstance().XtraSpinInfos.price) {}

Owned<XtraSpinDialog> XtraSpinDialog::tryCreate() {
    return hasLayout(kLayout) ? create<XtraSpinDialog>() : nullptr;
}

void XtraSpinDialog::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLayoutScale});
    node->setVisible(false);
    setText("c__coins", "$" + price_.text());
    addTx();
    initButtons();
    addStamp();
    initSpinPanel();
    for (const char* sound : {"bgm_luckSpin", "bgm_roll", "bgm_win", "buy", "gan", "col_stop"})
        quor::loadMusic(sound, kAudio);
    PurchaseControl::getInstance().finishFollowUpOnExit(*this, FollowUp::XtraSpin);
}

void XtraSpinDialog::onEnter() {
    showBiggerMask(0.5, 245);
    after(0.4, [this] {
        node->setVisible(true);
        runTimeLine(0, 70);
        playAudio("bgm_luckSpin");
        Splunk::send(Value::map({{Splunk_Def::pay_XtraSpin::open, 1}}));
    });
}

void XtraSpinDialog::addTx() {
    const Ref<Node> face = control("jiqi1"), machine = control("jiqi");
    deng_ = addSpine(face, {.path = "daiji", .position = face->size().center(), .keep = true, .loop = true});
    // At time scale 0 the lever stands still; onBought() sets it going.
    gan_ = addSpine(machine, {.path = "daiji2",
                              .position = control("yaogan")->position(),
                              .z = -1,
                              .scale = 2,
                              .keep = true,
                              .loop = true,
                              .timeScale = 0});
    if (!doubleAct_) return;
    setPicture("X10", "store_luckySpin/dbact/X20_0.png");
    setPicture("jiqi1", "store_luckySpin/dbact/jiqi.png");
    face->add<Sprite>({.position = {0, face->height()}, .z = kFrontZ}, "store_luckySpin/dbact/X20_1.png");
}

void XtraSpinDialog::initButtons() {
    quor::addBtnFlash(onClick("c__collect", [this] { close_buy(); }), "store_luckySpin/res/btn1_nor.png", kSweep);
    setTouchable("c__collect", false);
    onRelease("c__spin", [this] { rollStart(); });
    // The lever has no lock of its own, as rollStart() checks this button for both.
    control<Control>("c__spin")->setEnabled(false);
    onRelease("yaogan", [this] { rollStart(); });
    onClick("btn_close", [this] { close_not_buy(); });

    // The buy button gets its handler only after 1.5 seconds, so earlier taps buy nothing.
    after(1.5, [this] {
        const auto button = control<Control>("c__buy");
        quor::addBtnFlash(button, "store_luckySpin/res/btn_nor.png", kSweep);
        breathe(*button);
        quor::addBtnClickEvent(button, call([this] { buy(); }), {.click_music = call([] { playAudio("buy"); })});
    });
}

void XtraSpinDialog::addStamp() {
    stamp_ = StampControl::getInstance().addPurchaseNode(*node, quor::stampRewardOf(price_), 1.95, {}, 5);
    if (!stamp_) return;
    const Ref<Node> panel = stamp_->descendant("Panel_1");
    panel->setVisible(false);
    // The panel's own place cancels out: subtracting it puts the panel, not the badge's origin, at
    // kPanelFromShift, and the scale turns the badge's units into the layout's.
    quor::fixPos(*stamp_, kLayoutCorner + kStampShift + (kPanelFromShift - panel->position()) * stamp_->scale());
    stamp_->setOpacity(0);
    stamp_->run(act::sequence(act::delay(1), act::fadeIn(0.5)));
}

void XtraSpinDialog::initSpinPanel() {
    const Rules& rules = doubleAct_ ? kDoubleAct : kNormal;
    outcome_ = Outcome::of(quor::suanQuan(kCandidates, rules.weights), doubleAct_);
    for (int reel : range(1, kReels))
        cols_.push(control(fmt::format("col_{}", reel))->add<XtraSpinReel>(rules.faces[reel], rules.strips[reel]));
}

void XtraSpinDialog::buy() {
    // Without the coins of the pack just bought there is nothing to multiply, and no purchase
    // starts.
    const std::optional<Coins> bought = User::getInstance().cache_buy_coins;
    if (!bought || isHiding) return;
    buy_coins_ = *bought;
    // Only the surplus, since the pack itself counts once: 1,000,000 coins at 2.5 give 1,500,000
    // extra and 2,500,000 in all.
    extraCoins_ = roundCoins(static_cast<double>(buy_coins_) * (outcome_.roll_mul - 1));

    StoreControl& store = StoreControl::getInstance();
    // A copy, so the callback and the extra coins do not stay in the stored pack.
    PackPurchase again = store.XtraSpinInfos;
    again.callback = call([this] { onBought(); });
    again.XtraSpinCoins = extraCoins_;
    store.startPurchase(again);
}

void XtraSpinDialog::onBought() {
    if (isHiding) return;
    quor::spChangeAnimation(deng_, "animation2", false);
    gan_->setTimeScale(1);
    // Once paid, the player goes on through the spin to c__collect and can no longer decline with
    // btn_close.
    setTouchable("c__buy", false);
    setTouchable("btn_close", false);
    control<Control>("c__spin")->setEnabled(true);
    stopTimeLines();
    runTimeLine(100, 200);
    if (stamp_) stamp_->run(act::fadeOut(0.5));
    Splunk::send(Value::map({{Splunk_Def::pay_XtraSpin::operation, static_cast<int>(kBought)},
                             {"p", price_},
                             {"c_b", buy_coins_},
                             {"mul", outcome_.roll_mul}}));
}

void XtraSpinDialog::rollStart() {
    const auto button = control<Control>("c__spin");
    if (!button->isTouchEnabled()) return;
    button->setEnabled(false);
    quor::stopMusic();
    playAudio("gan");
    quor::spChangeAnimation(gan_, "animation2", false);
    after(0.6, [] { playAudio("bgm_roll"); });

    for (int reel : cols_.indices()) {
        const Callback<> onStop = call([this, reel] {
            playAudio("col_stop");
            if (reel == kReels) after(XtraSpinReel::kStopTime + 0.3, [this] { rollOver(); });
        });
        // Later reels start later and run longer. Reel 1 stops after 0.6 + 0.15 + 18 * 0.15 = 3.45
        // seconds, reel 2 after 4 and reel 3 after 4.55, so the last reel's stop can stand for all
        // of them in onStop.
        after(0.5 + 0.1 * reel, [=, this] { cols_[reel]->spin(outcome_.roll_ret[reel], 13 + 3 * reel, onStop); });
    }
}

void XtraSpinDialog::rollOver() {
    playAudio("bgm_win");
    after(5, [] { playAudio("bgm_luckSpin"); });

    const Ref<Node> machine = control("jiqi");
    // Two clips play together: animation0, and one for the result, from animation1 without a match
    // to animation6 for symbol 5.
    for (int frame : {0, outcome_.winIndex + 1})
        addSpine(machine, {.path = "chuxian",
                           .animation = fmt::format("animation{}", frame),
                           .position = machine->size().center(),
                           .keep = true,
                           .loop = true});
    const Ref<Node> band = control("band");
    const Ref<Clip> shower =
        addSpine(band, {.path = "jinbi", .position = band->size().center(), .scale = 1.995, .keep = true});
    after(3, [shower] { quor::spChangeAnimation(shower, "animation2", true); });
    for (const Ref<XtraSpinReel>& reel : cols_)
        reel->flashResult();

    runTimeLine(200, 300);
    setTouchable("c__collect", true);
    setText("c__bCoins", quor::dealValueToRetString(buy_coins_));
    setText("c__rmul", numberText(outcome_.roll_mul));
    setText("c__aCoins", quor::dealValueToRetString(buy_coins_ + extraCoins_));
}

void XtraSpinDialog::close_buy() {
    if (!beginHiding()) return;
    // The flight only gives the time to wait; the sum goes on to finish().
    after(quor::flyCoinsOnButton(control("c__collect"), 0), [this] {
        runTimeLine(300, 340);
        hideMask(0.6);
        after(0.6, [this] { finish(buy_coins_ + extraCoins_); });
    });
}

void XtraSpinDialog::close_not_buy() {
    if (!beginHiding()) return;
    Splunk::send(Value::map({{Splunk_Def::pay_XtraSpin::operation, static_cast<int>(kDeclined)}}));
    node->setCascadeOpacity(true);
    node->run(act::fadeOut(0.5));
    hideMask(0.5);
    after(0.5, [this] { finish(std::nullopt); });
}

void XtraSpinDialog::finish(std::optional<Coins> coins) {
    // Away from the lobby, music is stopped only if it is this dialog's own, so a track that
    // something else has started goes on.
    if (quor::isInLobby())
        quor::playBackgroundMusic();
    else if (audio().currentMusic().starts_with(kAudio))
        quor::stopMusic();
    PurchaseControl::getInstance().finishFollowUp(FollowUp::XtraSpin, coins);
    LayoutNode::hide();
}

}
