/*
 * Runs the quest's view around the machine: sounds, spine clips, goal texts, the countdown, the
 * lobby banner, the map and the reward dialogs. A tap on the banner asks for the record, opens the
 * map or starts the art pack's download; the map's hooks then enter a machine or open the bag and
 * the final box. One countdown loop feeds the banner and the map and ends the quest. The map and
 * the step-complete dialog share the showing flag, so neither opens over the other, and toNextAct
 * carries a finished step from the machine to the next map.
 */
#include "UI/Quests/Event29UI.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Quests/Event29Art.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "engine/Clipping.h"
#include "engine/audio/Audio.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/LoadingBar.h"
#include "plugins/Splunk.h"

#include <cmath>

namespace casino {

using namespace event29_art;

namespace {

// The second place where soundPath and addSpine look when the main folder lacks a file.
constexpr std::string_view kLobby = "freshQuest_lobby/";
constexpr double kPressTime = 0.05;
constexpr double kPressScale = 0.95;
constexpr Color kGrey{163, 163, 163};
constexpr Color kWhite{255, 255, 255};
/// Tags the press feedback of the quest's buttons.
constexpr int kPressTag = 163;

// The goal texts: "x" is the count, "/" parts the pad's two lines, "(s" is a plural ending.
constexpr std::string_view EVENT29_TASK_TEXTS[] = {"error task",
                                                   "Win x time(s",
                                                   "Get 5 of a kind/x time(s",
                                                   "Get x Big Win(s/in main game",
                                                   "Get Free Spins/x time(s",
                                                   "Spin x/Free Spin(s",
                                                   "Collect/x Scatter(s",
                                                   "Collect x ???",
                                                   "Win a total of/x Coins",
                                                   "Bet a total of/x Coins",
                                                   "Win x in/Free Spin(s",
                                                   "Win x in/Free Spin(s",
                                                   "Get Cash/Respins x time(s",
                                                   "Spin x time(s",
                                                   "Play x/Bonus Game(s",
                                                   "Get x ???",
                                                   "Collect x YYY x ???"};
// A text that replaces the general one of its goal type while the current act is the given one.
struct ThemeText {
    int type;
    int act;
    std::string_view text;
};
constexpr ThemeText EVENT29_THEME_TASK_TEXTS[] = {{7, 30036, "Collect x/Jackpot Fires"},
                                                  {7, 30041, "Collect x/Jackpot Fires"},
                                                  {15, 30037, "Get Wild/Row x time(s"},
                                                  {15, 40038, "Collect/x Flower(s"},
                                                  {16, 40034, "Collect x/Hearts"}};

// A total of 999 is printed in full, one of 1000 goes through threeDigitStr.
constexpr std::int64_t kShortCountFrom = 1000;

// Paths below the main folder without their ending; preloadImages adds ".png".
constexpr std::string_view EVENT29_PRELOAD_IMAGES[] = {"res/0_0",
                                                       "res/1",
                                                       "res/2",
                                                       "res/3",
                                                       "res/didi",
                                                       "res/goodluck",
                                                       "res/Great-Job-10",
                                                       "res/guang1",
                                                       "res/guang2",
                                                       "res/guang_di",
                                                       "res/jinbi11",
                                                       "res/shalou",
                                                       "res/text1",
                                                       "res/text12",
                                                       "res/text5",
                                                       "res/text6",
                                                       "res/text7",
                                                       "res/wr_bb1",
                                                       "res/wr_bb2",
                                                       "res/wr_bb3",
                                                       "res/wr_bb3_fin",
                                                       "res/wr_blackboard3_1",
                                                       "res/wr_gj1",
                                                       "res/wr_gj2",
                                                       "res/wr_map_reel1_1",
                                                       "res/wr_map_reel2_01",
                                                       "res/wr_map_reel2_04",
                                                       "res/wr_map_wc",
                                                       "res/wr_map_wl",
                                                       "res/wr_map_wn",
                                                       "res/wr_map_wnb",
                                                       "res/wr_map_wq",
                                                       "res/wr_theme_ib",
                                                       "res/wr_theme_if",
                                                       "res/wr_theme_tb",
                                                       "res/wr_watch",
                                                       "res/wr_x1",
                                                       "res/wr_x2",
                                                       "res/zhen",
                                                       "res/ziti10",
                                                       "res/ziti12",
                                                       "res/ziti13",
                                                       "res/ziti5",
                                                       "res/ziti8",
                                                       "res1/00_di",
                                                       "res1/1day",
                                                       "res1/2days",
                                                       "res1/3days",
                                                       "res1/4days",
                                                       "res1/5days",
                                                       "res1/b2",
                                                       "res1/baoxiang",
                                                       "res1/btn",
                                                       "res1/btn_1",
                                                       "res1/coins",
                                                       "res1/collect",
                                                       "res1/collect_di",
                                                       "res1/Complete-the-quest-to-get",
                                                       "res1/continue",
                                                       "res1/di1",
                                                       "res1/ditu01_01",
                                                       "res1/ditu01_03",
                                                       "res1/ditu01_04",
                                                       "res1/hui",
                                                       "res1/logo01",
                                                       "res1/pai_0",
                                                       "res1/playnow",
                                                       "res1/round1",
                                                       "res1/round2",
                                                       "res1/round3",
                                                       "res1/round4",
                                                       "res1/round5",
                                                       "res1/round6",
                                                       "res1/spin",
                                                       "res1/tap",
                                                       "res1/tb1",
                                                       "res1/tb2",
                                                       "res1/tips",
                                                       "res1/zhuti1",
                                                       "res1/zhuti2",
                                                       "res1/zt01",
                                                       "res1/zt02",
                                                       "spine/guang",
                                                       "spine/anniu-guang/anniu",
                                                       "spine/baoxiang/baoxiang",
                                                       "spine/coin_star/coin_shanxingxing_1",
                                                       "spine/coinsDialog/jindaizi_dadaizi",
                                                       "spine/ditu_jindaizi_1/ditu_jindaizi_1",
                                                       "spine/ditu_jindaizi_2/ditu_jindaizi_2",
                                                       "spine/duigou/duigou",
                                                       "spine/guang/guang",
                                                       "spine/qiu/qiu",
                                                       "spine/qiu-guang/qiu-guang",
                                                       "spine/qizi/qizi",
                                                       "spine/spin/spin",
                                                       "spine/suo/suo",
                                                       "spine/theme_circle/zhuti_guangquan",
                                                       "spine/ziti-guang/ziti"};

// The lobby and the map.
constexpr double kClickGap = 1;
// Two ticks per second, so a change of the shown second appears at most about half a second late.
constexpr double kTickSeconds = 0.5;
// From this many hours on, a day badge takes the place of the clock text.
constexpr int kHalfDay = 12;
constexpr double kMapScale = 0.5;
constexpr int kMapOpenFrames = 50;
// Seconds that closeMapSlowly leaves between the map's first closing and the running of
// closeMapFunc.
constexpr double kMapFade = 3;
constexpr double kDialTurn = 3;
/// Over the lobby and its footer, under its header.
constexpr int kMapZ = 4;

// The search goes on behind the inserted text, so a replacement that contains the pattern does not
// loop for ever.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}

// Shows either a badge or the clock. With 50 hours left "3day" lights up, with 30 "2day" and with
// 15 "1day", and the label is emptied; with 11 the badges are hidden and the label takes the text.
// Without a label nothing is touched, which is how a forgotten bar is passed over.
void Event29TimeBar::show(std::string_view text, std::int64_t hours) const {
    if (!label) return;
    const std::string_view badge = hours >= 48 ? "3day" : hours >= 24 ? "2day" : "1day";
    for (const auto& [name, node] : days)
        if (node) node->setVisible(hours >= kHalfDay && name == badge);
    label->setVisible(true);
    label->setText(hours < kHalfDay ? text : "");
}

// The view's resources.

bool Event29UI::isResDownLoaded() {
    // The versions must be equal, so a pack of any other version counts as missing and is
    // downloaded again.
    return quor::getResVerion("freshQuest") == EventControl29::EVENT29_RES_VERSION;
}

// The lobby path is returned without a look whether the file exists, so loadMusic and playMusic
// check the result themselves.
std::string Event29UI::soundPath(std::string_view name) const {
    const std::string main = fmt::format("{}audio/{}.mp3", kMain, name);
    return files().exists(main) ? main : fmt::format("{}audio/{}.mp3", kLobby, name);
}

void Event29UI::loadMusic(std::span<const std::string_view> names) {
    if (!quor::isSoundOn()) return;
    for (const std::string_view name : names) {
        const std::string path = soundPath(name);
        if (!files().exists(path)) continue;
        // The map's track is played as music and the others as effects, so each is preloaded on
        // the side that later plays it.
        if (name == "map_bgm")
            audio().preloadMusic(path);
        else
            audio().preloadEffect(path);
    }
}

void Event29UI::playMusic(std::string_view name, bool once, bool loop) {
    if (!quor::isSoundOn()) return;
    const std::string path = soundPath(name);
    if (!files().exists(path)) return;
    // The map's music loops whatever the caller passed and gets no entry in musics_, which is why
    // stopMusic handles this name apart.
    if (name == "map_bgm") return audio().playMusic(path, true);
    // An entry is not removed when its sound ends, so with once set the name stays silent until
    // the entry is taken out. Without once the sound starts again and its new handle replaces the
    // old one.
    if (once && musics_.contains(name)) return;
    musics_.insert_or_assign(std::string(name), audio().playEffect(path, loop));
}

void Event29UI::stopMusic(std::string_view name) {
    if (name == "map_bgm") return audio().stopMusic();
    if (const auto playing = musics_.find(name); playing != musics_.end()) {
        audio().stopEffect(playing->second);
        musics_.erase(playing);
    }
}

Ref<Clip> Event29UI::addSpine(NodeArg parent, std::string_view name, int z, Vec2 position, bool keep, bool loop,
                              std::string animation) {
    // The skeleton's .json decides between the two folders; if the main one lacks it, the lobby's
    // path is used unchecked.
    const std::string main = fmt::format("{}spine/{}/spine", kMain, name);
    const std::string path = files().exists(main + ".json") ? main : fmt::format("{}spine/{}/spine", kLobby, name);
    return addSpineAnimation(
        parent,
        {.path = path, .animation = std::move(animation), .position = position, .z = z, .keep = keep, .loop = loop});
}

Ref<Clip> Event29UI::addLobbySpine(NodeArg parent, std::string_view name, int z, Vec2 position) {
    // An outdated or missing lobby pack gives an empty clip, so a caller has to test the result
    // before using it.
    if (quor::getResVerion("freshQuest_lobby") != EventControl29::EVENT29_LOBBY_RES_VERSION) return {};
    return addSpineAnimation(parent, {.path = fmt::format("{}spine/{}/spine", kLobby, name),
                                      .position = position,
                                      .z = z,
                                      .keep = true,
                                      .loop = true});
}

// Binds the release and the press feedback. A missing button is passed over, so callers hand in
// the result of a lookup without testing it.
void Event29UI::bindButton(Ref<Control> button, Callback<> released, bool withSound) {
    if (!button) return;
    const auto tint = [](Control& pressed, Color color, double scale) {
        for (const Ref<Node>& child : pressed.children()) {
            // Ends a scaling that still runs from the last press or release, so that two of them
            // do not pull at one child together. Other actions of the child have other tags and go
            // on.
            child->stopActionsByTag(kPressTag);
            child->setColor(color);
            // The scale is relative to the child's present one: a child at 0.8 shrinks to 0.76
            // while pressed, and the release multiplies by 1 / 0.95 to bring it back to 0.8.
            child->run(act::scaleTo(kPressTime, scale * child->scaleX()), kPressTag);
        }
    };
    quor::addBtnClickEvent(button, std::move(released),
                           {.down = call([this, tint, withSound](Control& pressed, bool sound) {
                                if (sound && withSound) playMusic("quest_click");
                                tint(pressed, kGrey, kPressScale);
                            }),
                            .up = call([tint](Control& pressed) { tint(pressed, kWhite, 1 / kPressScale); })});
}

void Event29UI::preloadImages(Callback<> done) {
    std::vector<ImageSeries> images;
    for (const std::string_view name : EVENT29_PRELOAD_IMAGES)
        images.push_back({.format = fmt::format("{}{}.png", kMain, name)});
    quor::preLoadResAsync(images);
    // The callback comes after a fixed 0.1 seconds and not on a signal that the images are loaded.
    // It is dropped if the player has left the lobby by then.
    quor::laterCall(0.1, call([done = std::move(done)]() mutable {
                        if (quor::isInLobby() && done) done();
                    }));
}

// Steps count from 1, so a step of 0 or one beyond the themes gives no act rather than a wrong
// one.
std::optional<int> Event29UI::currentAct() const {
    const Value themes = ctl.data["themes"];
    const int step = ctl.getStep();
    if (step < 1 || step > themes.size()) return std::nullopt;
    return themes[step].asInt();
}

// Goal texts.

std::string Event29UI::getDescStr(const EventControl29::Goal& goal, bool twoLines, std::optional<int> act) {
    // A goal type beyond the table gives an empty text instead of a read past its end.
    if (goal.type < 0 || goal.type >= int(std::size(EVENT29_TASK_TEXTS))) return {};
    std::string text(EVENT29_TASK_TEXTS[goal.type]);
    // A goal of type 7 reads "Collect x/Jackpot Fires" in act 30041 and falls back to the general
    // text in an act without an entry.
    for (const ThemeText& own : EVENT29_THEME_TASK_TEXTS)
        if (own.type == goal.type && act && own.act == *act) text = own.text;
    const std::string count =
        goal.total >= kShortCountFrom ? quor::threeDigitStr(goal.total) : std::to_string(goal.total);
    if (!twoLines) replaceAll(text, "/", " ");
    // Each "x" in the text is replaced, so a new text must not have that letter inside a word:
    // with a count of 3, "Box" would turn into "Bo3".
    replaceAll(text, "x", count);
    // "Get Free Spins/x time(s" with a total of 3 becomes "Get Free Spins/3 times" on the pad's
    // two lines. With a total of 1 on a single line it becomes "Get Free Spins 1 time".
    replaceAll(text, "(s", goal.total > 1 ? "s" : "");
    return text;
}

// The step-complete and time-over dialogs.

namespace {

/// Back to the lobby, where the map walks to the next step.
class Event29Finish : public LayoutNode {
public:
    enum class Kind { Complete, TimeOver };

