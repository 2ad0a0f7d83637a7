#include "engine/Input.h"

#include "core/Runtime.h"
#include "engine/Engine.h"
#include "engine/FixedTransforms.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <span>
#include <utility>

namespace platform {
namespace {

/// Where in a node's box a tap is tried, as fractions of it.
constexpr Vec2 kTapSpots[] = {{0.5, 0.5}, {0.3, 0.4}, {0.7, 0.6}, {0.1, 0.9}, {0.9, 0.1}};

template <class T>
bool isActive(const Ref<T>& listener) {
    return listener && listener->node() && listener->node()->isInScene();
}

bool isOffered(const TouchListener& listener, Vec2 point) {
    const Node& node = *listener.node();
    return listener.enabled && (listener.whenHidden || node.isVisibleInTree()) &&
           (!listener.insideOnly || node.hitTest(point)) && (!listener.covers || listener.covers(point));
}

/// Offers a touch down the listeners until it is swallowed; `claims` tells whether a listener takes it. Once a button
/// has claimed it, no other button is offered it. With `endsAtSwallow` the listeners after a swallowing one are not
/// asked at all.
template <class Claims>
void offer(std::span<const Ref<TouchListener>> listeners, Vec2 point, Claims claims, bool endsAtSwallow = false) {
    std::vector<const Node*> swallowerAncestors;
    bool swallowed = false;
    bool buttonClaimed = false;
    for (const Ref<TouchListener>& listener : listeners) {
        if (swallowed && endsAtSwallow) return;
        if (!isActive(listener)) continue;
        const Node* node = listener->node();
        if (swallowed && !(listener->watchesChildren && std::ranges::count(swallowerAncestors, node))) continue;
        if (buttonClaimed && listener->isButton) continue;
        bool claimed = false;
        guarded([&] { claimed = isOffered(*listener, point) && claims(listener); });
        if (claimed && listener->isButton) buttonClaimed = true;
        if (!claimed || !listener->swallows || std::exchange(swallowed, true)) continue;
        for (node = node->parent().get(); node; node = node->parent().get())
            swallowerAncestors.push_back(node);
    }
}

std::vector<Ref<TouchListener>> likelyClaimers(std::span<const Ref<TouchListener>> listeners, Vec2 point) {
    std::vector<Ref<TouchListener>> claimers;
    offer(listeners, point, [&](const Ref<TouchListener>& listener) {
        const bool claims = !listener->began || listener->covers || listener->node()->hitTest(point);
        if (claims) claimers.push_back(listener);
        return claims;
    });
    return claimers;
}

/// Whether the last of the listeners is among likelyClaimers(listeners, point). The listeners are offerable ones and
/// nothing changes while a search runs, so what offerable found of them is not asked again, and each node's hitTest is
/// asked once. Once the touch is swallowed only a listener that watches its children may still be offered it, so for
/// any other the search ends there.
bool lastIsLikelyClaimer(std::span<const Ref<TouchListener>> offerable, Vec2 point) {
    const TouchListener& last = *offerable.back();
    const bool endsAtSwallow = !last.watchesChildren;
    std::vector<const Node*> swallowerAncestors;
    bool swallowed = false;
    for (const Ref<TouchListener>& each : offerable) {
        const TouchListener& listener = *each;
        const Node* node = listener.node();
        if (swallowed && endsAtSwallow) return false;
        if (swallowed && !(listener.watchesChildren && std::ranges::count(swallowerAncestors, node))) continue;
        // One that lets the touch pass changes nothing for those after it, whether or not it would claim it, unless
        // both are buttons.
        if (!listener.swallows && !(listener.isButton && last.isButton) && &listener != &last) continue;
        bool claimed = false;
        guarded([&] {
            std::optional<bool> hit;
            const auto hits = [&] { return hit ? *hit : *(hit = node->hitTest(point)); };
            claimed = (!listener.insideOnly || hits()) && (!listener.covers || listener.covers(point)) &&
                      (!listener.began || listener.covers || hits());
        });
        if (&listener == &last) return claimed;
        // A button above that claims it keeps it from this one, which is a button too.
        if (claimed && listener.isButton && last.isButton) return false;
        if (!claimed || !listener.swallows || std::exchange(swallowed, true)) continue;
        for (node = node->parent().get(); node; node = node->parent().get())
            swallowerAncestors.push_back(node);
    }
    return false;
}

/// The listeners that a touch may be offered to at some point. The others take no part in any offer, so a search over
/// many points can leave them out once.
std::vector<Ref<TouchListener>> offerable(std::vector<Ref<TouchListener>> listeners) {
    std::erase_if(listeners, [](const Ref<TouchListener>& listener) {
        return !isActive(listener) || !listener->enabled ||
               !(listener->whenHidden || listener->node()->isVisibleInTree());
    });
    return listeners;
}

void deliver(const Callback<void(const Touch&)>& handler, const Touch& touch) {
    guarded([&] { handler(touch); });
}

}

template <class T>
std::vector<Ref<T>> Input::listeners() const {
    std::vector<Ref<T>> found;
    if (const Ref<Node> scene = engine_.runningScene()) {
        const auto collect = [&](const Node& node) {
            for (const auto& listener : std::views::reverse(node.listeners()))
                if (T* typed = dynamic_cast<T*>(listener.get())) found.emplace_back(typed);
        };
        scene->walk(collect, true);
    }
    std::ranges::reverse(found);
    return found;
}

void Input::press(Vec2 point) {
    cancelTouch();
    const Touch touch{point, point, point};
    touch_ = touch;
    bool buttonClaimed = false;
    offer(listeners<TouchListener>(), point, [&](const Ref<TouchListener>& listener) {
        Touch offered = touch;
        offered.buttonAbove = buttonClaimed;
        if (listener->began && !listener->began(offered)) return false;
        if (touch_) {
            claimers_.push_back(listener);
            if (buttonClaimed) underButton_.push_back(listener);
        }
        buttonClaimed = buttonClaimed || listener->isButton;
        return true;
    });
}

Touch Input::touchFor(const Ref<TouchListener>& listener) const {
    Touch touch = *touch_;
    touch.buttonAbove = std::ranges::count(underButton_, listener) > 0;
    return touch;
}

void Input::move(Vec2 point) {
    if (!touch_ || point == touch_->location) return;
    touch_->previous = std::exchange(touch_->location, point);
    for (const Ref<TouchListener>& listener : Listeners(claimers_))
        if (isActive(listener) && listener->enabled && std::ranges::count(claimers_, listener))
            deliver(listener->moved, touchFor(listener));
}

void Input::release() {
    finishTouch(true);
}

void Input::cancelTouch() {
    finishTouch(false);
}

void Input::finishTouch(bool completed) {
    if (!touch_) return;
    std::vector<std::pair<Ref<TouchListener>, Touch>> heard;
    for (const Ref<TouchListener>& listener : claimers_)
        if (listener) heard.emplace_back(listener, touchFor(listener));
    touch_.reset();
    claimers_.clear();
    underButton_.clear();
    for (const auto& [listener, touch] : heard)
        if (listener)
            deliver(completed && isActive(listener) && listener->enabled ? listener->ended : listener->cancelled,
                    touch);
}

void Input::captureTouch(const TouchListener& keeper) {
    if (!touch_) return;
    for (const Ref<TouchListener>& listener : std::exchange(claimers_, {})) {
        if (listener == &keeper)
            claimers_.push_back(listener);
        else if (listener)
            deliver(listener->cancelled, touchFor(listener));
    }
    std::erase_if(underButton_, [&](const Ref<TouchListener>& listener) { return listener != &keeper; });
}

void Input::key(Key key) {
    if (keyboardOwner()) {
        // As on a phone, the back key puts the keyboard away and does no more.
        if (key == Key::Back) return detachKeyboard();
        guarded(key == Key::Enter ? textHandlers_.enter : textHandlers_.backspace);
        return;
    }
    for (const Ref<KeyListener>& listener : listeners<KeyListener>()) {
        if (!isActive(listener)) continue;
        guarded([&] { listener->released(key); });
        if (listener->swallows) return;
    }
}

void Input::type(std::string_view text) {
    if (keyboardOwner()) guarded([&] { textHandlers_.inserted(text); });
}

void Input::attachKeyboard(Node& node, TextHandlers handlers) {
    if (keyboardOwner_ != &node) detachKeyboard();
    keyboardOwner_ = node;
    textHandlers_ = std::move(handlers);
}

void Input::detachKeyboard() {
    keyboardOwner_.reset();
    guarded(std::exchange(textHandlers_, {}).detached);
}

Node* Input::keyboardOwner() const {
    return keyboardOwner_ && keyboardOwner_->isInScene() ? keyboardOwner_.get() : nullptr;
}

std::vector<Ref<Node>> Input::nodesAt(Vec2 point) const {
    const FixedTransforms fixed;
    std::vector<Ref<Node>> nodes;
    for (const Ref<TouchListener>& listener : likelyClaimers(listeners<TouchListener>(), point))
        if (nodes.empty() || nodes.back() != listener->node()) nodes.emplace_back(listener->node());
    return nodes;
}

std::optional<Vec2> Input::tapPoint(const Listeners& all, Listeners::const_iterator each) const {
    const Rect screen{0, 0, engine_.designSize().width, engine_.designSize().height};
    const Node* node = (*each)->node();
    const Rect worldBox = node->worldBox();
    if (!worldBox.intersects(screen)) return std::nullopt;
    const Rect box = intersection(worldBox, screen);
    for (const Vec2 spot : kTapSpots) {
        const Vec2 point{box.x + box.width * spot.x, box.y + box.height * spot.y};
        // Those after the listener cannot change whether it is offered the tap, so they are not asked.
        if (!node->isClippedAt(point) && lastIsLikelyClaimer({all.begin(), each + 1}, point)) return point;
    }
    return std::nullopt;
}

// Nothing moves while the targets are sought, and the same nodes are asked for their places again and again.
std::vector<TapTarget> Input::tapTargets() const {
    const FixedTransforms fixed;
    const Listeners all = offerable(listeners<TouchListener>());
    std::vector<TapTarget> targets;
    for (auto each = all.begin(); each != all.end(); ++each) {
        Node* node = (*each)->node();
        if (!((*each)->began || (*each)->ended) || (!targets.empty() && targets.back().node == node)) continue;
        if (const auto point = tapPoint(all, each)) targets.push_back({node, *point});
    }
    return targets;
}

bool Input::isTapTarget(const Node& node) const {
    const FixedTransforms fixed;
    const Listeners all = offerable(listeners<TouchListener>());
    for (auto each = all.begin(); each != all.end(); ++each)
        if ((*each)->node() == &node && ((*each)->began || (*each)->ended) && tapPoint(all, each)) return true;
    return false;
}

}
