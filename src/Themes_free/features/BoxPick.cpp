#include "Themes_free/features/BoxPick.h"

#include "Model/Theme/Effects.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino {
namespace {

constexpr FrameSpan kIntro{0, 145};
constexpr double kOpensAfter = 0.5, kRevealTime = 1;
/// An outcome starts this small, and grows by the factor.
constexpr BonusScene::ValueFont kSeedFont{4, 0.3};
constexpr double kGrowth = 5;
constexpr int kOutcomeZ = 20, kFlashZ = 30;

}

void BoxPickDialog::show(BonusPage page, Coins value) {
    if (page == BonusPage::Start)
        pageNode(page)->child<Label>(picksLabel_)->setText(std::to_string(value));
    else
        pageNode(page)->child<Label>("ziti")->setText("$" + FONTS::format(value, NumberStyle::TwoDecimals));
    showPage(page, kIntro);
}

BoxPickScene::BoxPickScene(BonusBaseControl& control, const BoxPickLook& look)
    : BonusScene(control, "bonusgame/bonusScene"), look_(look) {
    fullScaleDigit = 3;
    valueFont = {4, 1.5};
    picScale = look.picScale;
}

void BoxPickScene::loadControls() {
    if (look_.boxes == BoxPickLook::Boxes::NumberedInTuo)
        takeNumberedItems(*control("tuo"), look_.boxCount);
    else
        for (int tag : range(1, look_.boxCount))
            items.push(node->childByTag(tag));

    if (look_.counters) {
        addCounters(look_.counters->picksLeft, look_.counters->winSoFar);
    } else {
        chances = control("pickCount");
        coins = control("coins");
    }
}

void BoxPickScene::setCoinsValue(Coins amount) {
    if (look_.counters)
        BonusScene::setCoinsValue(amount);
    else
        setText("coins", COIN_PARSER(amount));
}

void BoxReveal::show(Node& box, const Value& outcome, Callback<> done) {
    const bool mirrored = look_.mirrored.contains(box.tag());
    standIn(box, kRevealTime, std::move(done));
    addFlash(box, mirrored);

    const Ref<Node> value = scene->getBonusNumberNode(box, outcome, kSeedFont);
    value->place({.position = box.position() + Vec2{0, look_.outcomeLift}, .z = kOutcomeZ});
    growAfter(*value, kOpensAfter, outcome.isNumber() ? kGrowth : kGrowth * look_.pictureGrowth);

    const Ref<Sprite> picture = box.parent()->add<Sprite>(
        {.position = box.position(), .scale = box.scale(), .z = kOutcomeZ - box.tag(), .name = "openedBox"},
        scene->art("box.png"));
    picture->setFlippedX(mirrored);
    picture->after(kOpensAfter, [picture, open = scene->art("box_open.png")] { picture->setPicture(open); });
}

void BoxReveal::addFlash(Node& box, bool mirrored) {
    const bool flipped = mirrored && look_.mirroredFlashOffset;
    const Vec2 offset = flipped ? *look_.mirroredFlashOffset : look_.flashOffset;
    const auto flash = addFrameAnimation(box.parent(), {.pattern = scene->art("click/%d.png"),
                                                        .count = look_.flashFrames,
                                                        .position = box.position() + offset,
                                                        .blend = Blend::Additive});
    flash.node->place({.position = flash.node->position(), .z = kFlashZ, .name = "flash"});
    flash.node->setFlippedX(flipped);
}

}
