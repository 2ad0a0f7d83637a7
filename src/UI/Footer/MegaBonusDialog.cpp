/*
 * Runs the gift box game from the boxes' entrance to the collection of the coins. A touch on a box
 * goes through its callback to MegaBonusDialog, which tells all the boxes at once what they hold,
 * then hides itself and asks the control for the second dialog. That one shows the sums it was
 * given and pays through the control. The multiple is fixed before the boxes appear, so the
 * player's choice decides only which box displays it. Both dialogs keep a plain reference to the
 * control, which must outlive them.
 */
#include "UI/Footer/MegaBonusDialog.h"

#include "Controllers/Footer/LobbyFooterControl.h"
#include "UI/Screen.h"
#include "Utils/Lists.h"

namespace casino {
namespace {

std::string art(std::string_view name) {
    return fmt::format("megabonus/{}.png", name);
}

}

class MegaBonusBox final : public Layout {
public:
    MegaBonusBox() : Layout("megabonus/box") {}

    /// The boxes arrive in the order of their index.
    void show(int index, Callback<> onPicked) {
        constexpr int kLastFrame = 90;
        // The entrance and the wait for the loop both grow with the index: box 2 plays frames 30
        // to 90 and starts looping after 1 second.
        play(kLastFrame - 30 * index, kLastFrame);
        // Tagged so that a pick made during the entrance can cancel it; otherwise the loop would
        // start in the middle of the reveal.
        after(
            index / 2.0, [this] { play(0, kLastFrame, true); }, kLoopStart);
        setParticleVisible(false);
        descendant("liwuhe")->addTouchListener(
            {.ended = call([onPicked] { onPicked(); }), .insideOnly = true, .isButton = true});
    }

    void chooseBox(bool picked, int value) {
        stopActionsByTag(kLoopStart);
        // The dialog makes this call on each box, not just the picked one, so none can be touched
        // for a second choice.
        descendant("liwuhe")->removeAllListeners();
        descendant<Sprite>("6")->setPicture(art(std::to_string(value)));
        if (picked) {
            setParticleVisible(true);
            after(1.1, [this] {
                stopAllActions();
                play(100, 170);
            });
        } else {
            descendant("guang1")->setVisible(false);
            // 73 / 30 is about 2.4 seconds, so the other boxes show their values after the picked
            // one has begun to open at 1.1.
            after(73.0 / 30, [this] { showPassedOver(); });
        }
    }

private:
    static constexpr int kLoopStart = 1;

    void setParticleVisible(bool visible) {
        descendant("Particle_3")->setVisible(visible);
        const auto sparks = descendant<Particles>("Particle_2");
        visible ? sparks->restart() : sparks->stop();
    }

    void showPassedOver() {
        stopAllActions();
        descendant("liwuhe")->setVisible(false);
        const Ref<Node> value = descendant("6");
        value->setVisible(true);
        value->setScale(1);
        value->setOpacity(255);
        value->setColor({99, 44, 44});
    }
};

MegaBonusDialog::MegaBonusDialog(LobbyFooterControl& control, int multiple)
    : LayoutNode("megabonus/bg"), ctl_(control), multiple_(multiple) {}

void MegaBonusDialog::show() {
    const List<Vec2> places{{-238, 22}, {0, 0}, {242, 22}};
    addToScene();
    showLight();
    for (int index : places.indices()) {
        boxes_.push(node->add<MegaBonusBox>({.position = places[index], .name = fmt::format("box{}", index)}));
        boxes_.back()->show(index, call([this, index] { chooseBox(index); }));
    }
    note_ = node->add<Sprite>({.position = {400, 305}}, art("selectaprize"));
    quor::stopBackgroundMusic();
    quor::playMusic("game4");
}

void MegaBonusDialog::showLight() {
    for (const char* name : {"deng1", "deng2"}) {
        const Ref<Node> string = control(name);
        for (int light : range(1, string->childCount())) {
            std::vector<std::string> frames{art("deng2"), art("deng3")};
            // Even lights start on the other picture, so neighbours differ: 1 begins with deng2
            // and 2 with deng3, and they swap every half second.
            if (light % 2 == 0) std::swap(frames.front(), frames.back());
            string->child(std::to_string(light))->run(act::forever(act::animate(frames, 0.5)));
        }
    }
}

// Deals the values that were not won to the boxes that were not picked. With a multiple of 6, the
// 3 and the 10 are left and go out in random order. A multiple outside the list would leave three
// values, still enough for the two pops.
void MegaBonusDialog::chooseBox(int picked) {
    List<int> others{3, 6, 10};
    quor::removeFirst(others, multiple_);
    for (int index : boxes_.indices())
        boxes_[index]->chooseBox(index == picked, index == picked ? multiple_ : *quor::randomPop(others));
    // Leaves time for both reveals, the later of which comes at about 2.4 seconds.
    after(4, [this] { hide(); });
    note_->run(act::fadeOut(0.3));
    quor::playMusic("game6");
}

void MegaBonusDialog::hide() {
    if (!beginHiding()) return;
    setCascadeOpacity(true);
    run(act::sequence(act::fadeOut(0.1), act::removeSelf()));
    ctl_.showMegaBonusSubmitDialog();
}

MegaBonusSubmitDialog::MegaBonusSubmitDialog(LobbyFooterControl& control, const ExtraMegaBonus& bonus)
    : LayoutNode("megabonus/dialog/dialog"), ctl_(control), data_(bonus) {}

void MegaBonusSubmitDialog::loadControls() {
    root = control("tuo");
    if (files().exists(art("dialog/selectagain3"))) {
        setShown("buy_free", false);
        control("title_1")->removeFromParent();
    }
    addFigures();
    setShown("buy", false);
    setShown("about", false);
    onRelease("collect", [this] { collect(); })->setPosition(270, 54);
    // The back key collects too, so leaving this way does not forgo the bonus.
    onBack([this] { collect(); });
}

void MegaBonusSubmitDialog::addFigures() {
    // The factor is shown as a whole percentage: 1.5 reads 150%.
    const std::string percent = FONTS::formatFull(roundCoins(data_.vipMutiple * 100)) + "%";
    FONTS::addLabel(root, {.position = {100, 246}, .name = "base"}, 6, COIN_PARSER(data_.baseBonus), 26);
    FONTS::addLabel(root, {.position = {270, 246}, .name = "vipFactor"}, 6, percent, 26);
    FONTS::addLabel(root, {.position = {440, 246}, .name = "multiple"}, 6, FONTS::formatFull(data_.multiple), 26);
    FONTS::addLabel(root, {.anchor = anchors::left, .position = {210, 124}, .scale = 0.6, .name = "total"}, 5,
                    COIN_PARSER(data_.totalBonus));
    FONTS::addLabel(root, {.position = {300, 189}}, 12, std::to_string(data_.vipLevel), 16)->setColor({153, 146, 146});
}

void MegaBonusSubmitDialog::show() {
    showMask(0);
    addToScene();
    runTimeLine(0, 15, false, 0.5);
}

// The button and the back key both end here, and beginHiding lets only the first through, so the
// bonus is requested once. The dialog stays up 3 seconds longer before the background music,
// stopped by MegaBonusDialog::show, comes back.
void MegaBonusSubmitDialog::collect() {
    if (!beginHiding()) return;
    const auto button = control<Control>("collect");
    button->setEnabled(false);
    button->setZOrder(kFrontZ);
    ctl_.collectMegaBonus(*button, data_);
    after(3, [this] {
        LayoutNode::hide();
        quor::playBackgroundMusic();
    });
}

}
