/*
 * Plays a pick bonus from its start page to the paid win. The dialog shows the pages, the scene
 * collects the boxes and counters from the layout, and the reveal animates each opened box. When
 * the look has a multiplier, the scene's end does not finish the game but puts up three cards,
 * which report the win to the control after the player's choice.
 */
#include "Themes_free/features/BoxPick.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/CardFlip.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino {
namespace {

constexpr FrameSpan kIntro{0, 145};
constexpr double kOpensAfter = 0.5, kRevealTime = 1;
/// An outcome starts this small.
constexpr BonusScene::ValueFont kSeedFont{4, 0.3};
constexpr int kFlashZ = 30;

constexpr FrameSpan kMultipliedIntro{0, 190};
/// The end page first shows the win before its multiplier.
constexpr double kMultipliedAfter = 2;

constexpr int kCardsZ = 100;
const List<int> kMultipliers{2, 3, 5};
const List<double> kCardTurns{60, 90, 120};
constexpr double kCardGrowTime = 0.5, kCardStagger = 0.4;
constexpr double kCardsLinger = 1, kCardsFade = 0.3;

/// Three cards, one of which the player turns to find the multiplier of the win. The scene has gone by then, so the
/// cards finish the game themselves.
class MultiplierCards final : public LayoutNode {
public:
    // `win` arrives already multiplied, from the scene's `paidWin`, so the cards only reveal the
    // multiplier and must not apply it again.
    MultiplierCards(BonusBaseControl& control, const BoxPickLook::Multiplier& look, int multiple, Coins win)
        : LayoutNode(control.theme().getPic("bonusgame/multipleSelect")), ctl_(control), look_(look), win_(win),
          pick_(create<CardPick>(
              CardPick::Rules{.values = kMultipliers, .firstLegs = kCardTurns, .decoyTint = look.decoyTint},
              multiple)) {}

private:
    void loadControls() override {
        setName("multiplierCards");
        runTimeLine(0, 1);
        for (int index : kCardTurns.indices()) {
            const Ref<Node> card = control(fmt::format("btn{}", index));
            card->setTag(static_cast<int>(kCardTurns[index]));
            card->setScale(0);
            // The cards pop up one after another: the first at once, the second after 0.4 s, the
            // third after 0.8 s.
            card->run(act::sequence(act::delay(kCardStagger * (index - 1)),
                                    act::scaleTo(kCardGrowTime, 1).ease(ease::bounceOut)));
            addTouchEventToPic(card, call([this, index] { choose(index); }));
            cards_.push(card);
        }
    }

    // The number is fixed before the tap; the choice only decides which card shows it.
    void choose(int card) {
        const auto face = call([this](Node& chosen, int value) {
            const Placement middle{.position = chosen.size().center()};
            if (look_.framesChoice) chosen.add<Sprite>(middle, art("kuang.png"));
            // The card has turned through 180 degrees by the end, which mirrors its content, so
            // the number is flipped to read the right way round.
            chosen.add<Sprite>(middle, art(fmt::format("{}x.png", value)))->setFlippedX(true);
        });
        const auto decoy = call([this](Node& other, int value) {
            if (auto* picture = dynamic_cast<Sprite*>(&other)) picture->setPicture(art(fmt::format("{}x.png", value)));
        });
        // `pick` refuses every tap after the first, so the sound plays once and `finish` is
        // scheduled once.
        if (pick_->pick(card, cards_, face, decoy, call([this] { finish(); }))) ctl_->theme().playMusic("b3");
    }

    void finish() {
        run(act::sequence(act::delay(kCardsLinger), act::fadeOut(kCardsFade), act::delay(kCardsFade), call([this] {
                              if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(0);
                              // The win is reported before the node removes itself, since the
                              // callback still uses its members.
                              ctl_->onBonusGameFinished(win_);
                              removeFromParent();
                          })));
    }

    std::string art(std::string_view file) const { return ctl_->theme().getPic("bonusgame/" + std::string(file)); }

    Ref<BonusBaseControl> ctl_;
    // Held by reference, so the look must outlive the cards; `RegisterBoxPick` takes one with
    // static storage.
    const BoxPickLook::Multiplier& look_;
    const Coins win_;
    Owned<CardPick> pick_;
    List<Ref<Node>> cards_;
};

}

// The value is the win on the end page and the number of picks on the others. An empty label path
// leaves the page without a number.
void BoxPickDialog::show(BonusPage page, Coins value) {
    if (page == BonusPage::End)
        pageNode(page)->child<Label>("ziti")->setText("$" + FONTS::format(value, NumberStyle::TwoDecimals));
    else if (!picksLabel_.empty())
        pageNode(page)->child<Label>(picksLabel_)->setText(std::to_string(value));
    showPage(page, kIntro);
}

