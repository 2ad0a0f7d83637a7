/*
 * Runs the jackpot pick as a step of the spin: the step's record is taken out of the results,
 * checked for a winning key, and passed to a board whose closing callback hands the spin on. On
 * the board a touch leads to onEveShowResult, which takes the next key from the record, raises
 * that jackpot's count and either lets touches back in or goes on to onEveExit. Delays are
 * scheduled from the pick, so the timings in the rules must fit one another. Tile numbers, list
 * places and value places count from 1, while the vectors that hold the nodes count from 0.
 */
#include "Themes_free/features/JackpotPick.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kScreenZ = 3;
constexpr double kPressedScale = 0.97;
constexpr double kLeftFade = 0.3;

void showFooter(Theme& theme, bool shown) {
    if (theme.ctl && theme.ctl->footer) theme.ctl->footer->setVisible(shown);
}

}

void JackpotPick::onInit() {
    // The step's name is also the key under which jackpot_game finds its record in the results.
    theme.defineStep(rules_.step, [this](Value& rets) { jackpot_game(rets); });
}

void JackpotPick::jackpot_game(Value& rets) {
    Value record = rets.take(rules_.step);
    // The match board leaves here, before the hooks below are reached.
    if (rules_.match) return openMatch(std::move(record));
    if (beforeOpen) beforeOpen();
    // Without a won jackpot there is nothing to pick for; the jackpot's own steps still follow.
    if (!namesWinner(record)) return theme.handOn();
    // The winner check has already passed, and a list rewritten here is not checked again.
    if (prepare) prepare(record);
    if (open) return open(record);
    // The callback runs once the exit timeline is over; handing on there keeps the spin waiting
    // while the board is up.
    create<DuzeveJackpotGame>(theme, rules_, std::move(record), theme.call([this] {
        showFooter(theme, true);
        theme.handOn();
    }))->show();
}

// Only the last entry decides, as the list ends on the pick that wins. With a prize keyed "mini",
// the list mini, grand, mini has size 3, so items[3] is "mini" and the answer is true.
bool JackpotPick::namesWinner(const Value& record) const {
    const Value& items = record[rules_.itemsKey];
    if (items.empty()) return false;
    const std::string last = items[items.size()].asText();
    return std::ranges::any_of(rules_.prizes, [&](const Prize& prize) { return prize.key == last; });
}

// The rules are held by reference, so the feature that owns them must outlive the board. The
// record is moved in, because picks take entries from it.
DuzeveJackpotGame::DuzeveJackpotGame(Theme& owner, const JackpotPick::Rules& rules, Value record, Callback<> done)
    : LayoutNode(owner.getPic(rules.folder + rules.layout)), theme(owner), rules_(rules), data(std::move(record)),
      csbPath(owner.getPic(rules.folder)), callback(std::move(done)) {}

// Tile "btn_1" lands in buttons[0], hence the index - 1 elsewhere. Banners point into the prizes
// of the rules, and initLayout comes last because it walks the finished banner list.
void DuzeveJackpotGame::loadControls() {
    root_ = control("bg");
    for (int index : range(1, rules_.tiles))
        buttons.push_back(root_->descendant<Control>(fmt::format("btn_{}", index)));
    for (const JackpotPick::Prize& prize : rules_.prizes) {
        Banner banner{.prize = &prize, .node = root_->descendant(prize.banner)};
        // The marker pattern comes from the rules at run time, so fmt::runtime is needed in place
        // of a compile-time checked format.
        for (int marker : range(1, rules_.wins))
            banner.markers.push_back(banner.node->descendant(fmt::format(fmt::runtime(rules_.marker), marker)));
        banner.value = (rules_.labelInBanner ? banner.node : root_)->descendant<Label>(prize.label);
        nodeList.push_back(std::move(banner));
        selectCount[prize.key] = 0;
    }
    initLayout();
}

void DuzeveJackpotGame::initLayout() {
    const Value& values = data["jackpot_game_value"];
    for (Banner& banner : nodeList)
        banner.value->setText("$" + FONTS::format(values[banner.prize->valueIndex].asInt64()));
    const Ref<Node> arrow = control("arrow");
    // The moves add up to zero (3 - 6 + 3), so the arrow does not drift however long it loops; one
    // round takes 1 second.
    arrow->run(act::forever(act::sequence(act::moveBy(0.2, {0, 3}), act::delay(0.1), act::moveBy(0.4, {0, -6}),
                                          act::delay(0.1), act::moveBy(0.2, {0, 3}))));
}

