/*
 * Lets the player pick between three jackpot bets and one bet below them before play. tryCreate
 * checks the levels and the art, loadControls fills the four choices, and show brings the dialog
 * in after a short wait. A press on an open choice or on the close button ends in choose, which
 * hides the dialog and hands the result to the ThemeControl. List positions count from 1 here.
 */
#include "UI/Slot/JackpotBetDialog.h"

#include "Controllers/Slot/JackpotControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "dataconfig/ThemeInfo.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "jackpot/dialog3/dialog.csb";
constexpr int kLevelCount = 3;
constexpr Coins kDefaultTarget = 500'000'000;
/// A level below this is no bet, but the player level that unlocks the choice.
constexpr double kLeastBetLevel = 1000;
/// From this id on a machine brings its own square picture.
constexpr int kFirstThemeWithIcon = 90010;

}

JackpotBetDialog::JackpotBetDialog(ThemeControl& ctl, List<Bet> levels, std::optional<Coins> target)
    : LayoutNode(kLayout), ctl_(ctl), levels_(std::move(levels)), target_(target.value_or(kDefaultTarget)) {}

Owned<JackpotBetDialog> JackpotBetDialog::tryCreate(ThemeControl& ctl, List<Bet> levels, std::optional<Coins> target) {
    // The layout's choice 1 is the bet without the jackpot, and the three levels fill choices 2 to
    // 4.
    if (levels.size() != kLevelCount) return nullptr;
    if (hasLayout(kLayout)) return create<JackpotBetDialog>(ctl, std::move(levels), target);
    // The download is for a later attempt; this call still gives no dialog.
    quor::downloadZip("jackpot", "res/jackpot3");
    return nullptr;
}

void JackpotBetDialog::loadControls() {
    addThemePicture();
    setText("ziti2", FONTS::formatFull(target_));
    JackpotControl::getInstance().addUI(ctl_->theme->themeid, control<Label>("jackpot"));

    setUpChoice(1, betWithoutJackpot(), false);
    for (int level : levels_.indices())
        setUpChoice(level + 1, levels_[level], levels_[level].value() < kLeastBetLevel);
    onClick("close", [this] { choose({}); });
}

void JackpotBetDialog::addThemePicture() {
    const int id = ctl_->theme->artId();
    if (const Ref<Node> place = findControl("theme")) {
        place->add<Sprite>(quor::getThemeIconByID(id).path);
    } else if (const Ref<Node> square = findControl("theme_square")) {
        // Below the limit the last digit of the id picks the picture: 90003 uses
        // "jackpot/dialog3/3.png".
        square->add<Sprite>(id < kFirstThemeWithIcon ? fmt::format("jackpot/dialog3/{}.png", id % 10)
                                                     : ctl_->theme->getPic("icon.png"));
    }
}

// Takes the unlocked bet just below the lowest level. With bets 100, 200 and 500 and a lowest
// level of 500, the index is 3 and bet 2, 200, goes through makeSure10BetForPoorUser. If the level
// is itself the first bet, that bet is used; if it is not among the unlocked bets, the last one
// is. unlockBets must not be empty.
Bet JackpotBetDialog::betWithoutJackpot() const {
    const List<Bet>& bets = ctl_->unlockBets;
    const std::optional<int> index = bets.indexOf(levels_.front());
    if (!index) return bets.back();
    return *index == 1 ? bets.front() : ctl_->makeSure10BetForPoorUser(bets[*index - 1]);
}

// A locked choice shows the raw value, so a level of 30 appears as 30 and its button is off. An
// open one shows the bet multiplied by the payline.
void JackpotBetDialog::setUpChoice(int index, Bet bet, bool locked) {
    const auto named = [index](std::string_view prefix) { return fmt::format("{}{}", prefix, index); };
    setShown(named("suo_"), locked);
    setShown(named("unlock_"), locked);
    setShown(named("bet_"), !locked);
    if (locked) {
        setText(named("unlock_"), numberText(bet.value()));
        control<Control>(named("Button_"))->setEnabled(false);
    } else {
        setText(named("bet_"), FONTS::formatFull(bet.times(ctl_->payline)));
        onClick(named("Button_"), [this, bet] { choose(bet); });
    }
}

// Closing without a choice leaves the bet as it is and shows the tip instead. The jackpot becomes
// visible either way.
void JackpotBetDialog::choose(std::optional<Bet> bet) {
    hide();
    ctl_->theme->setJackpotVisible(true);
    if (bet)
        ctl_->changeBet(ctl_->getBetIndex(bet));
    else
        ctl_->showJackpotTip();
}

void JackpotBetDialog::show() {
    setVisible(false);
    addToScene(kFrontZ);
    after(0.3, [this] {
        setVisible(true);
        showMask(runTimeLine(0, 23));
    });
}

void JackpotBetDialog::hide() {
    if (!beginHiding()) return;
    const double closing = runTimeLine(40, 60);
    hideMask(closing);
    // The label given to JackpotControl leaves at the start of the closing, while the rest of the
    // dialog stays until its frames have run.
    control("jackpot")->removeFromParent();
    after(closing, [this] { removeFromParent(); });
}

}
