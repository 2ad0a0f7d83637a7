/*
 * Gives the album's screens a shared way in and out. showInScene() dims the scene, adds the
 * screen, fits it and marks it as shown; backToAlbum() and closeAlbum() clear that mark and hide
 * it. If the scene takes the screen away before it starts to hide, onExit() may pass its
 * follow-ups to the next scene. The stamps helpers build picture paths and animate prize labels.
 */
#include "UI/Stamps/StampScreen.h"

#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampLobby.h"
#include "Utils/StandingScene.h"

namespace casino {
namespace {

constexpr int kDimZ = -10;
constexpr double kDimScale = 3;
constexpr double kShineScale = 1.7;
constexpr int kShineTag = 7301;
constexpr int kPulseTag = 7302;
constexpr double kTabletRise = 0.375;

}

void StampScreen::backToAlbum() {
    // The callback runs while the album is still blocked and this screen still counts as shown.
    callback.take()();
    isShow = false;
    if (lobby) lobby->isBlock = false;
    hide();
}

int StampScreen::sessionNow() {
    return User::getInstance().session;
}

void StampScreen::handOnPastScene() {
    if (!handsOnPastScene) return;
    Callback<> next = callback.take();
    Callback<> then = event.take();
    // Both follow-ups are already taken at this point, so a changed session drops them. Otherwise
    // `callback` is queued ahead of `event`.
    if (session_ != sessionNow()) return;
    quor::afterSceneChange(std::move(next));
    quor::afterSceneChange(std::move(then));
}

void StampScreen::onExit() {
    if (!isHiding) handOnPastScene();
    LayoutNode::onExit();
}

void StampScreen::closeAlbum() {
    isShow = false;
    StampControl& album = StampControl::getInstance();
    // The album is itself a StampScreen; when it is the one closing, it isn't hidden here and goes
    // through quit() alone.
    if (album.lobby.get() != this) hide();
    album.quit();
}

Vec2 StampScreen::fittedOrigin() {
    // With a winFixY() of 80 on a tablet, the origin rises by 80 * 0.375 = 30.
    return {0, quor::padScaleY() ? quor::winFixY() * kTabletRise : 0};
}

void StampScreen::fitLayoutToDesign() {
    node->place({.anchor = Vec2{0, 0}, .position = fittedOrigin(), .scale = kLargeArtScale});
}

void StampScreen::addDimLayer(double fade, int opacity, Vec2 position) {
    // Removing the former layer keeps a second call from stacking two black layers and darkening
    // the scene further.
    if (LayoutNodeMask) LayoutNodeMask->removeFromParent();
    LayoutNodeMask = add<ColorLayer>({.position = position, .z = kDimZ}, Color{0, 0, 0, 0}, quor::getSceneSize());
    LayoutNodeMask->setScale(kDimScale);
    LayoutNodeMask->setAnchor({0.5, 0.5});
    LayoutNodeMask->setPosition(quor::getSceneCenterPos());
    if (fade > 0)
        LayoutNodeMask->run(act::fadeTo(fade, opacity));
    else
        LayoutNodeMask->setOpacity(opacity);
}

void StampScreen::showInScene(int z, double fade) {
    addDimLayer(fade);
    // A screen that already has a parent stays there, and `z` then has no effect.
    if (!parent()) addToScene(z);
    fitLayoutToDesign();
    isShow = true;
}

namespace stamps {

std::string stampArtPath(std::string_view name, std::string_view folder) {
    return fmt::format("{}{}.png", folder, name);
}

std::string stampPicturePath(int album, int page, int location) {
    const auto& packs = stampConfig().stampResPath;
    return fmt::format("{}/stamp/{}_{}.png", packs.clamped(album), page, location);
}

std::string stampPicturePath(int stampId) {
    const StampLocation place = getStampLocation(stampId);
    return stampPicturePath(place.album, place.page, place.location);
}

std::string chapterIconPath(int season, int chapter) {
    return fmt::format("stamp/res/icon_{}_{}.png", season, chapter);
}

// The gleams are siblings of the label, found again by their tag. A parent can therefore carry the
// shine of one label: a second label under it would remove the gleams of the first.
void addCoinShine(Node& label, Vec2 position) {
    if (const Ref<Node> parent = label.parent())
        for (const Ref<Node>& child : parent->children())
            if (child && child->tag() == kShineTag) child->removeFromParent();
    label.stopActionsByTag(kPulseTag);
    const Ref<Node> parent = label.parent();
    if (!parent) return;
    for (const auto& [name, place] :
         {std::pair{"jinbi_saoguang_2", position}, std::pair{"jinbi_saoguang_3", label.position()}}) {
        const Ref<Clip> shine = addSpineAnimation(parent, {.path = fmt::format("stamp/spine/{}/spine", name),
                                                           .position = place,
                                                           .scale = kShineScale,
                                                           .keep = true,
                                                           .loop = true});
        // A gleam that could not be made is skipped, and the pulse below runs without it.
        if (!shine) continue;
        shine->setTag(kShineTag);
        shine->setBlend(Blend::Additive);
    }
    // The scales are absolute, so the label settles at 0.5 whatever its layout gave it. One round
    // takes 1.5 seconds of pulsing and 3 of rest.
    label.run(act::forever(act::sequence(act::scaleTo(0.3, 0.6), act::scaleTo(0.4, 0.4), act::scaleTo(0.4, 0.55),
                                         act::scaleTo(0.2, 0.45), act::scaleTo(0.2, 0.5), act::delay(3))),
              kPulseTag);
}

void setTimeText(Label& label, std::int64_t seconds) {
    label.setText(quor::parseTime(seconds));
}

}
}
