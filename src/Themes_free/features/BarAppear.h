#pragma once

#include "Themes_free/features/WildBars.h"

namespace casino {

/// In free spins, greets a wild bar that fills a reel other than the first as soon as the result arrives, while the
/// reel still rolls underneath.
class BarAppear : public ThemeFeature {
public:
    struct Rules {
        /// A layout that stays until the next spin. By default frames play, under which the bar fades in.
        std::optional<std::string> layout = {};
    };

    BarAppear(Theme& owner, const WildBars& bars, Rules rules)
        : ThemeFeature(owner), bars_(bars), rules_(std::move(rules)) {}

    void onSpinStop(Value& rets) override;

private:
    void wildAppear(int reel);
    void fadeBarIn(int reel);

    const WildBars& bars_;
    const Rules rules_;
};

}
