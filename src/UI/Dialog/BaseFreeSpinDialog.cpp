/*
 * Takes a free-spin screen from its opening to its closing. Each public show method passes through
 * begin, which stores the caller's record and either makes the calls at once or lets the protected
 * show open the screen. The button is wired only after the opening frames; a press, or a timer on
 * some screens, ends in takeClick, which reports the click and calls hide. The closing frames then
 * lead to the ending calls and the removal. The steps share fsData, curFrameConfig and
 * endCallFunc, so begin has to come first.
 */
#include "UI/Dialog/BaseFreeSpinDialog.h"

#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

/// Before the opening frames and before the closing ones.
constexpr double kPause = 0.1;
constexpr double kAutoCollectTime = 7;
constexpr Size kShadowSize{2400, 1200};

// A layout may leave labels out; findScreen gives those as empty, and they are skipped here.
void fill(const Ref<Label>& label, std::string_view text) {
    if (label) label->setText(text);
}

}

// genPath is declared before frameConfig, so it is copied before the configuration is moved away.
// Swapping the two fields in the class would read a moved-from path.
BaseFreespinDialog::BaseFreespinDialog(ThemeControl& control, FreeSpinConfig config)
    : LayoutNode(config.csb_file), themeCtr(control), genPath(config.gen_path), frameConfig(std::move(config)) {}

void BaseFreespinDialog::loadControls() {
    root = node->child("root");
    // All screens start hidden, and the layout step of the one being shown turns its own back on.
    for (const Ref<Node>& screen : root->children())
        screen->setVisible(false);
    if (const auto shadow = node->findChild("shadow")) shadow->setSize(kShadowSize);
    startRoot = findScreen("node_start");
    moreRoot = findScreen("node_more");
    collectRoot = findScreen("node_collect");
    gameCollectRoot = findScreen("node_game_collect");
}

void BaseFreespinDialog::init() {
    LayoutNode::init();
    node->setScale(kLargeArtScale);
}

BaseFreespinDialog::Screen BaseFreespinDialog::findScreen(std::string_view name) const {
    const Ref<Node> screen = root->findChild(name);
    if (!screen) return {};
    // The search starts at the screen and not at the root, so several screens can use the same
    // control names.
    const auto label = [&](std::string_view labelName) { return quor::deepFind(*screen, labelName).as<Label>(); };
    return {.node = screen,
            .btnStart = quor::deepFind(*screen, "btn_start").as<Control>(),
            .btnCollect = quor::deepFind(*screen, "btn_collect").as<Control>(),
            .labelCount = label("label_count"),
            .labelWin = label("label_coins"),
            .labelDesc = label("label_desc"),
            .labelGameWin = label("label_value_1"),
            .labelBonusWin = label("label_value_2"),
            .labelTotalWin = label("label_value_3")};
}

bool BaseFreespinDialog::begin(const Screen& screen, const std::optional<FreeSpinFrames>& frames,
                               const FreeSpinScreen& data, Callback<> ended) {
    // The record and the callback are stored before the check, because directOut reads them when
    // the screen cannot be shown.
    fsData = data;
    endCallFunc = std::move(ended);
    if (!screen.node || !frames) {
        directOut();
        return false;
    }
    curFrameConfig = *frames;
    return true;
}

void BaseFreespinDialog::showStart(const FreeSpinScreen& screen, Callback<> ended) {
    if (!begin(startRoot, frameConfig.start, screen, std::move(ended))) return;
    show(call([this] { initStartEvent(); }), call([this] { initStartLayout(); }));
}

void BaseFreespinDialog::showMore(const FreeSpinScreen& screen, Callback<> ended) {
    if (!begin(moreRoot, frameConfig.more, screen, std::move(ended))) return;
    show({}, call([this] { initMoreLayout(); }));
    // This screen has no button, so a timer takes the click. It counts from the call, so closeTime
    // also has to cover the pause and the opening frames.
    after(curFrameConfig.closeTime, [this] { takeClick({}); });
}

void BaseFreespinDialog::showCollect(const FreeSpinScreen& screen, Callback<> ended) {
    if (!begin(collectRoot, frameConfig.collect, screen, std::move(ended))) return;
    show(call([this] { initCollectEvent(); }), call([this] { initCollectLayout(); }));
}

