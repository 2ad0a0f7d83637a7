/*
 * Builds a three-row slot machine together with its pick bonus, and registers both under one id.
 * In the bonus a touch goes through onTouchItem, which takes an entry and a pick, to
 * showClickItem, which books it, and showItemResult, which reveals it; updateTheShow then
 * refreshes the labels. isTouched locks the board from a pick until the next one is allowed. The
 * scene keeps win without the multiplier until the closing sequence has shown the count-up, and
 * stores its state after each pick so that a broken-off round can be drawn again.
 */
#include "Controllers/Bonus/BonusFrame.h"
#include "Controllers/Bonus/BonusRegistry.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ThemeModel2.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "Utils/CountUp.h"
#include "Utils/Fonts.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"

namespace casino::cinderella {

constexpr int kThemeId = 10083;
constexpr int kSymbolFrames = 36, kLightFrames = 18;

// Shared by the picture sets in init and by two filter rules, so a key added here changes all of
// them.
const SymbolSet kFeatures{"s", "b"};

/// The shared multiplier's show of this machine: the figure swells over a dimmed scene.
class MultiplierLayout final : public MultiplierShow {
public:
    explicit MultiplierLayout(Theme& owner) : MultiplierShow(owner, {.sound = "w5", .figure = "multiple/x%d.png"}) {}

private:
    static constexpr int kEffectFrames = 12, kDimAlpha = 200;
    // The figure takes 1/6 + 0.25 + 25/60 + 1/6 = 1 s and the dimming is gone after 1.05 s, so
    // both end well before the whole show is removed at about 1.67 s.
    static constexpr double kDimStays = 0.75, kDimFade = 0.3, kFigureHold = 25.0 / 60, kShowTime = 100.0 / 60;

    // playLayoutMultiple only starts the actions and returns at once, so handOn gets the length of
    // a show that is still running.
    void show(int multiple) override { theme.handOn(playLayoutMultiple(multiple)); }

    double playLayoutMultiple(int multiple) {
        // Parent of the dimming, the effect and the figure, so that removing this one node clears
        // whatever is left of them.
        const Ref<Node> show = quor::scene()->add<Node>({.name = "winMultiple"});
        const Ref<ColorLayer> dim = show->add<ColorLayer>(Color{0, 0, 0, kDimAlpha});
        theme.playMusic("t2");
        addFrameAnimation(
            show,
            {.pattern = theme.getPic("multiple/effect_2/%d.png"), .count = kEffectFrames, .blend = Blend::Additive})
            .node->place({.anchor = anchors::bottomLeft, .z = 1});
        dim->run(act::sequence(act::delay(kDimStays), act::fadeOut(kDimFade)));
        const Ref<Sprite> figure =
            show->add<Sprite>({.position = quor::winSize().center(), .scale = 0.01, .z = 2}, figureOf(multiple));
        // Swells past its resting size to 1.9, settles at 1.5, holds, and shrinks back to the 0.01
        // it started from.
        figure->run(act::sequence(act::scaleTo(1.0 / 6, 1.9), act::scaleTo(0.25, 1.5), act::delay(kFigureHold),
                                  act::scaleTo(1.0 / 6, 0.01), act::removeSelf()));
        show->run(act::sequence(act::delay(kShowTime), act::removeSelf()));
        return kShowTime;
    }
};

/// Scatters and bonus symbols roll on the first three reels and wilds on the middle three; a pick of ten raises a
/// multiplier of the bonus win with each text it reveals.
class ThemeCinderella final : public ThemeModel2 {
    void init() override {
        up_pic = retain_pic = kFeatures;
        big_pic = {"w"};
        isShowAllWinEffect = isShowWinNotify = true;
        theme_musics_add = {"t1", "t2", "b2", "b3"};
        frameAnimate = {{"wild/%d.png", kSymbolFrames}, {"scatter/%d.png", kSymbolFrames}};
        ThemeModel2::init({.id = kThemeId,
                           .count = 10,
                           .lines = 40,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {55, 36},
                           .specialKeys = {"w", "s", "b"}});
        // Set after the base's init, so these values stand whatever it assigns to the same fields.
        newFastStop = true;
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = kLightFrames;
        theLineSecFrame = kLightFrames;
        preLoadResAsync();
    }

