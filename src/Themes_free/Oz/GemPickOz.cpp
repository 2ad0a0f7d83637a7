/*
 * Runs a bonus in which the player picks gems whose values come from a ready-made record.
 * openGemPick hands a control to the theme's control and shows the start page; the scene then lets
 * gems be tapped one at a time, adds their values to a total and reveals the rest. The end page
 * shows nothing and reports itself as clicked, which makes the control call `done`. The scene
 * shares `times`, `items` and `isTouched` between its methods to decide whether a tap counts.
 */
#include "Themes_free/Oz/GemPickOz.h"

#include "Controllers/Bonus/BonusBaseControl.h"
#include "Controllers/Bonus/BonusRegistry.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CardFlip.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/common/Scene.h"
#include "Utils/Lists.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/particles/Particles.h"

namespace casino::oz {
namespace {

constexpr int kGems = 25;
/// The total that the picks add to.
constexpr Coins kFirstTotal = 7;
// A diamond is a value of 5, so three of them add 15, and the bonus makes it 25.
constexpr int kDiamond = 5, kDiamondsForBonus = 3;
constexpr Coins kDiamondBonus = 10;
constexpr double kGemScale = 0.8, kGemFadeIn = 0.8;
constexpr double kRevealWait = 2;
constexpr int kSceneZ = 1, kRaisedHeaderZ = 2;

/// Frames of the start page: its intro, and what it plays as its button is pressed.
constexpr FrameSpan kStartIntro{0, 115}, kStartOutro{135, 145};

/// The pick only shows what the spin has won, so its end pays nothing: it hands play back.
class GemPickControl final : public BonusBaseControl {
public:
    // The base gets no callback of its own; `done` is kept here and called from the end page.
    GemPickControl(ThemeControl& control, Value record, Callback<> done)
        : BonusBaseControl(control, std::move(record), nullptr), done_(std::move(done)) {}

    void onDialogClick(BonusPage page, Node& button) override {
        if (page == BonusPage::End) {
            // take() empties the callback before it is called, so a second click on the end page
            // does nothing.
            if (done_) done_.take()();
            return;
        }
        BonusBaseControl::onDialogClick(page, button);
    }

private:
    Callback<> done_;
};

class BonusDialogOz final : public BonusBaseDialog {
public:
    explicit BonusDialogOz(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins) override {
        if (page == BonusPage::Start) return showPage(page, kStartIntro, kStartOutro);
        // The end shows nothing: the free spins' own dialogs follow.
        ctl->onDialogClick(page, *this);
        removeFromParent();
    }

    void exit() override {}
};

/// Three picks among twenty-five gems. Each gem adds its value to the free spins, and three diamonds add ten more.
class BonusSceneOz final : public BonusScene {
public:
    explicit BonusSceneOz(BonusBaseControl& control) : BonusScene(control, "bonusgame/bonusScene") {}

private:
    void init() override {
        BonusScene::init();
        setZOrder(kSceneZ);
    }

    void loadControls() override {
        BonusScene::loadControls();
        win = kFirstTotal;
        valueFont = {.id = 4, .scale = 1.5};
        fullScaleDigit = 3;
        maxDigit = 6;
        greyedColor = Color::grey(120);
        root = control("beijing");
        for (int number : range(1, kGems))
            items.push(root->child(fmt::format("fenjie{}", number)));
        chances = node->child("pickCount");
        coins = node->child("fsCount");
        // The counters are children named "1" to "3". They start hidden, and showDiamond brings up
        // the one that matches.
        for (int count : range(1, kDiamondsForBonus))
            root->child(std::to_string(count))->setVisible(false);
    }

    void show() override {
        Theme& theme = ctl->theme();
        if (!theme.inFreeSpins()) theme.playMusic("s0");
        if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kRaisedHeaderZ);
        showPicksLeft();
        setCoinsValue(win);
        // Over the reels, and under the header, which lies in the same layer.
        Scene::current()->addNode(*this, kSceneZ);
        // Back gets a handler that does nothing, so it doesn't leave the pick halfway.
        onBack([] {});
        initEventHandler();
    }

    // A picked gem stays where it is, and shows its value.
    void initEventHandler() override {
        for (const Ref<Node>& gem : items)
            gem->addTapListener(call([this, gem] { onTouchItem(*gem); }));
    }