    Event29Finish(EventControl29& ctl, Kind kind)
        : LayoutNode(kind == Kind::Complete ? "freshQuest/csd/continue.csb" : "freshQuest/csd/back.csb"), ctl(ctl),
          kind_(kind) {}

private:
    void loadControls() override {
        node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
        if (kind_ == Kind::Complete) return dressComplete();
        // The buttons are bound late, so a tap during the first 2.7 seconds or so of the dialog
        // does not lead away from it.
        after(8.0 / 3, [this] { bindButtons(); });
    }

    void dressComplete() {
        if (const Ref<Sprite> round = control("root")->findDescendant<Sprite>("round"))
            round->setPicture(roundPicture(ctl.getStep()));
        after(2.0 / 3, [this] {
            const auto sparks = node->add<Particles>(fmt::format("{}spine/icon-LZ.plist", kMain));
            sparks->setPosition(control("root")->position());
        });
        // One round of shines: the title's comes 10/3 seconds into the round, the button's at
        // 13/3. The next round starts at that same moment, so the title follows the button after
        // another 10/3 seconds, for as long as the dialog stands.
        const auto cycle = call([this] {
            after(10.0 / 3, [this] {
                if (ctl.ui) ctl.ui->addSpine(control("root"), "ziti-guang", 5, {}, false, false);
            });
            after(13.0 / 3, [this] {
                if (ctl.ui) ctl.ui->addSpine(control("root/Button_4"), "anniu-guang", 5, {}, false, false);
            });
        });
        node->run(act::forever(act::sequence(Action(cycle), act::delay(13.0 / 3))));
        after(14.0 / 3, [this] { bindButtons(); });
    }