    void initLayout() override { initLayout_fc(); }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    /// Every winner blinks, wilds aside, which play their own frames.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key == "w") return ThemeModel2::getItemAnimate(key, pos, show);
        return getItemAnimate_3_adjust();
    }

    // Two rules name the same keys because their reach differs: the bar on reels 4 and 5 is not
    // tied to a scope, while once per reel is asked for the first screen alone.
    FillerFilter filter{*this,
                        {{.keys = kFeatures, .barredReels = {4, 5}},
                         {.keys = kFeatures, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1, 5}}}};
    // Reel 3 is the last one on which scatters and bonus symbols roll, so it is the one worth
    // drawing out.
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}, .orBonusOn = true}};
    MultiplierLayout multiplier{*this};
};

// Shows the bonus's pages. Only the End page uses the amount, and its layout must hold a label
// named ziti, which is written before the page appears.
class BonusDialogCinderella final : public BonusBaseDialog {
public:
    explicit BonusDialogCinderella(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins value) override {
        if (page == BonusPage::End) pageNode(page)->child<Label>("ziti")->setText(COIN_PARSER(value));
        showPage(page, {0, 185});
    }

    void exit() override { removeFromParent(); }
};

/// Ten slippers. A text gives its pick back and raises the multiplier, which the collected coins take at the end.
class BonusSceneCinderella final : public BonusScene {
public:
    static constexpr int kItems = 10;
    /// Each text raises the multiplier by one from 1.
    static constexpr int kMostMultiple = 1 + kItems;

    explicit BonusSceneCinderella(BonusBaseControl& control) : BonusScene(control, "bonusgame/bonusScene") {}

    // There may be no header, hence the test. The z of -1 puts it beneath siblings at zero or
    // above.
    void show() override {
        BonusScene::show();
        if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(-1);
    }

    // Redraws a round taken up again: each known slipper gets its result at once, without
    // animation or callback, and names that match no slipper are skipped. Neither win nor times is
    // touched here.
    void removeCollectedItems(const Value& collected) override {
        for (const auto& [name, entry] : collected.entries())
            if (const Ref<Node> item = itemNamed(name)) showItemResult(*item, entry, false, {});
        // Limited to 1 to 11, as ten slippers can add at most ten; if replyInt yields nothing, the
        // multiplier is 1.
        curMulitiple = replyInt(data["curMulitiple"], 1, kMostMultiple, "curMulitiple").value_or(1);
        showMultiple();
    }

private:
    enum class Kind { Number, Text };

    static constexpr double kPressedScale = 0.94;
    static constexpr double kUnlockAfter = 1, kOthersAfter = 1, kFinishAfter = 5;
    static constexpr Coins kLongestFull = 99999;
    static constexpr double kFullScale = 1.4, kShortScale = 1.6, kTextScale = 0.9;
    static constexpr Vec2 kResultLift{0, 5};
    static constexpr int kClickFrames = 19, kClickZ = 10;
    static constexpr double kResultAfter = 0.3, kResultFade = 0.3, kDoneAfter = 0.5;
    static constexpr double kGreyTime = 0.5, kFigureDrop = 57, kFigureTime = 0.5, kCountAfter = 0.3, kCountTime = 2;

    // Needs nodes click_1 to click_10 under di, and the three labels under desc. It must run
    // before anything that pulses a label or changes the multiplier's picture.
    void loadControls() override {
        const Ref<Node> root = node->child("di");
        for (int number : range(1, kItems)) {
            items.push(root->child(fmt::format("click_{}", number)));
            items.back()->setTag(number);
        }
        multipleFigure_ = node->child<Sprite>("desc/mul");
        chances = node->child("desc/cnt");
        coins = node->child("desc/coins");
        // Taken while the labels are at rest, because pulse returns them to these scales.
        for (const Ref<Node>& label : {Ref<Node>(multipleFigure_), chances, coins})
            ownScales_[label.get()] = label->scaleX();
        showMultiple();
    }

