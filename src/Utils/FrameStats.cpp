#include "Utils/FrameStats.h"

#include "Controllers/Controller.h"
#include "engine/Engine.h"
#include "engine/Nodes.h"

namespace casino {
namespace {

constexpr double kRefreshInterval = 0.5;
constexpr int kAboveEverything = 1'000'000;

class FrameStats : public Singleton<FrameStats> {
    void init() override {
        engine().scheduler().every(kRefreshInterval, call([this] { refresh(); }));
    }

    void refresh() {
        const Ref<Node> scene = engine().runningScene();
        if (!label_ || label_->parent() != scene) {
            if (label_) label_->removeFromParent();
            label_ = scene->add<Label>({.anchor = anchors::bottomLeft, .position = {4, 4}, .z = kAboveEverything}, "",
                                       Font::system(11));
        }
        // Measured by the real clock, since the game's own always reads 60.
        const double now = Clock::systemNow();
        const double framesPerSecond = kRefreshInterval * Clock::kFramesPerSecond / (now - std::exchange(last_, now));
        label_->setText(
            fmt::format("{:.0f} fps  {} draws  {} nodes", framesPerSecond, engine().drawCalls(), engine().liveNodes()));
    }

    Ref<Label> label_;
    double last_ = Clock::systemNow();
};

}

void showFrameStats() {
    FrameStats::getInstance();
}

}