    void bindButtons() {
        if (!ctl.ui) return;
        // The dialog's two layouts share this list; a path that the loaded layout does not have
        // gives no button, and bindButton skips it.
        for (const std::string_view path : {"wr_blackboard2/Button_1", "Button_4"}) {
            const Ref<Control> button = findControl<Control>(path);
            ctl.ui->bindButton(button, call([this, button] { leave(button); }));
        }
    }

    void leave(Ref<Control> tapped) {
        // Two buttons lead here, and the other one can still be tapped during the half second
        // before the scene changes. Disabling the tapped button alone would not stop that, so this
        // flag keeps the lobby from being started twice.
        if (std::exchange(leaving_, true)) return;
        if (tapped) tapped->setEnabled(false);
        if (kind_ == Kind::Complete) {
            // What the lobby needs is left outside this dialog, which does not live through the
            // scene change. toNextAct makes the next map walk, and the record's step is raised
            // here, from 2 to 3 for example, so that the map does not have to wait for a fresh
            // record.
            ctl.showMap = true;
            if (ctl.ui) ctl.ui->toNextAct = true;
            if (ctl.data) ctl.data.set("user_quest_step", ctl.getStep() + 1);
        }
        after(0.5, [] { LobbyControl::getInstance().initScene(SCENE_NAME::PLAY); });
    }

