#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

enum class ResumeChoice { Collect, PlayOn };

/// Asks whether to play on a bonus game that was cut off.
class BonusResumeDialog final : public LayoutNode {
public:
    explicit BonusResumeDialog(Callback<void(ResumeChoice)> chosen);

    void show();

private:
    void loadControls() override;
    void choose(ResumeChoice choice);

    Callback<void(ResumeChoice)> chosen_;
};

}
