/*
 * Runs the quest event: it takes the server's record, decides whether the quest is open, and leads
 * the player from the lobby map into the quest's rooms and back. handleLogin asks for the record,
 * onRecord checks it and keeps it in `data`, and the getters read it from there, while Event27_UI
 * does the drawing. Two art packs gate the screens: the lobby pack for the quest as a whole, the
 * larger part of the screens by the second. The hooks for entering and leaving lobby and room pass
 * one-shot flags to each other, so the order in which they set and clear them matters.
 */
#include "Controllers/Quests/EventControl27.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Quests/EventControl29.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Quests/QuestScreens.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/Star.h"
#include "UI/common/LayoutNode.h"
#include "Utils/HttpRequest.h"
#include "Utils/Log.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Timers.h"
#include "dataconfig/ThemeInfo.h"
#include "engine/audio/Audio.h"
#include "plugins/Splunk.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr std::string_view kInfo = "quest_info";
constexpr std::string_view kRank = "quest_rank";
constexpr std::string_view kLobbyPack = "act_wr_lobby";
constexpr std::string_view kSecondActivityDate = "2018-01-15";
const List<std::string> QUEST_THEME_SOUNDS{{"quest_popup", "quest_rise", "quest_finish", "quest_end"}};

/// The machine whose class, art and bonus games each room uses.
constexpr struct {
    int act;
    int base;
} QUEST_BASE_THEME[] = {
    {99, 98},       {100, 93},      {30034, 30024}, {30035, 30009}, {30036, 30032}, {30037, 30030}, {30040, 30039},
    {30041, 30038}, {30042, 30018}, {30044, 30043}, {30046, 30045}, {30048, 30047}, {40029, 40010}, {40030, 40022},
    {40031, 40021}, {40032, 40019}, {40034, 40020}, {40035, 40024}, {40036, 40033}, {40038, 40015}, {40040, 40028},
    {40041, 40039}, {40044, 40042}, {40046, 40043}, {40047, 40045}, {40049, 40048}, {40052, 40050}, {40054, 40053},
    {40056, 40051}, {40057, 40055}, {40059, 40058}, {40061, 40060}, {40064, 40062}, {40067, 40063}, {40068, 40065},
    {40070, 40026}, {40073, 40069}, {40075, 40074}, {40078, 40006}, {40080, 40077}, {50003, 50002},
};

/// The chapters' layouts: map, task pad, tablet task pad, end dialog and the folder of the step icons.
struct ChapterLayouts {
    std::string_view map, task, taskPad, complete, icons;
};
// Rows stand in chapter order, and the numbers in the names do not follow it: chapter 1 uses the
// files ending in 5, chapter 3 those ending in 4.
constexpr ChapterLayouts QUEST_CHAPTER_LAYOUTS[] = {
    {"ditru_5", "task_5", "task5", "congratulation_5", "ditu_5"},
    {"ditru_6", "task_6", "task6", "congratulation_6", "ditu_6"},
    {"ditru_4", "task_4", "task4", "congratulation_4", "ditu_4"},
    {"ditru_6_1", "task_6_1", "task6_1", "congratulation_6_1", "ditu_6_1"},
};

// Null means the quest has no big map or the chapter is outside 1 to 4, and the callers then use
// the layouts of the single map. The bound 4 must match the number of rows.
const ChapterLayouts* chapterOf(int chapter) {
    if (!EventControl27::getInstance().hasBigMap() || chapter < 1 || chapter > 4) return nullptr;
    return &QUEST_CHAPTER_LAYOUTS[chapter - 1];
}

// An empty result is also the test for a number that is no quest room.
std::optional<int> baseOf(int actId) {
    for (const auto& row : QUEST_BASE_THEME)
        if (row.act == actId) return row.base;
    return std::nullopt;
}

// Zero means that no difficulty is chosen, either not yet or no longer, since a finished run goes
// back to 0.
int difficultyOf(const Value& record) {
    return record["user_quest_diffculty"].asInt();
}

