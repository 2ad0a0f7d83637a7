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
        // By the real clock, since the game's own always reads 60. A frame that comes out as the last is not drawn
        // again, but the screen still shows it in time.
        const double now = Clock::systemNow();
        const double seconds = now - std::exchange(last_, now);
        const std::int64_t shown = engine().framesShown() - std::exchange(shown_, engine().framesShown());
        const std::int64_t drawn = engine().framesDrawn() - std::exchange(drawn_, engine().framesDrawn());
        label_->setText(fmt::format("{:.0f} fps  {:.0f} drawn  {} draws  {} nodes", shown / seconds, drawn / seconds,
                                    engine().drawCalls(), engine().liveNodes()));
    }

    Ref<Label> label_;
    double last_ = Clock::systemNow();
    std::int64_t shown_ = engine().framesShown();
    std::int64_t drawn_ = engine().framesDrawn();
};

}

void showFrameStats() {
    FrameStats::getInstance();
}

}
