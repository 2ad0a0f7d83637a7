#include "UI/Quests/QuestScreens.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Screen.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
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
constexpr int kDialogZ = 35;
constexpr int kPadZ = 999;
constexpr double kDoubleClick = 1;
constexpr double kChoiceLock = 2;
constexpr double kTick = 0.5;
constexpr int kHoursShown = 48;
constexpr double kBallEmpty = -33;
constexpr double kBallRange = 82;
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
    return fmt::format("act_wr/res1/round{}.png", std::clamp(step, 1, QuestMapKit::kSteps));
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

void Event27_UI::stopMusic(std::string_view name) const {
    quor::stopMusic(name, kArtAudio);
}

// The countdown.

Coins Event27_UI::jackpot(std::int64_t left) const {
    const double duration = static_cast<double>(ctl.questDuration);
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
            ctl.req = true;
        } else {
            EventControl::getInstance().removeEvent(EventControl27::kId);
            disableLobbyBtn();
        }
        return;
    }
    if (!quor::isInLobby()) return;
    if (lobby_time_bar && !downloading) lobby_time_bar.as<Label>()->setText(timeText(left, false));
    if (map_time_bar) map_time_bar.as<Label>()->setText(timeText(left, false));
    if (const Ref<Label> sale = ctl.sale_time_bar.as<Label>()) sale->setText(timeText(left, true));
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
    banner = made;
    lobby_time_bar = made->control("time");
    lobby_time_bar.as<Label>()->setText("72:00:00");
    made->setShown("progress", false);
    made->setText("percent", "0%");
    for (const char* button : {"Button_1", "Button_1_Copy"})
        made->onRelease(button, [this] {
            if (!banner->control("Button_1")->isVisible()) {
                Splunk::send(Value::map({{Splunk_Def::act_quest::click_at_download, 1}}));
                return;
            }
            if (preciseTime() - lastBannerClick < kDoubleClick) return;
            lastBannerClick = preciseTime();
            playMusic("quest_click");
            lobbyClick();
        });
    if (ctl.isRecv()) freshLobbyBtn();
    Splunk::send(Value::map({{Splunk_Def::act_quest::see_act, 1}}));
    map_layer = {};
}

void Event27_UI::freshLobbyBtn() {
    if (!banner) return;
    if (const Ref<Node> second = banner->findControl("Button_1_Copy")) second->removeFromParent();
}

void Event27_UI::disableLobbyBtn() {
    if (!banner) return;
    for (const char* button : {"Button_1", "Button_1_Copy"})
        if (const Ref<Control> each = banner->findControl<Control>(button)) each->setEnabled(false);
}

void Event27_UI::toDownLoadRes() {
    if (!banner || std::exchange(downloading, true)) return;
    banner->setShown("progress", true);
    banner->setShown("Button_1", false);
    banner->setShown("time", false);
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

void Event27_UI::lobbyClick() {
    if (LobbyControl::getInstance().questMaitenance) return;
    if (!ctl.isRecv()) return ctl.requestInfo();
    if (ctl.showMap || showing) return;
    Splunk::send(Value::map({{Splunk_Def::act_quest::click_act, 1}}));
    if (!ctl.isSelected() && !ctl.data["overed_diffculty"]) return showSelect();
    if (ctl.isArtPackCurrent()) return showMap();
    toDownLoadRes();
}

void Event27_UI::onExitLobby() {
    dropLobbyLabels();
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

void Event27_UI::initJpCoinsLabel(Node& label, std::string_view key, int digits) {
    // TODO(stamps): the rank list and its growing jackpot counters are not built; the figure stands still.
    if (const Ref<Label> text = Ref<Node>(label).as<Label>())
        text->setText(left_time ? FONTS::formatFull(jackpot(*left_time)) : FONTS::formatFull(ctl.jp_cions));
}

void Event27_UI::onRank(const Value& reply) {
    // TODO(stamps): the rank list is not built; its reply is not kept.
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
    Splunk::send(Value::map({{Splunk_Def::act_quest::map, 1}}));
    QuestMapKit kit{.layout = artLayout("ditru"),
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
                        .opened = ctl.call([this] { playMusic("bgm_map"); })};
    const Owned<QuestMap> madeMap = create<QuestMap>(kit, state, hooks);
    const Ref<QuestMap> map = madeMap;
    map_layer = map;
    map->addToScene(kDialogZ);
    map->showBiggerMask(0.2);
    playMusic("quest_open");
    map_time_bar = map->control("time");
    const Coins box = ctl.getRewards().empty() ? 0 : ctl.getRewards().back();
    const std::int64_t stars = ctl.getStars().empty() ? 0 : ctl.getStars().back();
    const int difficulty = std::clamp(ctl.getCurrentDiffcultyLevel(), 1, 3);
    std::string figure = "+J" + shortOrFull(box, 1'000'000);
    if (box > 0 && stars > 0) figure += "+X" + shortOrFull(stars, 10'000);
    figure += fmt::format("+L{}", EventControl27::kLoyaltyPoints[difficulty - 1]);
    map->setText("box_figure", figure);
    map->control("zhen")->run(act::forever(act::rotateBy(3, 360)));
    if (const Ref<Header> header = quor::getHeader()) {
        const bool finished = ctl.data["overed_diffculty"].asInt() > 0;
        header->pop_layer_show_lobby(ctl.call([this] { closeMap(true); }), !finished);
    }
}

void Event27_UI::closeMap(bool immediately) {
    const Ref<QuestMap> map = map_layer;
    showing = false;
    map_layer = {};
    map_time_bar = {};
    if (!map) return;
    map->close(immediately);
    Splunk::send(Value::map({{Splunk_Def::act_quest::map, 0}}));
    quor::playBackgroundMusic();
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
                const double share = 0.2 + 0.8 * k / steps;
                if (coins > 0) coinLabel->setText(coinText(k == steps ? coins : std::llround(coins * share)));
                if (stars > 0)
                    starLabel->setText(
                        FONTS::formatFull(k == steps ? stars : static_cast<std::int64_t>(stars * share)) + unit);
            });
    });
    dialog->setTouchable("Button_1", false);
    dialog->after(5.3, [dialog] { dialog->setTouchable("Button_1", true); });
    dialog->onClick("Button_1", [this, dialog, coins, resume] {
        if (coins > 0) {
            quor::flyCoinsOnButton(dialog->control("Button_1"), coins);
            playMusic("bgm_map");
        }
        if (resume) resume();
        dialog->hide();
    });
}