    bool onTouchItem(Node& touched) override {
        const auto found = std::ranges::find_if(items, [&](const Ref<Node>& gem) { return &*gem == &touched; });
        // A tap is ignored when no picks are left, while another gem is still turning, or when the
        // gem has been picked, since picked gems are no longer in `items`.
        if (times <= 0 || isTouched || found == items.end()) return false;
        const Ref<Node> gem = *found;
        Value values = data["items"];
        if (values.empty()) {
            // A record short of picks ends with what it has shown.
            times = 0;
            finishPicks();
            return false;
        }
        isTouched = true;
        // The record's order decides the value, not which gem was touched.
        const int value = values.removeAt(1).asInt();
        // Keeps the gem from being picked again and from being overwritten by showAll at the end.
        quor::removeFirst(items, gem);
        ctl->theme().playMusic("b3");
        gem->parent()->add<Particles>({.position = gem->position(), .z = gem->zOrder() + 1},
                                      art("particle_texture.plist"));
        const Ref<Sprite> face = gem.as<Sprite>();
        // The gem fades out as it turns and gets its new picture only then. Picked gems use the
        // even numbers, so a 5 shows "10.png". The pick is settled after the fade in, and
        // isTouched blocks other taps until then.
        flipCard(*gem, {.firstLeg = 90, .legTime = 0.5, .fadesOut = true}, {},
                 call(
                     [this, face, value] {
                         face->setPicture(art(fmt::format("xiaobaoshi/{}.png", 2 * value)));
                         face->setScale(kGemScale);
                         face->run(act::sequence(act::fadeIn(kGemFadeIn), call([this, value] { resolvePick(value); })));
                     },
                     face));
        return true;
    }

    void resolvePick(int value) {
        if (value == kDiamond) showDiamond(++diamondCnt_);
        --times;
        showPicksLeft();
        win += value;
        // The test of `value` is needed as well as the count: without it, a plain gem picked after
        // the third diamond would earn the bonus again. Three diamonds alone lead from 7 to 7 + 15
        // + 10 = 32.
        if (diamondCnt_ == kDiamondsForBonus && value == kDiamond) win += kDiamondBonus;
        setCoinsValue(win);
        if (times <= 0) finishPicks();
        // Taps open again only after the total and the picks left are settled; after the last
        // pick, `times` goes on refusing them.
        isTouched = false;
    }

    void showDiamond(int count) {
        // Only the newest counter stays visible, as the previous one is hidden below. findChild
        // lets a count without a node pass quietly.
        if (const Ref<Node> counter = root->findChild(std::to_string(count))) counter->setVisible(true);
        if (count > 1)
            if (const Ref<Node> previous = root->findChild(std::to_string(count - 1))) previous->setVisible(false);
    }

    void finishPicks() {
        showAll(data["left_items"], false);
        // Leaves the revealed gems on screen for two seconds before the scene goes and its end is
        // reported.
        after(kRevealWait, [this] {
            removeFromParent();
            onSceneFinished();
        });
    }

    // Each gem left shows a value drawn from the leftovers.
    void showAll(const Value& values, bool) override {
        List<int> left;
        for (const Value& value : values)
            left.push(value.asInt());
        for (const Ref<Node>& gem : items) {
            const std::optional<int> value = quor::randomPop(left);
            // When the leftovers run out, the remaining gems keep the picture they have.
            if (!value) break;
            const Ref<Sprite> face = gem.as<Sprite>();
            // Gems left over use the odd numbers: a 5 shows "9.png", where a picked one shows
            // "10.png".
            face->setPicture(art(fmt::format("xiaobaoshi/{}.png", 2 * *value - 1)));
            face->setScale(kGemScale);
        }
    }

    int diamondCnt_ = 0;
};

}

void openGemPick(ThemeControl& control, Value record, Callback<> done) {
    Owned<GemPickControl> pick = create<GemPickControl>(control, std::move(record), std::move(done));
    // The reference is taken before the move, because `pick` no longer holds the object once the
    // control has been handed over.
    GemPickControl& kept = *pick;
    control.keepBonusControl(std::move(pick));
    kept.showStartDialog();
}

// Ties the dialog and the scene to this theme's id at program start.
const RegisterPickBonus<BonusDialogOz, BonusSceneOz> registeredBonus{kThemeId};

}
