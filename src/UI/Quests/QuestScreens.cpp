#include "UI/Quests/QuestScreens.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Screen.h"
#include "UI/common/Scene.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "Utils/Touch.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"
#include "engine/audio/Audio.h"
#include "engine/widgets/LoadingBar.h"
#include "plugins/Splunk.h"
#include "shell/Files.h"

#include <cmath>

namespace casino {
namespace {

constexpr double kPanelScale = 0.5;
constexpr int kThirdSlot = 3;
constexpr Vec2 kSecondSlotAt{250, 3};
constexpr Vec2 kThirdSlotAt{385, 3};
constexpr double kTabletStretch = 1.168, kTabletShift = 8;
constexpr int kDialogZ = 35;
constexpr int kMapZ = 4;
constexpr int kPadZ = 999;
constexpr double kDoubleClick = 1;
/// The banner's touch area and its two play buttons, which share one handler.
constexpr const char* kBannerTouches[] = {"touch", "Button_1", "Button_1_Copy"};
constexpr double kBannerRest = 0.5;
constexpr double kChoiceLock = 2;
constexpr double kTick = 0.5;
constexpr int kHoursShown = 48;
constexpr double kBallEmpty = -33;
constexpr double kBallRange = 82;
constexpr double kPadDrop = 15;
/// The pad's goals slide in over their first half second.
constexpr double kPadSlideIn = 0.55;
constexpr std::string_view kMaintenancePicture = "theme_logo/common/lobby_maitenance.png";
/// A part that the banner keeps hidden when its download ends.
constexpr int kHiddenPartTag = 100;
constexpr const char* kSelectPanels[] = {"e_btn", "m_btn", "h_btn"};
constexpr const char* kSelectCoinLabels[] = {"BitmapFontLabel_2_Copy_Copy", "BitmapFontLabel_2_Copy",
                                             "BitmapFontLabel_2"};
constexpr const char* kSelectButtons[] = {"Button_8", "Button_8_Copy", "Button_8_Copy_Copy"};
constexpr int kWaveCoins = 300;
constexpr int kNextWaveAt = 250;
constexpr double kFirstWaveLead = 1.5;
constexpr int kCoinFrames = 23;
constexpr double kCoinFramesPerSecond = 24;

/// Where the task pad sits in a room, where its layout's place does not suit.
struct PadPlace {
    int room;
    double scale;
    double y;
};
constexpr PadPlace kPadPlaces[] = {{99, 1, -20}, {30035, 0.45, 20}, {40036, 0.425, 40}, {40073, 0.45, -10}};
/// On a tablet, a scale that replaces the first and a shift that adds to it.
struct TabletPadPlace {
    int room;
    double scale;
    Vec2 offset;
};
constexpr TabletPadPlace kTabletPadPlaces[] = {{40064, 0.45, {50, 50}}, {30044, 0.5, {-20, 60}}, {100, 0.4, {70, 150}}};
constexpr double kPressTime = 0.05;
constexpr double kPressScale = 0.95;
constexpr Color kPressGrey{163, 163, 163};
constexpr Color kPressWhite{255, 255, 255};
constexpr int kPressTag = 0x5171;
constexpr std::string_view kArtAudio = "act_wr/audio/";
constexpr std::string_view kLobbyAudio = "act_wr_lobby/audio/";

/// A quest screen as its layout draws it; each opener binds what it needs.
class QuestPanel final : public LayoutNode {
public:
    explicit QuestPanel(std::string_view layout) : LayoutNode(layout) {}
    void open(int z = kDialogZ) {
        node->place({.position = quor::layoutCenter(), .scale = kPanelScale});
        addToScene(z);
        showBiggerMask(0.2);
    }
};

std::string artLayout(std::string_view name) {
    return fmt::format("act_wr/csd/{}.csb", name);
}

std::string lobbyLayout(std::string_view name) {
    return fmt::format("act_wr_lobby/csd/{}.csb", name);
}

std::string roundIcon(int step) {
    return EventControl27::getRoundIcon(EventControl27::getInstance().select_part,
                                        std::clamp(step, 1, QuestMapKit::kSteps));
}

std::string shortOrFull(Coins value, Coins fullBelow) {
    return value < fullBelow ? FONTS::formatFull(value) : FONTS::format(value);
}

const std::string_view QUEST_TASK_TEXTS[] = {"error task",
                                             "Win x time(s",
                                             "Get 5 of a kind/x time(s",
                                             "Get /x Big Win(s",
                                             "Get Free Spins/x time(s",
                                             "Spin x/Free Spin(s",
                                             "Collect/x Scatter(s",
                                             "",
                                             "Win a total of/x Coins",
                                             "Bet a total of/x Coins",
                                             "Win x in/Free Spin(s",
                                             "Win x in/Free Spin(s",
                                             "",
                                             "Spin x time(s",
                                             "Play x/Bonus Game(s",
                                             "",
                                             "",
                                             "Advance x/spot(s on map",
                                             "Play Classic/Spins x time(s"};

struct ThemeTaskText {
    int type;
    std::string_view text;
    std::initializer_list<int> themes;
};

const ThemeTaskText QUEST_THEME_TASK_TEXTS[] = {
    {7, "Collect x/Jackpot Fires", {30036, 30041, 40057}},
    {7, "Collect/x Wild(s", {30044, 30046}},
    {7, "Collect/x Diamond(s", {40061}},
    {7, "Get Wild Storm/x time(s", {40068}},
    {7, "Collect x /Respin symbol(s", {50003}},
    {12, "Get Cash/Respins x time(s", {40034, 40036, 40040, 40049, 40056, 40067, 40070, 40073, 40075, 40080, 50003}},
    {12, "Get Electric/Link x time(s", {40046, 40054, 40064}},
    {15, "Get Wild/Row x time(s", {30037}},
    {15, "Get Wild Row/x time(s", {30048}},
    {15, "Collect/x Flower(s", {40038}},
    {16, "Collect x/Cash Symbol(s", {40034}},
    {16, "Collect/x Moon(s", {40040, 40049}},
    {16, "Collect/x Pearl(s", {40046}},
    {16, "Collect/x Gold Coin(s", {40054}},
    {16, "Collect/x Star Coins", {40056, 40067}},
    {16, "Collect/x Shoe(s", {40059}},
    {16, "Collect/x Gold Coins", {40064}},
    {16, "Collect/x Chip(s", {40070}},
    {16, "Collect/x Fireball(s", {40073}},
    {16, "Collect x/Respin Symbol(s", {40075}},
    {16, "Collect/x Firework(s", {50003}},
};

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}

// Texts.

std::string Event27_UI::getDescStr(const EventControl27::Goal& goal, int actTheme, bool twoLines) {
    std::string_view pattern;
    if (goal.type == 7 || goal.type == 12 || goal.type == 15 || goal.type == 16) {
        for (const ThemeTaskText& row : QUEST_THEME_TASK_TEXTS)
            if (row.type == goal.type && std::ranges::find(row.themes, actTheme) != row.themes.end())
                pattern = row.text;
    } else if (goal.type >= 0 && goal.type < static_cast<int>(std::size(QUEST_TASK_TEXTS))) {
        pattern = QUEST_TASK_TEXTS[goal.type];
    }
    if (pattern.empty()) return fmt::format("task {}", goal.type);
    const std::string total = goal.total < 1000 ? std::to_string(goal.total) : quor::threeDigitStr(goal.total);
    std::string text(pattern);
    if (!twoLines) text = replaceAll(text, "/", " ");
    text = replaceAll(text, "x", total);
    return replaceAll(text, "(s", goal.total > 1 ? "s" : "");
}

std::string Event27_UI::timeText(std::int64_t left, bool upperCase) {
    const std::int64_t hours = left / 3600;
    if (hours <= kHoursShown) return quor::parseTime(left);
    const std::int64_t days = hours / 24 + 1;
    std::string text = fmt::format("{} Day{}", days, days == 1 ? "" : "s");
    if (!upperCase) return text + " Left";
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void Event27_UI::playMusic(std::string_view name) const {
    const std::string inArt = fmt::format("{}{}.mp3", kArtAudio, name);
    quor::playMusic(name, {.folder = files().exists(inArt) ? kArtAudio : kLobbyAudio});
}

void Event27_UI::loadMusic(const List<std::string>& names) const {
    for (const std::string& name : names) {
        const std::string inArt = fmt::format("{}{}.mp3", kArtAudio, name);
        quor::loadMusic(name, files().exists(inArt) ? kArtAudio : kLobbyAudio);
    }
}

void Event27_UI::stopMusic(std::string_view name) const {
    quor::stopMusic(name, kArtAudio);
}

// The countdown.

Coins Event27_UI::jackpot(std::int64_t left) const {
    const auto duration = static_cast<double>(ctl.questDuration);
    return static_cast<Coins>(std::ceil(ctl.jp_cions / 2.0 * (1 + (duration - left) / duration)));
}

void Event27_UI::freshTime(std::int64_t secondsLeft) {
    left_time = secondsLeft;
    startTime = preciseTime();
    if (std::exchange(ticking, true)) return;
    quor::loopCall(kTick, ctl.call([this] {
        if (!ticking) return Loop::Break;
        tick();
        return ticking ? Loop::Continue : Loop::Break;
    }));
}

void Event27_UI::tick() {
    const auto left = static_cast<std::int64_t>(std::ceil(*left_time - (preciseTime() - startTime)));
    if (left < 0) {
        closeFreshTime();
        if (ctl._last_in_theme) {
            showTimeOver();
            ctl.req = true;
        } else {
            EventControl::getInstance().removeEvent(EventControl27::kId);
            disableLobbyBtn();
        }
        return;
    }
    const auto duration = static_cast<double>(ctl.questDuration);
    rank_percent = (duration - left) / duration;
    if (!quor::isInLobby()) return;
    if (lobby_time_bar) {
        // While the art loads, the banner's label shows its progress instead.
        if (!downloading) lobby_time_bar.as<Label>()->setText(timeText(left, false));
        if (const Ref<Label> corner = lobbyRank_time_bar.as<Label>()) corner->setText(timeText(left, true));
    }
    if (map_time_bar) map_time_bar.as<Label>()->setText(timeText(left, false));
    if (const Ref<Label> rank = rank_time_bar.as<Label>()) rank->setText(timeText(left, true));
    if (const Ref<Label> sale = ctl.sale_time_bar.as<Label>()) sale->setText(timeText(left, true));
    for (auto& [key, label] : jackpots_)
        if (label.label) label.end_v = static_cast<double>(jackpot(left));
}

void Event27_UI::closeFreshTime() {
    ticking = false;
    if (const Ref<Label> label = lobby_time_bar.as<Label>()) label->setText("00:00:00");
    closeSelect();
    closeMap(true);
    ctl.dropRecord();
    questClosed = true;
}

// The banner.

void Event27_UI::initLobby(Node& page, int area) {
    const Ref<QuestPanel> made = page.addChild(create<QuestPanel>(lobbyLayout("MainScene")));
    made->node->setScale(kPanelScale);
    made->setPosition(area == kThirdSlot ? kThirdSlotAt : kSecondSlotAt);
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
    for (const char* widget : kBannerTouches)
        if (made->findControl(widget)) made->onRelease(widget, [this, widget] { onBannerTouch(widget); });
    if (ctl.isRecv()) freshLobbyBtn();
    logOnce(Splunk_Def::act_quest::see_act);
    bindQuestButton(*made, "rank_corner/Button_rank", [this] { showRankList(); });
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
    if (!shown("Button_1") && !shown("Button_1_Copy")) return logOnce(Splunk_Def::act_quest::click_at_download);
    if (preciseTime() - lastBannerClick < kDoubleClick) return;
    lastBannerClick = preciseTime();
    playMusic("quest_click");
    lobbyClick();
}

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
    if (!banner || std::exchange(downloading, true)) return;
    showLoadingLook(true);
    banner->control<LoadingBar>("bar")->setPercent(0);
    quor::downloadZip(kArtPack, "res/act_wr", ctl.call([this] {
        downloading = false;
        if (!quor::isInLobby() || !banner) return;
        banner->setShown("progress", false);
        banner->setShown("Button_1", true);
        banner->setShown("time", true);
        if (ctl.showMap && ctl.isSelected()) showMap();
    }),
                      ctl.call([this](int percent) {
                          if (!banner) return;
                          banner->control<LoadingBar>("bar")->setPercent(percent);
                          banner->setText("percent", fmt::format("{}%", percent));
                      }));
}

const List<std::string>& Event27_UI::QUEST_MAP_TEXTURES() {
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
    if (bannerLogo_) bannerLogo_->setVisible(!loading && bannerLogo_->tag() != kHiddenPartTag);
    banner->setShown("loading", loading);
    banner->setShown("cover", loading);
}

void Event27_UI::lobbyClick() {
    if (LobbyControl::getInstance().questMaitenance) return;
    if (!ctl.isRecv()) return ctl.requestInfo();
    if (ctl.showMap || showing) return;
    if (!ctl.isSelected() && !ctl.data["overed_diffculty"] && !ctl.hasBigMap()) {
        logOnce(Splunk_Def::act_quest::click_act);
        return showSelect();
    }
    if (ctl.isResDownLoaded()) {
        logOnce(Splunk_Def::act_quest::click_act);
        if (ctl.hasBigMap()) return void(showBigMap());
        return showMap();
    }
    toDownLoadRes();
    logOnce(Splunk_Def::act_quest::click_at_download);
}

void Event27_UI::logOnce(std::string_view code) {
    if (!questLogged.insert(std::string(code)).second) return;
    logQuest(code, 1);
}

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
    if (!ctl.isLobbyPackCurrent()) return;
    addSpineAnimation(parent, {.path = fmt::format("act_wr_lobby/spine/{}/spine", name),
                               .position = parent.size().center(),
                               .scale = scale,
                               .keep = true,
                               .loop = true});
}

