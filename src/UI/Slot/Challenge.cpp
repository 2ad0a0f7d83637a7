/*
 * Shows a machine's challenge as a button with a small progress bar and, on request, as a dialog.
 * New data is stored first, then the bar moves, and then the dialog may open with its own copy, so
 * later data does not change a dialog that is already up. The dialog builds its task line from the
 * kind of task and picks its title and main button by whether progress has reached 100. Its
 * buttons differ in looks, but each of them just closes it.
 */
#include "UI/Slot/Challenge.h"

#include "Edition.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "UI/common/RoundProgress.h"

namespace casino {
namespace {

constexpr int kTextFont = 12;
constexpr double kTextSize = 24;
constexpr int kRewardFont = 6;
constexpr double kBarStretch = 15;
constexpr double kBarPictureWidth = 4;
constexpr double kCapY = -3;

std::string picture(std::string_view name) {
    return fmt::format("challenge/{}.png", name);
}

Owned<Node> plainLine(std::string_view text) {
    Owned<Label> label = FONTS::newLabel(kTextFont, text, kTextSize);
    label->place({.anchor = anchors::left, .position = {-90, 32}});
    return label;
}

/// A text, a picture and perhaps more text, side by side from `x`.
Owned<Node> pictureLine(double x, std::string_view before, std::string_view image, std::string_view after = {}) {
    constexpr double kPictureHeight = 40;
    constexpr double kPictureDrop = 12;
    Owned<Node> line = create<Node>();
    line->setPosition(x, 0);
    const Ref<Label> text = FONTS::addLabel(line, {.anchor = anchors::bottomLeft}, kTextFont, before, kTextSize);

    const Ref<Sprite> sprite = line->add<Sprite>({.position = {text->width(), 0}}, image);
    // A picture without height is left unscaled, which avoids a division by zero.
    if (sprite->height() > 0) {
        // The anchor is measured in the unscaled picture. One 80 high gets an anchor of 0.15 and a
        // scale of 0.5, so it stands 40 high with 6 of that below the line.
        sprite->setAnchor({0, kPictureDrop / sprite->height()});
        sprite->setScale(kPictureHeight / sprite->height());
    }
    // The width has to be scaled by hand to find where the picture ends and the second text
    // begins.
    const Vec2 end{sprite->x() + sprite->width() * sprite->scale(), 0};
    if (!after.empty())
        FONTS::addLabel(line, {.anchor = anchors::bottomLeft, .position = end}, kTextFont, after, kTextSize);
    return line;
}

}

void ChaProgress::init() {
    bar_ = addChild(Widget::newProgress(picture("cha_progress"), kBarStretch));
    bar_->setPosition(30, 7);
    cap_ = add<Sprite>({.anchor = anchors::bottomLeft, .position = {capX(0), kCapY}}, picture("cha_pro_end"));
}

double ChaProgress::capX(int percent) {
    // The full bar is 15 * 4 = 60 wide. At 50 percent the cap stands at 30 - 7 = 23; at 100, as at
    // 0, it is back at -7.
    return floorMod(percent, 100) * kBarStretch * kBarPictureWidth / 100 - 7;
}

void ChaProgress::setPercent(int percent) {
    constexpr double kFillTime = 0.5;
    // Stops a fill still under way in the bar or the cap, so that old and new moves do not mix.
    stopActionsInTree();
    bar_->run(act::progressTo(kFillTime, floorMod(percent, 100)));
    cap_->run(act::moveTo(kFillTime, {capX(percent), kCapY}));
}

void Challenge::init() {
    add<Sprite>({.position = {0, -22}}, picture("cha_pro_back"));
    progress_ = add<ChaProgress>({.position = {-30, -29}});
    const auto button = add<Button>({.name = "challenge"}, picture("cha_back"), picture("cha_back"));
    button->setPressZoom(-0.05);
    button->onClick(call([this] {
        quor::playClickSound();
        openDialog();
    }));
    setVisible(edition().CAN_SHOW_CHALLENGE);
}

void Challenge::setPercent(int percent) {
    // An unchanged percentage plays nothing. The first value is compared with 0, so a challenge
    // that starts at 0 stays still too.
    if (std::exchange(shownPercent_, percent) == percent) return;
    progress_->setPercent(percent);
    // The burst is placed by where the cap will stop, not by where it is now.
    addSelfFrameAnimation(
        this,
        {.pattern = picture("%d"), .count = 15, .fps = 20, .position = Vec2{ChaProgress::capX(percent) - 20, -20}});
}

void Challenge::setData(ChallengeData data, bool open) {
    data_ = std::move(data);
    setPercent(data_.challenge_progress);
    // Comes last, so the dialog gets the data just stored.
    if (open) openDialog();
}

void Challenge::openDialog() const {
    create<ChaDialog>(data_, themeId_)->show();
}

void ChaDialog::initLayout() {
    root->setPosition(400, 230 + quor::winFixY());
    const Ref<Sprite> back = root->add<Sprite>(picture("back"));
    back->add<Sprite>({.position = {125, 240}, .scale = 0.8}, fmt::format("theme_logo/theme{}/0.png", themeId_));
    root->add<Sprite>({.position = {-3, 153}}, picture(isComplete() ? "complete" : "new"));
    // The base class returns an empty path and so adds no icon; a subclass can supply one by the
    // challenge id.
    if (const std::string icon = getChallengeIcon(data_.challenge_id); !icon.empty()) root->add<Sprite>(icon);
    if (Owned<Node> task = getTaskNode(data_.challenge_desc)) root->addChild(std::move(task))->setName("task");
    // The text shows the figure as given, so it can exceed 100%, while the round bar is capped at
    // 100.
    FONTS::addLabel(root, {.position = {185, 28}}, kTextFont, fmt::format("{}%", data_.challenge_progress), kTextSize);
    addRewards();
    if (isComplete())
        addButton("collect", {0, -160}, "collect", "collect2");
    else
        addButton("okay", {0, -160}, "okay", "okay_press");
    addButton("close", {242, 104}, "close", "close_press");
    addProgress();
}

Owned<Node> ChaDialog::getTaskNode(const ChallengeTask& task) const {
    using enum ChallengeTask::Kind;
    // Built for every kind of task, though only the two symbol tasks use it.
    const std::string symbol = fmt::format("theme_resource/theme{}/i_{}.png", themeId_, task.symbol);
    switch (task.kind) {
    case FindSymbol: return pictureLine(-160, fmt::format("FIND {} ", task.amount), symbol);
    case WinWithSymbol:
        // An amount of 3 and 5 times read as "WIN 3", the symbol, then "X 5".
        return pictureLine(-180, fmt::format("WIN {} ", task.amount), symbol, fmt::format(" X {}", task.times));
    case WinFreeSpins: return plainLine(fmt::format("WIN {} FREESPINS", task.amount));
    case WinSpins: return plainLine(fmt::format("WIN {} SPINS", task.amount));
    case WinCoins: return pictureLine(-160, fmt::format("WIN {} ", FONTS::format(task.amount)), "coin.png");
    case EarnGems: return pictureLine(-160, fmt::format("EARN {} ", FONTS::format(task.amount)), "header/baoshi.png");
    case WinMaxBets: return plainLine(fmt::format("WIN {} MAX BET", task.amount));
    }
    // Reached only by a value outside the enumeration; the caller then leaves the task line out.
    return {};
}

void ChaDialog::addRewards() {
    constexpr double kRowY = -73;
    const auto [coins, other] = data_.challenge_reward;
    root->add<Sprite>({.position = {-146, kRowY}}, picture(isComplete() ? "yourawd" : "awards"));
    root->add<NumberFont>({.position = {-28, kRowY}}, kRewardFont, coins, NumberStyle::Full, "$");
    root->add<NumberFont>({.position = {108, kRowY}}, kRewardFont, other, NumberStyle::Full);
}

void ChaDialog::addButton(std::string_view name, Vec2 position, std::string_view normal, std::string_view pressed) {
    const auto close = [this] {
        quor::playClickSound();
        // Every button ends here, the collect button included; it hands out no reward itself.
        hide(true);
    };
    root->addChild(Widget::newButton(call(close), picture(normal), picture(pressed)))
        ->place({.position = position, .name = name});
}

void ChaDialog::addProgress() {
    Owned<Sprite> rightEnd = create<Sprite>(picture("progress_round"));
    // Both ends come from one picture, mirrored for the right side.
    rightEnd->setFlippedX(true);
    root->add<RoundProgress>({.anchor = anchors::center, .position = {57, -11}, .name = "progress"},
                             Widget::newProgress(picture("progress"), 15.5), create<Sprite>(picture("progress_round")),
                             std::move(rightEnd))
        ->setPercent(std::min(data_.challenge_progress, 100));
}

}
