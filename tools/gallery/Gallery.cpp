#include "gallery/Gallery.h"

#include "Model/Theme/Theme.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "gallery/ContactSheet.h"
#include "gallery/Run.h"
#include "harness/AskedMeetings.h"
#include "harness/Client.h"
#include "harness/SideClear.h"
#include "harness/Tapper.h"
#include "harness/Workers.h"
#include "server/GameServer.h"
#include "server/slots/Machine.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace tools {

namespace fs = std::filesystem;
using platform::List;

namespace {

/// The lobby fetches it for the machines of the common jackpot, but is left before it has.
constexpr const char* kJackpotSymbolPack = "res/commonJackpot/jackpot_item";
/// The events whose panels a machine shows beside its reels.
const std::vector<int> kSideWidgetEvents{0, 1, 10};
/// The timed events that a player may meet all at once, and the packs of those that show a widget in a machine.
const std::vector<int> kEveryEvent{0, 1, 2, 4, 5, 7, 8, 9, 10, 21, 27, 28, 29, 30};
const std::vector<std::string> kEventPacks{kJackpotSymbolPack, "res/houseprize",   "res/blast", "res/evt28",
                                           "res/event/event7", "res/dailymission", "res/act_wr"};
/// The one edition that lays its screens out for a tablet.
constexpr const char* kTabletEdition = "orvane-ios";
/// The second family on iOS, and the video chest's pack.
constexpr const char* kChestTabletEdition = "ios";
constexpr const char* kChestPack = "res/treasurebox";

struct Entry {
    std::string name;
    Setting setting;
    std::function<void(Studio&)> show;
    /// For a machine: the folder of its episodes' pictures.
    std::string episodeSheet{};