void BaseFreespinDialog::showGameCollect(const FreeSpinScreen& screen, Callback<> ended) {
    if (!begin(gameCollectRoot, frameConfig.game_collect, screen, std::move(ended))) return;
    show(call([this] { initGameCollectEvent(); }), call([this] { initGameCollectLayout(); }));
}

// The layout step fills the screen at once, while it is still invisible. After the pause it
// appears, enter_event is called and the frames play; afterIn, which wires the button, waits for
// inTime, so a press during the opening has no action yet. The wait is inTime itself, not the
// length of the frames.
void BaseFreespinDialog::show(Callback<> afterIn, Callback<> layoutStep) {
    addToScene(kFrontZ);
    node->setVisible(false);
    layoutStep();
    const auto open = [this] {
        node->setVisible(true);
        fsData.enter_event();
        runTimeLine(curFrameConfig.in.first, curFrameConfig.in.last);
    };
    run(act::sequence(act::delay(kPause), call(open), act::delay(curFrameConfig.inTime), std::move(afterIn)));
}

void BaseFreespinDialog::hide() {
    if (!beginHiding()) return;
    const auto close = [this] {
        stopTimeLines();
        runTimeLine(curFrameConfig.out.first, curFrameConfig.out.last);
    };
    // The removal has to come last, as it takes away the node that runs this sequence. outTime has
    // to be long enough for the closing frames.
    run(act::sequence(act::delay(kPause), call(close), act::delay(curFrameConfig.outTime), endCallFunc,
                      fsData.end_event, act::removeSelf()));
}

// Makes the same calls in the same order as a screen that was shown and clicked, so the caller
// goes on as usual.
void BaseFreespinDialog::directOut() {
    fsData.enter_event();
    fsData.click_event();
    endCallFunc();
    fsData.end_event();
}

void BaseFreespinDialog::wireButton(Ref<Control> button, Callback<> action) {
    // Clears the flag that takeClick sets, so the newly wired button gets its one click.
    isClick = false;
    button->onClick(call(
        [button, action] {
            button->setTouchEnabled(false);
            quor::playClickSound();
            action();
        },
        button));
}

void BaseFreespinDialog::takeClick(Ref<Control> button) {
    // A press and a timer can both arrive here; the first one wins. The timer of showMore passes
    // no button.
    if (std::exchange(isClick, true)) return;
    if (button) button->setTouchEnabled(false);
    fsData.click_event();
    hide();
}

void BaseFreespinDialog::initStartLayout() {
    startRoot.node->setVisible(true);
    fill(startRoot.labelCount, std::to_string(fsData.count));
}

void BaseFreespinDialog::initStartEvent() {
    // Goes through the virtual method when pressed, so a subclass can replace the action without
    // wiring the button itself.
    wireButton(startRoot.btnStart, call([this] { startFreespin(); }));
}

void BaseFreespinDialog::initMoreLayout() {
    moreRoot.node->setVisible(true);
    fill(moreRoot.labelCount, std::to_string(fsData.count));
}

void BaseFreespinDialog::initCollectLayout() {
    collectRoot.node->setVisible(true);
    // Only the caller's own parser gets the dollar sign put in front; COIN_PARSER's text is used
    // as it comes.
    fill(collectRoot.labelWin, fsData.parseCoins ? "$" + fsData.parseCoins(fsData.coins) : COIN_PARSER(fsData.coins));
    fill(collectRoot.labelDesc, fmt::format("IN {} FREE GAMES", fsData.sum_count));
    fill(collectRoot.labelCount, std::to_string(fsData.sum_count));
}

void BaseFreespinDialog::initCollectEvent() {
    wireButton(collectRoot.btnCollect, call([this] { collectFreespin(); }));
}

void BaseFreespinDialog::initGameCollectLayout() {
    gameCollectRoot.node->setVisible(true);
    fill(gameCollectRoot.labelGameWin, FONTS::formatFull(fsData.game_coins));
    fill(gameCollectRoot.labelBonusWin, FONTS::formatFull(fsData.bonus_coins));
    // The total is the caller's figure and is not added up here from the other two.
    fill(gameCollectRoot.labelTotalWin, FONTS::formatFull(fsData.coins));
}

void BaseFreespinDialog::initGameCollectEvent() {
    wireButton(gameCollectRoot.btnCollect, call([this] { collectGameFreespin(); }));
    after(kAutoCollectTime, [this] {
        // After a press takeClick would refuse the second click anyway, but the click sound would
        // still play again.
        if (isClick) return;
        quor::playClickSound();
        collectGameFreespin();
    });
}

}
