/*
 * Loads a layout file into a rig below this node and shows its timeline, either one frame at a
 * time or through `Timeline` objects. If nothing was loaded, `showFrame` does nothing and
 * `lastFrame` is 0.
 */
#include "engine/layout/Layout.h"

#include "engine/layout/LayoutData.h"

namespace platform {

Layout::Layout(std::string_view file) : file_(file) {
    // Only a dot after the last slash counts as an ending, so "v1.2/exit" still gets ".csb".
    // Without a slash, `npos + 1` wraps to 0 and the whole name is searched.
    if (file_.find('.', file_.rfind('/') + 1) == std::string::npos) file_ += ".csb";
    BuildBudget budget;
    rig_.load(*this, file_, budget);
}

Layout::Layout(std::string_view file, BuildBudget& budget) : file_(file) {
    rig_.load(*this, file, budget);
}

Ref<Timeline> Layout::play(double from, double to, bool loop, double speed) {
    const Owned<Timeline> timeline = createTimeline();
    timeline->setSpeed(speed);
    timeline->play(from, to, loop);
    return timeline;
}

void Layout::showFrame(double frame) {
    if (isLoaded()) rig_.pose(rig_.data()->timeline, frame);
}

Owned<Timeline> Layout::createTimeline() {
    return create<Timeline>(*this);
}

double Layout::lastFrame() const {
    return isLoaded() ? rig_.data()->timeline.frames : 0;
}

NodeInfo Layout::describe() const {
    return {.kind = "layout", .picture = file_};
}

}