constexpr int kDifficulties = 3;
/// Six steps, and the one past the last once the big box is open.
constexpr int kLastStep = 7;
/// A goal's counts are multiplied into percents, so they stay well short of what that can hold.
constexpr Coins kLargestGoal = Value::kLargestAmount / 1000;

/// Whether a field is absent or within its range; a damaged one is logged.
bool fits(const Value& field, std::int64_t first, std::int64_t last, std::string_view what) {
    // The bounds are narrowed to int, so callers must pass limits that an int can hold.
    return field.isAbsent() || replyInt(field, static_cast<int>(first), static_cast<int>(last), what);
}

/// Every room that a record lists must be one of the quest's, or a plain machine would be dressed as a room.
bool knowsRooms(const Value& themes) {
    // An absent list is fine, as a record need not repeat its rooms, but a value of another type
    // is damage. One unknown room rejects the whole record.
    if (themes.isAbsent()) return true;
    if (!themes.isList()) return false;
    for (const Value& room : themes)
        if (!baseOf(room.asInt())) {
            logLine(LogLevel::Warning, fmt::format("quest: a record lists {}, which is no room", room.asInt()));
            return false;
        }
    return true;
}

/// The numbers that choose what the quest shows and how long it runs: a record with one out of range is damaged.
bool isSound(const Value& record) {
    // The checks stop at the first field that fails. quest_left may be negative, since a quest
    // whose time has run out is still a sound record.
    return knowsRooms(record["themes"]) &&
           fits(record["quest_left"], -Value::kLargestInt, EventControl27::kDuration, "quest quest_left") &&
           fits(record["user_quest_diffculty"], 0, kDifficulties, "quest user_quest_diffculty") &&
           fits(record["overed_diffculty"], 0, kDifficulties, "quest overed_diffculty") &&
           fits(record["user_quest_step"], 0, kLastStep, "quest user_quest_step");
}

std::optional<Coins> goalCount(const Value& field) {
    // Absent counts as 0 while a damaged count gives nothing, so goalOf can keep the first and
    // drop the second.
    if (field.isAbsent()) return 0;
    const auto count = replyCoins(field, "quest goal count");
    return count && *count <= kLargestGoal ? count : std::nullopt;
}

}

void logQuest(std::string_view code, const Value& value) {
    Splunk::send(Value::map({{std::string(code), value}, {"limit", Splunk_Def::limit::quest}}));
}

EventControl27::EventControl27() = default;
// Defined here, where Event27_UI is a complete type, which destroying `ui` requires.
EventControl27::~EventControl27() = default;

void EventControl27::init() {
    id = kId;
    // The partner-operated editions run no quest.
    if (quor::isReveVir()) Never_Use = true;
    quor::potp().registerCmds({kInfo, kRank},
                              call([this](std::string_view command, const Value& reply) { oncmd(command, reply); }));
    // oncmd uses `ui` without a check, so no message may be handled before init has ended.
    ui = std::make_unique<Event27_UI>(*this);
}

// The versions must be equal: a newer pack counts as out of date just as an older one does.
bool EventControl27::isLobbyPackCurrent() const {
    return quor::getResVerion(kLobbyPack) == Version_WR_Lobby;
}

bool EventControl27::isResDownLoaded() const {
    return quor::getResVerion(Event27_UI::kArtPack) == Version_WR;
}

// Asking has a side effect: with a matching event record but an outdated lobby pack, the call
// starts the pack's download and answers no. The quest opens on a later call, once the pack is in
// place.
bool EventControl27::isOpen() const {
    if (Never_Use || (ui && ui->questClosed)) return false;
    const Value record = EventControl::getInstance().getEvent(kId);
    if (!record || record["version"].asText() != Version_Quest) return false;
    if (!isLobbyPackCurrent()) {
        quor::downloadZip(kLobbyPack, "res/act_wr_lobby");
        return false;
    }
    return User::getInstance().level >= OPEN_LEVEL;
}