BoxPickScene::BoxPickScene(BonusBaseControl& control, const BoxPickLook& look)
    : BonusScene(control, "bonusgame/bonusScene"), look_(look) {
    fullScaleDigit = 3;
    valueFont = {4, 1.5};
    picScale = look.picScale;
}

// Boxes go into `items` in the order of their numbers, from 1 to `boxCount`, whichever way the
// layout holds them.
void BoxPickScene::loadControls() {
    if (look_.container)
        takeNumberedItems(*control(*look_.container), look_.boxCount);
    else
        for (int tag : range(1, look_.boxCount))
            items.push(node->childByTag(tag));

    if (look_.counters) {
        addCounters(look_.counters->picksLeft, look_.counters->winSoFar);
    } else {
        // These two are set only here; `setCoinsValue` makes the same choice by `counters`, so the
        // two branches must stay in step.
        chances = control(look_.picksLeftLabel);
        coins = control(look_.winLabel);
        for (const Ref<Node>& label : {chances, coins})
            label->setY(label->y() + look_.labelLift);
    }
}

void BoxPickScene::setCoinsValue(Coins amount) {
    if (look_.counters)
        BonusScene::setCoinsValue(amount);
    else
        coins.as<Label>()->setText(COIN_PARSER(amount));
}

// With a multiplier the base's ending is skipped, and the cards take over the duty of calling
// `onBonusGameFinished`. They hang on the current scene, not on this one's node.
void BoxPickScene::onSceneFinished() {
    if (!look_.multiplier) return BonusScene::onSceneFinished();
    const auto cards = create<MultiplierCards>(*ctl, *look_.multiplier, multiple(), paidWin());
    Scene::current()->addNode(cards, kCardsZ);
}

void MultipliedPickDialog::show(BonusPage page, Coins value) {
    if (page == BonusPage::Start) return showPage(page, kIntro);
    // A record without a multiple counts as 1, and the `max` below keeps a zero from dividing.
    const int multiple = ctl->data["multiple"].asInt(1);
    const Ref<Node> end = pageNode(page);
    end->child<Sprite>("multiple")->setPicture(ctl->theme().getPic(fmt::format("bonusgame/{}.png", multiple)));
    const Ref<Label> amount = end->child<Label>("ziti");
    // The value is the multiplied win: 600 with a multiple of 3 shows 200 first, then 600 after
    // two seconds.
    amount->setText(COIN_PARSER(value / std::max(multiple, 1)));
    amount->after(kMultipliedAfter, [amount, value] { amount->setText(COIN_PARSER(value)); });
    showPage(page, kMultipliedIntro);
}

void BoxReveal::show(Node& box, const Value& outcome, Callback<> done) {
    const bool mirrored = look_.mirrored.contains(box.tag());
    standIn(box, kRevealTime, std::move(done));
    addFlash(box, mirrored);

    const Ref<Node> value = scene->getBonusNumberNode(box, outcome, kSeedFont);
    value->place({.position = box.position() + Vec2{look_.outcomeShift, look_.outcomeLift}, .z = look_.outcomeZ});
    // The outcome starts at the seed scale, so the growth is a ratio: 1.5 / 0.3 = 5. Where the
    // box's scale is followed, a box at 0.5 halves this to 2.5 for a number; a picture takes
    // `pictureGrowth` instead.
    const double growth = look_.grownScale / kSeedFont.scale;
    const double numberGrowth = look_.followsBoxScale ? growth * box.scaleX() : growth;
    growAfter(*value, kOpensAfter, outcome.isNumber() ? numberGrowth : growth * look_.pictureGrowth);
    if (!look_.opensBox) return;

    const Ref<Sprite> picture = box.parent()->add<Sprite>(
        {.position = box.position(), .scale = box.scale(), .z = look_.outcomeZ - box.tag(), .name = "openedBox"},
        scene->art("box.png"));
    picture->setFlippedX(mirrored);
    // The box opens at the moment the outcome starts to grow. The path is worked out now, so the
    // delayed call needs neither the scene nor this reveal.
    picture->after(kOpensAfter, [picture, open = scene->art("box_open.png")] { picture->setPicture(open); });
}

void BoxReveal::addFlash(Node& box, bool mirrored) {
    // Without an offset of its own, a mirrored box gets the plain flash at the common offset.
    const bool flipped = mirrored && look_.mirroredFlashOffset;
    const Vec2 offset = flipped ? *look_.mirroredFlashOffset : look_.flashOffset;
    const auto flash = addFrameAnimation(box.parent(), {.pattern = scene->art("click/%d.png"),
                                                        .count = look_.flashFrames,
                                                        .position = box.position() + offset,
                                                        .blend = Blend::Additive});
    // The present position is passed again so that placing the node for its depth and name does
    // not move it.
    flash.node->place({.position = flash.node->position(), .z = kFlashZ, .name = "flash"});
    flash.node->setFlippedX(flipped);
    if (look_.followsBoxScale) flash.node->setScale(box.scaleX());
}

}
