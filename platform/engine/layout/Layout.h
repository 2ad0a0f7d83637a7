#pragma once

#include "engine/Node.h"
#include "engine/layout/Rig.h"
#include "engine/layout/Timeline.h"

namespace platform {

/// The root of the nodes of a layout file (docs/layout-format.md): `add<Layout>("exit/exit.csb")`.
/// Its texts are `Label`s and its pictures `Sprite`s.
class Layout : public Node {
public:
    /// The ending ".csb" may be left out. A missing file is reported and a damaged one logged; both leave it empty.
    explicit Layout(std::string_view file);
    /// For a file that another one includes.
    Layout(std::string_view file, BuildBudget& budget);

    const std::string& file() const { return file_; }
    bool isLoaded() const { return rig_.data() != nullptr; }

    /// Plays frames on a new timeline, which lives until it has ended. Earlier timelines go on.
    Ref<Timeline> play(double from, double to, bool loop = false, double speed = 1);
    /// Shows one frame.
    void showFrame(double frame);
    /// A timeline to keep and to play again and again; a new range replaces its earlier one.
    [[nodiscard]] Owned<Timeline> createTimeline();
    /// The frame of the last key.
    double lastFrame() const;

    NodeInfo describe() const override;

private:
    friend class Timeline;

    std::string file_;
    Rig rig_;
};

}
