#pragma once

#include "UI/common/ImageDialog.h"

namespace casino {

/// Shows the player's biggest win in a machine and, for each super star, that it is earned or what it needs.
class StarDialog final : public ImageDialog {
public:
    struct Content {
        int themeId = 0;
        List<Coins> thresholds;
        Coins maxWin = 0;
    };

    StarDialog(Content content, std::string folder, double lift)
        : content_(std::move(content)), folder_(std::move(folder)), lift_(lift) {}

private:
    void initLayout() override;
    void addCloseButton(const Placement& placement, const std::string& picture);
    void addNeedRow(Vec2 position, Coins threshold);

    Content content_;
    std::string folder_;
    double lift_;
};

}