// Unlike isOpen, this looks at neither the event record nor questClosed and starts no download, so
// the lobby and room hooks can run before the record has come.
bool EventControl27::legal() const {
    return !Never_Use && User::getInstance().level >= OPEN_LEVEL && isLobbyPackCurrent();
}

// Gives up the page when EventControl29 wants it.
bool EventControl27::isUseSecActPage() const {
    return !Never_Use && isOpen() && User::getInstance().level >= OPEN_LEVEL &&
           !EventControl29::getInstance().isUseSecActPage();
}

bool EventControl27::isActTheme(int themeId) const {
    return isOpen() && questActThemes.contains(themeId);
}

bool EventControl27::skipThemeUnlock() const {
    const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    return isOpen() && control && control->theme && questActThemes.contains(control->theme->themeid);
}

bool EventControl27::ignorePopLayer() {
    // Reading the mark clears it, so one return from a room, marked by onExitTheme, affects a
    // single question.
    if (!std::exchange(ignore_pop, false)) return false;
    return showMap;
}

void EventControl27::requestInfo(std::optional<int> difficulty, std::optional<int> chapter) {
    // A key is sent only for a choice that was made; without arguments the request is an empty map
    // that just asks for the record.
    Value request = Value::map();
    if (difficulty) request.set("user_quest_diffculty", *difficulty);
    if (chapter) request.set("quest_chapter", *chapter);
    quor::potp().send(kInfo, request);
}

// Messages.

void EventControl27::oncmd(std::string_view command, const Value& reply) {
    if (command == kRank) return ui->onRank(reply);
    if (command == kInfo) onRecord(reply);
}

void EventControl27::closeQuest() {
    ui->closeFreshTime();
    EventControl::getInstance().removeEvent(kId);
    ui->disableLobbyBtn();
}

void EventControl27::onRecord(const Value& reply) {
    // Once closed, the quest ignores late replies, which would otherwise bring its event and
    // button back.
    if (ui->questClosed) return;
    // An expired quest_left closes the quest only if no record was kept before. With one in hand
    // the reply is still processed, so a finished run can show its end.
    if (!reply.isMap() || reply.empty() || (!data && reply["quest_left"].asInt64() < 1)) return closeQuest();
    // A damaged record is passed over: the quest goes on as the last sound one left it.
    if (!isSound(reply)) return;
    if (!EventControl::getInstance().getEvent(kId)) EventControl::getInstance().setEvent(Value::map({{"event", kId}}));

    // A new chapter brings rooms of its own.
    if (big_quest && !questActThemes.empty() && reply["themes"].isList() &&
        reply["themes"][1].asInt() != questActThemes[1])
        questActThemes = {};
    // Rooms are taken over only while the list is empty, so repeated records do not register the
    // same rooms again. isSound has already made sure that each listed room has a base.
    if (questActThemes.empty() && reply["themes"].isList()) {
        questActThemes = reply["themes"].asInts();
        for (const int act : questActThemes)
            if (const auto base = baseOf(act)) THEME_LIST().addRoom({.id = act, .artId = *base, .closeRank = true});
    }
    // Must be worked out before `data` is replaced below, as it compares the old record with the
    // new one.
    const bool justChosen = (!data || difficultyOf(data) == 0) && difficultyOf(reply) != 0;
    // A difficulty that falls back to 0 ends the run. The old record is kept and its difficulty
    // moved: 2 becomes overed_diffculty 2 with user_quest_diffculty 0, which
    // getCurrentDiffcultyLevel still reports as 2.
    if (data && difficultyOf(data) != 0 && difficultyOf(reply) == 0) {
        // The run is over: its steps and rewards stay for the big box.
        data.set("overed_diffculty", difficultyOf(data)).set("user_quest_diffculty", 0);
        if (big_quest)
            over_part_info = PartChange{.chapter = select_part,
                                        .before = part_status.valueOr(select_part),
                                        .after = reply["chapter_status"][select_part].asInt()};
    } else {
        // Cloned so that the changes made to `data` at the end of a run go to a record of its own.
        data = reply.clone();
        select_part = reply["quest_chapter"].asInt();
        part_status = reply["chapter_status"].asInts();
    }
    const List<int> chapters = reply["chapter_status"].asInts();
    // The check for an empty list is needed because all_of is true of no chapters at all, which
    // would show the card without any being finished.
    isShowGoldenCard = !chapters.empty() && std::ranges::all_of(chapters, [](int status) { return status == 3; });
    if (isSecActivity()) questDuration = kSecondDuration;
    ui->freshTime(reply["quest_left"].asInt64());
    ui->freshLobbyBtn();
    ui->closeSelect();
    if (justChosen && isResDownLoaded()) ui->showMap();
    // Remembered so that onEnterLobby can tell whether the player has risen a level since this
    // record.
    recv_lv = User::getInstance().level;
}

