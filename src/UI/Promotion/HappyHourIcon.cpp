/*
 * Keeps an icon with a countdown among the event icons and opens the happy hour's dialog when
 * tapped. addToVessel() creates it; loadControls() starts tick(), which reschedules itself each
 * second, writes the time and swaps the two faces, until no seconds are left and the icon hides
 * itself. face_ and ticksOnFace_ tell which face stands and for how long.
 */
#include "UI/Promotion/HappyHourIcon.h"

#include "Controllers/Events/EventIconControl.h"
#include "UI/Promotion/HappyHourDailog.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kName = "HappyHourIcon";
constexpr int kVessel = 1;
constexpr double kScale = 0.8;

struct Face {
    std::string_view picture;
    std::string_view button;
    // Ticks the face stands before the swap; 12 and 4 make a round of 16.
    int ticks;
};

const List<Face> kFaces{{"sale", "Button_1", 12}, {"happyhour", "Button_2", 4}};

/// Exists from the first icon of a run on.
struct IconReported : Singleton<IconReported> {
    void init() override { HappyHourDailog::report(HappyHourDailog::Report::IconShown); }
};

}

HappyHourIcon::HappyHourIcon(int secondsLeft) : LayoutNode("happyhour/icon/MainScene"), secondsLeft_(secondsLeft) {}

Ref<HappyHourIcon> HappyHourIcon::addToVessel(int secondsLeft) {
    IconReported::getInstance();
    const Ref<EventIconVesselInterface> vessel = EventIconControl::getInstance().getVessel(kVessel);
    if (!vessel) return {};
    Owned<HappyHourIcon> icon = create<HappyHourIcon>(secondsLeft);
    // The reference is taken before the move, since icon owns nothing afterwards.
    Ref<HappyHourIcon> placed = icon.ref();
    vessel->setIconToList(kName, std::move(icon));
    return placed;
}

void HappyHourIcon::loadControls() {
    setName(kName);
    node->setScale(kScale);
    restPosition_ = node->position();
    for (int number : kFaces.indices()) {
        const auto button = control<Control>(kFaces[number].button);
        for (const Ref<Node>& part : {Ref<Node>(button), control(kFaces[number].picture)}) {
            part->setCascadeOpacity(true);
            part->setOpacity(number == face_ ? 255 : 0);
        }
        button->onTouch(call([this](TouchPhase phase) {
            // Phases other than Moved update the pressed look, so a touch that finishes in another
            // way than Ended lets go of the icon without opening the dialog.
            if (phase != TouchPhase::Moved) onPress(phase == TouchPhase::Began);
            if (phase != TouchPhase::Ended) return;
            create<HappyHourDailog>()->show();
            HappyHourDailog::report(HappyHourDailog::Report::IconTapped);
        }));
    }
    setSelfTouchEnable(true);
    tick();
}

void HappyHourIcon::setSelfTouchEnable(bool on) {
    for (const Face& face : kFaces)
        setTouchable(face.button, on);
}

void HappyHourIcon::onPress(bool down) {
    pressed_ = down;
    standReleased(false);
}

void HappyHourIcon::standReleased(bool released) {
    const bool down = pressed_ && !released;
    // Pressed, the scale is 0.95 * 0.8 = 0.76. A call with released set draws the normal look but
    // leaves pressed_ as it is.
    node->setScale(down ? 0.95 * kScale : kScale);
    node->setPosition(down ? restPosition_ + Vec2{2, 2} : restPosition_);
}

void HappyHourIcon::tick() {
    setText("BitmapFontLabel_1", quor::parseTime(secondsLeft_));
    keepHolderTextsReadable(*this);
    // The time is written before this test and the return skips the next after(), which ends the
    // chain: 2 seconds left show as 2, 1, 0.
    if (secondsLeft_ <= 0) return hide();
    --secondsLeft_;
    if (++ticksOnFace_ >= kFaces[face_].ticks) swapFaces();
    after(1, [this] { tick(); });
}

void HappyHourIcon::swapFaces() {
    const Face& going = kFaces[face_];
    // Faces are numbered 1 and 2, so 3 - face_ gives the other one; a third face would need
    // another rule.
    face_ = 3 - face_;
    ticksOnFace_ = 0;
    const Face& coming = kFaces[face_];

    control(going.button)->run(act::fadeOut(2));
    control(coming.button)->run(act::fadeIn(2));
    control(going.picture)->run(act::spawn(act::flip(1, 0, 45), act::fadeOut(1)));
    control(coming.picture)->run(act::sequence(act::delay(1), act::spawn(act::flip(1, -45, 45), act::fadeIn(1))));
    control<Particles>("Particle_1")->restart();
}

void HappyHourIcon::hide() {
    if (!beginHiding()) return;
    const Ref<Node> holder = parent();
    if (auto* vessel = holder ? dynamic_cast<EventIconVesselInterface*>(&*holder) : nullptr) vessel->removeIcon(kName);
    removeFromParent();
}

}
