/*
 * Unrolls a map of chapters between two rollers in the lobby and leads on to the chosen chapter's
 * own map. showBigMap builds the layout, dressChapters marks the chapters, and doBigMapAct starts
 * a timeline with a tick beside it that reads the gap between the rollers and sizes the view to
 * match. When the gap rests beyond its limit, the tick removes itself, clears bigMapBusy_ and
 * hands over to afterBigMapOpened or afterBigMapClosed. bigMap_ holds the open map, and
 * showingBigMap bars a second one until a close or the exit from the lobby clears it.
 */
#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/Effects.h"
#include "UI/Header/Header.h"
#include "UI/Quests/QuestScreens.h"
#include "UI/Screen.h"
#include "UI/common/Scene.h"
#include "Utils/Screens.h"
#include "Utils/Timers.h"
#include "engine/Easing.h"
#include "engine/audio/Audio.h"
#include "engine/widgets/ScrollView.h"

namespace casino {
namespace {

constexpr int kChapters = 4;
constexpr int kBigMapZ = 4;
constexpr int kMaskOpacity = 204;
constexpr double kViewHeight = 816;
constexpr double kClipHeight = 800;
constexpr double kPanelMiddle = 2450;
constexpr double kFullWidth = 1580;
// Limits for a gap at rest: above 1495 the map counts as open, below 30 as closed.
constexpr double kOpenWidth = 1495;
constexpr double kClosedWidth = 30;
constexpr int kBestStatus = 3;
constexpr double kOutOfSight = -1000;

std::string chapterName(int chapter) {
    return fmt::format("0{}", chapter);
}

}

// The big map of chapters, unrolled between the same two rollers as a chapter's map.

Ref<LayoutNode> Event27_UI::showBigMap() {
    if (!quor::isInLobby() || showingBigMap || !ctl.isRecv()) return {};
    const Ref<Scene> scene = Scene::current();
    if (!scene) return {};
    // Set after the scene is found, so a call that ends early leaves the next one free to try.
    showingBigMap = true;
    // lobbyClick ignores the banner while this request is pending, so it is cleared as soon as a
    // map comes up.
    ctl.showMap = false;
    const Owned<LayoutNode> made = create<LayoutNode>(EventControl27::getMapCsb(0));
    Ref<LayoutNode> map = made;
    bigMap_ = map;
    map->node->place({.position = quor::layoutCenter(), .scale = 0.5});
    scene->addNode(map, kBigMapZ);
    map->blockBackKey();
    map->setShown("shadow", false);
    map->showBiggerMask(0, kMaskOpacity);
    map->addLayoutNodeEventListener();

    // The header's button takes the direct way out, without the roll-up that leads to a chapter's
    // map.
    const Callback<> close = ctl.call([this] { closeBigMap(); });
    if (const Ref<Header> header = quor::getHeader()) header->pop_layer_show_lobby(close, true);

    const Ref<ScrollView> view = map->control<ScrollView>("ScrollView_2");
    // View and clip start without width; the tick widens both as the rollers part.
    view->setSize({0, kViewHeight});
    view->setTouchEnabled(false);
    map->control("clipLayer")->setSize({0, kClipHeight});

    const Ref<Node> strip = map->control("upPanel");
    map_time_bar = strip->child("time");
    strip->child("zhen")->run(act::forever(act::rotateBy(3, 360)));
    const Ref<Node> rank = bindQuestButton(*map, "Button_55", [this] { showRankList(); });
    // The layouts draw it at half size: it beats between 0.525 and 0.485 of its art.
    const double rankBase = rank->scale() * 2;
    rank->run(act::forever(act::sequence(act::scaleTo(2.0 / 3, 0.525 * rankBase).ease(ease::sineInOut),
                                         act::scaleTo(1, 0.485 * rankBase).ease(ease::sineInOut))));

    // This fills part_node_arr, which playChapterChange reads once the map has opened.
    dressChapters(*map);
    doBigMapAct(BigMapAct::Open);
    return map;
}

// Chapters count from 1, and their nodes are the panel's children "01" to "04".
void Event27_UI::dressChapters(LayoutNode& map) {
    const Ref<Node> panel = map.control("Panel_5");
    const bool chosen = ctl.isSelected();
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        const Ref<Node> node = panel->child(chapterName(chapter));
        part_node_arr[chapter] = node;
        const bool changes = ctl.over_part_info && ctl.over_part_info->chapter == chapter;
        // A chapter whose status has just changed is drawn with its old status, so that
        // playChapterChange can bring in the new marks after the opening. For a change from 0 to
        // 3, neither check nor seal shows at first.
        const int status = changes ? ctl.over_part_info->before : ctl.part_status.valueOr(chapter);
        node->child("duigou")->setVisible(status >= 1);
        node->child("zhang")->setVisible(status == kBestStatus);
        const Ref<Node> tips = node->child("tips");
        tips->setOpacity(0);
        const Ref<Node> here = node->child("youraehere");
        here->setVisible(chosen && chapter == ctl.select_part && !ctl.over_part_info);
        if (here->isVisible()) here->run(act::forever(act::scaleTo(0.6, 1.1), act::scaleTo(0.6, 1)));
        // Before a choice a touch opens the selection, with closeBigMap as its callback. After it
        // the chosen chapter rolls the map up, while another one just flashes its tip.
        map.addNormalTouchEventToPic(node, map.call([this, chapter, tips] {
            if (!ctl.isSelected()) return showSelect(chapter, ctl.call([this] { closeBigMap(); }));
            if (chapter == ctl.select_part) return void(doBigMapAct(BigMapAct::Close));
            // Stops a fade still running from an earlier touch, which would cut the new tip short.
            tips->stopAllActions();
            tips->setOpacity(255);
            tips->run(act::sequence(act::delay(1), act::fadeOut(0.5)));
        }));
    }
    const Ref<Node> start = panel->child("btn_nor");
    const Ref<Node> inactive = panel->child("btn_fei");
    if (chosen) {
        inactive->setY(kOutOfSight);
        bindQuestButton(map, "btn_nor", [this] { doBigMapAct(BigMapAct::Close); });
    } else {
        start->setY(kOutOfSight);
    }
    const Ref<Node> startHere = part_node_arr[1]->child("starthere");
    // With neither a quest nor a chapter on record the marker stands on the first chapter, and the
    // inactive button moves out of sight as well.
    const bool fresh = ctl.data["user_quest_num"].asInt() == 0 && ctl.data["quest_chapter"].asInt() == 0;
    startHere->setVisible(fresh);
    if (fresh) {
        inactive->setY(kOutOfSight);
        // Drawn at 2.5 in the layouts: it swells to 2.625 and shrinks to 2.25 of its art.
        const double base = startHere->scale() / 2.5;
        startHere->run(act::forever(act::sequence(act::scaleTo(4.0 / 3, 2.625 * base).ease(ease::sineInOut),
                                                  act::scaleTo(2, 2.25 * base).ease(ease::sineInOut))));
    }
}

