/*
 * Runs the dialogs that open, extend and close a round of free spins. Class operations answer
 * false if their pack is missing, or create a dialog that carries the data through timed steps.
 * The start dialogs fill `headline` with two words and a count, drop the count between them, and
 * leave through startFreespin(). Tap handlers are attached late, after the entrance has begun, and
 * beginHiding() keeps a second tap from ending a dialog twice. Dialogs that play frame sets
 * release them on ending.
 */
#include "UI/Dialog_effect/FreespinDialogs.h"

#include "Edition.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kFadeTime = 0.2;
constexpr int kBurstZ = 6;

constexpr const char* kSecondFolder = "commonEffect/freespin_2/";
constexpr std::array kAutoStartThemes{40001, 40002, 40003};

bool hasSecondPack() {
    return LayoutNode::hasLayout(std::string(kSecondFolder) + "freespin");
}

CelebrationArt secondStartArt() {
    return {kSecondFolder, {{"effect_2/%d.png", 21}}};
}

// Positions in the list of firstStartArt(), counted from 1.
enum FirstStartSet { Opening = 1, Burst, StartPicture };

CelebrationArt firstStartArt() {
    return {"commonEffect/freespinStart_1/",
            {{"effect_1/%d.png", 21}, {"effect_2/%d.png", 21}, {"effect_3/%d.png", 12, 18}}};
}

bool hasFirstStartPack() {
    return firstStartArt().has("effect_1/1.png");
}

}

FreespinCelebration::FreespinCelebration(ThemeControl& control, const FreeSpinData& data, CelebrationArt celebrationArt,
                                         Callback<> ended, std::string_view layout)
    : CelebrationDialog(control, std::move(celebrationArt), std::move(ended), layout), fsData(data) {
    event = data.event;
}

// Needs all three parts of `headline` in place. The count lands from five times its size while the
// words jump apart past their final places and settle back.
void FreespinCelebration::dropCount(double shrinkTime) {
    constexpr double kOvershoot = 20;
    const double scale = headline.count->scale();
    // Half the count's shown width: 100 wide at scale 0.53 gives 26.5. Each word moves out 46.5
    // and back 20, so 26.5 remains. The scale is read before the next line enlarges it.
    const double room = headline.count->width() * scale / 2;
    headline.count->setScale(5 * scale);
    headline.count->run(act::spawn(act::fadeIn(0.07), act::scaleTo(shrinkTime, scale)));

    const auto makeRoom = [room](Node& word, double side) {
        word.run(act::sequence(act::delay(0.04), act::moveBy(0.15, {side * (room + kOvershoot), 0}), act::delay(0.03),
                               act::moveBy(0.15, {-side * kOvershoot, 0})));
    };
    makeRoom(*headline.free, -1);
    makeRoom(*headline.spins, 1);
    shake(0.1, 10);
}

// Shared exit of both start dialogs. The words fly apart while the count and the given parts fade;
// only the first call gets through, so the end is scheduled once.
void FreespinCelebration::startFreespin(std::initializer_list<Ref<Node>> fading) {
    if (!beginHiding()) return;
    headline.free->run(act::moveBy(kFadeTime, {-400, 0}));
    headline.spins->run(act::moveBy(kFadeTime, {400, 0}));
    headline.count->run(act::fadeOut(kFadeTime));
    for (const Ref<Node>& part : fading)
        part->run(act::fadeOut(kFadeTime));
    finishAfter(kFadeTime);
}

void FreespinDialog_2::checkLoadFreespinStartRes(ThemeControl&) {
    if (hasSecondPack()) secondStartArt().preload();
}

bool FreespinDialog_2::playFreespinStartDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done) {
    if (!hasSecondPack()) return false;
    const CelebrationArt art = secondStartArt();
    create<FreespinDialog_2>(ctl, data, art, art.endCallback(ctl, std::move(done)))->showStart();
    return true;
}

bool FreespinDialog_2::playFreespinMoreDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done) {
    if (!hasSecondPack()) return false;
    // The art has no frame sets here, so `done` goes in directly, with no pictures to release
    // afterwards.
    create<FreespinDialog_2>(ctl, data, CelebrationArt{kSecondFolder}, std::move(done))->showMore();
    return true;
}

bool FreespinDialog_2::playFreespinCollectDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done) {
    if (!hasSecondPack()) return false;
    create<FreespinDialog_2>(ctl, data, CelebrationArt{kSecondFolder}, std::move(done))->showCollect();
    return true;
}

void FreespinDialog_2::loadControls() {
    // One layout serves the start, more and collect dialogs, so the parts of all three begin
    // hidden.
    for (const char* name : {"bg_start", "bg_more", "bg_collect", "clip", "btn_start"})
        setShown(name, false);
    quor::fixPos(*control("mul_bg"), {0, -2});
    quor::fixPos(*control("mul_val"), {0, -2});
    if (edition().FooterType == 1) quor::fixPos(*control("btn_start"), {-9, 0});
}

