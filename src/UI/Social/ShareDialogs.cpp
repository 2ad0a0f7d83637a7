/*
 * Offers the player a chance to share a win, either in a modal prompt or in a panel that slides in
 * and leaves by itself. Both are created only when their layout is present; otherwise the art pack
 * is requested and the caller gets null. The share type string ties everything together: it names
 * layout folders or nodes, selects the Facebook story and prefixes the saved preferences. Both
 * share buttons end in the same helper, which posts first and records afterwards.
 */
#include "UI/Social/ShareDialogs.h"

#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "plugins/Facebook.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr const char* kPackFolder = "FaceBookShare";
constexpr const char* kPackPath = "res/FaceBookShare";
constexpr std::string_view kCommonLayout = "FaceBookShare/commonShare/MainScene.csb";
constexpr int kDialogZ = 10;
constexpr int kSlideZ = 20;
constexpr int kBackdropOpacity = 150;
constexpr Vec2 kOffScreen = {800, 225};
constexpr Vec2 kShown = {546, 225};
constexpr double kSlideSeconds = 0.2;

std::string dialogLayout(std::string_view shareType) {
    return fmt::format("FaceBookShare/{}/MainScene.csb", shareType);
}

// The match is exact and case-sensitive. An unknown type gives nullopt, and share then neither
// posts nor records.
std::optional<WinShare> storyOf(std::string_view shareType) {
    if (shareType == "megawin") return WinShare::MegaWin;
    if (shareType == "jackpot") return WinShare::Jackpot;
    if (shareType == "5OF") return WinShare::FiveOfAKind;
    if (shareType == "BIGWIN") return WinShare::BigWin;
    return std::nullopt;
}

template <class Dialog>
Owned<Dialog> createIfArtIsThere(std::string_view layout, Ref<ThemeControl> spins, std::string shareType) {
    // The layout is tested first because the dialog's constructor loads it. A later attempt can
    // succeed once the pack has arrived.
    if (LayoutNode::hasLayout(layout)) return create<Dialog>(std::move(spins), std::move(shareType));
    quor::downloadZip(kPackFolder, kPackPath);
    return nullptr;
}

void share(std::string_view shareType, const Ref<ThemeControl>& spins) {
    const auto story = storyOf(shareType);
    if (!story) return;
    Facebook::getInstance().commonWinFBKShare(*story);
    ShareRecord::recordShare(shareType, spins ? spins.get() : nullptr);
}

}

void ShareRecord::recordShare(std::string_view shareType, ThemeControl* spins) {
    const std::string type(shareType);
    // For "jackpot" the keys are "jackpot_nowadays_sharestatus", set on every share, and
    // "jackpot_status", written only while it is still false.
    preferences().setBool(type + "_nowadays_sharestatus", true);
    if (spins) spins->cleanCacheSpins();
    if (!preferences().getBool(type + "_status")) preferences().setBool(type + "_status", true);
}

// The modal prompt.

Owned<FacebookShareDialog> FacebookShareDialog::tryCreate(Ref<ThemeControl> spins, std::string shareType) {
    // Built in its own statement because shareType is moved in the call below, and arguments have
    // no fixed order of evaluation.
    const std::string layout = dialogLayout(shareType);
    return createIfArtIsThere<FacebookShareDialog>(layout, std::move(spins), std::move(shareType));
}

FacebookShareDialog::FacebookShareDialog(Ref<ThemeControl> spins, std::string shareType)
    : LayoutNode(dialogLayout(shareType)), spins_(std::move(spins)), shareType_(std::move(shareType)) {}

void FacebookShareDialog::loadControls() {
    // A sibling of root rather than its child, so the panel's scaling and fading leave it alone.
    // It starts transparent, behind the panel, and is shifted from the centred origin to the
    // screen's corner.
    backdrop_ = add<ColorLayer>({.position = -quor::resSize.center(), .z = -1}, Color{0, 0, 0, 0});
    root = control("root");
    onClick("root/shareBtn", [this] { shareBtnCallFunc(); });
    onClick("root/close", [this] { closeAction(); });
    onBack([this] { closeAction(); });
}

void FacebookShareDialog::showAction(Coins coins) {
    setText("root/coins", "$" + FONTS::format(coins));
    // The panel's layout carries the tablet's vertical margin already.
    setPosition(quor::resSize.center());
    root->setOpacity(0);
    root->setScale(0.5);
    addToScene(kDialogZ);
    backdrop_->run(act::fadeTo(kSlideSeconds, kBackdropOpacity));
    // The panel overshoots to 1.1 and settles at 1. Its 0.15 + 0.05 seconds match kSlideSeconds,
    // so it finishes together with the backdrop.
    root->run(act::sequence(act::spawn(act::scaleTo(0.15, 1.1), act::fadeIn(0.15)), act::scaleTo(0.05, 1)));
}

void FacebookShareDialog::shareBtnCallFunc() {
    // Closing only starts the animation; the removal comes kSlideSeconds later, so the members are
    // still valid for the share.
    closeAction();
    share(shareType_, spins_);
}

void FacebookShareDialog::closeAction() {
    if (!beginHiding()) return;
    quor::playMusic("game2");
    backdrop_->run(act::fadeTo(kSlideSeconds, 0));
    root->run(act::sequence(act::scaleTo(0.05, 1.1), act::spawn(act::scaleTo(0.15, 0.5), act::fadeOut(0.15))));
    // Calls the base by name, since this class's own hide() leads back to closeAction. The delay
    // equals the panel's 0.05 + 0.15 seconds; change them together.
    after(kSlideSeconds, [this] { LayoutNode::hide(); });
}

// The slide-in.

Owned<CommonShareDialog> CommonShareDialog::tryCreate(Ref<ThemeControl> spins, std::string shareType) {
    return createIfArtIsThere<CommonShareDialog>(kCommonLayout, std::move(spins), std::move(shareType));
}

CommonShareDialog::CommonShareDialog(Ref<ThemeControl> spins, std::string shareType)
    : LayoutNode(kCommonLayout), spins_(std::move(spins)), shareType_(std::move(shareType)) {}

void CommonShareDialog::loadControls() {
    root = control(shareType_);
    // The common layout holds a panel for each of the two types, so the one not being offered is
    // hidden.
    setShown(shareType_ == "5OF" ? "BIGWIN" : "5OF", false);
    onClick(shareType_ + "/shareBtn", [this] { shareBtnCallFunc(); });
}

void CommonShareDialog::showAction() {
    // The slide-in's layout carries the tablet's vertical margin already.
    setPosition(kOffScreen);
    quor::scene()->addChild(this, kSlideZ);
    // The whole visit lasts 0.2 + 3 + 0.2 = 3.4 seconds, and the last step takes the node out of
    // the scene. Pressing share does not interrupt it.
    run(act::sequence(act::moveTo(kSlideSeconds, kShown), act::delay(kStaySeconds),
                      act::moveTo(kSlideSeconds, kOffScreen), act::removeSelf()));
}

void CommonShareDialog::shareBtnCallFunc() {
    share(shareType_, spins_);
}

}