void EventControl27::handleLogin(const Value& record) {
    if (Never_Use) return EventControl::getInstance().removeEvent(kId);
    big_quest = bool(record["big_quest"]);
    if (big_quest)
        for (const char* sound : {"bgm_big_map", "bgm_map_1", "bgm_map_2", "bgm_map_3", "bgm_map_4"})
            QUEST_LOBBY_SOUNDS.push(sound);
    // Sent without waiting for a lobby; the replies arrive through oncmd.
    requestInfo();
    quor::potp().send(kRank, Value::map());
    for (const auto& row : QUEST_BASE_THEME) {
        // A room whose machine this client lacks is never offered, so its logo is not asked for.
        if (!THEME_LIST().launchFor(row.base)) continue;
        // The logo is that of the base machine, whose art the room shares, and a file already
        // present is not fetched again.
        const std::string logo = fmt::format("theme_logo/theme{}/{}0.png", row.base, quor::hasNewLogo(row.base));
        if (!files().exists(logo)) HttpRequest::getInstance().downloadFile(logo);
    }
}

// The lobby.

void EventControl27::onEnterLobby() {
    if (!legal()) return;
    ui->showing = false;
    ui->loadMusic(QUEST_LOBBY_SOUNDS);
    // Without a chosen difficulty, a higher level asks for a new record. The level is noted before
    // the request, so coming back to the lobby ahead of the reply does not ask again.
    if (!isSelected() && recv_lv && *recv_lv < User::getInstance().level) {
        recv_lv = User::getInstance().level;
        requestInfo();
    }
    if (isResDownLoaded()) {
        quor::laterCall(0.05, call([this] {
                            ui->loadMapTextures(call([this] {
                                // Checked when the textures are loaded rather than when the lobby
                                // is entered, as the record may change in between. The mark is
                                // cleared first, so the map opens once.
                                if (!showMap || !(isSelected() || data["overed_diffculty"])) return;
                                showMap = false;
                                ui->showMap();
                            }));
                        }));
        return;
    }
    ui->downloading = false;
    // Reached only without the current art pack, which is fetched from here unless the lobby is
    // marked for quest maintenance.
    if (!LobbyControl::getInstance().questMaitenance) ui->toDownLoadRes();
}

void EventControl27::onExitLobby() {
    if (legal()) ui->onExitLobby();
}

void EventControl27::lobby_click() {
    ui->lobbyClick();
}

void EventControl27::initLobby(Node& page, int area) {
    if (legal()) ui->initLobby(page, area);
}

// The banner stands beside the activity centre, whose pack may come after the lobby was built.
void EventControl27::showLobbyPages() {
    // An existing banner ends the matter, which keeps repeated calls from rebuilding the lobby's
    // pages each time.
    if (!quor::isInLobby() || ui->banner || !isUseSecActPage() ||
        !ActivityCenterControl::getInstance().isShowActCenter())
        return;
    LobbyThemeControl::getInstance().reloadLobbyPages();
}

void EventControl27::addLobbySpine(Node& parent, std::string_view name, double scale) {
    ui->addLobbySpine(parent, name, scale);
}