void DuzeveJackpotGame::show() {
    setVisible(true);
    showFooter(*theme, false);
    runTimeLine(rules_.enter.from, rules_.enter.to);
    initEvent();
    theme->playMusic(rules_.music, false, true);
    theme->addChild(this, kScreenZ);
}

void DuzeveJackpotGame::initEvent() {
    for (int index : range(1, static_cast<int>(buttons.size()))) {
        Control& button = *buttons[index - 1];
        button.setTouchEnabled(true);
        // The index is captured by value, as the loop variable is gone by the time of a touch.
        button.onTouch(call([this, index, &button](TouchPhase phase) {
            switch (phase) {
            case TouchPhase::Began:
                button.setScale(kPressedScale);
                quor::playMusic("game2");
                break;
            case TouchPhase::Ended:
                button.setScale(1);
                // Recorded before the reveal, so that setAllTouchEnabled already counts this tile
                // as picked.
                selectList.push(index);
                onEveShowResult(index);
                break;
            // A cancelled touch restores the size without counting as a pick.
            case TouchPhase::Cancelled: button.setScale(1); break;
            case TouchPhase::Moved: break;
            }
        }));
    }
}

// The pointer leads into nodeList and is kept by delayed callbacks, so the list must not grow
// after loadControls. Null means that no prize has this key.
DuzeveJackpotGame::Banner* DuzeveJackpotGame::bannerOf(std::string_view key) {
    for (Banner& banner : nodeList)
        if (banner.prize->key == key) return &banner;
    return nullptr;
}

// The tile index only says where the reveal plays; the jackpot comes from the front of the list.
// With wins at 3, a key's first two picks give counts 1 and 2 and the game goes on, and its third
// gives 3 and ends it.
void DuzeveJackpotGame::onEveShowResult(int index) {
    Value items = data.table(rules_.itemsKey);
    Banner* banner = nullptr;
    // A key that no banner has is skipped, as a list that runs out ends the game without a winner.
    while (!banner && !items.empty()) {
        banner = bannerOf(items.removeAt(1).asText());
    }
    if (!banner) return onEveExit();

    theme->playMusic(rules_.revealSound);
    const int count = ++selectCount[banner->prize->key];
    Control& tile = *buttons[index - 1];
    addFrameAnimation(root_, {.pattern = csbPath + rules_.revealPrefix + banner->prize->colour + "/%d.png",
                              .count = rules_.revealFrames,
                              .position = tile.position(),
                              .end = FrameEnd::Hold});
    tile.setVisible(false);
    tile.setEnabled(false);
    setAllTouchEnabled(false);

    const bool won = count >= rules_.wins;
    // By default touches return at 2.5, just before this runs at 2.6, so another pick may already
    // have raised the count. The captured copy keeps this marker on its own place: count 2 uses
    // markers[1].
    after(rules_.markerAt, [this, banner, count] {
        addFrameAnimation(banner->node, {.pattern = csbPath + "click_out/%d.png",
                                         .count = rules_.markerFrames,
                                         .position = banner->markers[count - 1]->position(),
                                         .end = FrameEnd::Hold});
        theme->playMusic(rules_.markerSound);
    });
    // Returning before the rearm is scheduled keeps the tiles locked through the ending.
    if (won) return onEveExit(banner);
    after(rules_.rearmAt, [this] { setAllTouchEnabled(true); });
}

// Touch needs a tile that is unpicked, while brightness follows `enabled` on every tile. The
// colour, when given, goes to unpicked tiles alone.
void DuzeveJackpotGame::setAllTouchEnabled(bool enabled, std::optional<Color> colour) {
    for (int index : range(1, static_cast<int>(buttons.size()))) {
        Control& button = *buttons[index - 1];
        // Picked tiles stay out of play.
        const bool picked = selectList.contains(index);
        button.setTouchEnabled(enabled && !picked);
        button.setBright(enabled);
        if (colour && !picked) button.setColor(*colour);
    }
}

