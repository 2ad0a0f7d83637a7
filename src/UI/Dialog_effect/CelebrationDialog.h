#pragma once

#include "UI/Dialog_effect/CelebrationArt.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

class ThemeControl;

/// The base of the dialogs that `ThemeEffectControl` routes to. Each has class operations for its routes: one that
/// preloads, and one that shows a dialog and answers true, or changes nothing and answers false.
///
/// One without a layout is placed in design coordinates, and takes touches only once it asks for them.
class CelebrationDialog : public LayoutNode {
protected:
    static constexpr Vec2 kCenter{400, 225};

    CelebrationDialog(ThemeControl& control, CelebrationArt celebrationArt, Callback<> ended,
                      std::string_view layout = {});

    /// Joins the scene's content layer, over the slot screen.
    void addToContent(int z = 0);
    /// A label in one of the folder's bitmap fonts, transparent for now.
    Ref<Label> addFaintLabel(NodeArg parent, const Placement& placement, std::string_view font, std::string_view text);
    /// Calls the end callback, then `event`, and removes the dialog.
    void finish();
    void finishAfter(double seconds);
    static void shake(double duration, int amplitude);

    Ref<ThemeControl> themeCtr;
    CelebrationArt art;

private:
    Callback<> endCallFunc_;
};

}
