#pragma once

#include "Utils/Fonts.h"

#include <vector>

namespace casino {

/// The win on a footer: "$" and every digit, unseen until there is one.
class WinLabel final : public NumberFont {
public:
    WinLabel(const FontId& fontId, double scale);

    /// Shows an amount, here and on the labels that mirror this one.
    void setSelfString(Coins amount);
    void addSyncLabel(Ref<Label> label) { syncLabelList_.push_back(label); }
    /// Replaces a count that is still running.
    void countUp(Coins base, Coins add);
    void stopCounting() { clearUpdate(); }
    /// Fades out after a moment, and then reads 0.
    void fadeAway();

    /// The amount shown, or being counted up to.
    Coins objString = 0;
    double baseScale;

private:
    std::vector<Ref<Label>> syncLabelList_;
};

}