void EventControl27::initJpCoinsLabel(Node& label, std::string_view key, int digits) {
    ui->initJpCoinsLabel(label, key, digits);
}

// The rooms.

void EventControl27::inTheme(int actId) {
    // Set by enterActTheme and cleared by onExitTheme, so a second tap cannot open a room over the
    // one being entered.
    if (_last_in_theme) return;
    const std::optional<int> base = baseOf(actId);
    // A room whose machine is not built here cannot be played.
    if (!base || !THEME_LIST().launchFor(actId)) {
        logLine(LogLevel::Warning, fmt::format("quest: room {} has no machine", actId));
        return;
    }
    // What has to be on disk is the base machine's resource, since the room has none of its own.
    if (LobbyThemeControl::exitResource(*base)) {
        dlingTheme = false;
        return enterActTheme(actId);
    }
    // One room download runs at a time; a tap during it, on this room or another, is dropped. Each
    // way out of the download must clear the mark, or no room could be fetched again.
    if (std::exchange(dlingTheme, true)) return;
    quor::downloadZip(fmt::format("theme_resource/theme{}", *base), LobbyThemeControl::packOf(*base),
                      call([this, actId] {
                          dlingTheme = false;
                          // The player may have gone into another machine during the download, and
                          // is then not pulled out of it.
                          if (quor::isInLobby()) enterActTheme(actId);
                      }),
                      call([this](int percent) { ui->setDownloadPercent(percent); }), call([this, actId](PackError) {
                          dlingTheme = false;
                          ui->setDownloadPercent(0);
                          // Trying again means going through inTheme from the top. The mark has to
                          // be cleared before this, or the call would return at once as if a
                          // download were running.
                          inTheme(actId);
                      }));
}

void EventControl27::enterActTheme(int actId) {
    ui->dropLobbyLabels();
    // Noted before the scene runs, so that onExitTheme can tell a quest room from a machine
    // entered in the usual way.
    _last_in_theme = actId;
    audio().stopMusic();
    audio().stopAllEffects();
    create<PlayScene>(actId)->run();
}

void EventControl27::onEnterTheme(Ref<ThemeControl> control) {
    if (!legal()) return;
    ui->loadMusic(QUEST_THEME_SOUNDS);
    ui->showing = false;
    // Play in any machine may move the quest on, so leaving it asks for the record and the rank
    // again.
    req = true;
    theme = control ? Ref<Theme>(control->theme) : Ref<Theme>();
    if (theme && questActThemes.contains(theme->themeid)) {
        if (theme->star) theme->star->setVisible(false);
        // Built once ahead, so that the entry's intro comes without a wait; without the art there is none to build.
        if (!isResDownLoaded()) return;
        if (const Ref<LayoutNode> intro = ui->showInTheme()) intro->removeFromParent();
    }
}

void EventControl27::afterEnterTheme(int themeId) {
    // Logged with or without the art pack, as the visit counts either way.
    if (!legal()) return;
    // The intro and the pad are the art pack's: without it the room plays as its machine, and the lobby fetches it.
    if (isResDownLoaded()) ui->showInTheme();
    logQuest(Splunk_Def::act_quest::in_slot, getStep());
}

void EventControl27::onExitTheme() {
    if (!legal()) return;
    // Without a record the exit asks for one even if onEnterTheme had not set the mark, for
    // instance because the quest was not yet legal.
    if (!data) req = true;
    // Marks the return from a quest room for ignorePopLayer; leaving another machine does not set
    // it.
    if (std::exchange(_last_in_theme, std::nullopt)) ignore_pop = true;
    if (std::exchange(req, false)) {
        requestInfo();
        quor::potp().send(kRank, Value::map());
    }
    complete_step = false;
    ui->dropTaskPad();
}

void EventControl27::freshUI(const Value& progress) {
    ui->freshTaskUI(progress);
}

// The chapters.

