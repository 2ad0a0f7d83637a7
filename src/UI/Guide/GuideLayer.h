#pragma once

#include "Prelude.h"
#include "engine/layout/Layout.h"

namespace platform {
class ColorLayer;
}

namespace casino {

/// One of the guide's layouts, over a shade that takes every touch.
class GuideLayer : public Node {
public:
    static constexpr int kZ = 999;
    /// How long a tip stays up.
    static constexpr double kTipTime = 5;

    /// `name` is that of a layout in the guide's pack.
    explicit GuideLayer(std::string_view name);

    void play(int from, int to) { timeline_->play(from, to); }
    /// Gives a tap on the shade something to do.
    void setSkip(Callback<> skip);
    /// True while a guide's shade keeps every touch from the screen beneath.
    static bool shadesScene();
    /// Makes the shade clear and lets touches through.
    void liftShade();
    void fadeShade(double time);

    /// Brings a control of another screen in front of the shade, where it stands.
    void borrow(Node& control);
    /// False once the control or the place that it came from has gone.
    bool holdsBorrowed() const { return loan_.control && loan_.parent; }
    /// Returns what is borrowed and leaves.
    void close();

    Ref<Layout> node;

protected:
    Ref<Timeline> timeline() const { return timeline_; }

private:
    struct Loan {
        Ref<Node> control;
        Ref<Node> parent;
        int z = 0;
        Vec2 position;
        Vec2 scale;
    };

    Owned<Timeline> timeline_;
    Ref<ColorLayer> shade_;
    Ref<TouchListener> shadeListener_;
    Loan loan_;
};

}