    std::string sheet() const { return name.substr(0, name.find('/')); }
};

auto& registered() {
    static std::multimap<std::string, Entry> entries;
    return entries;
}

GameOptions optionsFor(const Setting& setting) {
    GameOptions options{.edition = setting.edition,
                        .tablet = setting.tablet,
                        .sets = setting.sets,
                        .player = setting.player,
                        .economy = setting.economy};
    if (setting.tablet) options.frameSize = {1024, 768};
    if (setting.frame) options.frameSize = *setting.frame;
    if (!setting.date.empty()) options.date = setting.date;
    options.events = setting.events;
    return options;
}

void setStage(Studio& game, const Setting& setting) {
    if (setting.stage == Stage::Bare && setting.machine == 0) return game.startBare(setting.packs);
    game.start();
    for (const std::string& pack : setting.packs)
        game.install(pack);
    if (setting.machine != 0)
        game.enter(setting.machine);
    else if (setting.stage == Stage::Machine)
        game.enter(game.server().machineIds().front());
    else if (setting.stage == Stage::Lobby)
        game.toLobby();
}

/// Taps spin until the reels turn. A tap can open a pop-up in place of the spin (a goal reached by the last feature's
/// win shows itself at the next paid spin); the forced episode would then wait for the next spin, and each later
/// picture would come one episode late.
void spinUntilTurning(Studio& game) {
    constexpr int kMostTries = 4;
    constexpr double kStartTimeout = 5;
    for (int tries = 0; tries < kMostTries; ++tries) {
        game.playOut();
        game.spin();
        if (game.tryUntil(client::areReelsTurning, kStartTimeout)) return;
    }
    platform::fail(fmt::format("the reels did not turn after {} spins; {}", kMostTries, game.describeScreen()));
}

/// Waits for the reels to stop. A machine may hold them back for a pick, as a strike that needs a cover tapped in each
/// column: what was not within reach as they began to turn, outside the header and footer, is tapped once it has stood
/// a while.
void waitForReels(Studio& game) {
    constexpr double kPatience = 2;
    std::vector<platform::Ref<platform::Node>> furniture;
    for (const platform::TapTarget& target : platform::engine().input().tapTargets())
        furniture.push_back(target.node);
    std::vector<std::pair<platform::Ref<platform::Node>, double>> since;
    game.waitUntil([&] {
        if (!client::areReelsTurning()) return true;
        for (const platform::TapTarget& target : platform::engine().input().tapTargets()) {
            if (client::isInBar(*target.node) || std::ranges::find(furniture, target.node) != furniture.end()) continue;
            const auto seen =
                std::ranges::find(since, target.node, &std::pair<platform::Ref<platform::Node>, double>::first);
            if (seen == since.end()) {
                since.emplace_back(target.node, game.elapsed());
            } else if (game.elapsed() - seen->second >= kPatience) {
                furniture.push_back(target.node);
                game.tap(target.point);
                break;
            }
        }
        return false;
    });
}

/// Pictures at growing intervals from the moment the reels stop, and of the first things that ask for a tap.
void filmEpisode(Studio& game, const std::string& episode, const std::string& stem, double delay) {
    constexpr int kMostDialogs = 4;
    // A feature may open a moment after the reels stop, with the spin button still within reach.
    constexpr double kDialogGap = 4, kDialogSettle = 1, kTimeout = 900, kLookInterval = 0.1, kSettleTime = 1;
    List<double> moments;
    for (const double moment : {0.6, 2.5, 8.0, 15.0, 26.0})
        moments.push(moment + delay);
    int pictures = 0, dialogs = 0;
    double lastDialog = -kDialogGap;
    const auto take = [&] { game.shot(fmt::format("{}-{}.png", stem, ++pictures)); };

    // Whatever the last episode left is cleared before this one is forced, so that no spin but this one can take it.
    game.playOut();
    game.force(episode);
    spinUntilTurning(game);
    game.tapper().begin(game.elapsed());
    game.tapper().dismissPatience = game.tapper().patience;
    waitForReels(game);
    const double stopped = game.elapsed();
    for (double busyAt = stopped; pictures == 0 || game.elapsed() - busyAt < kSettleTime; game.wait(kLookInterval)) {
        const double time = game.elapsed() - stopped;
        if (time > kTimeout) break;
        if (!moments.empty() && time >= moments.front()) {
            moments.popFront();
            take();
        }
        if (game.atRest()) continue;
        busyAt = game.elapsed();
        const auto point = game.tapper().next(game.elapsed());
        if (!point) continue;
        const bool pictured = time - lastDialog >= kDialogGap && dialogs++ < kMostDialogs;
        lastDialog = time;
        if (!pictured) {
            game.tap(*point);
            continue;
        }
        // A dialog shown again is asked of at once, while it still pops up: it is pictured once it stands, and
        // tapped at the next look, where its button then is.
        game.wait(kDialogSettle);
        take();
        busyAt = game.elapsed();
    }
    game.playOut(1 + kDialogGap * kMostDialogs);
    if (!game.server().forced().empty())
        platform::fail(fmt::format("the episode \"{}\" was forced but never played", episode));
}

void filmEpisodes(Studio& game, const Setting& setting, const fs::path& folder, bool checkSides) {
    if (!checkSides) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    game.shot(folder / "00-base.png");
    filmEpisode(game, "win", folder / "01-win", setting.episodeDelay);
    for (const standin::Episode& episode : game.server().machine(setting.machine).episodes)
        if (!episode.name.ends_with("_again"))
            filmEpisode(game, episode.name, folder / episode.name, setting.episodeDelay);
}

/// Gives what went wrong (`problems`) and the most draw calls of a frame pictured (`calls`). A screen that fails is
/// pictured all the same, since that helps to mend it.
Value picture(const Entry& entry, const fs::path& folder, bool checkSides = false) {
    const fs::path stem = folder / entry.name;
    if (!checkSides) fs::create_directories(stem.parent_path());
    Studio game(optionsFor(entry.setting), stem);
    if (checkSides) game.checkSidesInstead();
    std::string failure;
    try {
        if (entry.setting.account) entry.setting.account(game.account());
        setStage(game, entry.setting);
        if (entry.show) entry.show(game);
        game.wait(entry.setting.wait);
        game.shot(stem.string() + ".png");
        if (!entry.episodeSheet.empty()) filmEpisodes(game, entry.setting, folder / entry.episodeSheet, checkSides);
        if (!checkSides) fs::remove(stem.string() + "-failed.png");
    } catch (const std::exception& error) {
        const auto* ours = dynamic_cast<const platform::Error*>(&error);
        failure = fmt::format("{}\n{}\n", error.what(), ours ? ours->traceback() : "");
        game.shot(stem.string() + "-failed.png");
    }
    const int calls = game.mostDrawCalls();
    game.stop();
    Value meetings = Value::list(), asked = Value::list();
    for (const std::string& meeting : game.sideMeetings())
        meetings.push(meeting);
    for (const std::string& meeting : game.askedSideMeetings())
        asked.push(meeting);
    return Value::map(
        {{"problems", failure + game.problems()}, {"calls", calls}, {"meetings", meetings}, {"asked", asked}});
}

/// The entry as it shows on a tablet: its own edition and screen shape give way, since only one edition has a tablet
/// layout. An entry that is a tablet already keeps its setting.
Setting onTablet(Setting setting) {
    if (setting.tablet) return setting;
    setting.tablet = true;
    setting.edition = kTabletEdition;
    setting.frame.reset();
    return setting;
}

/// A phone of 19.5:9. Most editions stretch the design over it; the one that lays screens out for a tablet lays them
/// out by the screen's shape, and so widens them.
constexpr platform::Size kWidePhone{2340, 1080};

/// An entry that is a tablet or sets its own screen keeps it on a wide phone.
Setting onDevice(Setting setting, Device device) {
    if (device == Device::Tablet) return onTablet(std::move(setting));
    if (device == Device::WidePhone && !setting.tablet && !setting.frame) {
        setting.edition = kTabletEdition;
        setting.frame = kWidePhone;
    }
    return setting;
}

/// The entry where the video chest shows: only the second family has it, at the first economy, with its pack. That
/// family lays no screen out for a tablet or a wide phone, so there it stretches the phone's design.
Setting withChest(Setting setting, Device device) {
    setting.packs.emplace_back(kChestPack);
    setting.economy = 1;
    setting.edition = device == Device::Tablet ? kChestTabletEdition : "";
    setting.tablet = device == Device::Tablet;
    setting.frame.reset();
    if (device == Device::WidePhone) setting.frame = kWidePhone;
    return setting;
}

/// The machine as it first shows with the house prize and the events that put a panel beside its reels.
Entry sideWidgets(int id) {
    const Setting setting{.machine = id, .packs = {kJackpotSymbolPack, "res/houseprize"}, .events = kSideWidgetEvents};
    return {fmt::format("side-widgets/{}", id), setting, [](Studio& game) {
                // The house prize opens its page once by itself. Its own close button, since a machine's entry may
                // show a dialog of its own.
                game.wait(1);
                if (game.sees("houseprize/btn_close")) game.tap("houseprize/btn_close");
            }};
}

/// The machine as a veteran meets it with every timed event on: their icons, panels and boxes beside the reels, the
/// blast node, and the mission icon while its first mission runs and once it is done.
Entry everyEvent(int id) {
    const Setting setting{.machine = id, .packs = kEventPacks, .events = kEveryEvent};
    return {fmt::format("all-events/{}", id), setting, [](Studio& game) {
                game.wait(1);
                if (game.sees("houseprize/btn_close")) game.tap("houseprize/btn_close");
                // The mission icon stands taller while its mission runs than once it is done; the prize's page has
                // slid shut by then.
                game.wait(1);
                game.snap("mission");
                game.push("reset_mission", json(R"({"left_ts": 40000, "score": 420, "step": 0, "mission_id": 8,
                    "target_n": 10, "target_x": 2000000, "progress_n": 10, "progress_x": 2000000, "state": 1,
                    "wk_state": 0})"));
                // The widgets as they first stand, then with the tournament joined: its rank panel slides in at the
                // machine's right edge.
                game.wait(1);
                game.snap("first");
                game.push("event_other",
                          json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 3600})"));
                game.push("event_other", json(R"({"event": 4, "type": 2, "dk_best_d": 1234, "dk_best_r": 321,
                    "dk_cur_diamonds": 56, "dk_cur_rank": 480, "dk_up_1_d": 2234, "dk_up_1_r": 320, "dk_up_2_d": 3234,
                    "dk_up_2_r": 319})"));
                game.wait(1);
            }};
}

