/*
 * Shows newly won stamps on a postcard, a page at a time, and closes on a button, on a timer or by
 * going on to the album. show() puts the layer on the scene and starts the opening, setData() cuts
 * the stamps into pages, and updateData() draws the page held in page_. Turning a page goes
 * through changePage(), which reuses the same sprites. When showSeason3 is set and there are no
 * stamps, setMissionForm() replaces the paging. Stamps and pages both count from 1.
 */
#include "UI/Stamps/StampGetNew.h"

#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "UI/Stamps/StampLobby.h"
#include "Utils/Text.h"

#include <algorithm>
#include <cctype>

namespace casino {
namespace {

constexpr std::string_view kLayout = "stamp/csd/collect_stamp";
constexpr Size kShadow{2400, 1200};
constexpr double kDimFade = 0.3;
constexpr Vec2 kCentre{640, 360};
constexpr double kCheckDelay = 5;
constexpr double kAutoClose = 9.85;
constexpr double kFadeOut = 0.5;
constexpr int kWayLabels = 6;
/// From the stamp's upper left corner.
constexpr Vec2 kRibbonCorner{10, -15};
constexpr Vec2 kNewMarkPlace{53, 27};
constexpr int kRibbonTag = 7311;

// Works byte by byte on its own copy. The parameter is unsigned char because std::toupper is
// undefined for negative values, which a plain char may hold.
std::string upper(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}

StampGetNew::StampGetNew(Callback<> event) : StampScreen(kLayout) {
    this->event = std::move(event);
}

void StampGetNew::loadControls() {
    control("shadow")->setSize(kShadow);
    onClick("Button_Close", [this] { backToAlbum(); });
    onClick("Button", [this] { backToAlbum(); });
    onClick("Button_PageUp", [this] { pageUp(); });
    onClick("Button_PageDown", [this] { pageDown(); });
    onClick("Button_Check", [this] { check(); });
    onBack([this] { hide(); });
    // Any touch keeps the layer open; the hint lies over the rest, so it hears touches that the panels take.
    control("wenan")->addTouchListener({.began = call([](const Touch&) { return true; }),
                                        .ended = call([this](const Touch&) { autoCloseArmed_ = false; }),
                                        .swallows = false,
                                        .whenHidden = true});
}

void StampGetNew::show(const NewStampsData& data) {
    // Kept for check(), which passes it on to the album's lobby when the album takes over from
    // this layer.
    handsOnPastScene = followsPastSceneChange(data.way);
    quor::playMusic("getStamp", {.folder = "stamp/audio/"});
    // The check button stays off for the first kCheckDelay seconds, so the player cannot leave for
    // the album while the opening is getting under way; its second timeline starts only at 3.73 s.
    control<Control>("Button_Check")->setEnabled(false);
    fitLayoutToDesign();
    addToScene(kAlbumZ);
    addDimLayer(kDimFade);
    isShow = true;
    // Has to come before the lines below: they read gold and autoClose from data_, and showDots()
    // reads range_.
    setData(data);
    if (data_.gold) setPicture("beimian", "stamp/res/postcard_gold.png");
    runTimeLine(0, 40);
    playOpening();
    after(kCheckDelay, [this] { control<Control>("Button_Check")->setEnabled(true); });
    if (data_.autoClose) {
        autoCloseArmed_ = true;
        // The flag is read once, when the timer fires at 9.85 s. A touch or page turn before then
        // keeps the layer open; one during the fade comes too late, and hide() follows at 10.35 s.
        after(kAutoClose, [this] {
            if (!autoCloseArmed_) return;
            // Without cascading, the fade of the root node would not carry over to the controls
            // nested below it.
            quor::setEnableRecursiveCascading(*node, true);
            node->run(act::fadeOut(kFadeOut));
            after(kFadeOut, [this] { hide(); });
        });
    }
    showDots();
}

// Runs on fixed delays from the moment of show(): glow and particles at once, the mailbox clip at
// 1 s, its burst at 3 s and the second part of the layout's timeline at 3.73 s. Changing one delay
// means checking the others, and kCheckDelay too.
void StampGetNew::playOpening() {
    const Ref<Node> start = control("Panel_start");
    if (const Ref<Clip> glow = addSpineAnimation(
            start, {.path = "stamp/spine/di/spine", .position = kCentre, .z = -1, .keep = true, .loop = true})) {
        glow->setBlend(Blend::Additive);
        glow->setOpacity(0);
        glow->run(act::fadeIn(0.7));
    }
    for (int n = 1; n <= 4; ++n)
        quor::addParticle(start, fmt::format("stamp/particle/guangdian{}.plist", n), kCentre, -1, 1.2);
    const Ref<Particles> portal = quor::addParticle(start, "stamp/particle/portal.plist", {640, 30}, 3);
    if (portal) portal->setScale(1.3, 0.4);
    after(1,
          [start] { addSpineAnimation(start, {.path = "stamp/spine/youxiang/spine", .position = kCentre, .z = 2}); });
    // The portal may be null if its particles could not be added; the burst still plays then, and
    // only the fading of the portal is skipped.
    after(3, [start, portal] {
        quor::addParticle(start, "stamp/particle/kaiyouxiang.plist", {635, 295}, 3, 1.2);
        if (!portal) return;
        portal->stop();
        portal->run(act::fadeOut(0.5));
    });
    after(3.73, [this] { runTimeLine(66, 185); });
}

// Cuts the stamps into page sizes: 12 stamps give pages of 5, 5 and 2. It starts again at page 1
// on each call.
void StampGetNew::setData(const NewStampsData& data) {
    data_ = data;
    page_ = 1;
    if (data_.showSeason3 && data_.stamp.empty()) return setMissionForm();
    pages_.clear();
    int left = data_.stamp.size();
    // Strictly greater, so that a full last page is pushed after the loop: 10 stamps give 5 and 5,
    // not 5, 5 and an empty page.
    while (left > kPerPage) {
        pages_.push(kPerPage);
        left -= kPerPage;
    }
    pages_.push(left);
    // Paging stops at kMostPages, because the layout is driven with four dots; with 5 to a page,
    // stamps after the 20th are not shown.
    range_ = {1, std::min(pages_.size(), kMostPages)};
    updateData();
}

// The form for a reward without stamps. It sets a single page of size 0, so showDots() hides the
// dots and the hint, and it shows the first way label itself because updateData() does not run.
void StampGetNew::setMissionForm() {
    pages_ = {0};
    range_ = {1, 1};
    control("beimian")->add<Sprite>({.position = {388, 270}, .z = 5}, "dailymission/res/youpiaojiangli.png");
    setShown("Button_PageUp", false);
    setShown("Button_PageDown", false);
    for (int way = 1; way <= kWayLabels; ++way)
        setShown(fmt::format("wenan{}", way), way == 1);
    const Ref<Node> check = control("Button_Check");
    check->setVisible(false);
    // The new button takes the place of the hidden check button and only closes the layer, so
    // `event` stays with it. Its name is what lets the onClick() below find it.
    const auto button =
        check->parent()->add<Button>({.position = check->position(), .name = "btn_mission"},
                                     "dailymission/res/anniu_stamp1.png", "dailymission/res/anniu_stamp2.png");
    onClick("btn_mission", [this] { hide(); });
    (void)button;
}

// Draws page_ from data_. The layout has a separate group for each page size, so a page of three
// shows Node_3 and fills Sprite_3_1 to Sprite_3_3.
void StampGetNew::updateData() {
    const int count = pages_.valueOr(page_);
    for (int group = 1; group <= kPerPage; ++group)
        setShown(fmt::format("Node_{}", group), group == count);
    for (int i = 1; i <= count; ++i) {
        // The list counts from 1: page 2 with i = 1 reads stamp (2 - 1) * 5 + 1 = 6.
        const NewStamp& stamp = data_.stamp[(page_ - 1) * kPerPage + i];
        const auto sprite = control<Sprite>(fmt::format("Node_{}/Sprite_{}_{}", count, count, i));
        sprite->setPicture(stamps::stampPicturePath(stamp.id));
        // The sprites are reused from page to page, so a ribbon from an earlier page has to go
        // before isNew is tested, or it would stay on an old stamp.
        sprite->removeChildByTag(kRibbonTag);
        if (!stamp.isNew) continue;
        // Positions are measured from the lower left, hence the sprite's height is added: a
        // picture 100 high puts the ribbon at (10, 85).
        const Vec2 corner{kRibbonCorner.x, sprite->height() + kRibbonCorner.y};
        const auto ribbon = sprite->add<Sprite>({.position = corner}, "stamp/res/niu_di.png");
        ribbon->setTag(kRibbonTag);
        ribbon->setRotation(-30);
        ribbon->add<Sprite>({.position = kNewMarkPlace}, "stamp/res/niu_new.png");
    }
    // Missions share the first label; for the other sources the enum's value is the label's
    // number.
    const int way = data_.way == StampSource::Mission ? 1 : static_cast<int>(data_.way);
    for (int label = 1; label <= kWayLabels; ++label)
        setShown(fmt::format("wenan{}", label), label == way);
    const StampConfig& config = stampConfig();
    const StampControl& album = StampControl::getInstance();
    setText("beimian/BitmapFontLabel_1", upper(album.getTextByIndex(data_.index.value_or(1))));
    setText("BitmapFontLabel_1_Copy_Copy", "FROM: " + upper(config.postcardFrom));
    setText("BitmapFontLabel_1_Copy", "TO: " + upper(config.postcardTo));
    setShown("Button_PageUp", page_ != 1);
    setShown("Button_PageDown", page_ != range_.last);
}

// Marks page 1 as current, so it belongs to the opening of the layer; later turns repaint the dots
// in changePage(). A single page shows neither dots nor hint.
void StampGetNew::showDots() {
    for (int dot = 1; dot <= kMostPages; ++dot)
        setShown(fmt::format("Sprite_{}", dot), range_.last > 1 && dot <= range_.last);
    setShown("wenan", range_.last > 1);
    if (range_.last > 1) setPicture("Sprite_1", "stamp/res/dian_nor.png");
}

// Expects a page inside range_; pageUp() and pageDown() clamp before calling. Turning a page also
// cancels the automatic close and removes the hint, whose touch listener goes on working because
// it is set to run when hidden.
void StampGetNew::changePage(int page) {
    autoCloseArmed_ = false;
    page_ = page;
    updateData();
    setShown("wenan", false);
    for (int dot = 1; dot <= kMostPages; ++dot)
        setPicture(fmt::format("Sprite_{}", dot), dot == page ? "stamp/res/dian_nor.png" : "stamp/res/dian.png");
}

void StampGetNew::check() {
    // Taken before hide(), so that closing this layer finds no continuation to run and the album
    // can run it later.
    Callback<> next = event.take();
    hide();
    if (data_.way == StampSource::FirstOpen) return next();
    // The album runs the continuation when it closes; when it opens nothing, the spin must still go on.
    StampControl& album = StampControl::getInstance();
    if (!album.show(StampControl::OpenWay::CHECK_CARD, next)) return next();
    if (album.lobby) album.lobby->handsOnPastScene = handsOnPastScene;
}

void StampGetNew::onExit() {
    StampControl& album = StampControl::getInstance();
    // Compared first, so that a layer leaving late does not clear the entry of a newer one.
    if (album.newStamp.get() == this) album.newStamp = {};
    StampScreen::onExit();
}

void StampGetNew::hide() {
    // Lets only the first call through, as a button, the back key and the close timer can all end
    // up here.
    if (!beginHiding()) return;
    StampControl& album = StampControl::getInstance();
    if (album.newStamp.get() == this) album.newStamp = {};
    quor::stopMusic("getStamp", "stamp/audio/");
    LayoutNode::hide();
}

}