void DuzeveJackpotGame::showLeftItems() {
    Value left = data.table(rules_.leftKey);
    for (int index : range(1, static_cast<int>(buttons.size()))) {
        // Picked tiles use up no entry, so the list pairs with the unpicked ones in order: with 1
        // and 3 picked, the first entry goes to tile 2 and the second to tile 4. Once the list is
        // empty, the remaining tiles stay closed.
        if (selectList.contains(index) || left.empty()) continue;
        const Banner* banner = bannerOf(left.removeAt(1).asText());
        // An unknown key has still used up its entry, so this tile stays closed and later ones
        // keep their pairing.
        if (!banner) continue;
        Control& tile = *buttons[index - 1];
        root_->add<Sprite>({.position = tile.position()},
                           csbPath + rules_.revealPrefix + banner->prize->colour + "/" + rules_.leftPicture);
        tile.run(act::fadeOut(kLeftFade));
    }
}

// Null means the list ran out without a winner: the wait is then 0 and neither the leftovers nor
// the blinking are scheduled. After a win the delays all start now, not one after another; by
// default the leftovers and the blinking come at 3 and the exit at 5, so both must lie before
// winWait to be seen.
void DuzeveJackpotGame::onEveExit(const Banner* won) {
    setAllTouchEnabled(false, rules_.dimmed);
    const double wait = won ? rules_.winWait : 0;
    if (won && !rules_.leftKey.empty()) after(rules_.leftAt, [this] { showLeftItems(); });
    if (won)
        after(rules_.blinkAt, [this, won] {
            addFrameAnimation(won->node->parent(), {.pattern = csbPath + "click_tip_" + won->prize->colour + "/%d.png",
                                                    .count = rules_.blinkFrames,
                                                    .position = won->node->position(),
                                                    .end = FrameEnd::Loop});
        });
    after(wait, [this] {
        showFooter(*theme, true);
        runTimeLine(rules_.exit.from, rules_.exit.to);
        after(rules_.exit.seconds(), [this] {
            // The callback is taken out of its field before it is called, and the board removes
            // itself last, since nothing here may use its fields once it is gone.
            callback.take()();
            removeFromParent();
        });
    });
}

JackpotPick::Rules JackpotPick::twelveTileMatch() {
    // Fields not named here keep the defaults of Match, such as armAt at 2.5. Those set to {} or
    // nullopt are written out because their defaults are not empty: without them the board would
    // get the tap clip and the collect page, for instance. The numbers hang together: 3 jackpots
    // times perJackpot 4 fill the 12 tiles. Designated initializers must follow the order in which
    // the struct declares its fields.
    return Rules{.step = "jackpot_game",
                 .match = Match{.left = Match::Left::CountedFromBoard,
                                .perJackpot = 4,
                                .winner = Match::Winner::LastPick,
                                .marks = 4,
                                .jackpots = {"grand", "major", "minor"},
                                .closedKey = {},
                                .closedMost = 0,
                                .layout = "jackpot_game/jackpot_game",
                                .tileLayer = "btn_list",
                                .tileName = "gold_{}",
                                .cover = "btn",
                                .faces = Match::Faces::Picture,
                                .litFaces = {1},
                                .dimFaces = {2},
                                .markName = "item_{}",
                                .tiles = 12,
                                .faceChild = "result",
                                .facePicture = "jackpot_game/result_{}.png",
                                .valuesKey = "jackpot_game_value",
                                .raisesHeader = true,
                                .tapPause = 0.5,
                                .pressedScale = 1,
                                .tapClip = {},
                                .revealAt = 0.01,
                                .coverFade = 0,
                                .markAfter = 0.6,
                                .markFade = 0,
                                .markClip = {},
                                .markLoop = {},
                                .wonLoop = {},
                                .othersAt = 2,
                                .resultAt = 5,
                                .music = {},
                                .pressSound = "game2",
                                .markSound = {},
                                .collect = std::nullopt,
                                .frames = Match::Frames{.decideAt = 2.5},
                                .picksKey = "items",
                                .rowLayer = "bg",
                                .revealSound = "w6",
                                .faceFade = 0.2}};
}

}