/// The machine as a player meets it who joined the tournament before entering, with every timed event on: the rank
/// panel comes with the machine's entry, ahead of the machine's own panels, and finds its room once they stand.
Entry joinedBefore(int id) {
    const Setting setting{.stage = Stage::Lobby, .packs = kEventPacks, .events = kEveryEvent};
    return {fmt::format("joined-before/{}", id), setting, [id](Studio& game) {
                game.push("event_other",
                          json(R"({"event": 4, "type": 1, "dk_join_count": 1, "dk_in_left_time": 3600})"));
                game.enter(id);
                // As play first rests after the entry, and again once the entry's own pages have had their time.
                game.wait(1);
                game.snap("entry");
                game.wait(3);
            }};
}

List<Entry> entriesMatching(const std::string& filter) {
    List<Entry> entries;
    for (const auto& [name, entry] : registered())
        entries.push(entry);
    for (int id : client::builtMachines()) {
        const std::string name = fmt::format("machines/{}", id);
        if (std::ranges::find(entries, name, &Entry::name) == entries.end()) entries.push({name, {.machine = id}});
        Entry& machine = *std::ranges::find(entries, name, &Entry::name);
        machine.setting.packs.emplace_back(kJackpotSymbolPack);
        machine.episodeSheet = fmt::format("machine-{}", id);
        entries.push(sideWidgets(id));
        entries.push(everyEvent(id));
        entries.push(joinedBefore(id));
    }
    entries.removeIf([&](const Entry& entry) { return entry.name.find(filter) == std::string::npos; });
    return entries;
}

}

GalleryEntry::GalleryEntry(std::string name, Setting setting, std::function<void(Studio&)> show) {
    if (name.find('/') == std::string::npos) name = "screens/" + name;
    registered().emplace(name, Entry{name, std::move(setting), std::move(show)});
}

void Studio::snap(std::string_view word) {
    // An entry that a test only looks at has no folder, and writes no pictures.
    if (fileStem_.empty()) return;
    shot(fmt::format("{}-{}.png", fileStem_, word));
}