    EventControl29& ctl;
    Kind kind_;
    bool leaving_ = false;
};

}

void Event29UI::showThemeComplete() {
    // Both a filled gauge and an update block can ask for this dialog, and several gauges can fill
    // together; the first call wins. An open map blocks it as well.
    if (showing) return;
    audio().stopMusic();
    showing = true;
    Owned<Event29Finish> dialog = create<Event29Finish>(ctl, Event29Finish::Kind::Complete);
    const Ref<Event29Finish> shown = dialog.ref();
    quor::scene()->addChild(std::move(dialog));
    showOverScene(*shown, 0, 270);
    playMusic("quest_end");
}

void Event29UI::showTimeOver() {
    Owned<Event29Finish> dialog = create<Event29Finish>(ctl, Event29Finish::Kind::TimeOver);
    const Ref<Event29Finish> shown = dialog.ref();
    quor::scene()->addChild(std::move(dialog));
    showOverScene(*shown, 0, 150);
    playMusic("quest_popup");
}

// The countdown.

void Event29UI::freshTime(double seconds) {
    // The time left is stored with the moment it was set, and each tick works out the rest from
    // the clock. A late tick therefore does not slow the countdown, and a new value simply moves
    // the end of a loop that already runs.
    left_time = seconds;
    startTime = preciseTime();
    // entry is set as long as the loop runs, so a second call does not start a second loop.
    if (entry) return;
    entry = true;
    quor::loopCall(kTickSeconds, call([this] {
                       if (!entry) return Loop::Break;
                       time_fresh();
                       // time_fresh may end the countdown through closeFreshTime, which clears
                       // entry, and the loop then stops within the same tick.
                       return entry ? Loop::Continue : Loop::Break;
                   }));
}

void Event29UI::time_fresh() {
    // Rounded up, so 0.4 seconds left still shows as 1. The end comes one second after zero: at
    // -0.4 the result is 0 and the clock stands at zero, at -1 it falls below.
    const double remaining = std::ceil(left_time - (preciseTime() - startTime));
    if (remaining < 0) {
        // Comes before the dialog and before removeEvent, so the loop has been told to stop and an
        // open map is closed by the time they run.
        closeFreshTime();
        // The time-over dialog is the art pack's; without it the quest ends as it does in the lobby.
        if (ctl._last_in_theme && isResDownLoaded()) return showTimeOver();
        ctl.removeEvent();
        if (disableLobbyBtn) disableLobbyBtn();
        return;
    }
    // Outside the lobby the loop goes on for the check of the end above, but there is no bar to
    // write to.
    if (!quor::isInLobby()) return;
    const std::int64_t seconds = wholeSeconds(remaining);
    const std::string text = quor::parseTime(seconds);
    const std::int64_t hours = seconds / 3600;
    // During a download the banner shows the percentage, and drawing the time would bring its
    // label back over it. The map's bar needs no such test, since show does nothing without a
    // label.
    if (!downloading) lobby_time_bar.show(text, hours);
    map_time_bar.show(text, hours);
}

// Ends the countdown from the view's side. Clearing entry is what stops the loop; the banner's
// text is then set to zero, an open map closed and the control told.
void Event29UI::closeFreshTime() {
    entry = false;
    if (lobby_time_bar) lobby_time_bar.label->setText("00:00:00");
    if (map_layer && closeMapFunc) closeMapFunc.take()();
    ctl.closeQuest();
}

// Closes the map in two steps. For three seconds showing stays set, so showMap does not open
// another map over the one that leaves; then closeMapFunc clears the flag, brings back the lobby's
// music and lets go of the map.
void Event29UI::closeMapSlowly() {
    if (!map_layer) return;
    map_layer->close(false);
    quor::laterCall(kMapFade, call([this] {
                        if (closeMapFunc) closeMapFunc.take()();
                    }));
}

// The bars hold nodes of the lobby and the map. Once they are emptied, a countdown that runs on no
// longer writes to those nodes.
void Event29UI::forgetTimeBars() {
    lobby_time_bar = {};
    map_time_bar = {};
}

// Lets go of what belongs to the lobby that closes, while the countdown and a running download go
// on. onExitLobby_logo comes last and empties the parts that the banner's callbacks share.
void Event29UI::onExitLobby() {
    forgetTimeBars();
    mask.reset();
    disableLobbyBtn = {};
    if (onExitLobby_logo) onExitLobby_logo();
}

// Hands a machine's download percentage to the map, and does nothing once that map has gone.
void Event29UI::Mask::setPercent(int percent) const {
    if (map) map->setDownloadPercent(percent);
}

}

// The lobby entry.

namespace casino {
namespace {

/// The middles of the two banner columns after the carousel's.
constexpr Vec2 kSecondSlotAt{293, 150};
constexpr Vec2 kThirdSlotAt{433, 150};
constexpr int kThirdSlot = 3;

/// The banner on the first lobby page; touches pass on to the page around it.
class Event29LobbyEntry final : public LayoutNode {
public:
    Event29LobbyEntry() : LayoutNode("freshQuest_lobby/csd/MainScene.csb") {}

