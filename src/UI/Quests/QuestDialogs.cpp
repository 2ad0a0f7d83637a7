/*
 * Shows a chapter's map and the dialogs that pay out its rewards. showMap gives QuestMap a kit, a
 * state and hooks, and through the hooks the map comes back for its sounds, for play, for
 * showCollect and for showBigBox. The final box ends the run: its buttons close the map, drop the
 * record and ask for fresh info. closeMap returns either to the lobby's music or to the map of
 * chapters. map_layer holds the open map, and showing bars a second one until closeMap or the exit
 * from the lobby clears it.
 */
#include "UI/Quests/QuestScreens.h"

#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/Amounts.h"
#include "Model/Theme/Effects.h"
#include "UI/Header/Header.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Quests/QuestPanel.h"
#include "UI/Screen.h"
#include "Utils/NumberText.h"
#include "engine/audio/Audio.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

constexpr int kMapZ = 4;

constexpr int kWaveCoins = 300;
constexpr int kNextWaveAt = 250;
// Holds back the first wave of coins; the waves that follow start with a lead of 0.
constexpr double kFirstWaveLead = 1.5;

constexpr double kCoinFramesPerSecond = 24;

// The limit itself is already short: with fullBelow at 1,000,000, a value of 999,999 is written in
// full and 1,000,000 goes through FONTS::format.
std::string shortOrFull(Coins value, Coins fullBelow) {
    return value < fullBelow ? FONTS::formatFull(value) : FONTS::format(value);
}

}

using namespace quest_panel;

// The map.

void Event27_UI::showMap() {
    // Below step 1 there is no place on the map to show, so the record is dropped and asked for
    // again.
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
    // Cleared after the state has copied it, so one map gets the move to the next act and a
    // reopened one does not.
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
    // The final box is the last entry of each list; an empty list counts as 0.
    const Coins box = ctl.getRewards().empty() ? 0 : ctl.getRewards().back();
    const std::int64_t stars = ctl.getStars().empty() ? 0 : ctl.getStars().back();
    // The clamp keeps the index difficulty - 1 below between 0 and 2, even when the level is 0.
    const int difficulty = std::clamp(ctl.getCurrentDiffcultyLevel(), 1, 3);
    std::string figure = "+J" + shortOrFull(box, 1'000'000);
    // Stars join the figure just when there are coins too; the loyalty points follow in either
    // case.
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

// With a map of chapters each chapter has its own track, so select_part 2 gives "bgm_map_2".
std::string Event27_UI::mapMusic() const {
    return ctl.hasBigMap() ? fmt::format("bgm_map_{}", ctl.select_part) : "bgm_map";
}

void Event27_UI::markDifficulty(LayoutNode& map) const {
    const int recorded = ctl.data["user_quest_diffculty"].asInt(2);
    // A recorded 0 gives way to the finished difficulty: with 0 on record and overed_diffculty at
    // 3, "stamp3" is the one shown.
    const int difficulty = recorded != 0 ? recorded : ctl.data["overed_diffculty"].asInt();
    // Without an active stamp event the three stamps stay as the layout has them.
    if (StampControl::getInstance().isActive())
        for (int each = 1; each <= 3; ++each)
            map.setShown(fmt::format("stamp{}", each), each == difficulty);
    map.setShown("text10_easy", difficulty == 1);
    map.setShown("text10", difficulty != 1);
    // These marks follow the current level and not the record used above. Level 3 shows "Node_m+h"
    // with "h1" in it.
    const int current = ctl.getCurrentDiffcultyLevel();
    map.setShown("Node_e", current == 1);
    map.setShown("Node_m+h", current >= 2);
    map.setShown("m1", current == 2);
    map.setShown("h1", current == 3);
}

// The fields are emptied before the test for a map, so a second call ends there and neither closes
// nor logs again.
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
        // The exchange empties the kept stamp as it is handed over, so it cannot be given out
        // twice.
        if (StampControl::getInstance().isOpen() && ctl.stampData)
            StampControl::getInstance().onSlotStampData(std::exchange(ctl.stampData, Value()), StampSource::Quest);
        return;
    }
    // The chapters come back, and a kept stamp follows, the golden card after it when every seal is won.
    audio().stopMusic();
    quor::laterCall(0.05, ctl.call([this] { showBigMap(); }));
    // Runs three seconds after showBigMap is asked for, and looks at the stamp then and not now,
    // since it may have been handed out in between.
    quor::laterCall(3.05, ctl.call([this] {
        if (!StampControl::getInstance().isActive() || !ctl.stampData) return;
        const bool cardFollows = ctl.isShowGoldenCard;
        Callback<> then = cardFollows ? ctl.call([this] { showGoldenCard(); }) : Callback<>();
        StampControl::getInstance().onSlotStampData(std::exchange(ctl.stampData, Value()), StampSource::Quest, false,
                                                    then);
    }));
}

