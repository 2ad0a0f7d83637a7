/*
 * Builds one of three looks for a download's progress and keeps references to just the parts that
 * the look has, through which later percentages are shown.
 */
#include "UI/Lobby/TileDownload.h"

#include "UI/Screen.h"
#include "UI/common/CircleProgress.h"
#include "UI/common/RoundProgress.h"

namespace casino {
namespace {

constexpr const char* kPlate = "lobby/main/themedownload/downloading.png";
constexpr const char* kFill = "lobby/main/themedownload/jindutiao.png";
constexpr const char* kGlow = "lobby/main/themedownload/guang.png";

}

TileDownload::TileDownload(Look look) {
    setName("download");
    switch (look) {
    case Look::Spinner:
        add<Sprite>("lobby/main/loading.png")->run(act::forever(act::rotateBy(1, 360)));
        addLabel();
        break;
    case Look::Bar: {
        add<Sprite>({.position = {0, 14}, .scale = 0.5}, kPlate);
        Owned<Progress> fill = Widget::newProgress(kFill);
        // Centres the fill on x 0 and y 6: a fill of 100 by 20 is placed at -50, -4. It is
        // measured here because the next line moves it away.
        const Vec2 leftEnd{-fill->width() / 2, 6 - fill->height() / 2};
        bar_ = add<RoundProgress>({.position = leftEnd}, std::move(fill), nullptr, create<Sprite>(kGlow));
        break;
    }
    case Look::Ring:
        add<Sprite>({.scale = 0.45}, kPlate);
        ring_ = add<CircleProgress>({.scale = 0.45}, kFill, nullptr, create<Sprite>(kGlow));
        addLabel();
        break;
    }
}

void TileDownload::addLabel() {
    downloadLabel_ = FONTS::addLabel(this, {}, "fonts/ziti2.fnt", "0%");
}

void TileDownload::setPercent(int percent) {
    // The spinner has only the label, the bar only its fill, and the ring both, so each part is
    // tested before use.
    if (downloadLabel_) downloadLabel_->setText(fmt::format("{}%", percent));
    if (bar_) bar_->setPercent(percent, 0.05);
    if (ring_) ring_->setPercent(percent);
}

}
