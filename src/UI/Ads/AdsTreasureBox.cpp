/*
 * Shows a chest that breaks its rest with a short animation and reacts to touch. A finished tap
 * goes to open, which plays a video if one is ready and otherwise says that there is none.
 */
#include "UI/Ads/AdsTreasureBox.h"

#include "Controllers/Ads/ADSControl.h"
#include "UI/Ads/NoRewardDialog.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kArtScale = 0.7;
constexpr double kPressedScale = 0.98;
constexpr double kIdleRest = 5;

}

void AdsTreasureBox::loadControls() {
    node->setScale(kArtScale);
    const auto chest = control<Control>("root");
    chest->setTouchEnabled(true);
    // The resting scale is captured once, so presses do not add up: each one goes to 0.98 of it
    // and back. A cancelled touch restores the scale without opening.
    chest->onTouch(call([this, chest, restScale = chest->scale()](TouchPhase phase) {
        if (phase == TouchPhase::Moved) return;
        chest->setScale(phase == TouchPhase::Began ? restScale * kPressedScale : restScale);
        if (phase == TouchPhase::Ended) open();
    }));
}

void AdsTreasureBox::show() {
    // The delay comes first, so the chest rests 5 seconds before it first moves.
    run(act::forever(act::delay(kIdleRest), call([this] { runTimeLine(0, 80); })));
}

bool AdsTreasureBox::canShowAd() const {
    return ADSControl::getInstance().isSDKVideoReady();
}

void AdsTreasureBox::open() {
    quor::playClickSound();
    if (canShowAd())
        ADSControl::getInstance().showVideo(ADS_REWARD_TYPE::TREASURE_BOX);
    else
        create<NoRewardDialog>()->show();
}

}
