#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace casino {

/// Covers a machine while it is being entered. The scene hides its other children, and this view shows them again.
class LoadingView : public Layer {
public:
    static constexpr double fadeOutDuaration = 1;

    explicit LoadingView(int themeId) : themeId_(themeId) {}

    /// The seconds from now in which the view can be gone. It stays for two at least.
    double getEndTime() const;
    /// Fades out so as to be gone in that many seconds.
    void hideOnTime(double seconds);
    void hide();

private:
    void init() override;

    int themeId_;
    double startTime_ = 0;
    Ref<Node> mask_;
    Ref<Node> bg_;
    Ref<Node> logo_;
    Ref<Node> dots_;
};

}
