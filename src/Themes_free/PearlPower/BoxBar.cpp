/*
 * Shows progress on a row of boxes by switching the looks inside one layout and laying short
 * effects over it. `setCount` sets the resting state, and `updateBoxAction` leads up to it with a
 * key clip and timers of the theme. All effects are placed in the coordinates of `node_`, so
 * `attach` has to run before anything else.
 */
#include "Themes_free/PearlPower/BoxBar.h"

#include "Model/Theme/Theme.h"
#include "engine/Actions.h"

namespace casino::pearl_power {

namespace {

constexpr double kKeyStays = 2, kOpensAfter = 0.3, kChestSoundAfter = 0.7;
constexpr double kFlightTime = 0.6, kFlightFades = 0.3;
constexpr Vec2 kChest = {1108, 492};
constexpr int kKeyZ = 10;

}

void BoxBar::attach(Ref<Layout> frame) {
    node_ = addScreenLayout(theme_, frame->parent(), "theme_frame/jackpot_baoxiang", frame->zOrder() + 1);
    node_->setName("boxBar");
}

Node& BoxBar::box(int n) const {
    return *node_->child(fmt::format("ProjectNode_{}", n));
}

Vec2 BoxBar::keyOf(int n) const {
    const Node& holder = box(n);
    return pointIn(*node_, holder, holder.descendant("key")->position());
}

// A count of 3 opens boxes 1 to 3 and closes 4 to 10. The last box is shown again first, because
// opening the chest hides it.
void BoxBar::setCount(int count) {
    box(kBoxes).setVisible(true);
    for (int n : range(1, kBoxes)) {
        Node& each = box(n);
        each.descendant("open")->setVisible(n <= count);
        each.descendant("key")->setVisible(n <= count);
        each.descendant("closed")->setVisible(n > count);
    }
}

void BoxBar::flyTo(int step, Vec2 from) {
    if (step < 1 || step > kBoxes) return;
    const Ref<Particles> key = addThemeParticles(theme_, node_, "particle/box_fly", {.position = from, .z = kKeyZ});
    // Emission stops on arrival at 0.6 seconds; removal at 0.9 lets the last particles fade.
    key->run(act::sequence(act::moveTo(kFlightTime, keyOf(step)), key->call([key] { key->stop(); })));
    removeAfter(key, kFlightTime + kFlightFades);
}

void BoxBar::updateBoxAction(int count) {
    if (count < 1 || count > kBoxes) return;
    if (key_) key_->removeFromParent();
    key_ = addThemeClip(theme_, node_, "smallKey", {.position = keyOf(count), .z = kKeyZ, .end = ClipEnd::Hold});
    // The timers keep their own reference, since `key_` may hold a newer clip when they fire.
    const Ref<Clip> key = key_;
    if (count < kBoxes) {
        theme_.after(kKeyStays, [this, count] {
            addThemeParticles(theme_, node_, "particle/box_blink",
                              {.position = pointIn(*node_, *box(count).parent(), box(count).position()), .z = kKeyZ});
            theme_.playMusic("w_keyfly");
        });
        theme_.after(kKeyStays + kOpensAfter, [this, count, key] {
            setCount(count);
            if (key) key->removeFromParent();
        });
        return;
    }
    // At the tenth step the chest clip replaces the last box, so only nine are shown open.
    theme_.after(kKeyStays, [this, key] {
        addThemeClip(theme_, node_, "openBox", {.position = kChest, .z = kKeyZ});
        setCount(kBoxes - 1);
        box(kBoxes).setVisible(false);
        if (key) key->removeFromParent();
    });
    theme_.after(kKeyStays + kChestSoundAfter, [this] { theme_.playMusic("w_chestopen"); });
}

}
