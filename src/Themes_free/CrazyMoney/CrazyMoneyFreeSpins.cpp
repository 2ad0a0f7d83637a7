// The free-spin choice that scatters open, and the dialogs of the free spins.

#include "Commands.h"
#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/CrazyMoney/CrazyMoney.h"
#include "Themes_free/features/CashTable.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Screen.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"

namespace casino::crazy_money {
namespace {

constexpr double kCelebration = 3;
constexpr int kOptions = 4, kMystery = 4;
// The buttons start to listen 1.5167 seconds after the opening begins, which is its 91 frames at
// 60 a second.
constexpr double kOpenWait = 0.1, kArmAfter = 1.5167;
constexpr FrameSpan kOpening{0, 91}, kClosing{120, 125};
// How often the reply is looked for. The delay comes before each look, so these are also the
// shortest times that the pick's animation gets.
constexpr double kFixedPeriod = 1, kMysteryPeriod = 4.0 / 3;
constexpr double kFixedClose = 1, kMysteryClose = 3;
constexpr double kMysteryBurst = 1.0 / 6;
constexpr Vec2 kMysteryAt{922.5, 221.5};
constexpr double kFaceFade = 0.3, kCallbackAfterClose = 0.5;
// Lets `checkReply` stop its own repetition without touching the node's other actions.
constexpr int kCheckTag = 7311;
constexpr Coins kFullCollectUpTo = 100'000'000'000;

}

/// Four buttons: three open picks and a mystery box. The pick goes to the server, whose answer fixes the spins and
/// the board.
class FreeSpinGame final : public LayoutNode {
public:
    FreeSpinGame(CrazyMoneyMachine& owner, Callback<> done)
        : LayoutNode(owner.getPic("theme_frame/free_spin")), theme(owner), callback(std::move(done)) {}

    // The layout stays hidden for a moment, then opens. Touch handlers are added when the opening
    // is over, so an early tap has no effect.
    void show() {
        node->setVisible(false);
        after(kOpenWait, [this] {
            node->setVisible(true);
            runTimeLine(kOpening.first, kOpening.last);
        });
        after(kOpenWait + kArmAfter, [this] { initEvent(); });
    }

private:
    void loadControls() override {
        node->setScale(kArtScale);
        quor::exShadow(node);
        // The node puts itself on the machine, so `free_spins_game` need not keep what `create`
        // returns.
        theme->addChild(*this, kFrontZ);
        for (const char* hidden : {"node_collect", "node_more"})
            setShown(hidden, false);
        start = control("node_start");
        start->setVisible(true);
        for (int index : range(1, kOptions)) {
            buttons.push(start->descendant<Control>(fmt::format("btn_{}", index)));
            // The tag is the option's number, from 1 to 4, and is sent to the server as the pick.
            buttons.back()->setTag(index);
        }
        const Ref<Node> endFace = buttons[kMystery]->descendant("face_end");
        // The face is faded as a whole in `showResult`, so its children have to follow its
        // opacity.
        endFace->setCascadeOpacity(true);
        endFace->setOpacity(0);
    }

    void initEvent() {
        for (const Ref<Control>& button : buttons)
            addTouchEvent(button, call([this, button] {
                              // One flag for all four buttons: the first tap wins, and it is never
                              // cleared, as each choice gets a new node.
                              if (std::exchange(isSelect, true)) return;
                              theme->playMusic("w_fsclick");
                              onSelectResult(button);
                          }));
    }

    // Sends the pick, plays its animation and then looks for the reply at intervals.
    // `dealThemeFsCmd` leaves that reply in `fsCmdData`, which is the one link between the two.
    void onSelectResult(Ref<Control> button) {
        const int index = button->tag();
        // The node waits for the answer: one that never comes counts the connection as lost, and the new login
        // brings the spins that the server settled.
        quor::potp().request(THEME_FS_CMD, Value::map({{"theme_id", theme->themeid}, {"value", index}}));
        const bool taps = theme->shape().tapsChoice;
        if (taps) {
            // The tapped button stays, under a tap of its own.
            addThemeClip(*theme, start, "tap", {.position = button->position(), .z = 40});
            addThemeParticles(*theme, start, "particle/tap", {.position = button->position(), .z = 50});
        } else {
            // The clip holds its last frame in the place of the hidden button. For the mystery box
            // `checkReply` removes it and brings the button back; for an open pick it stays until
            // the whole node goes.
            choice = addThemeClip(
                *theme, start, "choice",
                {.position = button->position(), .z = 40, .animation = std::to_string(index), .end = ClipEnd::Hold});
            button->setVisible(false);
        }
        const bool mystery = index == kMystery;
        if (mystery) {
            after(kMysteryBurst, [this] {
                addThemeParticles(*theme, start, "particle/mystery", {.position = kMysteryAt, .z = 50});
                addThemeClip(*theme, start, "mystery", {.position = kMysteryAt, .z = 50, .scale = 1});
                theme->playMusic("w_fschoose");
            });
        } else if (!taps) {
            addThemeParticles(*theme, start, fmt::format("particle/btn_{}", index),
                              {.position = button->position(), .z = 50});
        }
        const double period = mystery ? kMysteryPeriod : kFixedPeriod;
        run(act::forever(act::delay(period), call([this, button, mystery] { checkReply(button, mystery); })),
            kCheckTag);
    }

