#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The step that shows the server's multiplier of a win before the win is counted. The standard show is a layout over
/// the scene for a second and a half; a machine with another derives from this and overrides `show`.
class MultiplierShow : public ThemeFeature {
public:
    struct Rules {
        std::string step = "theme_win_multiple";
        /// Plays even if it already has in this spin.
        std::string sound = {};
        /// In the machine's folder, or after a "/" among the app's own. Nothing is shown while it is missing.
        std::string layout = {};
        /// In the machine's folder, with "%d" for the multiplier: the picture of the layout's child "multiple".
        std::string figure = {};
    };

    MultiplierShow(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void onInit() override;

protected:
    /// Ends with the machine's `handOn`, exactly once.
    virtual void show(int multiple);
    std::string figureOf(int multiple) const;

private:
    const Rules rules_;
};

}