// A percentage that arrives with no map open is dropped.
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
    // One level above the final box, which opens at kDialogZ.
    dialog->open(kDialogZ + 1);
    dialog->runTimeLine(0, 318);
    stopMusic("bgm_map");
    playMusic("quest_coins");
    // Coins alone take the first bag, coins with stars the second, stars alone the third.
    const std::string_view bag = stars == 0 ? "coinsDialog" : coins > 0 ? "dadaizi_daxingxing" : "daxingxing";
    const Ref<Node> bagAt = dialog->control("bag");
    // The opening plays once and then gives way to the looping "animation2"; the test of the name
    // keeps later completions from starting the loop over.
    if (const Ref<Clip> opening = addSpineAnimation(
            bagAt, {.path = fmt::format("act_wr/spine/{}/spine", bag), .animation = "animation1", .keep = true}))
        opening->onComplete(dialog->call([opening](const std::string& played) {
            if (played == "animation1") opening->play("animation2", true);
        }));
    dialog->after(
        1, [bagAt] { bagAt->add<Particles>("act_wr/particle/coinsDialog_particle.plist")->setBlend(Blend::Additive); },
        bagAt);
    // Chosen by the final number of stars, so the word does not change while the figure climbs.
    const std::string unit = stars > 1 ? " STARS" : " STAR";
    const auto coinText = [](Coins value) { return shortOrFull(value, 10'000'000'000) + " COINS"; };
    dialog->setShown("coins", coins > 0);
    dialog->setShown("star", stars > 0);
    // The labels start at a fifth of the reward: 1,000,000 coins begin as 200,000, and the count
    // below climbs from there.
    if (coins > 0) dialog->setText("coins", coinText(coins / 5));
    if (stars > 0) dialog->setText("star", FONTS::formatFull(stars / 5) + unit);
    const Ref<Label> coinLabel = dialog->control<Label>("coins");
    const Ref<Label> starLabel = dialog->control<Label>("star");
    constexpr double kCount = 2.5;
    constexpr double kStep = 0.06;
    dialog->after(2.7, [coinLabel, starLabel, coins, stars, unit, coinText] {
        // 2.5 / 0.06 is cut to 41 steps, so the last one falls 2.46 seconds after the count
        // starts.
        const int steps = static_cast<int>(kCount / kStep);
        for (int k = 1; k <= steps; ++k)
            coinLabel->after(k * kStep, [=] {
                // The main figure climbs from its fifth in equal steps; the stars follow the coins.
                const std::int64_t main = coins > 0 ? coins : stars;
                const std::int64_t from = main / 5;
                // For 1,000 coins the count starts from 200, and step 20 of 41 shows 200 + 800 *
                // 20 / 41, rounded to 590. The last step sets the exact reward, whatever the
                // rounding did before.
                const std::int64_t shown =
                    k == steps ? main : std::llround(from + static_cast<double>(main - from) * k / steps);
                if (coins > 0) {
                    coinLabel->setText(coinText(shown));
                    // The stars keep the coins' share: with 500 of 1,000 coins showing, 50 stars
                    // read 25. Multiplying first keeps the fraction that an early division would
                    // lose, and this branch has coins above 0 to divide by.
                    if (stars > 0) starLabel->setText(FONTS::formatFull(timesCoins(stars, shown) / coins) + unit);
                } else {
                    starLabel->setText(FONTS::formatFull(shown) + unit);
                }
            });
    });
    dialog->setTouchable("Button_1", false);
    // The count ends at about 2.7 + 2.46 = 5.16 seconds, so the button opens just after the full
    // reward is shown.
    dialog->after(5.3, [dialog] { dialog->setTouchable("Button_1", true); });
    // The coins start from the button, so they fly before the dialog hides. The map's resume may
    // be empty and is tested.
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
    // The finished difficulty picks the art here, while the points paid on collecting come from
    // the current level read further down.
    const int shown = ctl.data["overed_diffculty"].asInt(2);
    dialog->setShown("easy1", shown == 1);
    dialog->setShown("MEDIUM1", shown == 2);
    dialog->setShown("hard1", shown == 3);
    dialog->setShown("icon_easy", shown == 1);
    dialog->setShown("icon", shown > 1);
    // Stars and loyalty points appear for medium and hard; the easy box shows its coins alone.
    if (shown > 1) {
        // The hard box writes its stars through FONTS::format, the medium one in full.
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
    // The light joins at 1.5 seconds, behind the other content of "root", and fades in from clear.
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
    // Both buttons collect, so both stay shut until 3.25 seconds have passed.
    for (const char* button : {"btn_collect", "wr_blackboard2/Button_1"})
        dialog->setTouchable(button, false);
    dialog->after(3.25, [dialog] {
        for (const char* button : {"btn_collect", "wr_blackboard2/Button_1"})
            dialog->setTouchable(button, true);
    });
    // The map closes while the record still stands. Then the record goes, the chosen chapter
    // returns to 0, and fresh info is asked for, so that the quest starts over from a new choice.
    const auto collect = [this, dialog, box, finished] {
        quor::flyCoinsOnButton(dialog->control("btn_collect"), box);
        dialog->hide();
        closeMap(false);
        ctl.dropRecord();
        ctl.select_part = 0;
        ctl.requestInfo();
        // Level 0 earns nothing, and the test also keeps the index finished - 1 from going below
        // 0.
        if (finished >= 1)
            LuckyCodeControl::getInstance().addLoyaltyPoint(EventControl27::QUEST_LOYALTY_POINTS[finished - 1]);
    };
    bindQuestButton(*dialog, "btn_collect", collect);
    bindQuestButton(*dialog, "wr_blackboard2/Button_1", collect);
}

// The children of "coins" give the places to fall from and are hidden themselves. Each wave sets
// off the next one, so the rain goes on while the dialog's callbacks run.
void Event27_UI::rainCoins(LayoutNode& dialog, double lead) {
    const Ref<Node> drops = dialog.control("coins");
    const std::vector<Ref<Node>> points = drops->children();
    for (const Ref<Node>& point : points)
        point->setVisible(false);
    // Without a place to fall from, the random index below would have the range 0 to -1.
    if (points.empty()) return;
    std::vector<std::string> frames;
    for (int frame = 1; frame <= kCoinFrames; ++frame)
        frames.push_back(fmt::format("act_wr/newcoins/{}.png", frame));
    // The callbacks run long after this call, so they hold a Ref instead of the reference
    // parameter.
    const Ref<LayoutNode> owner(dialog);
    for (int coin = 1; coin <= kWaveCoins; ++coin) {
        // Coins come 0.05 seconds apart with 0.5 to 1.5 seconds of scatter: coin 100 of the first
        // wave falls 7 to 8 seconds after the call.
        const double wait = lead + 0.05 * coin + rng().between(5, 15) / 10.0;
        const Ref<Node>& at = points[rng().between(0, static_cast<int>(points.size()) - 1)];
        drops->after(wait, [this, owner, drops, at, frames, coin] {
            const Ref<Sprite> falling = drops->add<Sprite>({.position = at->position() + Vec2{0, 500}}, frames.front());
            falling->setScale(rng().between(50, 80) / 100.0);
            falling->setRotation(rng().between(0, 360));
            falling->setOpacity(0);
            falling->run(act::forever(act::animate(frames, 1.0 / kCoinFramesPerSecond)));
            // It starts 500 above its point and ends 1000 below it.
            falling->run(act::spawn(act::fadeIn(0.1), act::moveBy(1.3, {0, -1500})));
            // The sprite goes at 1.6 seconds, after its fall of 1.3. Coin 250 of 300 calls the
            // next wave just before that, so the new wave follows on the tail of this one.
            falling->run(act::sequence(act::delay(1.6), owner->call([this, owner, coin] {
                if (coin == kNextWaveAt) rainCoins(*owner, 0);
            }),
                                       act::removeSelf()));
        });
    }
}

}