    void checkReply(Ref<Control> button, bool mystery) {
        if (!theme->fsCmdData) return;
        stopActionsByTag(kCheckTag);
        // Taking the reply out empties the field, so the next choice waits for its own answer.
        const Value reply = std::exchange(theme->fsCmdData, Value());
        if (mystery) {
            if (choice) choice->removeFromParent();
            button->setVisible(true);
            addThemeParticles(*theme, start, "particle/mystery", {.position = button->position(), .z = 50});
            // A reply without a board shows the one the machine stands on.
            showResult(*button, reply["free_spins"].asInt(), reply["choice"].asInt(theme->boardIndex()));
        }
        destory(mystery ? kMysteryClose : kFixedClose);
    }

    /// The box shows the spins and the board that the server chose.
    void showResult(Node& button, int spins, int board) {
        button.descendant("face_start")->run(act::fadeOut(kFaceFade));
        const Ref<Node> endFace = button.descendant("face_end");
        // For 10 spins on board 2, say, the children `fs10` and `ways2` stay visible and the
        // others are hidden.
        for (const Ref<Node>& child : endFace->children())
            child->setVisible(child->name() == fmt::format("fs{}", spins) ||
                              child->name() == fmt::format("ways{}", board));
        endFace->run(act::fadeIn(kFaceFade));
    }

    // Closes the choice after the delay and hands control back. From the tap, an open pick takes
    // at least 1 + 1 + 0.5 = 2.5 seconds, and the mystery box about 1.33 + 3 + 0.5 = 4.83.
    void destory(double delay) {
        after(delay, [this] {
            runTimeLine(kClosing.first, kClosing.last);
            after(kCallbackAfterClose, [this] {
                // `take` empties the callback as it is called, so it cannot run twice. The node is
                // removed after it.
                if (callback) callback.take()();
                removeFromParent();
            });
        });
    }

    Ref<CrazyMoneyMachine> theme;
    Callback<> callback;
    Ref<Node> start;
    List<Ref<Control>> buttons;
    Ref<Clip> choice;
    bool isSelect = false;
};

// Celebrates the scatters, then opens the choice, whose end calls `handOn`. The entry is erased
// first, so a later look at `rets` does not find it again.
void CrazyMoneyMachine::free_spins_game(Value& rets) {
    rets.erase("free_spins_game");
    if (shape_.tapsChoice) quor::stopMusic();
    after(playAnimateItem(), [this] {
        playMusic("s2");
        stopMusic("s4");
        create<FreeSpinGame>(*this, call([this] { handOn(); }))->show();
    });
}

// Starts the clips of the scatters and wilds and returns how long the caller should wait, which is
// the same 3 seconds whatever their number.
double CrazyMoneyMachine::playAnimateItem() {
    for (const Special& special : ws_list) {
        if (special.key != "s") continue;
        addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(special.pos)});
        playMusic("s1", true);
    }
    // The wilds that took part in the anticipation's run.
    for (const auto& [reel, byKey] : notifyState)
        if (const auto wilds = byKey.find("w"); wilds != byKey.end())
            for (CellPos pos : wilds->second)
                runWildAction(pos, {});
    return kCelebration;
}

// The reply is published last: by the time `checkReply` sees it, the board has been switched and
// the spin's result holds the number of spins. A reply that names no board leaves the current one
// standing.
void CrazyMoneyMachine::dealThemeFsCmd(const Value& reply) {
    if (const auto board = boardIn(reply["choice"])) switchBoard(*board);
    if (ctl->rets) ctl->rets.set("free_spins", reply["free_spins"]);
    // Anything but a map is replaced by an empty one, so the fields are always read from a map.
    fsCmdData = reply.isMap() ? reply : Value::map();
}

Ref<BaseFreespinDialog> CrazyMoneyMachine::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    if (kind == FreeSpinKind::Start) {
        // The choice has taken the start dialog's place.
        screen.click_event();
        return {};
    }
    return ThemeModel7::showFreeSpinDialog(screen, kind);
}

// The collect panel of the base starts the base music as it closes after a small round.
DialogAnswer CrazyMoneyMachine::getFreeSpinCollectDialog(const FreeSpinData& data) {
    // The kind is `Collect`, so this call passes through the override above to the base's dialog.
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([](Coins win) { return amountText(win, kFullCollectUpTo); }),
                        .click_event = data.event},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

void CrazyMoneyMachine::hideFreeSpinNode() {
    // Board 1 comes back before the top bar is coloured, because boards 2 and 3 may hide the minor
    // and mini.
    switchBoard(1);
    colourTopBar();
    ThemeModel7::hideFreeSpinNode();
}

}
