/*
 * Offers coins for watching a video and routes the player's answer. The kind given at construction
 * picks the title, the logged event and what a refusal does. Watching hides the dialog and starts
 * the video, while the close button and the back key just hide it. hide fades the mask and plays
 * the exit together, and lets the base class finish once both are over.
 */
#include "UI/Ads/ADSExitDialog.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Login/LoginControl.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "plugins/Facebook.h"
#include "plugins/Nuvi.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "ads/video/MainScene";
constexpr int kZ = 10;
constexpr double kPopSeconds = 0.2;

std::string_view watchEvent(ADSExitDialog::Kind kind) {
    switch (kind) {
    case ADSExitDialog::Kind::ExitGame: return "ShowVideoType-ExitGame";
    case ADSExitDialog::Kind::BackToLobby: return "ShowVideoType-BackLobby";
    case ADSExitDialog::Kind::LevelUp: return "showVideoType-LevelUp";
    }
    return {};
}

}

ADSExitDialog::ADSExitDialog(Kind kind, Coins reward) : LayoutNode(kLayout), kind_(kind), reward_(reward) {}

// False also covers art that is still to be downloaded, so a later call can succeed. Under Nuvi
// the answer is false before a download is asked for.
bool ADSExitDialog::hasRes() {
    if (Nuvi::isNuvi()) return false;
    if (hasLayout(kLayout)) return true;
    quor::downloadZip("ads/video", "res/ads/video");
    return false;
}

void ADSExitDialog::loadControls() {
    setName("ADSExitDialog");
    root = control("di");
    setText("coin", FONTS::formatFull(reward_));
    setShown("title1", kind_ == Kind::ExitGame);
    setShown("title2", kind_ != Kind::ExitGame);
    onRelease("watch", [this] { watch(); });
    onRelease("no", [this] { decline(); });
    onRelease("close", [this] { hide(); });
    onBack([this] { hide(); });
}

void ADSExitDialog::show() {
    showMask(kPopSeconds);
    addToScene(kZ);
    quor::popWin(root, {.time = kPopSeconds});
    // watch calls showVideo without a reward type, so the type has to be set by then.
    ADSControl::getInstance().type = ADS_REWARD_TYPE::WATCH_POPUP;
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "Dialog Reward appears");
}

void ADSExitDialog::hide() {
    if (!beginHiding()) return;
    hideMask(kPopSeconds);
    quor::popExitWin(root);
    // The base version is named outright, because a plain hide() would come back to this override
    // and be turned away by beginHiding.
    after(kPopSeconds, [this] { LayoutNode::hide(); });
}

void ADSExitDialog::watch() {
    hide();
    ADSControl::getInstance().showVideo();
    Facebook::getInstance().logEvent(watchEvent(kind_));
}

// A refusal leaves the app just for ExitGame. For the other kinds it is the same as closing.
void ADSExitDialog::decline() {
    if (kind_ == Kind::ExitGame)
        LoginControl::getInstance().exitGame();
    else
        hide();
}

}