    // Gives an empty reference when no slipper has the name, so callers have to test the result.
    Ref<Node> itemNamed(std::string_view name) const {
        for (const Ref<Node>& item : items)
            if (item->name() == name) return item;
        return {};
    }

    void setCoinsValue(Coins amount) override { coins.as<Label>()->setText(COIN_PARSER(amount)); }

    void showMultiple() { multipleFigure_->setPicture(art(fmt::format("x_{}.png", curMulitiple))); }

    void initEventHandler() override {
        for (const Ref<Node>& item : items) {
            item->addTouchListener({.began = call([this, item](const Touch&) {
                                        // Returning false refuses the touch, so a locked board or
                                        // an opened slipper does not even shrink.
                                        if (isTouched || revealed_.contains(item)) return false;
                                        item->setScale(kPressedScale);
                                        return true;
                                    }),
                                    .ended = call([this, item](const Touch& touch) {
                                        if (isTouched) return;
                                        item->setScale(1);
                                        // Sliding off before letting go takes no pick; the slipper
                                        // has already been scaled back.
                                        if (revealed_.contains(item) || !item->hitTest(touch.location)) return;
                                        onTouchItem(*item);
                                        quor::playMusic("game2");
                                    }),
                                    .cancelled = call([item](const Touch&) { item->setScale(1); }, item),
                                    .insideOnly = true,
                                    .isButton = true});
        }
    }

    // Books one pick and passes it on. It returns false, leaving the entries alone, when the board
    // is locked, the slipper is open or no picks are left.
    bool onTouchItem(Node& item) override {
        const Ref<Node> picked = &item;
        if (isTouched || revealed_.contains(picked)) return false;
        // Locks before anything else happens. showClickItem lifts the lock only while picks
        // remain, so after the last one the board stays closed.
        isTouched = true;
        if (times <= 0) return false;
        --times;
        showPicksLeft();
        Value rest = data["items"];
        // The content does not depend on which slipper is touched: the entry at index 1 goes to
        // whichever was picked. With an empty list the pick counts as a number worth 0.
        const Value entry = rest.empty() ? Value(0) : rest.removeAt(1);
        // Stored under the node's name, the key by which itemNamed finds a slipper.
        data.table("collectedItems").set(item.name(), entry);
        ctl->theme().playMusic("b3");
        showClickItem(item, entry);
        return true;
    }

    // Books the entry before it is shown. A text returns the pick taken in onTouchItem and adds
    // one to the multiplier: with 3 picks and x2, times goes 3, 2, 3 and the multiplier becomes 3.
    // A number leaves 2 picks and adds its coins to win.
    void showClickItem(Node& item, const Value& entry) {
        const Kind kind = entry.isText() ? Kind::Text : Kind::Number;
        if (kind == Kind::Text) {
            ++times;
            ++curMulitiple;
            data.set("curMulitiple", curMulitiple);
        } else {
            ctl->theme().playMusic("b3");
            win += replyCoins(entry, "slipper's coins").value_or(0);
        }
        showItemResult(item, entry, true, call([this, kind] { updateTheShow(kind); }));
        // Saved before the lock is lifted, so the stored state includes this pick before another
        // can begin.
        saveBonus();
        if (times > 0) {
            after(kUnlockAfter, [this] { isTouched = false; });
            return;
        }
        // Reports the multiplied total right away but leaves win as it is, because showOtherItems
        // still has to count up from the plain amount.
        reportBonusCoins(data["bonus_game_id"], roundCoins(static_cast<double>(win) * curMulitiple));
        run(act::sequence(act::delay(kOthersAfter), call([this] { showOtherItems(); }), act::delay(kFinishAfter),
                          call([this] {
                              // Comes 6 s after the last pick, when the count-up, which runs from
                              // 1.3 to 3.3 s, has already read the plain win. Multiplying earlier
                              // would apply the multiplier twice on the label.
                              win = roundCoins(static_cast<double>(win) * curMulitiple);
                              saveBonus();
                              removeFromParent();
                              onSceneFinished();
                          })));
    }