    Ref<Node> part(std::string_view name) const { return control("Panel_1")->descendant(name); }

protected:
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override {}
};

/// What the banner shows while the map's pack downloads, and what it shows otherwise.
struct EntryParts {
    Ref<Event29LobbyEntry> entry;
    Ref<Control> play;
    Ref<Control> area;
    Ref<Node> frame;
    Ref<LoadingBar> bar;
    Ref<Label> percent;
    List<Ref<Node>> normal;
    List<Ref<Node>> loading;
    /// Shown by the countdown alone.
    List<Ref<Node>> countdown;

    // Switches between the two looks. The countdown's nodes are left out in both directions, since
    // Event29TimeBar::show decides between badge and clock, and showing them here could put both
    // up at once.
    void showLoading(bool on) const {
        for (const Ref<Node>& each : normal)
            if (each && !countdown.contains(each)) each->setVisible(!on);
        for (const Ref<Node>& each : loading)
            if (each) each->setVisible(on);
    }
};

}

// Builds the banner in its slot and stores the callbacks through which the rest of the view
// reaches it: the download, the lock, the disabling and the clean-up on leaving. The lists of
// parts have to be filled before the loading look is hidden and the time is drawn near the end.
void Event29UI::initLobby(Node& page, int slot) {
    const Ref<Event29LobbyEntry> entry = page.addChild(create<Event29LobbyEntry>());
    entry->setPosition(slot == kThirdSlot ? kThirdSlotAt : kSecondSlotAt);
    lobbyEntry_ = entry;
    // Shared by the callbacks below, which outlive this call. A download can finish after the
    // banner has gone, so its callbacks test the entry or the single part before they use it.
    auto parts = std::make_shared<EntryParts>();
    parts->entry = entry;
    parts->play = entry->part("Button_1").as<Control>();
    parts->area = entry->part("Button_3").as<Control>();
    // The banner itself lets touches through to the page, so this button has to swallow its own,
    // or a tap would act on the page below as well.
    parts->area->setSwallowsTouches(true);
    parts->frame = entry->part("jindu3");
    parts->bar = parts->frame->descendant<LoadingBar>("LoadingBar_1");
    parts->percent = entry->part("BitmapFontLabel_2").as<Label>();
    const Ref<Node> art = entry->part("lobby2_1");
    const Ref<Node> lock = entry->part("lock1");
    parts->normal = {parts->play, art};
    parts->loading = {parts->frame, parts->percent, entry->part("wenan1")};

    // A tap does one of three things. Without a record it asks for one and stops there; with a
    // matching pack it opens the map; otherwise it starts the download and leaves showMap set,
    // which the download's end reads to open the map without a further tap.
    ctl.lobbyClick = ctl.call([this] {
        if (!ctl.isRecv()) return quor::potp().send("new_user_quest", Value::map());
        // The first tap that gets this far is reported, and sentIcon_ holds back the later ones.
        if (!std::exchange(sentIcon_, true))
            Splunk::send_freshQuest(Value::map({{Splunk_Def::fresh_quest::click_lobbyIcon, 1}}));
        if (isResDownLoaded()) return void(showMap());
        if (toDownLoadRes) toDownLoadRes();
        ctl.showMap = true;
    });
    const auto clicked = call([this] {
        const double now = preciseTime();
        // A tap within a second of the last accepted one is dropped. Both buttons use this
        // callback and its clock, so tapping one and then the other counts once. A negative time
        // stands for no tap yet.
        if (lastLobbyClick_ >= 0 && now - lastLobbyClick_ < kClickGap) return;
        lastLobbyClick_ = now;
        ctl.lobby_click();
    });
    bindButton(parts->area, clicked);
    bindButton(parts->play, clicked);

    toDownLoadRes = call([this, parts] {
        // The start can be asked for by a tap and by the end of initLobby; whichever comes second
        // finds downloading set and returns. A "new" user's banner is locked and starts nothing.
        if (downloading || ctl.getUserStatus() == "new" || !parts->entry) return;
        const auto grey = parts->entry->control("Panel_1")->add<Sprite>({.z = 1}, "freshQuest_lobby/res/lobby2.png");
        grey->setPosition(parts->entry->part("lobby2_1")->position());
        // As one of the loading parts, this copy is hidden again by showLoading(false) when the
        // download ends.
        parts->loading.push(grey);
        parts->frame->setVisible(true);
        parts->play->setVisible(false);
        parts->bar->setPercent(0);
        parts->showLoading(true);
        downloading = true;
        parts->entry->part("lobby2_1")->setVisible(false);
        quor::downloadZip("freshQuest", "res/freshQuest", call([this, parts] {
                              // Cleared whether or not the lobby still shows, so that a later visit can start a
                              // download.
                              downloading = false;
                              // The callback can come after the lobby was left, when the parts are
                              // emptied and there is nothing to restore.
                              if (!quor::isInLobby() || !parts->entry) return;
                              parts->entry->part("lobby2_1")->setVisible(true);
                              parts->play->setVisible(true);
                              parts->frame->setVisible(false);
                              parts->showLoading(false);
                              preloadImages(call([this] {
                                  // A download that began without a tap ends quietly, unless
                                  // showMap was set in the meantime, for instance by a finished
                                  // step.
                                  if (!ctl.showMap) return;
                                  showMap();
                                  // showMap clears the flag itself when it opens the map, but not
                                  // when it returns early because another screen is up. Clearing
                                  // it here keeps the wish from being carried out at some later
                                  // moment.
                                  ctl.showMap = false;
                              }));
                          }),
                          call([parts](int percent) {
                              if (parts->bar) parts->bar->setPercent(percent);
                              if (parts->percent) parts->percent->setText(fmt::format("{}%", percent));
                          }));
    });

    // Locks the banner for a "new" user and opens it for any other: the lock shows in place of the
    // art, and the two buttons take no touches.
    resetLockStatus = call([this, parts, art, lock] {
        const bool isNew = ctl.getUserStatus() == "new";
        const Ref<Node> thirdBadge = parts->entry->part("1day_1_Copy_Copy");
        // Asks for the record again, even if one is there, as long as its step is not the final
        // one. A "new" user sends no request.
        if (!ctl.isRecv() || ctl.getStep() != EventControl29::kFinalStep)
            if (!isNew) quor::potp().send("new_user_quest", Value::map());
        lock->setVisible(isNew);
        parts->play->setTouchEnabled(!isNew);
        parts->area->setTouchEnabled(!isNew);
        art->setVisible(!isNew);
        thirdBadge->setVisible(!isNew);
    });
    resetLockStatus();

    lobby_time_bar.label = entry->part("BitmapFontLabel_1").as<Label>();
    lobby_time_bar.label->setText("72:00:00");
    parts->normal.push(lobby_time_bar.label);
    parts->percent->setText("0%");
    if (ctl.getUserStatus() == "opening") {
        addLobbySpine(entry->control("Panel_1"), "logo_di", -1, art->position());
        // The front logo lies over the art and has to give way to the loading look, so it joins
        // the normal parts. The back one stays below the art. The clip is empty when the lobby
        // pack's version does not match.
        if (const Ref<Clip> front = addLobbySpine(entry->control("Panel_1"), "logo_shang", 2, art->position()))
            parts->normal.push(front);
    }
    for (const Ref<Node>& each : parts->loading)
        each->setVisible(false);

    // A download that is still running reports to these same parts. Emptying them leaves its
    // percentage callback with nothing to write to.
    onExitLobby_logo = call([parts] {
        parts->play = {};
        parts->bar = {};
        parts->percent = {};
        parts->normal.clear();
        parts->loading.clear();
        parts->countdown.clear();
    });
    // The parts are tested at the time of the call, because play is emptied when the lobby is
    // left.
    disableLobbyBtn = call([parts] {
        if (parts->play) parts->play->setEnabled(false);
        if (parts->area) parts->area->setEnabled(false);
    });

    lobby_time_bar.days = {{"1day", entry->part("1day_1")},
                           {"2day", entry->part("1day_1_Copy")},
                           {"3day", entry->part("1day_1_Copy_Copy")}};
    // These start hidden and are left to the countdown. The label is also among the normal parts,
    // and its place in countdown is what keeps showLoading away from it. The third badge keeps the
    // state that resetLockStatus has just given it.
    for (const Ref<Node>& driven :
         {lobby_time_bar.days["1day"], lobby_time_bar.days["2day"], Ref<Node>(lobby_time_bar.label)}) {
        driven->setVisible(false);
        parts->countdown.push(driven);
    }
    if (entry) time_fresh();
    // The lobby tells its events of the visit before it builds this banner, so the restart of a missing pack's
    // download, which the visit asks for, begins here.
    if (!isResDownLoaded() && !downloading) toDownLoadRes();
}

// The map.

Ref<QuestMap> Event29UI::showMap() {
    // Outside the lobby, or with a quest screen already up, no map is made and the caller gets an
    // empty reference.
    if (!quor::isInLobby() || showing) return {};
    showing = true;
    ctl.showMap = false;
    QuestMapKit kit{.layout = "freshQuest/csd/ditru.csb",
                    .spineFolder = "freshQuest/spine/",
                    .ringPicture = "freshQuest/res/guang2.png",
                    .offsets = {0, 0, 440, 1140, 2000, 2850, 3300},
                    .openTo = kMapOpenFrames,
                    // This map unrolls as soon as it is shown.
                    .openDelay = 0,
                    .fullCoinsBelow = 10'000'000'000,
                    .scale = kMapScale};
    // Past the last step with no walk pending, the last road is walked again so that the final box still opens; its
    // bag was collected on the first walk, so the road shows it taken and the walk goes on past it.
    const bool walkAgain = ctl.getStep() == EventControl29::kFinalStep && !toNextAct;
    QuestMapState state{.step = ctl.getStep(), .toNextAct = toNextAct || walkAgain, .rewards = ctl.getRewards()};
    if (walkAgain) state.collectedUpTo = QuestMapKit::kSteps;
    // Cleared as soon as the state has taken it over, so the walk to the next step belongs to this
    // opening and is not repeated by the next one.
    toNextAct = false;
    QuestMapHooks hooks{.sound = ctl.call([this](std::string_view name) { playMusic(name); }),
                        .play = ctl.call([this](int step) {
                            // Steps count from 1 here too, and one beyond the list of acts is
                            // ignored.
                            if (step < 1 || step > ctl.nqActThemes.size()) return;
                            const int act = ctl.nqActThemes[step];
                            const std::optional<int> base = EventControl29::baseOf(act);
                            // When exitResource reports nothing for the machine's base, the mask
                            // is set up before inTheme is called, so the map already stands at 0
                            // percent when the first figure arrives.
                            if (base && !LobbyThemeControl::exitResource(*base)) {
                                mask = Mask{map_layer};
                                mask->setPercent(0);
                            }
                            ctl.inTheme(act);
                        }),
                        .collect = ctl.call([this](int road, Callback<> resume) { showCollect(road, resume); }),
                        .finalBox = ctl.call([this] { showBigBox(); }),
                        .opened = ctl.call([this] { playMusic("map_bgm"); })};
    // Under the header, whose lobby button closes it.
    const Ref<Scene> lobby = Scene::current();
    const Ref<Node> parent = lobby ? lobby->layer() : quor::scene();
    Ref<QuestMap> map = parent->addChild(create<QuestMap>(kit, state, hooks), kMapZ);
    map_layer = map;
    playMusic("quest_open");
    map->blockBackKey();

    // Undoes what opening the map set up. With showing cleared the map can be opened again, and
    // with the bar and the mask emptied neither the countdown nor a machine's download writes to
    // the closed map.
    const auto closeMap = ctl.call([this] {
        quor::playBackgroundMusic();
        showing = false;
        // map_layer is emptied before the closing starts, so anything that looks for an open map
        // during close finds none.
        const Ref<QuestMap> open = std::exchange(map_layer, {});
        map_time_bar = {};
        mask.reset();
        if (open) open->close(true);
    });
    const Ref<Header> header = quor::getHeader();
    // The header gives back what undoes its back button and closes the map; without one, closing is all.
    closeMapFunc = header ? header->pop_layer_show_lobby(closeMap) : closeMap;

    // Handing over the label and the badges is enough: the running countdown fills them at its
    // next tick.
    map_time_bar.label = map->findControl<Label>("time");
    map_time_bar.days = {{"1day", map->findControl("1day")},
                         {"2day", map->findControl("1day_Copy")},
                         {"3day", map->findControl("1day_Copy_Copy")}};
    map->control("zhen")->run(act::forever(act::rotateBy(kDialTurn, 360)));
    const List<Coins> rewards = ctl.getRewards();
    const Ref<Label> prize = map->control<Label>("upPanel/coins");
    // The list counts from 1, so its size is the index of the last reward, the one the final box
    // pays. Without rewards the figure is 0, as there is no last entry to read.
    prize->setText("J" + EventControl29::formatQuestCoins(rewards.empty() ? 0 : rewards[rewards.size()]));
    addSpine(prize->parent(), "coin_star", -1, prize->position());
    // The five scalings take 45/60 of a second together and the pause 1.25, so the figure beats
    // every 2 seconds.
    prize->run(act::forever(act::sequence(act::scaleTo(17.0 / 60, 1.15), act::scaleTo(11.0 / 60, 0.9),
                                          act::scaleTo(7.0 / 60, 1.04), act::scaleTo(5.0 / 60, 0.96),
                                          act::scaleTo(5.0 / 60, 1), act::delay(1.25))));
    return map;
}

// The bag and the final box.

namespace {

constexpr double kCountUpSeconds = 2.5;
constexpr double kCountTick = 0.06;
constexpr int kCoinsPerWave = 300;
constexpr int kNextWaveAt = 250;

// Builds the paths newcoins/1.png to newcoins/23.png; at 24 pictures a second one turn of a coin
// takes a little under a second.
std::vector<std::string> coinFrames() {
    std::vector<std::string> frames;
    for (int frame = 1; frame <= 23; ++frame)
        frames.push_back(fmt::format("newcoins/{}.png", frame));
    return frames;
}

// The bag's dialog: the figure starts at a fifth of the amount, counts up to the whole, and then
// the button pays it out. done_ lets the map's walk go on, so it has to run on each way out of the
// dialog, and just once.
class Event29Collect final : public LayoutNode {
public:
    Event29Collect(Event29UI& ui, Coins amount, Callback<> done)
        : LayoutNode("freshQuest/csd/collect.csb"), ui_(ui), amount_(amount), done_(std::move(done)) {}

private:
    void loadControls() override {
        node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
        const Ref<Node> panel = control("Panel_1");
        label_ = panel->descendant<Label>("coins");
        label_->setText(EventControl29::formatQuestCoins(amount_ / 5) + " COINS");
        for (const char* hidden : {"wr_bag2", "text6", "text7"})
            if (const Ref<Node> part = panel->findDescendant(hidden)) part->setVisible(false);
        // animation1 opens the bag once, and its end starts animation2, which then loops until the
        // dialog goes.
        if (const Ref<Clip> bag =
                ui_.addSpine(panel, "coinsDialog", 1, label_->position() + Vec2{0, 80}, true, false, "animation1"))
            bag->onComplete(call([bag] { bag->play("animation2", true); }, bag));
        after(1, [this] {
            const auto sparks = node->add<Particles>("freshQuest/spine/coinsDialog_particle.plist");
            sparks->setBlend(Blend::Additive);
            sparks->setPosition(control("Panel_1")->position());
        });
        after(2.7, [this] { countUp(); });
        // The count starts at 2.7 seconds and ends about 2.46 later, near 5.16. Binding the button
        // at 5.3 means that the full amount is on show before it can be collected.
        after(5.3, [this] { ui_.bindButton(control<Control>("Button_1"), call([this] { collect(); })); });
    }