void FreespinDialog_2::showStart() {
    constexpr double kSlideTime = 0.4;
    addToContent();
    quor::fixPos(*control("btn_start"), {0, -quor::winFixY()});
    setShown("bg_start", true);
    slideWordsIn();
    dimMachine();
    // Has to be settled before revealMultiple() reads it at 1.6 seconds; a double round shows X2
    // whatever `multiple` held.
    if (fsData.isDouble) fsData.multiple = 2;

    // The slide in slideWordsIn() also takes 0.4 seconds, so the count drops just as the words
    // arrive. Change both together.
    after(kSlideTime, [this] {
        dropCount(0.1);
        art.play(this, 1, {.position = quor::layoutCenter(), .z = kBurstZ});
    });
    // revealMultiple() starts its animation and returns the wait before the button. With no
    // multiple that is 0, and the button follows at once.
    after(1.6, [this] { after(revealMultiple(), [this] { offerStart(); }); });
}

void FreespinDialog_2::slideWordsIn() {
    const double y = 252 + quor::winFixY();
    const auto slideIn = [&](std::string_view picture, Vec2 anchor, double from, double to) {
        Ref<Sprite> word = add<Sprite>({.anchor = anchor, .position = {from, y}}, art.path(picture));
        word->run(act::moveTo(0.4, {to, y}));
        return word;
    };
    // Right-anchored at 380 and left-anchored at 413, the words stop 33 apart; dropCount() widens
    // that gap for the number.
    headline.free = slideIn("tip_free.png", anchors::right, -25, 380);
    headline.spins = slideIn("tip_spins.png", anchors::left, 825, 413);
    headline.count = addFaintLabel(this, {.position = {401, y + 11}, .scale = 0.53, .z = kBurstZ + 1, .name = "count"},
                                   "zi21.fnt", std::to_string(fsData.freespin));
}

// The mask is a child of the theme, not of the dialog, so start() has to remove it. It runs from x
// -250 to 1050 and is 500 taller than the window.
void FreespinDialog_2::dimMachine() {
    // On the machine, so that the header and the footer stay bright.
    machineMask_ = themeCtr->theme->add<ColorLayer>({.position = {-250, -250}, .z = 100}, Color::black(0),
                                                    Size{1300, quor::winSize().height + 500});
    machineMask_->run(act::fadeTo(0.25, 150));
}

double FreespinDialog_2::revealMultiple() {
    // A missing multiple counts as 1, and 1 or less shows nothing.
    const int multiple = fsData.multiple.value_or(1);
    if (multiple <= 1) return 0;
    setShown("clip", true);
    setText("mul_val", fmt::format("X{}", multiple));
    return runTimeLine(0, 70);
}

void FreespinDialog_2::offerStart() {
    constexpr double kAppearTime = 0.3;
    const Ref<Node> button = control("btn_start");
    button->setVisible(true);
    button->setOpacity(0);
    button->run(act::fadeIn(kAppearTime));
    after(kAppearTime, [this] {
        onRelease("btn_start", [this] {
            quor::playClickSound();
            start();
        });
        // These themes start by themselves 3 seconds after taps are accepted. If the player has
        // tapped before then, the check in start() ignores the late call.
        if (std::ranges::count(kAutoStartThemes, themeCtr->theme->themeid)) after(3, [this] { start(); });
    });
}

void FreespinDialog_2::start() {
    // startFreespin() checks as well, but by then the mask would have been given a second fade and
    // removal.
    if (isHiding) return;
    machineMask_->run(act::sequence(act::fadeOut(kFadeTime), act::removeSelf()));
    startFreespin({control("btn_start"), control("clip")});
}

void FreespinDialog_2::showMore() {
    constexpr double kLeaveTime = 0.3;
    addToContent();
    root = control("bg_more");
    setText("bg_more/label_cnt", std::to_string(fsData.more));
    showBiggerMask(kFadeTime);
    quor::popWin(root, {.time = 0.5});
    // Leaving lasts from 1.6 to 1.9 seconds, inside the 2 seconds after which the dialog ends.
    after(1.6, [this] {
        root->run(act::spawn(act::scaleTo(kLeaveTime, 2), act::fadeOut(kLeaveTime)));
        hideMask(kLeaveTime);
    });
    finishAfter(2);
}