void Studio::shot(const std::string& file) {
    if (checksSides_) {
        const std::string picture = fs::path(file).filename().string();
        // Judged as the sim judges them: by the machine on screen, under the id it was entered by, and the screen.
        const platform::Ref<platform::Node> scene = platform::engine().runningScene();
        const auto machine = scene ? scene->findDescendant<casino::Theme>("theme") : platform::Ref<casino::Theme>();
        const int id = machine ? machine->launch.id : 0;
        const std::string screen = screenOf(options);
        for (const std::string& meeting : sideWidgetMeetings())
            (isAsked(askedMeetings(), id, screen, meeting) ? askedSideMeetings_ : sideMeetings_)
                .push_back(fmt::format("{}: {}", picture, meeting));
        return;
    }
    Harness::shot(file);
    mostDrawCalls_ = std::max(mostDrawCalls_, platform::engine().drawCalls());
}

std::vector<std::string> galleryNames(const std::string& filter) {
    std::vector<std::string> names;
    for (const Entry& entry : entriesMatching(filter))
        names.push_back(entry.name);
    return names;
}

void lookAtEntry(const std::string& name, Device device, const std::function<void(Studio&)>& look) {
    const List<Entry> entries = entriesMatching(name);
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    if (entry == entries.end()) platform::fail(fmt::format("no entry is named \"{}\"", name));
    const Setting setting = onDevice(entry->setting, device);
    Studio game(optionsFor(setting), {});
    setStage(game, setting);
    if (entry->show) entry->show(game);
    game.wait(setting.wait);
    look(game);
    game.stop();
    if (const std::string problems = game.problems(); !problems.empty()) platform::fail(problems);
}

int makeGallery(const std::string& folder, const std::string& filter, int workers, Device device, bool drawCalls,
                bool chest, const std::string& edition) {
    List<Entry> entries = entriesMatching(filter);
    if (entries.empty()) platform::fail(fmt::format("no entry's name contains \"{}\"", filter));
    for (Entry& entry : entries) {
        if (entry.setting.edition.empty()) entry.setting.edition = edition;
        entry.setting =
            chest ? withChest(std::move(entry.setting), device) : onDevice(std::move(entry.setting), device);
    }

    int failures = 0;
    std::set<std::string> sheets;
    const auto job = [&](int index) { return picture(entries[index], folder); };
    runInWorkers(entries.size(), workers, job, [&](int index, const Value& outcome) {
        const std::string problems = outcome ? outcome["problems"].asText() : "it crashed\n";
        const std::string calls = drawCalls && outcome ? fmt::format(" {}", outcome["calls"].asInt()) : "";
        fmt::print("{}{} {}\n{}", problems.empty() ? "ok    " : "FAILED", calls, entries[index].name, problems);
        failures += !problems.empty();
        sheets.insert({entries[index].sheet(), entries[index].episodeSheet});
    });

    sheets.erase("");
    for (const std::string& sheet : sheets)
        for (const std::string& file : makeContactSheets(fs::path(folder) / sheet))
            fmt::print("sheet  {}\n", file);
    return failures;
}

std::vector<std::string> findSideMeetings(const std::string& filter, int workers, Device device, bool chest,
                                          std::vector<std::string>* asked) {
    return findSideMeetings(std::vector<std::string>{filter}, workers, device, chest, asked);
}

std::vector<std::string> findSideMeetings(const std::vector<std::string>& filters, int workers, Device device,
                                          bool chest, std::vector<std::string>* asked) {
    List<Entry> entries;
    for (const std::string& filter : filters) {
        const List<Entry> matching = entriesMatching(filter);
        if (matching.empty()) platform::fail(fmt::format("no entry's name contains \"{}\"", filter));
        for (const Entry& entry : matching)
            entries.push(entry);
    }
    for (Entry& entry : entries)
        entry.setting =
            chest ? withChest(std::move(entry.setting), device) : onDevice(std::move(entry.setting), device);
    std::vector<std::string> found;
    const auto job = [&](int index) { return picture(entries[index], {}, true); };
    runInWorkers(entries.size(), workers, job, [&](int index, const Value& outcome) {
        if (!outcome) return found.push_back(fmt::format("{}: it crashed", entries[index].name));
        if (const std::string problems = outcome["problems"].asText(); !problems.empty())
            found.push_back(fmt::format("{}: {}", entries[index].name, problems));
        for (const Value& meeting : outcome["meetings"])
            found.push_back(fmt::format("{}: {}", entries[index].name, meeting.asText()));
        if (asked)
            for (const Value& meeting : outcome["asked"])
                asked->push_back(fmt::format("{}: {}", entries[index].name, meeting.asText()));
    });
    return found;
}

}