    void countUp() {
        // 2.5 / 0.06 is cut to 41 ticks, so the last one comes at 2.46 seconds.
        const int ticks = int(kCountUpSeconds / kCountTick);
        const double from = static_cast<double>(amount_) / 5;
        for (int tick = 1; tick <= ticks; ++tick) {
            // The last tick shows the amount itself, so rounding cannot leave a figure that
            // differs from the payout. With 1,000,000 the count starts at 200,000, and tick 20 of
            // 41 shows 590,244.
            const Coins shown = tick == ticks ? amount_ : std::llround(from + (amount_ - from) * tick / ticks);
            after(kCountTick * tick,
                  [this, shown] { label_->setText(EventControl29::formatQuestCoins(shown) + " COINS"); });
        }
    }

    void collect() {
        if (std::exchange(collected_, true)) return;
        // A road without a reward has the amount 0. No coins fly then, but the steps below still
        // let the walk go on and remove the dialog.
        if (amount_ > 0) {
            quor::flyCoinsOnButton(control("Button_1"), amount_);
            ui_.playMusic("map_bgm");
        }
        // Runs while the dialog is still in the scene; the removal comes last because it may end
        // the dialog's life.
        if (done_) done_.take()();
        removeFromParent();
    }

    Event29UI& ui_;
    Coins amount_;
    Callback<> done_;
    Ref<Label> label_;
    bool collected_ = false;
};

// The final box's dialog: it shows the last reward under a rain of coins that renews itself.
// Collecting also winds up the quest in the lobby, where the map closes, the record is dropped and
// the banner's buttons are turned off.
class Event29BigBox final : public LayoutNode {
public:
    Event29BigBox(Event29UI& ui, Coins prize, Callback<> done)
        : LayoutNode("freshQuest/csd/congratulation.csb"), ui_(ui), prize_(prize), done_(std::move(done)) {}

private:
    void loadControls() override {
        node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
        setText("root/coins", "$" + EventControl29::formatQuestCoins(prize_));
        after(3.25, [this] {
            // Either button collects, and collected_ makes sure that the prize is paid once even
            // if both are tapped.
            for (const std::string_view path : {"btn_collect", "wr_blackboard2/Button_1"})
                ui_.bindButton(findControl<Control>(path), call([this] { collect(); }));
        });
        // The layout's children of this node mark where the coins fall from. They are hidden, but
        // rain still reads their positions.
        const Ref<Node> drops = control("coins");
        for (const Ref<Node>& point : drops->children())
            point->setVisible(false);
        rain(1.5);
        after(1.5, [this] {
            if (const Ref<Node> shadow = findControl("shadow")) {
                const auto light =
                    shadow->add<Sprite>({.position = shadow->size().center()}, "freshQuest/res/guang1.png");
                light->setOpacity(0);
                light->run(act::fadeIn(0.3));
            }
        });
    }