void FreespinDialog_2::showCollect() {
    addToContent();
    root = control("bg_collect");
    setText("bg_collect/label_coins", FONTS::formatFull(fsData.coins));
    setText("bg_collect/label_cnt", std::to_string(themeCtr->getFreeSpinPlayCnt()));
    showBiggerMask(kFadeTime, 230);
    quor::popWin(root);
    // The collect button answers only after 0.9 seconds, so an early tap cannot close the dialog.
    after(0.9, [this] { onRelease("btn_collect", [this] { collectFreespin(); }); });
}

void FreespinDialog_2::collectFreespin() {
    if (!beginHiding()) return;
    quor::playClickSound();
    quor::popExitWin(root);
    hideMask(kFadeTime);
    finishAfter(0.4);
}

void FreespinStartDiaolg_1::checkLoadFreespinStartRes(ThemeControl&) {
    if (hasFirstStartPack()) firstStartArt().preload();
}

bool FreespinStartDiaolg_1::playFreespinStartDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done) {
    if (!hasFirstStartPack()) return false;
    const CelebrationArt art = firstStartArt();
    create<FreespinStartDiaolg_1>(ctl, data, art, art.endCallback(ctl, std::move(done)))->show();
    return true;
}

void FreespinStartDiaolg_1::show() {
    addToContent();
    addLayoutNodeEventListener();
    showBiggerMask(0.3, 180);
    art.play(this, FirstStartSet::Opening, {.position = kCenter, .z = 10});

    const auto addWord = [this](std::string_view picture, Vec2 anchor, double x) {
        Ref<Sprite> word = add<Sprite>({.anchor = anchor, .position = {x, 292.5}, .z = 1}, art.path(picture));
        word->setVisible(false);
        // At the opening's 12 frames a second this is 14 pictures in; until then the words stay
        // hidden.
        word->run(act::sequence(act::delay(7.0 / 6), act::show()));
        return word;
    };
    headline.free = addWord("modify/free.png", anchors::right, 388.5);
    headline.spins = addWord("modify/spin.png", anchors::left, 413);
    headline.count = addFaintLabel(this, {.position = {402, 281.5}, .z = 8, .name = "count"}, "modify/zi75.fnt",
                                   std::to_string(fsData.freespin));

    after(5.0 / 3, [this] {
        dropCount(0.15);
        art.play(this, Burst, {.position = kCenter, .z = kBurstZ});
        // Held, because its last picture serves as the start button, which offerStart() needs in
        // place at 19/6 seconds. Its 12 pictures at 18 a second take about 0.67 seconds.
        startPicture_ = art.play(this, StartPicture, {.position = {417, 126.5}, .z = 4, .end = FrameEnd::Hold});
        startPicture_->setName("btn_start");
    });
    after(19.0 / 6, [this] { offerStart(); });
}

void FreespinStartDiaolg_1::offerStart() {
    // Remembered before a press changes it: from 1 the picture shrinks to 0.97 and returns to 1.
    const double scale = startPicture_->scale();
    const auto start = [this] {
        // Detached first, so that the fading picture takes no more taps.
        quor::removeClickEvent(startPicture_);
        hideMask(kFadeTime);
        startFreespin({startPicture_});
    };
    quor::addClickEvent(startPicture_, call(start),
                        {.down = call([scale](Node& picture) { picture.setScale(0.97 * scale); }),
                         .up = call([scale](Node& picture) { picture.setScale(scale); })});
}

bool FreespinCollectDiaolg_1::playFreespinCollectDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done) {
    const CelebrationArt art{"commonEffect/freespinCollect_1/"};
    if (!hasLayout(art.path("freespinCollect"))) return false;
    create<FreespinCollectDiaolg_1>(ctl, data, art, std::move(done))->show();
    return true;
}

void FreespinCollectDiaolg_1::loadControls() {
    root = control("bg_center");
    const Ref<Node> shade = control("bg_shadow");
    shade->setOpacity(0);
    if (const auto stretch = quor::padScaleY()) {
        shade->setScale(*stretch);
        quor::fixPos(*shade, {0, -quor::winFixY()});
    }
}

void FreespinCollectDiaolg_1::show() {
    addToContent();
    setVisible(false);
    after(0.12, [this] {
        setVisible(true);
        setText("coins_bg/label_coins", FONTS::formatFull(fsData.coins));
        control("bg_shadow")->run(act::fadeIn(kFadeTime));
        quor::popWin(root);
    });
    // That is 0.3 seconds after the panel starts to pop in.
    after(0.42, [this] {
        onRelease("btn_collect", [this] {
            quor::playClickSound();
            hide();
        });
    });
}

void FreespinCollectDiaolg_1::hide() {
    if (!beginHiding()) return;
    // Ends an entrance still under way, so that it does not compete with the exit.
    root->stopAllActions();
    quor::popExitWin(root);
    control("bg_shadow")->run(act::fadeOut(kFadeTime));
    finishAfter(kFadeTime);
}

}
