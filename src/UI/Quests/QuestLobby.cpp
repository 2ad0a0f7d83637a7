#include "UI/Quests/QuestScreens.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Model/Theme/Effects.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Quests/QuestPanel.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"
#include "engine/widgets/LoadingBar.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

constexpr int kThirdSlot = 3;
constexpr Vec2 kSecondSlotAt{250, 3};
constexpr Vec2 kThirdSlotAt{385, 3};
constexpr double kTabletStretch = 1.168, kTabletShift = 8;

// Seconds that must pass between two accepted clicks, whichever of the touch widgets they land on.
constexpr double kDoubleClick = 1;
/// The banner's touch area and its two play buttons, which share one handler.
constexpr const char* kBannerTouches[] = {"touch", "Button_1", "Button_1_Copy"};
constexpr double kBannerRest = 0.5;

constexpr std::string_view kMaintenancePicture = "theme_logo/common/lobby_maitenance.png";
/// A part that the banner keeps hidden when its download ends.
constexpr int kHiddenPartTag = 100;

}

using namespace quest_panel;

// The banner.

void Event27_UI::initLobby(Node& page, int area) {
    const Ref<QuestPanel> made = page.addChild(create<QuestPanel>(lobbyLayout("MainScene")));
    made->node->setScale(kPanelScale);
    made->setPosition(area == kThirdSlot ? kThirdSlotAt : kSecondSlotAt);
    // Dividing by the page's stretch cancels it in height: at a stretch of 1.2 the banner's own y
    // scale is 1.168 / 1.2, about 0.973 of kPanelScale, and on the screen both axes come out at
    // 1.168 of it.
    if (const std::optional<double> padScale = quor::padScaleY()) {
        // The lobby's page is stretched upwards on tablets: the banner keeps its shape, and the size and the
        // foot of the activity centre beside it (whose pages also undo the layout's lift).
        made->node->setScale(kPanelScale * kTabletStretch, kPanelScale * kTabletStretch / *padScale);
        made->setPosition(made->x() - kTabletShift, made->y() - quor::winFixY());
    }
    banner = made;
    lobby_time_bar = made->control("time");
    lobby_time_bar.as<Label>()->setText("72:00:00");
    made->setShown("progress", false);
    made->setText("percent", "0%");
    if (LobbyControl::getInstance().questMaitenance)
        quor::checkResAndApply(*made, 1, 30, kMaintenancePicture, made->call([made] {
            made->node->add<Sprite>({.position = made->node->size().center(), .z = 50}, kMaintenancePicture);
        }));
    // One part of the logo lies behind the banner and one in front. The front part is kept in
    // bannerLogo_, since showLoadingLook hides it during a download.
    for (const auto& [name, z] : {std::pair{"logo_di", -1}, std::pair{"logo_shang", 5}})
        if (const Ref<Clip> logo =
                addSpineAnimation(made->node, {.path = fmt::format("act_wr_lobby/spine/{}/spine", name),
                                               .position = made->node->size().center(),
                                               .z = z,
                                               .scale = 2,
                                               .keep = true,
                                               .loop = true}))
            bannerLogo_ = std::string_view(name) == "logo_shang" ? Ref<Node>(logo) : bannerLogo_;
    made->setShown("loading", false);
    made->setShown("cover", false);
    // A layout may lack one of these widgets, so each is looked up before it is bound.
    for (const char* widget : kBannerTouches)
        if (made->findControl(widget)) made->onRelease(widget, [this, widget] { onBannerTouch(widget); });
    // Which play button stays depends on the quest's info; until that is in, both remain.
    if (ctl.isRecv()) freshLobbyBtn();
    logOnce(Splunk_Def::act_quest::see_act);
    bindQuestButton(*made, "rank_corner/Button_rank", [this] { showRankList(); });
    // A closed quest gets no rank countdown and no jackpot figure, though its rank button still
    // works.
    if (!questClosed) {
        addLobbySpine(*made->control("rank_corner/Button_rank"), "quan", 1);
        lobbyRank_time_bar = made->control("rank_corner/rank_time");
        initJpCoinsLabel(*made->control("rank_corner/rank_coins"), "lobby_jp", 15);
    }
    map_layer = {};
}

void Event27_UI::onBannerTouch(std::string_view widget) {
    // The touched widget rests a moment, so that one press is not taken twice.
    const Ref<Control> touched = banner->control<Control>(widget);
    touched->setTouchEnabled(false);
    touched->after(kBannerRest, [touched] { touched->setTouchEnabled(true); });
    const auto shown = [this](const char* button) {
        const Ref<Node> found = banner->findControl(button);
        return found && found->isVisible();
    };
    // showLoadingLook hides both buttons during a download, so a touch on the remaining area is
    // logged and goes no further.
    if (!shown("Button_1") && !shown("Button_1_Copy")) return logOnce(Splunk_Def::act_quest::click_at_download);
    // The rest above holds back the touched widget alone; this check also stops a quick second
    // press on one of the others.
    if (preciseTime() - lastBannerClick < kDoubleClick) return;
    lastBannerClick = preciseTime();
    playMusic("quest_click");
    lobbyClick();
}

// A first run keeps "Button_1", a later one its copy. onBannerTouch accepts whichever is left.
void Event27_UI::freshLobbyBtn() {
    if (!banner) return;
    const char* dropped = ctl.isFirstDo() ? "Button_1_Copy" : "Button_1";
    if (const Ref<Node> second = banner->findControl(dropped)) second->removeFromParent();
}

