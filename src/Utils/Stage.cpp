/*
 * Keeps the current scene and fits the 800 x 450 layout to the shape of the device. initFrame may
 * change the engine's design size, and winSize and the two offsets are computed from that size at
 * each call, so a layout made before initFrame can be out of place afterwards.
 */
#include "Utils/Stage.h"

#include "Controllers/Controller.h"
#include "Edition.h"
#include "Utils/Packs.h"
#include "engine/Engine.h"

namespace casino {
namespace {

constexpr double kWideRatio = 17.0 / 9;
// The width comes to 973.75, which makes winFixX 86.875.
constexpr Size kWideDesign{450.0 * 1558 / 720, 450};
constexpr Size kTabletDesign{800, 600};

struct Stage : Singleton<Stage> {
    Ref<Node> scene;
    bool isFramed = false;
    std::optional<double> padScaleY;
};

}

Ref<Node> quor::scene() {
    return Stage::getInstance().scene;
}

void quor::setScene(Ref<Node> scene) {
    Stage::getInstance().scene = scene;
}

Size quor::originalSize() {
    return engine().frameSize();
}

Size quor::winSize() {
    return engine().designSize();
}

double quor::winFixX() {
    return (winSize().width - resSize.width) / 2;
}

double quor::winFixY() {
    return (winSize().height - resSize.height) / 2;
}

std::optional<double> quor::padScaleY() {
    return Stage::getInstance().padScaleY;
}

Vec2 quor::layoutCenter() {
    // Only the height is corrected, since a scene already shifts itself right by winFixX. On the
    // 800 x 600 design winFixY is 75.
    return resSize.center() + Vec2{0, winFixY()};
}

void quor::initFrame() {
    Stage& stage = Stage::getInstance();
    if (std::exchange(stage.isFramed, true) || !edition().OPEN_SCREEN_MATCH) return;

    const Size frame = originalSize();
    // A 2340 x 1080 frame is wide, being over 2040; 1920 x 1080 is not, and keeps the design size
    // it has unless it is an iPad.
    if (frame.width > frame.height * kWideRatio) {
        engine().setDesignSize(kWideDesign);
    } else if (isIPad()) {
        stage.padScaleY = kTabletDesign.height / resSize.height;
        engine().setDesignSize(kTabletDesign);
        downloadZip("padBar", "res/padBar");
    }
}

}