// The map.

void Event27_UI::showMap() {
    if (ctl.getStep() < 1) {
        ctl.dropRecord();
        return ctl.requestInfo();
    }
    if (!quor::isInLobby() || showing) return;
    showing = true;
    ctl.showMap = false;
    logQuest(Splunk_Def::act_quest::map, 1);
    QuestMapKit kit{.layout = EventControl27::getMapCsb(ctl.select_part),
                    .spineFolder = "act_wr/spine/",
                    .ringPicture = "act_wr/res/guang2.png",
                    .offsets = {0, 440, 1140, 2000, 2850, 3300, 3300},
                    .openWidth = 1495};
    QuestMapState state{
        .step = ctl.getStep(), .toNextAct = toNextAct, .rewards = ctl.getRewards(), .stars = ctl.getStars()};
    toNextAct = false;
    QuestMapHooks hooks{.sound = ctl.call([this](std::string_view name) { playMusic(name); }),
                        .play = ctl.call([this](int step) { ctl.inTheme(ctl.actThemeOf(step)); }),
                        .collect = ctl.call([this](int road, Callback<> resume) { showCollect(road, resume); }),
                        .finalBox = ctl.call([this] { showBigBox(); }),
                        .opened = ctl.call([this] { playMusic(mapMusic()); })};
    const Owned<QuestMap> madeMap = create<QuestMap>(kit, state, hooks);
    const Ref<QuestMap> map = madeMap;
    map_layer = map;
    // Under the header, whose lobby button becomes the map's way back.
    Scene::current()->addNode(map, kMapZ);
    map->showBiggerMask(0.2);
    playMusic("quest_open");
    map_time_bar = map->control("time");
    const Coins box = ctl.getRewards().empty() ? 0 : ctl.getRewards().back();
    const std::int64_t stars = ctl.getStars().empty() ? 0 : ctl.getStars().back();
    const int difficulty = std::clamp(ctl.getCurrentDiffcultyLevel(), 1, 3);
    std::string figure = "+J" + shortOrFull(box, 1'000'000);
    if (box > 0 && stars > 0) figure += "+X" + shortOrFull(stars, 10'000);
    figure += fmt::format("+L{}", EventControl27::QUEST_LOYALTY_POINTS[difficulty - 1]);
    map->setText("box_figure", figure);
    const Ref<Node> boxFigure = map->control("box_figure");
    if (const Ref<Clip> shine = addSpine(*boxFigure, "coin_star", 1)) shine->setZOrder(-1);
    boxFigure->run(act::forever(act::sequence(act::scaleTo(0.15, 1.12), act::scaleTo(0.15, 1), act::delay(1.7))));
    markDifficulty(*map);
    map->control("zhen")->run(act::forever(act::rotateBy(3, 360)));
    bindQuestButton(*map, "Button_55", [this] { showRankList(); });
    const Ref<Node> rankButton = map->control("Button_55");
    rankButton->run(act::forever(act::scaleTo(2.0 / 3, 1.08), act::scaleTo(1, 1)));
    if (const Ref<Header> header = quor::getHeader()) {
        const bool finished = ctl.data["overed_diffculty"].asInt() > 0;
        header->pop_layer_show_lobby(ctl.call([this] { closeMap(true); }), !finished);
    }
}

std::string Event27_UI::mapMusic() const {
    return ctl.hasBigMap() ? fmt::format("bgm_map_{}", ctl.select_part) : "bgm_map";
}

void Event27_UI::markDifficulty(LayoutNode& map) const {
    const int recorded = ctl.data["user_quest_diffculty"].asInt(2);
    const int difficulty = recorded != 0 ? recorded : ctl.data["overed_diffculty"].asInt();
    if (StampControl::getInstance().isActive())
        for (int each = 1; each <= 3; ++each)
            map.setShown(fmt::format("stamp{}", each), each == difficulty);
    map.setShown("text10_easy", difficulty == 1);
    map.setShown("text10", difficulty != 1);
    const int current = ctl.getCurrentDiffcultyLevel();
    map.setShown("Node_e", current == 1);
    map.setShown("Node_m+h", current >= 2);
    map.setShown("m1", current == 2);
    map.setShown("h1", current == 3);
}

void Event27_UI::closeMap(bool immediately) {
    const Ref<QuestMap> map = map_layer;
    showing = false;
    map_layer = {};
    map_time_bar = {};
    if (!map) return;
    map->close(immediately);
    logQuest(Splunk_Def::act_quest::map, 0);
    if (!ctl.hasBigMap()) {
        quor::playBackgroundMusic();
        if (StampControl::getInstance().isOpen() && ctl.stampData)
            StampControl::getInstance().onSlotStampData(std::exchange(ctl.stampData, Value()), StampSource::Quest);
        return;
    }
    // The chapters come back, and a kept stamp follows, the golden card after it when every seal is won.
    audio().stopMusic();
    quor::laterCall(0.05, ctl.call([this] { showBigMap(); }));
    quor::laterCall(3.05, ctl.call([this] {
        if (!StampControl::getInstance().isActive() || !ctl.stampData) return;
        const bool cardFollows = ctl.isShowGoldenCard;
        Callback<> then = cardFollows ? ctl.call([this] { showGoldenCard(); }) : Callback<>();
        StampControl::getInstance().onSlotStampData(std::exchange(ctl.stampData, Value()), StampSource::Quest, false,
                                                    then);
    }));
}

void Event27_UI::setDownloadPercent(int percent) {
    if (map_layer) map_layer->setDownloadPercent(percent);
}

void Event27_UI::showCollect(int step, Callback<> resume) {
    const List<Coins> rewards = ctl.getRewards();
    const List<std::int64_t> allStars = ctl.getStars();
    const Coins coins = step <= rewards.size() ? rewards[step] : 0;
    const std::int64_t stars = step <= allStars.size() ? allStars[step] : 0;
    const Owned<QuestPanel> madeDialog = create<QuestPanel>(artLayout("collect"));
    const Ref<QuestPanel> dialog = madeDialog;
    dialog->open(kDialogZ + 1);
    dialog->runTimeLine(0, 318);
    stopMusic("bgm_map");
    playMusic("quest_coins");
    const std::string_view bag = stars == 0 ? "coinsDialog" : coins > 0 ? "dadaizi_daxingxing" : "daxingxing";
    const Ref<Node> bagAt = dialog->control("bag");
    if (const Ref<Clip> opening = addSpineAnimation(
            bagAt, {.path = fmt::format("act_wr/spine/{}/spine", bag), .animation = "animation1", .keep = true}))
        opening->onComplete(dialog->call([opening](const std::string& played) {
            if (played == "animation1") opening->play("animation2", true);
        }));
    dialog->after(
        1, [bagAt] { bagAt->add<Particles>("act_wr/particle/coinsDialog_particle.plist")->setBlend(Blend::Additive); });
    const std::string unit = stars > 1 ? " STARS" : " STAR";
    const auto coinText = [](Coins value) { return shortOrFull(value, 10'000'000'000) + " COINS"; };
    dialog->setShown("coins", coins > 0);
    dialog->setShown("star", stars > 0);
    if (coins > 0) dialog->setText("coins", coinText(coins / 5));
    if (stars > 0) dialog->setText("star", FONTS::formatFull(stars / 5) + unit);
    const Ref<Label> coinLabel = dialog->control<Label>("coins");
    const Ref<Label> starLabel = dialog->control<Label>("star");
    constexpr double kCount = 2.5;
    constexpr double kStep = 0.06;
    dialog->after(2.7, [coinLabel, starLabel, coins, stars, unit, coinText] {
        const int steps = static_cast<int>(kCount / kStep);
        for (int k = 1; k <= steps; ++k)
            coinLabel->after(k * kStep, [=] {
                // The main figure climbs from its fifth in equal steps; the stars follow the coins.
                const std::int64_t main = coins > 0 ? coins : stars;
                const std::int64_t from = main / 5;
                const std::int64_t shown =
                    k == steps ? main : std::llround(from + static_cast<double>(main - from) * k / steps);
                if (coins > 0) {
                    coinLabel->setText(coinText(shown));
                    if (stars > 0) starLabel->setText(FONTS::formatFull(stars * shown / coins) + unit);
                } else {
                    starLabel->setText(FONTS::formatFull(shown) + unit);
                }
            });
    });
    dialog->setTouchable("Button_1", false);
    dialog->after(5.3, [dialog] { dialog->setTouchable("Button_1", true); });
    bindQuestButton(*dialog, "Button_1", [this, dialog, coins, resume] {
        if (coins > 0) {
            quor::flyCoinsOnButton(dialog->control("Button_1"), coins);
            playMusic(mapMusic());
        }
        if (resume) resume();
        dialog->hide();
    });
}

void Event27_UI::showBigBox() {
    const Owned<QuestPanel> made = create<QuestPanel>(EventControl27::getCompleteCsb(ctl.select_part));
    const Ref<QuestPanel> dialog = made;
    dialog->open(kDialogZ);
    if (const Ref<Node> shadow = dialog->findControl("shadow")) shadow->setSize({2400, 1200});
    dialog->runTimeLine(0, 195);
    stopMusic("bgm_map");
    playMusic("quest_endpopup");
    const Coins box = ctl.getRewards().empty() ? 0 : ctl.getRewards().back();
    const std::int64_t stars = ctl.getStars().empty() ? 0 : ctl.getStars().back();
    dialog->setText("root/coins", "$" + shortOrFull(box, 10'000'000'000));
    const int shown = ctl.data["overed_diffculty"].asInt(2);
    dialog->setShown("easy1", shown == 1);
    dialog->setShown("MEDIUM1", shown == 2);
    dialog->setShown("hard1", shown == 3);
    dialog->setShown("icon_easy", shown == 1);
    dialog->setShown("icon", shown > 1);
    if (shown > 1) {
        const std::string starText = shown == 3 ? FONTS::format(stars) : FONTS::formatFull(stars);
        dialog->setText("BitmapFontLabel_10_Copy_0",
                        fmt::format("+X{}+L{}", starText, EventControl27::QUEST_LOYALTY_POINTS[shown - 1]));
        if (const Ref<Node> noStamp = dialog->findControl("icon/Node_nostamp")) {
            noStamp->child("2")->setVisible(shown == 2);
            noStamp->child("3")->setVisible(shown == 3);
        }
        const bool stamps = StampControl::getInstance().isActive();
        dialog->setShown("icon/Node_2", stamps);
        dialog->setShown("coin_stamp2", stamps && shown == 2);
        dialog->setShown("coin_stamp3", stamps && shown == 3);
    }
    dialog->after(1.5, [dialog] {
        const Ref<Node> back = dialog->control("root");
        const Ref<Clip> light = addSpineAnimation(back, {.path = "act_wr/spine/guang/spine",
                                                         .position = back->size().center(),
                                                         .z = -1,
                                                         .scale = 2.5,
                                                         .keep = true,
                                                         .loop = true});
        if (light) {
            light->setOpacity(0);
            light->run(act::fadeIn(0.3));
        }
    });
    rainCoins(*dialog, kFirstWaveLead);

    // Read before the record goes: the points belong to the run that has just ended.
    const int finished = ctl.getCurrentDiffcultyLevel();
    for (const char* button : {"btn_collect", "wr_blackboard2/Button_1"})
        dialog->setTouchable(button, false);
    dialog->after(3.25, [dialog] {
        for (const char* button : {"btn_collect", "wr_blackboard2/Button_1"})
            dialog->setTouchable(button, true);
    });
    const auto collect = [this, dialog, box, finished] {
        quor::flyCoinsOnButton(dialog->control("btn_collect"), box);
        dialog->hide();
        closeMap(false);
        ctl.dropRecord();
        ctl.select_part = 0;
        ctl.requestInfo();
        if (finished >= 1)
            LuckyCodeControl::getInstance().addLoyaltyPoint(EventControl27::QUEST_LOYALTY_POINTS[finished - 1]);
    };
    bindQuestButton(*dialog, "btn_collect", collect);
    bindQuestButton(*dialog, "wr_blackboard2/Button_1", collect);
}

void Event27_UI::rainCoins(LayoutNode& dialog, double lead) {
    const Ref<Node> drops = dialog.control("coins");
    const std::vector<Ref<Node>> points = drops->children();
    for (const Ref<Node>& point : points)
        point->setVisible(false);
    if (points.empty()) return;
    std::vector<std::string> frames;
    for (int frame = 1; frame <= kCoinFrames; ++frame)
        frames.push_back(fmt::format("act_wr/newcoins/{}.png", frame));
    const Ref<LayoutNode> owner(dialog);
    for (int coin = 1; coin <= kWaveCoins; ++coin) {
        const double wait = lead + 0.05 * coin + rng().between(5, 15) / 10.0;
        const Ref<Node>& at = points[rng().between(0, static_cast<int>(points.size()) - 1)];
        drops->after(wait, [this, owner, drops, at, frames, coin] {
            const Ref<Sprite> falling = drops->add<Sprite>({.position = at->position() + Vec2{0, 500}}, frames.front());
            falling->setScale(rng().between(50, 80) / 100.0);
            falling->setRotation(rng().between(0, 360));
            falling->setOpacity(0);
            falling->run(act::forever(act::animate(frames, 1.0 / kCoinFramesPerSecond)));
            falling->run(act::spawn(act::fadeIn(0.1), act::moveBy(1.3, {0, -1500})));
            falling->run(act::sequence(act::delay(1.6), owner->call([this, owner, coin] {
                if (coin == kNextWaveAt) rainCoins(*owner, 0);
            }),
                                       act::removeSelf()));
        });
    }
}

// The select.

void Event27_UI::showSelect(std::optional<int> chapter, Callback<> done) {
    const Value offers = chapter ? ctl.data["select_rewards"][std::to_string(*chapter)] : ctl.data["select_rewards"];
    if (!offers) return;
    const Owned<QuestPanel> madeDialog = create<QuestPanel>(lobbyLayout("select"));
    const Ref<QuestPanel> dialog = madeDialog;
    select_layer = dialog;
    dialog->open();
    if (const Ref<Node> shadow = dialog->findControl("shadow")) shadow->setSize({2400, 1200});
    dialog->runTimeLine(0, 120);
    dialog->blockBackKey();
    playMusic("quest_popup");
    // Outside the big map the screen closes only by a choice or the quest's end.
    dialog->setShown("wr_blackboard2/Button_1", ctl.hasBigMap());
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const std::string panel = kSelectPanels[difficulty - 1];
        dialog->setText(panel + "/" + kSelectCoinLabels[difficulty - 1],
                        "J" + quor::threeDigitStr(offers["1"][difficulty].asInt64()));
        dialog->setText(panel + "/star", "+" + quor::threeDigitStr(EventControl27::QUEST_SELECT_STARS[difficulty - 1]));
    }
    if (const Ref<Label> medium = dialog->findControl<Label>("m_btn/BitmapFontLabel_7_Copy_Copy"))
        medium->setText("+" + quor::int2String(offers["2"][2].asInt64()));
    if (const Ref<Label> hard = dialog->findControl<Label>("h_btn/BitmapFontLabel_7_Copy_Copy_Copy")) {
        const std::int64_t extra = offers["2"][3].asInt64();
        hard->setText("+" + (extra < 10'000 ? quor::int2String(extra) : FONTS::format(extra)));
    }
    if (chapter) dialog->setPicture("wr_blackboard2/logo1", fmt::format("act_wr_lobby/select_4/round{}.png", *chapter));
    loadMapTextures();
    if (!StampControl::getInstance().isActive())
        for (const char* panel : {"m_btn/Node_1", "h_btn/Node_1"})
            dialog->setShown(panel, false);
    for (int sparkle = 1; sparkle <= 3; ++sparkle)
        dialog->after(5.0 / 3 + 0.6 * (sparkle - 1), [this, dialog, sparkle] {
            const Ref<Node> panel = dialog->control(kSelectPanels[sparkle - 1]);
            addSpine(*panel, fmt::format("shanxingxing_{}", sparkle), 2);
        });

    // The controls wait for the opening.
    active_ = false;
    dialog->after(4.0 / 3, [this] { active_ = true; });
    dialog->onRelease("wr_blackboard2/Button_1", [this, dialog] {
        if (!active_) return;
        playMusic("quest_click");
        select_layer = {};
        dialog->hide();
    });
    for (const char* help : {"wr_blackboard2/Button_13", "Button_14"})
        if (dialog->findControl(help))
            dialog->onRelease(help, [this] {
                if (!active_) return;
                playMusic("quest_click");
                showRankHelp();
            });
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const auto choose = [this, difficulty, chapter, done] {
            if (active_) chooseDifficulty(difficulty, chapter, done);
        };
        bindQuestButton(*dialog, std::string(kSelectPanels[difficulty - 1]) + "/" + kSelectButtons[difficulty - 1],
                        choose);
        dialog->addNormalTouchEventToPic(dialog->control(kSelectPanels[difficulty - 1]), dialog->call(choose));
    }
}

void Event27_UI::chooseDifficulty(int difficulty, std::optional<int> chapter, const Callback<>& done) {
    if (preciseTime() - lastChoice < kChoiceLock) return;
    lastChoice = preciseTime();
    // A placeholder, so that the coming record counts as a new choice.
    ctl.data = Value::map({{"user_quest_diffculty", 0}});
    ctl.requestInfo(difficulty, chapter);
    logQuest(Splunk_Def::act_quest::select_lv, difficulty);
    if (!ctl.isResDownLoaded()) {
        ctl.showMap = true;
        toDownLoadRes();
    }
    if (done) done();
}

Ref<Clip> Event27_UI::addSpine(Node& parent, std::string_view name, double scale) const {
    const std::string inArt = fmt::format("act_wr/spine/{}/spine", name);
    const std::string path = files().exists(inArt + ".json") ? inArt : fmt::format("act_wr_lobby/spine/{}/spine", name);
    return addSpineAnimation(
        parent, {.path = path, .position = parent.size().center(), .scale = scale, .keep = true, .loop = true});
}

Ref<Node> Event27_UI::bindPressStyle(LayoutNode& panel, std::string_view path, Callback<> released) const {
    const Ref<Control> button = panel.findControl<Control>(path);
    if (!button) return panel.onClick(path, [released] { released(); });
    // Each part returns to the scale it had before its first press, however quickly the presses come.
    const auto ownScales = std::make_shared<std::map<const Node*, double>>();
    const auto press = [ownScales](Control& pressed, Color color, double factor) {
        for (const Ref<Node>& child : pressed.children()) {
            const double own = ownScales->try_emplace(child.get(), child->scaleX()).first->second;
            child->stopActionsByTag(kPressTag);
            child->setColor(color);
            child->run(act::scaleTo(kPressTime, own * factor), kPressTag);
        }
    };
    button->setTouchEnabled(true);
    const Ref<LayoutNode> owner(panel);
    quor::addBtnClickEvent(button, ctl.call([owner, released] {
        if (owner && !owner->isHiding) released();
    }),
                           {.down = ctl.call([this, press](Control& pressed, bool fresh) {
                                if (fresh) playMusic("quest_click");
                                press(pressed, kPressGrey, kPressScale);
                            }),
                            .up = ctl.call([press](Control& pressed) { press(pressed, kPressWhite, 1); })});
    return button;
}

void Event27_UI::closeSelect() {
    if (const Ref<LayoutNode> dialog = std::exchange(select_layer, {})) dialog->hide();
}

// In a room.

Ref<LayoutNode> Event27_UI::showInTheme() {
    const Owned<QuestPanel> made = create<QuestPanel>(artLayout("Scene"));
    const Ref<QuestPanel> intro = made;
    intro->open(kDialogZ + 1);
    intro->runTimeLine(0, 150);
    theme_task = ctl.getTask();
    // Two goals have a part of their own; one goal fills the first line of the part for three.
    const bool two = theme_task.size() == 2;
    intro->setShown("root2", two);
    intro->setShown("root1", !two);
    const std::string part = two ? "root2" : "root1";
    const int lines = two ? 2 : 3;
    for (int line = 1; line <= lines; ++line) {
        const std::string path = fmt::format("{}/line{}", part, line);
        const bool used = line <= theme_task.size();
        intro->setShown(path, used);
        if (!used) continue;
        intro->setText(path, getDescStr(theme_task[line], ctl.actThemeOf(ctl.getStep()), false));
        const Ref<Node> label = intro->control(path);
        label->run(act::sequence(act::delay(0.5 + 0.4 * line), act::fadeTo(0.15, 120), act::fadeTo(0.15, 255)));
    }
    intro->setPicture("round", roundIcon(ctl.getStep()));
    for (const char* button : {"Button_1", "Button_2"})
        bindQuestButton(*intro, button, [this, intro] {
            intro->hide();
            if (quor::padScaleY())
                showThemeTaskPad();
            else
                showThemeTask();
        });
    return intro;
}

void Event27_UI::showTimeOver() {
    const Owned<QuestPanel> made = create<QuestPanel>(artLayout("back"));
    const Ref<QuestPanel> dialog = made;
    dialog->open(kDialogZ + 1);
    dialog->runTimeLine(0, 150);
    playMusic("quest_popup");
    for (const char* button : {"Button_1", "Button_2"}) {
        dialog->setTouchable(button, false);
        bindQuestButton(*dialog, button, [this] {
            ctl.req = true;
            LobbyControl::getInstance().initScene("PlayScene");
        });
    }
    dialog->after(2.667, [dialog] {
        for (const char* button : {"Button_1", "Button_2"})
            dialog->setTouchable(button, true);
    });
}

void Event27_UI::showGoldenCard() {
    ctl.isShowGoldenCard = false;
    const Owned<QuestPanel> made = create<QuestPanel>(artLayout("collect_card"));
    const Ref<QuestPanel> card = made;
    card->open(kDialogZ - 1);
    card->runTimeLine(0, 360);
    playMusic("quest_coins");
    const Ref<Clip> spin = addSpineAnimation(
        card->control("card"), {.path = "act_wr/spine/youpiao/spine", .animation = "animation1", .keep = true});
    if (spin)
        spin->onComplete(card->call([spin](const std::string& played) {
            if (played == "animation1") spin->play("animation2", true);
        }));
    bindQuestButton(*card, "Button_1", [this, card] {
        card->runTimeLine(360, 370);
        card->after(0.2, [card] { card->hide(); });
        quor::potp().registerCmd("collect_april_fool", ctl.call([this](const Value& reply) {
            quor::potp().unregisterCmd("collect_april_fool");
            if (reply["status"].asInt() != 1 || !reply["win_slotstamp"]) return;
            StampControl::getInstance().onSlotStampData(reply, StampSource::Quest);
            ctl.dropRecord();
            ctl.requestInfo();
        }));
        quor::potp().send("collect_april_fool", Value::map({{"quest_chapter", 3}}));
    });
}

void Event27_UI::showThemeTask() {
    buildTaskPad(false);
}

void Event27_UI::showThemeTaskPad() {
    buildTaskPad(true);
}

void Event27_UI::buildTaskPad(bool tablet) {
    theme_task = ctl.getTask();
    const Owned<QuestPanel> made = create<QuestPanel>(tablet ? EventControl27::getTaskCsbPad(ctl.select_part)
                                                             : EventControl27::getTaskCsb(ctl.select_part));
    const Ref<QuestPanel> pad = made;
    // The rows place the layout's lower left corner, so that a smaller pad keeps to the screen's left edge and its y
    // lifts it from where the layout has it; the layout itself stands centred.
    const Vec2 half{quor::resSize.width / 2, quor::resSize.height / 2};
    Vec2 shift{0, -kPadDrop};
    double scale = kPanelScale;
    const int room = ctl._last_in_theme.value_or(0);
    if (const auto row = std::ranges::find(kPadPlaces, room, &PadPlace::room); row != std::end(kPadPlaces)) {
        scale = row->scale;
        shift.y += row->y;
    }
    if (tablet)
        if (const auto row = std::ranges::find(kTabletPadPlaces, room, &TabletPadPlace::room);
            row != std::end(kTabletPadPlaces)) {
            scale = row->scale;
            shift += row->offset;
        }
    pad->node->place({.position = quor::layoutCenter() - half + half * (scale / kPanelScale) + shift, .scale = scale});
    if (ctl.theme)
        ctl.theme->addChild(pad, kPadZ);
    else
        pad->addToScene(kPadZ);
    pad->runTimeLine(0, tablet ? 47 : 60);
    // The house prize stood beside the reels first: once the goals have slid in, it moves off them.
    if (ctl.theme)
        pad->after(kPadSlideIn, [machine = ctl.theme] {
            if (machine) HousePrizeControl::getInstance().findRoom(*machine);
        });
    tab_nodes = pad;
    const int goals = theme_task.size();
    pad->setShown("zhuti1", goals == 3);
    if (const Ref<Node> shortBack = pad->findControl("zhuti1_Copy")) shortBack->setVisible(goals < 3);
    for (int index = 1; index <= 3; ++index) {
        const std::string goalNode = fmt::format("Node_{}", index);
        pad->setShown(goalNode, index <= goals);
        goalStates_[index] = {};
        if (index > goals) continue;
        const std::string text = getDescStr(theme_task[index], ctl.actThemeOf(ctl.getStep()), true);
        const auto cut = text.find('/');
        pad->setText(goalNode + "/Panel/wr_theme_tb/up", text.substr(0, cut));
        pad->setText(goalNode + "/Panel/wr_theme_tb/down", cut == std::string::npos ? "" : text.substr(cut + 1));
        if (cut == std::string::npos) {
            const Ref<Node> up = pad->control(goalNode + "/Panel/wr_theme_tb/up");
            up->setY(up->y() - 10);
        }
        freshProgress(index, false);
    }
    if (tablet) bindFolding(*pad, goals == 3);
}

void Event27_UI::bindFolding(LayoutNode& pad, bool threeGoals) {
    const std::string unfold = threeGoals ? "jiantou" : "jiantou_Copy";
    const std::string fold = threeGoals ? "jiantou2" : "jiantou_Copy_Copy";
    for (const char* arrow : {"jiantou", "jiantou2", "jiantou_Copy", "jiantou_Copy_Copy"})
        pad.setShown(arrow, false);
    pad.setShown(fold, true);
    padState_ = PadState::Moving;
    pad.after(47.0 / 60, [this] { padState_ = PadState::Open; });
    const Ref<LayoutNode> owner(pad);
    for (const std::string& arrow : {unfold, fold})
        pad.onRelease(arrow, [this, owner, unfold, fold] {
            if (padState_ == PadState::Moving) return;
            const bool closing = padState_ == PadState::Open;
            owner->runTimeLine(closing ? 60 : 85, closing ? 70 : 95);
            padState_ = PadState::Moving;
            owner->after(0.25, [this, owner, closing, unfold, fold] {
                padState_ = closing ? PadState::Close : PadState::Open;
                owner->setShown(unfold, closing);
                owner->setShown(fold, !closing);
            });
        });
}

double Event27_UI::setBallPercent(int index, int percent, bool animated) {
    GoalState& state = goalStates_[index];
    if (state.np == 100 || (state.np && *state.np == percent)) return -1;
    const int old = state.np.value_or(0);
    const Ref<Node> ball = tab_nodes->control(fmt::format("Node_{}/bg/qiu", index));
    const double level = kBallEmpty + kBallRange * percent / 100;
    double seconds = 0;
    if (animated) {
        if (!risingSound_) {
            risingSound_ = true;
            playMusic("quest_rise");
            tab_nodes->after(0.5, [this] { risingSound_ = false; });
        }
        seconds = 5.0 * (percent - old) / 100;
        ball->run(act::moveTo(seconds, {ball->x(), level}).ease(ease::sineInOut));
    } else {
        ball->setY(level);
    }
    state.np = percent;
    return seconds;
}

void Event27_UI::freshProgress(int index, bool animated) {
    const Ref<LayoutNode> pad = tab_nodes;
    const EventControl27::Goal& goal = theme_task[index];
    GoalState& state = goalStates_[index];
    const std::int64_t count = std::min(goal.cur, goal.total);
    const int percent = goal.total > 0 ? static_cast<int>(count * 100 / goal.total) : 100;
    const int oldPercent = state.np.value_or(0);
    const double seconds = std::max(0.0, setBallPercent(index, percent, animated));
    const std::string label = fmt::format("Node_{}/label", index);
    const bool inPercent = goal.total >= 100;
    const auto textOf = [&goal, inPercent](std::int64_t value) {
        return inPercent ? fmt::format("{}%", value) : fmt::format("{}/{}", value, goal.total);
    };
    const std::int64_t from = inPercent ? oldPercent : state.last_cur;
    const std::int64_t to = inPercent ? percent : count;
    if (!animated || to <= from) {
        pad->setText(label, textOf(to));
    } else {
        const std::int64_t steps = to - from;
        for (std::int64_t k = 1; k <= steps; ++k)
            pad->after(seconds * 0.15 + seconds * 0.7 * k / steps,
                       [pad, label, text = textOf(from + k)] { pad->setText(label, text); });
    }
    if (count >= goal.total && count != state.last_cur) {
        const std::string frame = fmt::format("Node_{}/bg", index);
        if (!animated) {
            pad->setShown(label, false);
            pad->setShown(fmt::format("Node_{}/gou", index), true);
        } else {
            pad->after(seconds, [this, pad, label, frame] {
                pad->setShown(label, false);
                playMusic("quest_finish");
                const Ref<Node> ring = pad->control(frame);
                addSpineAnimation(ring,
                                  {.path = "act_wr/spine/qiu-guang/spine", .position = ring->size().center(), .z = 20});
                addSpineAnimation(ring, {.path = "act_wr/spine/duigou/spine",
                                         .position = ring->size().center(),
                                         .z = 21,
                                         .scale = 1.45,
                                         .keep = true});
                pad->after(2, [this] {
                    if (ctl.complete_step) showThemeComplete();
                });
            });
        }
    }
    state.last_cur = count;
}

void Event27_UI::freshTaskUI(const Value& block) {
    if (!tab_nodes) return;
    for (const auto& [key, entry] : block["update_goal"].entries()) {
        const int index = std::stoi(std::string(key));
        if (index < 1 || index > theme_task.size()) continue;
        theme_task[index] = {entry[1].asInt(), entry[2].asInt64(), entry[3].asInt64()};
        freshProgress(index, true);
    }
    if (!block["update_goal"] && block["complete_step"]) showThemeComplete();
    if (block["complete_step"]) ctl.complete_step = true;
    if (block["win_slotstamp"]) {
        ctl.stampData = Value::map();
        for (const char* field : {"win_slotstamp", "win_st_num", "st_full_group", "st_full_coins", "st_complete",
                                  "st_complete_coins", "mission_status"})
            if (block.has(field)) ctl.stampData.set(field, block[field]);
    }
}

void Event27_UI::showThemeComplete() {
    if (std::exchange(showing, true)) return;
    audio().stopMusic();
    const Owned<QuestPanel> madeDialog = create<QuestPanel>(artLayout("continue"));
    const Ref<QuestPanel> dialog = madeDialog;
    dialog->open(kDialogZ + 1);
    dialog->runTimeLine(0, 270);
    playMusic("quest_end");
    dialog->setPicture("round", roundIcon(ctl.getStep()));
    dialog->after(0.667, [dialog] {
        dialog->control("round")->add<Particles>({.position = dialog->control("round")->size().center()},
                                                 "act_wr/spine/icon-LZ.plist");
    });
    for (const auto& [part, lag] : {std::pair{"ziti-guang", 0.0}, std::pair{"anniu-guang", 1.0}})
        if (const Ref<Node> glint = dialog->findControl(part)) {
            glint->setOpacity(0);
            glint->run(act::sequence(act::delay(lag), act::forever(act::sequence(act::fadeIn(0.3), act::fadeOut(0.5),
                                                                                 act::delay(3.333 - 0.8)))));
        }
    for (const char* button : {"Button_1", "Button_2"}) {
        dialog->setTouchable(button, false);
        bindQuestButton(*dialog, button, [this, dialog] {
            for (const char* each : {"Button_1", "Button_2"})
                dialog->setTouchable(each, false);
            ctl.req = true;
            ctl.showMap = true;
            toNextAct = true;
            ctl.data.set("user_quest_step", ctl.getStep() + 1);
            quor::laterCall(0.5, ctl.call([] { LobbyControl::getInstance().initScene("PlayScene"); }));
        });
    }
    dialog->after(4.667, [dialog] {
        for (const char* button : {"Button_1", "Button_2"})
            dialog->setTouchable(button, true);
    });
}

void Event27_UI::dropTaskPad() {
    tab_nodes = {};
}

}