std::string EventControl27::getMapCsb(int chapter) {
    const ChapterLayouts* layouts = chapterOf(chapter);
    return fmt::format("act_wr/csd/{}.csb", layouts ? layouts->map : "ditru");
}

std::string EventControl27::getTaskCsb(int chapter) {
    const ChapterLayouts* layouts = chapterOf(chapter);
    return fmt::format("act_wr/csd/{}.csb", layouts ? layouts->task : "task3");
}

std::string EventControl27::getTaskCsbPad(int chapter) {
    const ChapterLayouts* layouts = chapterOf(chapter);
    // The chapter files carry the suffix _2, so chapter 4 gives task6_1_2.csb, while the single
    // map's file has no suffix.
    return layouts ? fmt::format("act_wr/csd/{}_2.csb", layouts->taskPad) : "act_wr/csd/task4.csb";
}

std::string EventControl27::getCompleteCsb(int chapter) {
    const ChapterLayouts* layouts = chapterOf(chapter);
    return fmt::format("act_wr/csd/{}.csb", layouts ? layouts->complete : "congratulation");
}

std::string EventControl27::getRoundIcon(int chapter, int step) {
    const ChapterLayouts* layouts = chapterOf(chapter);
    // Chapter 3 at step 2 gives act_wr/ditu_4/round2.png; without a chapter layout, step 2 gives
    // act_wr/res1/round2.png.
    return layouts ? fmt::format("act_wr/{}/round{}.png", layouts->icons, step)
                   : fmt::format("act_wr/res1/round{}.png", step);
}

// The record.

int EventControl27::getStep() const {
    return data ? data["user_quest_step"].asInt() : 0;
}

int EventControl27::actThemeOf(int step) const {
    // Lists here count from 1, like the steps. A step past the rooms, such as the one after the
    // last, gives 0 for no room.
    return step >= 1 && step <= questActThemes.size() ? questActThemes[step] : 0;
}

List<EventControl27::Goal> EventControl27::getTask() const {
    List<Goal> goals;
    // Step 0 means that no step has begun, and there are then no goals to look up.
    const int step = getStep();
    if (!data || step < 1) return goals;
    // A goal whose counts are no counts is left off the pad.
    for (const Value& entry : data["user_quest_goals"][step])
        if (const auto goal = goalOf(entry)) goals.push(*goal);
    return goals;
}

std::optional<EventControl27::Goal> EventControl27::goalOf(const Value& entry) {
    const auto total = goalCount(entry[2]);
    const auto cur = goalCount(entry[3]);
    if (!total || !cur) return std::nullopt;
    // An entry holds the goal's kind, its total and the count so far, in that order.
    return Goal{entry[1].asInt(), *total, *cur};
}

List<Coins> EventControl27::getRewards() const {
    // A damaged entry still takes its place as 0, so the rewards after it keep their positions.
    List<Coins> coins;
    // A bag whose prize is no amount shows and pays nothing.
    for (const Value& each : data["user_quest_rewards"])
        coins.push(replyCoins(each, "quest reward").value_or(0));
    return coins;
}

List<std::int64_t> EventControl27::getStars() const {
    List<std::int64_t> stars;
    for (const Value& each : data["quest_step_stars"])
        stars.push(replyCoins(each, "quest stars").value_or(0));
    return stars;
}

bool EventControl27::isSelected() const {
    return data && difficultyOf(data) > 0;
}

bool EventControl27::isSecActivity() const {
    // A text search, so it does not matter what time of day stands beside the date.
    return data && data["end_time"].asText().find(kSecondActivityDate) != std::string::npos;
}

int EventControl27::getCurrentDiffcultyLevel() const {
    if (!data) return 0;
    const int difficulty = difficultyOf(data);
    // After a run has ended the current difficulty is 0, and the one just finished is reported
    // instead.
    return difficulty != 0 ? difficulty : data["overed_diffculty"].asInt();
}

// Constructing this object does the registering at start-up; nothing else here refers to it.
const RegisterEvent<EventControl27> registered{EventControl27::kId};

}