    /// A wave of falling coins; a new one begins as the wave's 250th coin lands.
    void rain(double lead) {
        const Ref<Node> drops = control("coins");
        const std::vector<Ref<Node>> points = drops->children();
        if (points.empty()) return;
        platform::Random& random = rng();
        for (int i = 1; i <= kCoinsPerWave; ++i) {
            // The starts are 0.05 seconds apart, each with 0.5 to 1.5 seconds of chance added.
            // With a lead of 1.5, the first coin comes between 2.05 and 3.05 seconds, and a later
            // coin may overtake an earlier one.
            const double wait = lead + 0.05 * i + random.between(5, 15) / 10.0;
            const Vec2 from = points[random.between(0, int(points.size()) - 1)]->position() + Vec2{0, 500};
            const double scale = random.between(50, 80) / 100.0;
            const double turn = random.between(0, 360);
            after(wait, [this, from, scale, turn, i] {
                const auto coin = control("coins")->add<Sprite>({.position = from, .scale = scale}, "newcoins/1.png");
                coin->setRotation(turn);
                coin->setOpacity(0);
                coin->run(act::forever(act::animate(coinFrames(), 1.0 / 24)));
                // A coin starts 500 units above its point, falls 1500 in 1.3 seconds and removes
                // itself 0.3 later. Without the removal the waves would pile up nodes for as long
                // as the dialog is open.
                coin->run(act::sequence(act::spawn(act::fadeIn(0.1), act::moveBy(1.3, {0, -1500})), act::delay(0.3),
                                        act::removeSelf()));
                // Later coins of this wave are still due at that moment, so the next wave, which
                // has no lead, joins on without a gap.
                if (i == kNextWaveAt) after(1.3, [this] { rain(0); });
            });
        }
    }

