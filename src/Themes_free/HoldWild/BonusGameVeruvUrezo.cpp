/*
 * Sets up a gift board through a filled-in look and adds this theme's animations at the moments
 * the base class reports. Opening the board starts a repeating jackpot bar, arming a line
 * schedules a glow on its gifts, and picking the line removes it. A jackpot win fades the board
 * out, shows a panel and ends the bar's loop. The loop handle and the set of picked lines are the
 * state these steps share.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Themes_free/HoldWild/ThemeVeruvUrezo.h"
#include "Themes_free/features/GiftBoard.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/layout/Clip.h"

#include <set>

namespace casino::veruv_urezo {
namespace {

constexpr double kBarLoop = 4, kIdleGlowStep = 0.3, kIdleGlowLoop = 4;
// The panel waits exactly as long as the board takes to fade, so it appears once the board is
// gone. Counted from the win, petals start at 0.5 seconds, stop at 1.5 and are removed at 2.5; the
// bar rises at 3.5.
constexpr double kBoardFade = 0.2, kPanelAfter = 0.2, kPanelFade = 0.3, kPetalsAfter = 0.5, kRiseAfter = 3.5;
constexpr double kPetalsStop = 1, kPetalsGone = 2, kJackpotCount = 1;
constexpr int kStartBurstFrame = 58;

// Node and face names must match those in the layout. The marker names are used again by
// showJackpotWin, which fades the same four nodes.
GiftBoardLook boardLook() {
    GiftBoardLook look;
    look.board = "game/bonusgame";
    look.dialogs = "game/collect";
    look.startNode = "node_start";
    look.collectNode = "node_collect";
    look.collectTitles = std::pair<std::string, std::string>{"01_Copy", "01_Copy_Copy"};
    look.totalLabel = "total_label";
    look.jackpotLabel = "jackpot_label";
    look.markers = {{"controlTop", "top"}, {"controlBom", "bottom"}, {"boy", "left", true}, {"girl", "right", true}};
    look.topMarker = "controlTop";
    look.contentFaces = {"", "arrow_s", "arrow_b"};
    look.closedFaces = {"flower_nor"};
    look.hiddenFaces = {"flower_grey",  "arrow_s_nor", "arrow_s_grey", "arrow_b_nor",
                        "arrow_b_grey", "label_nor",   "label_grey"};
    look.revealAfter = 0.2;
    look.othersAfter = 2;
    look.nextAfter = 2;
    look.unplayedAfter = 3;
    look.collectAfterHat = 6;
    look.collectAfterJackpot = 10;
    look.smallArrowScale = 1;
    look.hatSound = look.arrowSound = "";
    look.hatStopsMusic = false;
    look.collectShortFrom = 100'000'000;
    look.startSound = "s2";
    look.voice = "";
    look.collectMusic = look.jackpotMusic = "s6";
    look.burstClip = "click";
    look.decorations = 0;
    look.onHeaderLayer = true;
    look.trimsResumed = false;
    return look;
}

// Throws std::bad_cast if the theme is of another type.
ThemeVeruvUrezo& machineOf(Theme& theme) {
    return dynamic_cast<ThemeVeruvUrezo&>(theme);
}

}

/// The board of flowers: a coin ends the climb, an arrow goes a line up, and an arrow on the top line wins the pool.
class BonusGameVeruvUrezo final : public GiftBoard {
public:
    explicit BonusGameVeruvUrezo(const BonusGameContext& context) : GiftBoard(context, boardLook()) {}

private:
    Ref<Node> bottomMarker() const { return gameNode()->descendant("controlBom"); }

    void onStartShown() override {
        const Ref<Node> start = dialogs()->node->descendant("node_start");
        // Dividing by 60.0 turns frames into seconds without integer division: 58 frames give
        // about 0.97 seconds, where 58 / 60 would give 0.
        start->after(kStartBurstFrame / 60.0, [this, start] { burst(start, "congratulation"); });
    }

    void onBoardEntered() override { machineOf(*theme).resetJackpotBar(style() == 2); }

    // The bar is played once directly because the loop begins with its delay; otherwise it would
    // first show after 4 seconds. The handle is kept so that a jackpot win can end the loop.
    void onBoardOpened() override {
        const Ref<Node> marker = bottomMarker();
        marker->child("bg")->setVisible(false);
        addThemeClip(*theme, marker, "highlight", {.end = ClipEnd::Loop});
        playJackpotBar();
        jackpotBarLoop_ = gameNode()->run(
            act::forever(act::sequence(act::delay(kBarLoop), gameNode()->call([this] { playJackpotBar(); }))));
    }

    // Replaces the previous bar clip, found by name, so repeated calls do not pile clips up.
    // showJackpotWin removes it by the same name.
    void playJackpotBar() {
        const Ref<Node> place = gameNode()->descendant("jackpot_bg");
        place->removeChildByName("bar_idle");
        const Ref<Clip> clip =
            addThemeClip(*theme, place, "jackpot_bar", {.animation = style() == 1 ? "animation1" : "animation2"});
        clip->setName("bar_idle");
    }

    // Starts the glows in a wave, each gift waiting 0.3 seconds times its board number: gift 5
    // starts after 1.5 seconds, gift 10 after 3.
    void onLineArmed(int line) override {
        const auto [first, last] = look().styles[style()][line];
        for (int number : range(first, last)) {
            const Ref<Node> gift = giftNode(number);
            gift->after(kIdleGlowStep * number, [this, gift, line] {
                // The line may be picked while a gift is still waiting. Without this check its
                // glow would be added after onLinePicked had cleared the line, and would stay.
                if (pickedLines_.contains(line)) return;
                // The clip is held at its end because the loop below plays the same clip again
                // every 4 seconds.
                const Ref<Clip> glow = addThemeClip(*theme, gift, "idle_glow", {.end = ClipEnd::Hold});
                glow->setName("idle_glow");
                glow->run(act::forever(
                    act::sequence(act::delay(kIdleGlowLoop), glow->call([glow] { glow->play("animation"); }))));
            });
        }
    }

    // Removing the children handles glows already running; the set entry stops those still waiting
    // on their timers.
    void onLinePicked(int line) override {
        pickedLines_.insert(line);
        const auto [first, last] = look().styles[style()][line];
        for (int number : range(first, last))
            giftNode(number)->removeChildByName("idle_glow");
    }

    // Plays the win in overlapping timed steps rather than a chain, so a change to one delay does
    // not move the others.
    void showJackpotWin() override {
        rollJackpotTo(kJackpotCount);
        for (const char* marker : {"controlTop", "controlBom", "boy", "girl"})
            gameNode()->descendant(marker)->run(act::fadeOut(kBoardFade));
        for (int number : range(1, giftCount()))
            giftNode(number)->run(act::fadeOut(kBoardFade));
        const Ref<Node> panel = board()->node->descendant("jackpot_win");
        const std::string child = style() == 1 ? "game1" : "game2";
        // Exactly one of the two children is left visible, chosen by style.
        for (const char* each : {"game1", "game2"})
            panel->child(each)->setVisible(each == child);
        panel->setOpacity(0);
        panel->setVisible(true);
        panel->run(act::sequence(act::delay(kPanelAfter), act::fadeIn(kPanelFade)));
        panel->after(kPetalsAfter, [this, panel, child] {
            const Ref<Node> target = panel->child(child);
            const auto petals = addThemeParticles(*theme, target, "partical/particle_petals");
            petals->after(kPetalsStop, [petals] { petals->stop(); });
            removeAfter(petals, kPetalsGone);
            addThemeClip(*theme, target, "fireworks");
        });
        board()->after(kRiseAfter, [this] {
            // The loop must end before the rise clip is added, or its next round would put an idle
            // bar back over it.
            jackpotBarLoop_.stop();
            const Ref<Node> place = gameNode()->descendant("jackpot_bg");
            place->removeChildByName("bar_idle");
            addThemeClip(*theme, place, "jackpot_rise", {.end = ClipEnd::Hold});
            theme->playMusic("b_jackpot");
        });
        theme->stopMusic("s5");
        theme->playMusic("b_heart");
        machineOf(*theme).freshJackpotLabel(0, false);
    }

    void onCollectShown() override {
        const Ref<Node> collect = dialogs()->node->descendant("node_collect");
        // Frames at 60 a second: 38 is about 0.63 seconds, 57 is 0.95 and 84 is 1.4. A list of
        // pairs lets "congratulation" burst twice.
        for (const auto& [name, frame] :
             {std::pair{"jackpot", 38}, std::pair{"congratulation", 38}, std::pair{"youwin", 57},
              std::pair{"inthe", 84}, std::pair{"congratulation", 84}}) {
            // The timer fires after the loop has ended, so the lambda needs its own copy of the
            // name.
            const std::string particle = name;
            collect->after(frame / 60.0, [this, collect, particle] { burst(collect, particle); });
        }
    }

    // The short name completes the resource path, so "youwin" loads "partical/particle_youwin".
    void burst(const Ref<Node>& parent, const std::string& particle) {
        addThemeParticles(*theme, parent, "partical/particle_" + particle);
    }

    ActionHandle jackpotBarLoop_;
    // Lines are only ever added, so a picked line gets no new glow for the life of this object.
    std::set<int> pickedLines_;
};

const RegisterBonusGame<BonusGameVeruvUrezo> registeredBonus{kThemeId};

}