    // Replaces a slipper with its result, for a fresh pick as well as for a restored one. It only
    // draws: coins, picks and multiplier are booked by the caller.
    void showItemResult(Node& item, const Value& entry, bool animated, Callback<> done) {
        // Marked before any animation, so the slipper refuses touches from here on.
        revealed_.push(Ref<Node>(&item));
        Owned<Node> result;
        if (entry.isNumber()) {
            const Coins amount = entry.asInt64();
            // 99999 is still written in full at scale 1.4, while 100000 takes the short form at
            // 1.6.
            const bool full = amount <= kLongestFull;
            result = create<NumberFont>(4, amount, full ? NumberStyle::Full : NumberStyle::Short, "$");
            result->setScale(full ? kFullScale : kShortScale);
        } else {
            result = create<Sprite>(art("add.png"));
            result->setScale(kTextScale);
        }
        // The result becomes a sibling of the slipper, one z above it, and so stays visible when
        // the slipper itself is hidden.
        result->place({.position = item.position() + kResultLift, .z = item.zOrder() + 1});
        result->setVisible(false);
        const Ref<Node> shown = item.parent()->addChild(std::move(result));
        item.setVisible(false);
        if (!animated) {
            shown->setVisible(true);
            // Restoring passes an empty callback, hence the test.
            if (done) done();
            return;
        }
        addFrameAnimation(item.parent(), {.pattern = art("click_2/%d.png"),
                                          .count = kClickFrames,
                                          .position = item.position(),
                                          .blend = Blend::Additive})
            .node->setZOrder(kClickZ);
        // Lets the opacity reach the result's children too; without it a result made of several
        // nodes might not fade as one.
        quor::setEnableRecursiveCascading(*shown, true);
        shown->setOpacity(0);
        // The result turns visible at zero opacity after 0.3 s, is fully in at 0.6 s, and the
        // callback comes at 1.1 s.
        shown->run(act::sequence(act::delay(kResultAfter), act::show(), act::fadeIn(kResultFade),
                                 act::delay(kDoneAfter), std::move(done)));
    }

    // Writes all the labels but pulses just those the pick changed: the coins for a number, the
    // picks and the multiplier for a text.
    void updateTheShow(Kind kind) {
        setCoinsValue(win);
        showPicksLeft();
        showMultiple();
        if (kind == Kind::Number) return pulse(coins);
        pulse(chances);
        pulse(multipleFigure_);
    }

    // Works from the recorded scale and not the current one, so a pulse that cuts off another does
    // not make the label grow. With 0.5 recorded it goes 0.6, 0.5, 0.55, 0.5. The label must be
    // one recorded in loadControls, as a missing entry would read as 0.
    void pulse(const Ref<Node>& label) {
        const double own = ownScales_[label.get()];
        label->stopAllActions();
        label->setScale(own * 1.2);
        label->run(act::sequence(act::delay(0.1), act::scaleTo(0.16, own), act::scaleTo(0.08, own * 1.1),
                                 act::scaleTo(0.16, own)));
    }

    void showOtherItems() {
        for (const Ref<Node>& item : items)
            item->run(act::tintTo(kGreyTime, greyedColor));
        // At x1 there is nothing to add, so the figure stays and the coins are not counted up.
        if (curMulitiple <= 1) return;
        multipleFigure_->setZOrder(1);
        multipleFigure_->run(act::spawn(act::moveBy(kFigureTime, {0, -kFigureDrop}), act::fadeOut(kFigureTime)));
        after(kCountAfter, [this] {
            // Adds the part the multiplier brings: a win of 500 at x3 gains 1000 and ends at 1500.
            LABEL::update(coins, win, timesCoins(win, curMulitiple - 1), {.duration = kCountTime, .text = COIN_PARSER});
        });
    }

    Ref<Sprite> multipleFigure_;
    std::map<const Node*, double> ownScales_;
    List<Ref<Node>> revealed_;
    // Goes up by one with each text and is copied into data under the same key, from which a
    // restored round reads it back.
    int curMulitiple = 1;
};

const RegisterTheme<ThemeCinderella> registered{kThemeId};
const RegisterPickBonus<BonusDialogCinderella, BonusSceneCinderella> registeredBonus{kThemeId};

}