void Event27_UI::showBigBox() {
    const Owned<QuestPanel> madeDialog = create<QuestPanel>(artLayout("congratulation"));
    const Ref<QuestPanel> dialog = madeDialog;
    dialog->open(kDialogZ + 1);
    dialog->runTimeLine(0, 195);
    stopMusic("bgm_map");
    playMusic("quest_endpopup");
    const Coins box = ctl.getRewards().empty() ? 0 : ctl.getRewards().back();
    const std::int64_t stars = ctl.getStars().empty() ? 0 : ctl.getStars().back();
    dialog->setText("coins", "$" + shortOrFull(box, 10'000'000'000));
    const int shownDifficulty = ctl.data["overed_diffculty"].asInt(2);
    dialog->setShown("easy1", shownDifficulty == 1);
    dialog->setShown("MEDIUM1", shownDifficulty == 2);
    dialog->setShown("hard1", shownDifficulty == 3);
    dialog->setShown("icon_easy", shownDifficulty == 1);
    dialog->setShown("icon", shownDifficulty > 1);
    if (shownDifficulty > 1) {
        const std::string starText = shownDifficulty == 3 ? FONTS::format(stars) : FONTS::formatFull(stars);
        dialog->setText("BitmapFontLabel_10_Copy_0",
                        fmt::format("+X{}+L{}", starText, EventControl27::kLoyaltyPoints[shownDifficulty - 1]));
    }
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
            LuckyCodeControl::getInstance().addLoyaltyPoint(EventControl27::kLoyaltyPoints[finished - 1]);
    };
    dialog->onClick("btn_collect", collect);
    dialog->onClick("wr_blackboard2/Button_1", collect);
}

// The select.

void Event27_UI::showSelect() {
    const Value offers = ctl.data["select_rewards"];
    if (!offers) return;
    const Owned<QuestPanel> madeDialog = create<QuestPanel>(lobbyLayout("select"));
    const Ref<QuestPanel> dialog = madeDialog;
    select_layer = dialog;
    dialog->open();
    dialog->runTimeLine(0, 120);
    dialog->blockBackKey();
    playMusic("quest_popup");
    dialog->setShown("wr_blackboard2/Button_1", false);
    constexpr const char* kPanels[] = {"e_btn", "m_btn", "h_btn"};
    constexpr const char* kCoinLabels[] = {"BitmapFontLabel_2_Copy_Copy", "BitmapFontLabel_2_Copy",
                                           "BitmapFontLabel_2"};
    constexpr const char* kButtons[] = {"Button_8", "Button_8_Copy", "Button_8_Copy_Copy"};
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const std::string panel = kPanels[difficulty - 1];
        dialog->setText(panel + "/" + kCoinLabels[difficulty - 1],
                        "J" + quor::threeDigitStr(offers["1"][difficulty].asInt64()));
        dialog->setText(panel + "/star", "+" + quor::threeDigitStr(EventControl27::kSelectStars[difficulty - 1]));
        dialog->setTouchable(panel + "/" + kButtons[difficulty - 1], false);
    }
    if (const Ref<Label> medium = dialog->findControl<Label>("m_btn/BitmapFontLabel_7_Copy_Copy"))
        medium->setText("+" + FONTS::formatFull(offers["2"][2].asInt64()));
    if (const Ref<Label> hard = dialog->findControl<Label>("h_btn/BitmapFontLabel_7_Copy_Copy_Copy")) {
        const std::int64_t extra = offers["2"][3].asInt64();
        hard->setText("+" + (extra < 10'000 ? FONTS::formatFull(extra) : FONTS::format(extra)));
    }
    dialog->after(4.0 / 3, [dialog] {
        for (int difficulty = 1; difficulty <= 3; ++difficulty)
            dialog->setTouchable(std::string(kPanels[difficulty - 1]) + "/" + kButtons[difficulty - 1], true);
    });
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
        dialog->onClick(std::string(kPanels[difficulty - 1]) + "/" + kButtons[difficulty - 1], [this, difficulty] {
            if (preciseTime() - lastChoice < kChoiceLock) return;
            lastChoice = preciseTime();
            ctl.data = Value::map({{"user_quest_diffculty", 0}});
            ctl.requestInfo(difficulty);
            Splunk::send(Value::map({{Splunk_Def::act_quest::select_lv, difficulty}}));
            if (!ctl.isArtPackCurrent()) {
                ctl.showMap = true;
                toDownLoadRes();
            }
        });
}

void Event27_UI::closeSelect() {
    if (const Ref<LayoutNode> dialog = std::exchange(select_layer, {})) dialog->hide();
}

// In a room.

void Event27_UI::showInTheme() {
    // TODO(stamps): the in-room intro is not built; the task pad opens at once.
    showThemeTask();
}

void Event27_UI::showThemeTask() {
    theme_task = ctl.getTask();
    const Owned<QuestPanel> madePad = create<QuestPanel>(artLayout("task3"));
    const Ref<QuestPanel> pad = madePad;
    pad->node->place({.position = quor::layoutCenter(), .scale = kPanelScale});
    if (ctl.theme)
        ctl.theme->addChild(pad, kPadZ);
    else
        pad->addToScene(kPadZ);
    pad->runTimeLine(0, 60);
    task_pad = pad;
    pad->setShown("zhuti1", theme_task.size() == 3);
    if (const Ref<Node> shortBack = pad->findControl("zhuti1_Copy")) shortBack->setVisible(theme_task.size() < 3);
    for (int index = 1; index <= 3; ++index) {
        const std::string goalNode = fmt::format("Node_{}", index);
        pad->setShown(goalNode, index <= theme_task.size());
        if (index > theme_task.size()) continue;
        const std::string text = getDescStr(theme_task[index], ctl.actThemeOf(ctl.getStep()), true);
        const auto cut = text.find('/');
        pad->setText(goalNode + "/Panel/wr_theme_tb/up", text.substr(0, cut));
        pad->setText(goalNode + "/Panel/wr_theme_tb/down", cut == std::string::npos ? "" : text.substr(cut + 1));
    }
    for (int index = 1; index <= theme_task.size(); ++index) {
        const EventControl27::Goal& goal = theme_task[index];
        const std::int64_t count = std::min(goal.cur, goal.total);
        const std::string goalNode = fmt::format("Node_{}", index);
        const int percent = goal.total > 0 ? static_cast<int>(count * 100 / goal.total) : 100;
        pad->setText(goalNode + "/label",
                     goal.total >= 100 ? fmt::format("{}%", percent) : fmt::format("{}/{}", count, goal.total));
        pad->control(goalNode + "/bg/qiu")->setY(kBallEmpty + kBallRange * percent / 100);
        pad->setShown(goalNode + "/gou", count >= goal.total);
        pad->setShown(goalNode + "/label", count < goal.total);
    }
}

void Event27_UI::freshTaskUI(const Value& block) {
    if (!task_pad) return;
    const Ref<LayoutNode> pad = task_pad;
    double longest = -1;
    for (const auto& [key, entry] : block["update_goal"].entries()) {
        const int index = std::stoi(std::string(key));
        if (index < 1 || index > theme_task.size()) continue;
        EventControl27::Goal& goal = theme_task[index];
        const std::int64_t before = std::min(goal.cur, goal.total);
        goal = {entry[1].asInt(), entry[2].asInt64(), entry[3].asInt64()};
        const std::int64_t count = std::min(goal.cur, goal.total);
        const std::string goalNode = fmt::format("Node_{}", index);
        const int oldPercent = goal.total > 0 ? static_cast<int>(before * 100 / goal.total) : 100;
        const int percent = goal.total > 0 ? static_cast<int>(count * 100 / goal.total) : 100;
        const double rise = 5.0 * (percent - oldPercent) / 100;
        if (percent != oldPercent) playMusic("quest_rise");
        pad->control(goalNode + "/bg/qiu")
            ->run(
                act::moveTo(rise, {pad->control(goalNode + "/bg/qiu")->x(), kBallEmpty + kBallRange * percent / 100}));
        pad->setText(goalNode + "/label",
                     goal.total >= 100 ? fmt::format("{}%", percent) : fmt::format("{}/{}", count, goal.total));
        if (count >= goal.total && count != before) {
            longest = std::max(longest, rise);
            pad->after(rise, [this, pad, goalNode] {
                pad->setShown(goalNode + "/label", false);
                pad->setShown(goalNode + "/gou", true);
                playMusic("quest_finish");
                pad->after(2, [this] {
                    if (ctl.complete_step) showThemeComplete();
                });
            });
        }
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
    for (const char* button : {"Button_1", "Button_2"}) {
        dialog->setTouchable(button, false);
        dialog->onClick(button, [this, dialog] {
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
    task_pad = {};
}

}
