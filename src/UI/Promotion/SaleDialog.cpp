/*
 * Gives the sale dialogs their common parts: finding a sale's art, opening and closing, the buy
 * button's highlight, a countdown and the logs. A dialog chooses `root` first, since popOpen() and
 * the labels made here depend on it. Closing goes through hide(), and hideAsBought() drops `event`
 * beforehand. The touch handlers and the countdown check isHiding, so they do nothing more once
 * the dialog is closing.
 */
#include "UI/Promotion/SaleDialog.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "UI/Screen.h"
#include "UI/common/Pulse.h"

namespace casino {
namespace {

constexpr int kPulseTag = 71;
constexpr int kPlainFont = 3;

}

std::string priceText(Price price) {
    return "$" + price.text();
}

// The creation time is the start of the "staytime" that logOutcome() sends.
SaleDialog::SaleDialog(std::string_view layoutPath) : LayoutNode(layoutPath), createdAt_(unixTime()) {}

std::string SaleDialog::saleFolder(SaleSlot slot) {
    return SaleArt::getInstance().folder(slot).value_or(fmt::format("{}/", slotName(slot)));
}

// For a slot named "promotion" the fallback is "promotion/promotion". The running sale's folder is
// tried first with the same file name.
std::string SaleDialog::saleLayout(SaleSlot slot) {
    const std::string skinned = saleFolder(slot).append(slotName(slot));
    return hasLayout(skinned) ? skinned : fmt::format("{0}/{0}", slotName(slot));
}

std::string SaleDialog::folder() const {
    // "promotion/promotion" gives "promotion/". Without a slash, rfind() gives npos, which wraps
    // to 0 when 1 is added, and the folder is empty.
    return layoutPath.substr(0, layoutPath.rfind('/') + 1);
}

void SaleDialog::setRoot(std::string_view name) {
    root = control(name);
    // Art flagged as 1.6 times as large is shown at 1 / 1.6 = 0.625, which brings it back to the
    // common size.
    root->setScale(1 / artScale());
}

double SaleDialog::artScale() const {
    if (findControl("bg/v1-5_flag")) return 1.6;
    return findControl("bg/v2_flag") ? 2 : 1;
}

Ref<Label> SaleDialog::labelOrNew(std::string_view name, Vec2 share) {
    if (auto label = findControl<Label>(name)) return label;
    // The share is taken of the root's size, so setRoot(), or setting `root` directly, must come
    // first.
    const Vec2 position{root->width() * share.x, root->height() * share.y};
    return FONTS::addLabel(root, {.position = position, .z = 1, .name = name}, kPlainFont);
}

void SaleDialog::addStampBadge(const std::optional<StampReward>& reward, double scale) {
    if (reward) StampControl::getInstance().addPurchaseNode(*root, reward, scale, {}, kBadgePlacement);
}

void SaleDialog::blinkTagLight(double secondsEach) {
    if (const auto light = findControl<Sprite>("promotion_tag_light"))
        light->run(act::forever(Display::frames(folder() + "deng%d.png", 2, 1 / secondsEach)));
}

void SaleDialog::popOpen() {
    addToScene();
    // The pop gets the scale that the root already has, so that the shrinking done by setRoot() is
    // kept.
    quor::popWin(root, {.time = 0.22, .scale = root->scale()});
    showMask(0.2);
}

void SaleDialog::onClose(std::string_view button, const Callback<>& handler) {
    onClick(button, handler);
    onBack([handler] {
        quor::playClickSound();
        handler();
    });
}

void SaleDialog::onBuyButton(Ref<Node> button, Callback<> handler) {
    const Ref<Control> widget = button.as<Control>();
    widget->setTouchEnabled(true);
    // The handler runs when the press ends on the button. One that is cancelled runs nothing.
    widget->onTouch(call([this, handler](TouchPhase phase) {
        if (isHiding) return;
        if (phase == TouchPhase::Began) {
            // This stays set for good: a highlight that highlightAfter() still has pending must
            // not start under the player's finger.
            isTouchedButton_ = true;
            quor::playClickSound();
            setHighlighted(false);
        } else if (phase == TouchPhase::Cancelled) {
            setHighlighted(true);
        } else if (phase == TouchPhase::Ended) {
            handler();
        }
    }));
}

void SaleDialog::onTapRoot(Callback<> handler) {
    addTouchEventToPic(root, call([this, handler] {
                           if (!isHiding) handler();
                       }));
}

void SaleDialog::hideAsBought() {
    // Bought: the pop-ups that wait in the lobby's queue stay there.
    LobbyControl::getInstance().endPopUps();
    // Emptied before hide(), as `event` is meant for a close without a purchase.
    event = {};
    hide();
}

void SaleDialog::highlightAfter(double seconds) {
    after(seconds, [this] {
        if (!isTouchedButton_) setHighlighted(true);
    });
}

void SaleDialog::setPulsing(Ref<Node> node, bool on, double peak, double rest) {
    if (!node) return;
    // Stopping by tag first keeps a second start from laying one heartbeat over another, and
    // leaves the node's other actions alone.
    node->stopActionsByTag(kPulseTag);
    if (on)
        node->run(heartbeat(peak, rest), kPulseTag);
    else
        node->setScale(rest);
}

void SaleDialog::setButtonPulsing(std::string_view copy, std::string_view caption, bool on) {
    const Ref<Node> outer = findControl(copy);
    const Ref<Node> inner = outer ? outer->findChild(caption) : nullptr;
    if (!inner) return;
    const Pulse pulse{outer, inner};
    on ? pulse.start() : pulse.stop();
    outer->setVisible(on);
}

// Each second schedules the next one, so a start at 2 shows 2, 1 and 0, and calls onZero two
// seconds after the start. A negative start shows 0 and ends. Once the dialog hides, the chain
// breaks and onZero is not called by it.
void SaleDialog::countDown(int seconds, Callback<void(int)> showTime, Callback<> onZero) {
    if (isHiding) return;
    showTime(std::max(seconds, 0));
    if (seconds > 0)
        after(1, [=, this] { countDown(seconds - 1, showTime, onZero); });
    else
        after(0, onZero);
}

void SaleDialog::logView(std::string_view location, const Value& price, const Value& coins,
                         std::string_view name) const {
    AddLogControl::getInstance().addLog(LogTarget::Facebook, name,
                                        Value::map({{"LOCATION", location}, {"PRICE", price}, {"COINS", coins}}));
}

void SaleDialog::logOutcome(Outcome outcome, std::string_view type) const {
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10COLSE_PROMOTION",
                                        Value::map({{"action", std::to_string(static_cast<int>(outcome))},
                                                    {"type", type},
                                                    {"staytime", std::to_string(unixTime() - createdAt_)}}));
}

void SaleDialog::logForPublisher(Outcome outcome, std::string_view popUp) {
    LoginControl::getInstance().addLog(
        "K0L", Value::map({{"action", std::to_string(static_cast<int>(outcome))}, {"popupid", popUp}}));
}

}
