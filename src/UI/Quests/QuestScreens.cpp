/*
 * Supplies what the quest's screens share: goal texts, sounds with a fallback folder, and the
 * countdown. freshTime notes the seconds left and the moment they were given, and starts one loop;
 * each tick works out the rest from the clock and updates the labels and jackpot targets that
 * exist. When time has run out, tick calls closeFreshTime, which stops the loop and closes the
 * screens, and then ends the quest in the machine or in the lobby.
 */
#include "UI/Quests/QuestScreens.h"

#include "Controllers/Events/EventControl.h"
#include "UI/Screen.h"
#include "shell/Files.h"

namespace casino {
namespace {

// Twice a second, so a label showing whole seconds lags by about half a second at most.
constexpr double kTick = 0.5;
constexpr int kHoursShown = 48;

constexpr std::string_view kArtAudio = "act_wr/audio/";
constexpr std::string_view kLobbyAudio = "act_wr_lobby/audio/";

// The index is the goal's type, so the order must not change. In a pattern, x stands for the
// total, a slash for the line break and "(s" for a plural ending. Types 7, 12, 15 and 16 are
// worded per machine in the table below.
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

// One wording of a goal type, with the machines that use it.
struct ThemeTaskText {
    int type;
    std::string_view text;
    std::initializer_list<int> themes;
};

// A machine may appear under several types, as 40034 does under 12 and 16, but should appear once
// per type: the search does not stop at a match, so the last row would win.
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
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}

// Texts.

std::string Event27_UI::getDescStr(const EventControl27::Goal& goal, int actTheme, bool twoLines) {
    // Type 2 with a total of 3 on one line gives "Get 5 of a kind 3 times", and with a total of 1
    // it ends in "1 time". With twoLines the slash stays in, for buildTaskPad to split at.
    std::string_view pattern;
    if (goal.type == 7 || goal.type == 12 || goal.type == 15 || goal.type == 16) {
        for (const ThemeTaskText& row : QUEST_THEME_TASK_TEXTS)
            if (row.type == goal.type && std::ranges::find(row.themes, actTheme) != row.themes.end())
                pattern = row.text;
    } else if (goal.type >= 0 && goal.type < static_cast<int>(std::size(QUEST_TASK_TEXTS))) {
        pattern = QUEST_TASK_TEXTS[goal.type];
    }
    // Reached by a type outside the table or a machine with no row for its type, giving for
    // example "task 7".
    if (pattern.empty()) return fmt::format("task {}", goal.type);
    const std::string total = goal.total < 1000 ? std::to_string(goal.total) : quor::threeDigitStr(goal.total);
    std::string text(pattern);
    if (!twoLines) text = replaceAll(text, "/", " ");
    text = replaceAll(text, "x", total);
    return replaceAll(text, "(s", goal.total > 1 ? "s" : "");
}

std::string Event27_UI::timeText(std::int64_t left, bool upperCase) {
    const std::int64_t hours = left / 3600;
    // Whole hours are compared, so the clock form lasts up to 48:59:59. At 49 hours the text
    // becomes 49 / 24 + 1 = 3, "3 Days Left" or "3 DAYS".
    if (hours <= kHoursShown) return quor::parseTime(left);
    const std::int64_t days = hours / 24 + 1;
    std::string text = fmt::format("{} Day{}", days, days == 1 ? "" : "s");
    if (!upperCase) return text + " Left";
    // Taking unsigned char matters, because toupper is undefined for negative char values.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void Event27_UI::playMusic(std::string_view name) const {
    const std::string inArt = fmt::format("{}{}.mp3", kArtAudio, name);
    // A sound in the quest's own folder wins; the lobby's folder is used when the file is not
    // there. loadMusic chooses the same way, so a sound is loaded from where it will be played.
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
    // The jackpot grows from half of jp_cions at the start to all of it at the end. With 1,000,000
    // and half the time left it is 500,000 * 1.5 = 750,000 before roundCoins. The cast keeps the
    // division from being done in integers, and questDuration must not be zero.
    const auto duration = static_cast<double>(ctl.questDuration);
    return roundCoins(std::ceil(ctl.jp_cions / 2.0 * (1 + (duration - left) / duration)));
}

void Event27_UI::freshTime(std::int64_t secondsLeft) {
    left_time = secondsLeft;
    startTime = preciseTime();
    // A call while the loop runs only replaces the starting values, which the next tick picks up;
    // a second loop is never added.
    if (std::exchange(ticking, true)) return;
    quor::loopCall(kTick, ctl.call([this] {
        // Catches a countdown closed between two ticks, while the check after tick() catches one
        // that closed itself.
        if (!ticking) return Loop::Break;
        tick();
        return ticking ? Loop::Continue : Loop::Break;
    }));
}

void Event27_UI::tick() {
    // Taken from the clock rather than by counting ticks, so late ticks add no drift. Rounding up
    // shows 9.6 seconds as 10, and left turns negative only a full second after the end, so 0 is
    // shown first.
    const auto left = static_cast<std::int64_t>(std::ceil(*left_time - (preciseTime() - startTime)));
    if (left < 0) {
        closeFreshTime();
        // The time-over dialog is the art pack's; without it the quest ends as it does in the lobby.
        if (ctl._last_in_theme && ctl.isResDownLoaded()) {
            showTimeOver();
            ctl.req = true;
        } else {
            EventControl::getInstance().removeEvent(EventControl27::kId);
            disableLobbyBtn();
        }
        return;
    }
    const auto duration = static_cast<double>(ctl.questDuration);
    // Runs from 0 at the start to 1 at the end, and is kept current inside a machine too, as the
    // lobby check comes after it.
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
    // Only the value to count towards is set here, not the label's text. Entries without a label
    // are skipped.
    for (auto& [key, label] : jackpots_)
        if (label.label) label.end_v = static_cast<double>(jackpot(left));
}

void Event27_UI::closeFreshTime() {
    // Cleared first, which is how the loop in freshTime learns to stop. The record is dropped
    // after the screens are closed.
    ticking = false;
    if (const Ref<Label> label = lobby_time_bar.as<Label>()) label->setText("00:00:00");
    closeSelect();
    closeMap(true);
    ctl.dropRecord();
    questClosed = true;
}

}
