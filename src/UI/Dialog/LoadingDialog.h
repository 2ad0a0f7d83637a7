#pragma once

#include "UI/common/ImageDialog.h"

namespace casino {

/// A spinner that blocks the screen while a request is under way. Only its owner closes it.
class LoadingDialog : public ImageDialog {
public:
    explicit LoadingDialog(std::string_view text = {}, Mask mask = kDarkMask) : ImageDialog({}, mask), text_(text) {}

private:
    void initLayout() override;

    std::string text_;
};

class LoadingDialogWithLighterBG final : public LoadingDialog {
public:
    explicit LoadingDialogWithLighterBG(std::string_view text = {}) : LoadingDialog(text, {0.1, 120}) {}
};

/// Gives a screen or a controller one loading dialog at a time; keep it as a member or derive from it.
class LoadingMask {
public:
    enum class Shade { Lighter, Dark };

    explicit LoadingMask(Shade shade = Shade::Lighter) : shade_(shade) {}

    void showLoading(std::string_view text = {});
    void hideLoading();

private:
    Shade shade_;
    Ref<LoadingDialog> dialog_;
};

}
