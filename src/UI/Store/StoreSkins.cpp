/*
 * Lays holiday and sale art over a store that is already built, by swapping pictures on nodes
 * found by name and hanging extra sprites on them. Holiday art is set at once, and a later skin
 * covers an earlier one, so the order in applyHolidays decides what shows. Sale art may still have
 * to be downloaded, so each picture goes through whenPresent and is applied when it arrives, for
 * as long as the root lives.
 */
#include "UI/Store/StoreSkins.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Model/Theme/Effects.h"
#include "UI/Events/HolidayStoreScreens.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/HttpRequest.h"

namespace casino::store_skins {
namespace {

constexpr int kSlots = StoreScreen::kSlots;
constexpr int kCloseZ = 1000;
constexpr int kSnowZ = 20;
constexpr int kHolidayTipZ = 9000;
constexpr Vec2 kOrnamentAt{152, 0};
constexpr Vec2 kActTitleShift{16, 5};

/// The picture takes the place, and the size, of the layout's.
void restyle(NodeArg node, std::string_view picture) {
    // A node that is no Sprite makes the cast throw std::bad_cast. The size is pinned before the
    // picture changes, so that the layout's measure is kept and not that of the new art.
    auto& sprite = dynamic_cast<Sprite&>(*node);
    sprite.setFixedSize(sprite.size());
    sprite.setPicture(picture);
}

void restyleRows(const Node& root, std::string_view background, std::string_view picture) {
    for (int slot : range(1, kSlots))
        restyle(row(root, slot)->child(background), picture);
}

void restyleBadges(const Node& root, std::string_view picture) {
    for (int slot : range(1, kSlots))
        restyle(badge(root, slot)->child("bg"), picture);
}

void restyleClose(const Node& root, std::string_view normal, std::string_view pressed) {
    const auto button = root.child<Button>("btn_close");
    button->setPictures(normal, pressed, pressed);
    // Keeps the button above art that a skin puts on the root, such as the snow at kSnowZ.
    button->setZOrder(kCloseZ);
}

/// `rowPictures` gives the number of the picture for each of the four backgrounds.
void restyleFrame(const Node& root, const std::string& folder, const std::array<int, 4>& rowPictures = {1, 2, 3, 4}) {
    for (std::size_t index = 0; index < kRowBackgrounds.size(); ++index)
        restyleRows(root, kRowBackgrounds[index], fmt::format("{}tiao{}.png", folder, rowPictures[index]));
    restyle(root.child("bg"), folder + "tuo_.png");
}

void restyleControls(const Node& root, const std::string& folder) {
    restyleBadges(root, folder + "di2.png");
    restyleClose(root, folder + "bnt_close_1.png", folder + "btn_close_2.png");
}

Ref<Sprite> addOrnament(const Node& root, int slot, const std::string& picture, double scale = 0.5) {
    return row(root, slot)->add<Sprite>({.position = kOrnamentAt, .scale = scale}, picture);
}

// Only the frame is restyled, so the badges and the close button keep the layout's pictures.
// Candies go on the pack rows alone.
void updateForHalloween(const Node& root, int packRows) {
    restyleFrame(root, "HalloweenVoraz/");
    for (int slot : range(1, packRows)) {
        const Ref<Sprite> candy = addOrnament(root, slot, "HalloweenVoraz/tangguo.png", 0.43);
        candy->setRotation(-30);
        addFrameAnimation(candy, {.pattern = "HalloweenVoraz/light/%d.png",
                                  .count = 24,
                                  .fps = 18,
                                  .position = candy->size().center(),
                                  .end = FrameEnd::Loop,
                                  .blend = Blend::Additive});
    }
    root.child("btn_close")->add<HalloweenStoreTip>({.z = kHolidayTipZ})->show();
}

void updateForChristmasGift(const Node& root, int packRows) {
    const std::string folder = "christmasStorePuchaseGift/store/";
    restyleFrame(root, folder);
    restyleControls(root, folder);
    for (int slot : range(1, packRows))
        addOrnament(root, slot, folder + "lihe1.png");
    root.child("btn_close")->add<ChristmasGiftStoreTip>()->show();
}

void updateForChristmas(Node& root) {
    const std::string folder = "christmasModification/";
    // This folder numbers its rows in another order: bg_r_1 and bg_r_2 take tiao3.png and
    // tiao4.png, bg_p_1 and bg_p_2 take tiao1.png and tiao2.png.
    restyleFrame(root, folder, {3, 4, 1, 2});
    restyleControls(root, folder);
    for (int slot : range(1, kSlots))
        for (const std::string name : {"best", "most"}) {
            const auto tag = row(root, slot)->descendant<Sprite>(name);
            tag->setPicture(folder + name + ".png");
            tag->setScale(0.6);
        }
    root.add<Sprite>({.position = root.child("bg")->position(), .z = kSnowZ}, folder + "xue.png");
}

void updateForChristmasX3Coins(const Node& root) {
    restyleFrame(root, "christmasx3Coins/store/");
    restyleControls(root, "christmasx3Coins/store/");
}

/// The action gets the picture once it is there, and ends with the root.
template <class F>
void applyOnArrival(Node& root, const std::string& picture, F apply) {
    // With an empty name there is nothing to wait for. Tying the callback to the root is what lets
    // callers capture the root by reference.
    if (!picture.empty()) whenPresent(picture, root.call([=] { apply(picture); }));
}

}

Ref<Node> row(const Node& root, int slot) {
    return root.child(fmt::format("item_{}", slot));
}

Ref<Node> badge(const Node& root, int slot) {
    return root.child(fmt::format("more_{}", slot));
}

void whenPresent(std::string_view picture, const Callback<>& action) {
    HttpRequest& downloads = HttpRequest::getInstance();
    // The path is copied, since the view may not outlive the download. The callback belongs to the
    // downloader and not to a screen, so an action that touches nodes must bring its own tie to
    // their life, as applyOnArrival does.
    downloads.downloadFile(picture, downloads.call([path = std::string(picture), action] {
        if (files().exists(path)) action();
    }));
}

void applyHolidays(Node& root, int packRows) {
    const ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    // Several may run at once. With both Christmas skins on, the second one's frame, badges and
    // close button replace the first's, but the gift ornaments stay on the pack rows.
    if (activities.isShowHalloween()) updateForHalloween(root, packRows);
    if (activities.isShowChristmasStorePuchaseGift()) updateForChristmasGift(root, packRows);
    if (activities.getChristmasModificationSwitch()) updateForChristmas(root);
    if (activities.isShowChristamsSaleX3()) updateForChristmasX3Coins(root);
}

void freshForChristmasGiftAct(Node& root, const List<bool>& highlighted) {
    if (!ActivityCenterControl::getInstance().isShowGiftActDialog()) return;
    static const List<std::string> kBoxes{"huang", "huang", "lv", "lv", "bai", "bai"};
    const std::string folder = "christmasSecretsanta/store/";
    // Slots count from 1, as do the entries of kBoxes: slot 3 gets lihe_lv.png, with dou_huang.png
    // on it if highlighted and dou_hong.png if not. The list may be no longer than the six
    // entries.
    for (int slot : highlighted.indices()) {
        const Ref<Sprite> box = addOrnament(root, slot, folder + "lihe_" + kBoxes[slot] + ".png");
        box->add<Sprite>({.position = {box->width() * 0.85, box->height() * 0.25}},
                         folder + (highlighted[slot] ? "dou_huang.png" : "dou_hong.png"));
        row(root, slot)->descendant("best")->setVisible(false);
        row(root, slot)->descendant("most")->setVisible(false);
    }
    root.child("panel_month_card")->setVisible(false);
    root.add<Sprite>({.anchor = anchors::bottom, .position = {root.width() / 2, 0}}, folder + "di_xue.png");
}

Ref<Node> changeActRes(Node& root, const StoreArt& art) {
    const Ref<Node> ownTitle = root.child("title");
    ownTitle->setVisible(false);
    // The sprite is given back at once, still without a picture; picture and final place come with
    // the download.
    const auto title = root.add<Sprite>({.position = ownTitle->position(), .scale = 0.5, .z = 2, .name = "actTitle"});

    applyOnArrival(root, art.title, [title](std::string_view picture) {
        title->setPicture(picture);
        quor::fixPos(*title, kActTitleShift);
    });
    applyOnArrival(root, art.background, [&root](std::string_view picture) { restyle(root.child("bg"), picture); });
    applyOnArrival(root, art.badge, [&root](std::string_view picture) { restyleBadges(root, picture); });
    // The list counts from 1 and the array from 0, hence index - 1; a fifth row picture would make
    // at() throw.
    for (int index : art.rows.indices())
        applyOnArrival(root, art.rows[index], [&root, name = kRowBackgrounds.at(index - 1)](std::string_view picture) {
            restyleRows(root, name, picture);
        });
    // The two pictures can arrive in either order, so each arrival checks for both files and the
    // button changes only when the pair is complete. Entry 1 is the normal look, entry 2 the
    // pressed one.
    for (const std::string& picture : art.close)
        applyOnArrival(root, picture, [&root, both = art.close](std::string_view) {
            if (files().exists(both[1]) && files().exists(both[2])) restyleClose(root, both[1], both[2]);
        });
    return title;
}

}