// Returns false and changes nothing when no map is open or a motion is still running.
bool Event27_UI::doBigMapAct(BigMapAct direction) {
    const Ref<LayoutNode> map = bigMap_;
    if (!map || bigMapBusy_) return false;
    bigMapBusy_ = true;
    playMusic("quest_open");
    // A tick from an earlier motion goes first, so that two of them never size the same view.
    if (bigMapTick_) bigMapTick_->removeFromParent();
    if (direction == BigMapAct::Open) {
        map->node->setCascadeOpacity(true);
        map->node->setOpacity(0);
        // Timeline and tick wait for the end of the fade, so the rollers start to part on a fully
        // visible map.
        map->node->run(act::sequence(act::fadeIn(0.2), map->call([this, map] {
            map->runTimeLine(0, 45);
            startBigMapTick(BigMapAct::Open);
        })));
    } else {
        map->runTimeLine(50, 100);
        map->setShown("shadow", false);
        startBigMapTick(BigMapAct::Close);
    }
    return true;
}

// While the gap changes, the tick just follows it; the end is tested on a frame that finds the
// same gap as the one before.
void Event27_UI::startBigMapTick(BigMapAct direction) {
    const Ref<LayoutNode> map = bigMap_;
    bigMapTick_ = map->add<Node>();
    // With -1 as the last gap the first frame counts as movement, so the end is tested on the
    // second at the earliest.
    bigMapWidth_ = -1;
    bigMapTick_->setUpdate(ctl.call([this, direction](double) {
        const Ref<LayoutNode> layout = bigMap_;
        if (!quor::isInLobby() || !layout) {
            if (bigMapTick_) bigMapTick_->removeFromParent();
            return;
        }
        const double width = layout->control("wr_map_reel2_04")->x() - layout->control("wr_map_reel2_01")->x();
        const Ref<ScrollView> view = layout->control<ScrollView>("ScrollView_2");
        const Ref<Node> panel = layout->control("Panel_5");
        // At a gap of 1495 the panel stands at 2450 - 85 / 2 = 2407.5. Its distance from the
        // view's middle, width / 2, stays 1660 at every gap.
        const double panelX = kPanelMiddle - (kFullWidth - width) / 2;
        if (width != std::exchange(bigMapWidth_, width)) {
            view->setSize({width, kViewHeight});
            layout->control("clipLayer")->setSize({width, kClipHeight});
            layout->control("upPanel")->setX(width / 2);
            panel->setX(panelX);
            return;
        }
        // Still: the chapters stay where they are while the view takes its width.
        view->setSize({width, kViewHeight});
        const double shift = panelX - panel->x();
        panel->setX(panelX);
        view->setOffset(view->offset() - Vec2{shift, 0});
        const bool done = direction == BigMapAct::Close ? width < kClosedWidth : width > kOpenWidth;
        // A gap at rest short of its limit does not end the tick, so the pause before the rollers
        // move is waited out.
        if (!done) return;
        bigMapTick_->removeFromParent();
        // Cleared before the hand-over: afterBigMapClosed does not do it, and doBigMapAct would
        // refuse to open the next map.
        bigMapBusy_ = false;
        if (direction == BigMapAct::Close) return afterBigMapClosed();
        afterBigMapOpened();
    }));
}