    void collect() {
        if (std::exchange(collected_, true)) return;
        quor::flyCoinsOnButton(control("btn_collect"), prize_);
        if (done_) done_.take()();
        ui_.closeMapSlowly();
        // The dialog holds its own copy of the prize, so dropping the record does not change the
        // amount that was just paid.
        ui_.ctl.dropRecord();
        // The lobby's banner stays until the lobby is built again, and has nothing left to open.
        if (ui_.disableLobbyBtn) ui_.disableLobbyBtn();
        removeFromParent();
    }

    Event29UI& ui_;
    Coins prize_;
    Callback<> done_;
    bool collected_ = false;
};

}

void Event29UI::showCollect(int road, Callback<> done) {
    const List<Coins> rewards = ctl.getRewards();
    // Roads count from 1, and one without an entry in the rewards opens the dialog with 0 rather
    // than reading past the list.
    const Coins amount = road >= 1 && road <= rewards.size() ? rewards[road] : 0;
    const Ref<Event29Collect> dialog = quor::scene()->addChild(create<Event29Collect>(*this, amount, std::move(done)));
    showOverScene(*dialog, 0, 318);
    // The map's music pauses for the dialog; Event29Collect starts it again when it pays out
    // coins.
    stopMusic("map_bgm");
    playMusic("quest_coins");
}

void Event29UI::showBigBox(Callback<> done) {
    const List<Coins> rewards = ctl.getRewards();
    // Takes the last reward, the same figure that showMap writes at the top of the map, or 0 when
    // there are none.
    const Coins prize = rewards.empty() ? 0 : rewards[rewards.size()];
    const Ref<Event29BigBox> dialog = quor::scene()->addChild(create<Event29BigBox>(*this, prize, std::move(done)));
    showOverScene(*dialog, 0, 195);
    stopMusic("map_bgm");
    playMusic("quest_endpopup");
}

}
