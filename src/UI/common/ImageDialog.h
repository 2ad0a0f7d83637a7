#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace casino {

/// The base of modal dialogs that are built in code from loose pictures, over a dimming mask.
class ImageDialog : public Layer {
public:
    struct Mask {
        double fadeTime;
        int opacity;
    };
    static constexpr Mask kDarkMask{0.3, 200};
    static constexpr int kZOrder = 10;

    explicit ImageDialog(Callback<> event = {}, Mask mask = kDarkMask) : event_(std::move(event)), mask_(mask) {}

    /// Pops `root` in over the running scene; does nothing without one.
    virtual void show();
    /// Removes the dialog, after calling the close event when `fire` is set.
    virtual void hide(bool fire = false);

    /// Holds all content. It stands at the origin until `initLayout` moves it.
    Ref<Node> root;

protected:
    void init() override;
    virtual void initLayout() {}

private:
    Callback<> event_;
    Mask mask_;
};

}