void Event27_UI::disableLobbyBtn() {
    if (!banner) return;
    for (const char* button : kBannerTouches)
        if (const Ref<Control> each = banner->findControl<Control>(button)) each->setEnabled(false);
}

void Event27_UI::toDownLoadRes() {
    // The exchange tests and sets the flag in one go. Without a banner it is not reached, so the
    // flag stays as it was.
    if (!banner || std::exchange(downloading, true)) return;
    showLoadingLook(true);
    banner->control<LoadingBar>("bar")->setPercent(0);
    quor::downloadZip(kArtPack, "res/act_wr", ctl.call([this] {
        // Cleared before the banner is tested, so a download that ends outside the lobby does not
        // bar the next one.
        downloading = false;
        if (!quor::isInLobby() || !banner) return;
        showLoadingLook(false);
        // A choice made while the art loaded opens its map once the map's pictures are in.
        loadMapTextures(ctl.call([this] {
            // Looked at after the pictures have loaded, so a choice made during that time counts
            // too.
            if (ctl.showMap && ctl.isSelected()) showMap();
        }));
    }),
                      ctl.call([this](int percent) {
                          if (!banner) return;
                          banner->control<LoadingBar>("bar")->setPercent(percent);
                          banner->setText("percent", fmt::format("{}%", percent));
                      }));
}

const List<std::string>& Event27_UI::QUEST_MAP_TEXTURES() {
    // Built on the first call and shared by all later ones, so both uses in loadMapTextures see
    // the same list.
    static const List<std::string> textures = [] {
        List<std::string> paths;
        for (const char* picture : {"act_wr/res/guang2.png", "act_wr/res/didi.png"})
            paths.push(picture);
        for (int step = 1; step <= QuestMapKit::kSteps; ++step)
            paths.push(fmt::format("act_wr/res1/round{}.png", step));
        for (int frame = 1; frame <= kCoinFrames; ++frame)
            paths.push(fmt::format("act_wr/newcoins/{}.png", frame));
        return paths;
    }();
    return textures;
}

void Event27_UI::loadMapTextures(Callback<> loaded) {
    // The full count stands before the first preload, so a picture that is ready at once cannot
    // bring it to 0 early. The callbacks share the counter, and the one that takes it from 1 to 0
    // calls loaded.
    const auto left = std::make_shared<int>(QUEST_MAP_TEXTURES().size());
    for (const std::string& path : QUEST_MAP_TEXTURES())
        engine().textures().preload(path, ctl.call([left, loaded] {
            if (--*left == 0 && loaded) loaded();
        }));
}

void Event27_UI::showLoadingLook(bool loading) {
    banner->setShown("progress", loading);
    for (const char* button : {"Button_1", "Button_1_Copy"})
        if (const Ref<Node> each = banner->findControl(button)) each->setVisible(!loading);
    // The normal parts, and the loading parts with the darkened cover.
    banner->setShown("time", !loading);
    // A logo tagged 100 stays hidden even when the normal look returns.
    if (bannerLogo_) bannerLogo_->setVisible(!loading && bannerLogo_->tag() != kHiddenPartTag);
    banner->setShown("loading", loading);
    banner->setShown("cover", loading);
}

// The order of the tests matters: maintenance stops everything, missing info is asked for first,
// and a map that is open or pending swallows the click.
void Event27_UI::lobbyClick() {
    if (LobbyControl::getInstance().questMaitenance) return;
    if (!ctl.isRecv()) return ctl.requestInfo();
    if (ctl.showMap || showing) return;
    // Stands before the test for the art, so a first choice can be made without the download.
    if (!ctl.isSelected() && !ctl.data["overed_diffculty"] && !ctl.hasBigMap()) {
        logOnce(Splunk_Def::act_quest::click_act);
        return showSelect();
    }
    if (ctl.isResDownLoaded()) {
        logOnce(Splunk_Def::act_quest::click_act);
        if (ctl.hasBigMap()) return void(showBigMap());
        return showMap();
    }
    // The click that finds no art starts the download; while it runs, further calls end at its
    // flag.
    toDownLoadRes();
    logOnce(Splunk_Def::act_quest::click_at_download);
}

void Event27_UI::logOnce(std::string_view code) {
    // insert reports false for a code already in the set, which ends the call.
    if (!questLogged.insert(std::string(code)).second) return;
    logQuest(code, 1);
}

// Open and showing flags are reset along with the nodes, or the next visit could not open a map. A
// running download keeps its own flag until it ends.
void Event27_UI::onExitLobby() {
    dropLobbyLabels();
    showingBigMap = false;
    lobbyRank_time_bar = {};
    jackpots_.erase("lobby_jp");
    jackpots_.erase("rank_jp");
    banner = {};
    select_layer = {};
    showing = false;
}

void Event27_UI::dropLobbyLabels() {
    lobby_time_bar = {};
    map_time_bar = {};
}

void Event27_UI::addLobbySpine(Node& parent, std::string_view name, double scale) {
    // Without the current lobby pack the decoration is left out and the parent stays plain.
    if (!ctl.isLobbyPackCurrent()) return;
    addSpineAnimation(parent, {.path = fmt::format("act_wr_lobby/spine/{}/spine", name),
                               .position = parent.size().center(),
                               .scale = scale,
                               .keep = true,
                               .loop = true});
}

}