void Event27_UI::afterBigMapOpened() {
    quor::playMusic("bgm_big_map", {.loop = true, .folder = "act_wr/audio/"});
    if (ctl.over_part_info) {
        // Taking the change out of ctl makes it play once; the next dressChapters then draws the
        // chapter from part_status.
        const EventControl27::PartChange change = *std::exchange(ctl.over_part_info, std::nullopt);
        return playChapterChange(change);
    }
    if (ctl.isShowGoldenCard) {
        // Bound to ctl and not to the map, which the next line removes.
        quor::laterCall(0, ctl.call([this] { showGoldenCard(); }));
        closeBigMap();
    }
}

// From 0 to 3 the check springs in at once and the seal lands a second later. From 1 to 3 the
// check is already there, so the seal comes without delay.
void Event27_UI::playChapterChange(const EventControl27::PartChange& change) {
    const Ref<Node> node = part_node_arr[change.chapter];
    if (!node) return;
    const Ref<Node> check = node->child("duigou");
    const Ref<Node> seal = node->child("zhang");
    double sealAt = 0;
    if (change.before == 0 && change.after >= 1) {
        check->setVisible(true);
        check->setScale(0);
        check->run(act::scaleTo(0.8, 1).ease(ease::elasticOut()));
        sealAt = 1;
    }
    if (change.after == kBestStatus && change.before < kBestStatus)
        node->after(
            sealAt,
            [seal] {
                seal->setVisible(true);
                seal->setScale(5);
                seal->run(act::scaleTo(0.2, 0.9));
            },
            seal);
}

void Event27_UI::afterBigMapClosed() {
    audio().stopMusic();
    // Dropped before showMap, which puts the next map's label into the same field.
    map_time_bar = {};
    if (const Ref<LayoutNode> map = std::exchange(bigMap_, {})) map->removeFromParent();
    showingBigMap = false;
    showMap();
}

// Works at any moment, even in mid-motion, so it also removes the tick and clears the busy flag.
// Without an open map it resets showingBigMap and leaves the music alone.
void Event27_UI::closeBigMap() {
    showingBigMap = false;
    const Ref<LayoutNode> map = std::exchange(bigMap_, {});
    if (!map) return;
    quor::playBackgroundMusic();
    map_time_bar = {};
    if (bigMapTick_) bigMapTick_->removeFromParent();
    bigMapBusy_ = false;
    map->removeFromParent();
}

}
