/*
 * Shows progress as a filling bar, a logo and a map of twenty stops, all read from theme_data.
 * dealRetData splits a result's advance among the columns with eggs, and collectJackpotAnimation
 * can pay one share into the bar as such a column stops. The rank moves the map: freshLevel draws
 * it at once, while toNextLevel plays the move as timed steps. build has to come first, since the
 * other methods work on the nodes it finds. Timed work hangs on two nodes, one for moves and
 * flights, one for the panel's own closing.
 */
#include "Themes_free/DavodOvovora/MidBar.h"

#include "Model/Numbers.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Progress.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <set>

namespace casino::davod_ovovora {

namespace {

constexpr int kMidBarZ = 2, kMapZ = 20;
constexpr int kOpenFrom = 0, kOpenTo = 30, kCloseFrom = 100, kCloseTo = 125;
constexpr double kAutoClose = 8;
// Set a little under 100 because shares added in floating point can sum to slightly less than a
// full bar.
constexpr double kFullAt = 99.9;
constexpr Color kUnreached = Color::grey(140);

// The move to a stop, from its start.
constexpr double kBuildingFirst = 2, kBuildingAgain = 3, kMapOpens = 5, kLineLights = 6, kLineTime = 2.0 / 3;
// The wait has to outlast the redraw. With a line to light, the redraw comes at 9 + 2/3 s, about
// 9.67, still inside the 10 s.
constexpr double kRedraw = 9, kMoveWait = 10;
constexpr int kFireworks = 4, kBarFireworks = 6;
constexpr double kFireworkGap = 0.2, kBarFireworksAfter = 0.8, kBarFireworkGap = 0.3;

// The flight of a collected egg, from its column's stop.
constexpr double kFlyAfter = 0.6, kFlyStartsAfter = 0.2, kFlyTime = 7.0 / 15, kAdvanceAfter = 2.0 / 3;

}

// Clip names do not follow the labels: stop 2 has label 1 but clip "3". For a stop that gives
// none, toNextLevel plays clip "5" and freshLevel shows logo 0.
std::optional<Building> buildingAt(int stop) {
    switch (stop) {
    case 2: return Building{1, "3"};
    case 7: return Building{2, "2"};
    case 13: return Building{3, "1"};
    case 20: return Building{4, "4"};
    default: return std::nullopt;
    }
}

// Rank 0, before the first stop, gives 1; rank 7 gives 8; rank 20 gives 1 again.
int nextStop(int rank) {
    return rank >= kStops ? 1 : rank + 1;
}

std::string_view lineGlow(int line) {
    if (line <= 1) return "lan";
    if (line <= 6) return "lv";
    if (line <= 12) return "zi";
    return "hong";
}

// The floor is not included here. Half the goal gives 47, which freshLoadingBar shows as 53.
double progressPart(const ProgressRecord& record) {
    return kBarSpan * record.fraction();
}

void MidBar::build() {
    midBar = addScreenLayout(theme, theme, "theme_frame/midBar", kMidBarZ);
    bar_ = midBar->descendant<Progress>("LoadingBar_1");
    logo_ = midBar->descendant("logo");
    const Ref<Node> sweepAt = midBar->descendant("sweep");
    // The clipping area starts with no width, so nothing of the sweep can be seen until
    // freshLoadingBar sizes it.
    const Size size = bar_->size();
    // Over the bar, as wide as its filled part.
    sweep_ = sweepAt->add<ClipRect>(Rect{0, -size.height / 2, 0, size.height});
    actions_ = midBar->add<Node>({.name = "bar_actions"});

    map = addScreenLayout(theme, theme, "bonus_game/ditu", kMapZ);
    // Kept apart from actions_, so that cancelling the panel's automatic close does not also
    // cancel a move or an egg in flight.
    mapActions_ = map->add<Node>({.name = "map_actions"});
    button_ = midBar->descendant("btn_map");
    // Two nodes open the map, but setButtonEnabled reaches only button_. The click area stays live
    // during a move, and the moving_ check in toggle is what stops its taps.
    for (const Ref<Node>& toggleNode : {button_, midBar->descendant("clickArea_map")}) {
        if (const Ref<Control> control = toggleNode.as<Control>()) {
            control->setTouchEnabled(true);
            quor::addBtnEvent(control, theme.call([this] { toggle(); }));
        }
    }
    // It starts closed.
    map->play(kCloseFrom, kCloseTo);
    resetLoadingBar();
}

double MidBar::barPercent() const {
    return bar_ ? bar_->percent() : 0;
}

// No rank field means 0. For a bad value the rank last drawn is used, raised to 0 when level is
// still -1.
int MidBar::rank() const {
    const Value field = theme_data["rank"];
    if (!field) return 0;
    // A damaged rank names no stop: the map stays where it stood.
    return replyInt(field, 0, kStops, "map rank").value_or(std::max(level, 0));
}

Ref<Node> MidBar::stopNode(int stop) const {
    return map->descendant(fmt::format("stop_{}", stop));
}

Ref<Node> MidBar::lineNode(int line) const {
    return map->descendant(fmt::format("line_{}", line));
}

// The bar.

void MidBar::resetLoadingBar() {
    // lastPercent has to go back with the bar, because the next result's advance is measured from
    // it. Left at 94 with a new record at 9.4, the advance would come out as -84.6.
    prePercent = 0;
    lastPercent = 0;
    if (bar_) bar_->setPercent(kBarFloor);
}

void MidBar::freshLoadingBar(bool sweep, std::optional<double> advance) {
    if (!bar_) return;
    const std::optional<ProgressRecord> current = record();
    // A given advance takes precedence over the record, so the bar moves one column at a time
    // although the record already holds the whole result. With 47 shown and an advance of 4.7,
    // part is 51.7 and the bar stands at 57.7.
    double part = advance ? prePercent + *advance : current ? progressPart(*current) : 0;
    part = std::clamp(part, 0.0, kBarSpan);
    const double shown = part + kBarFloor;
    bar_->setPercent(shown);
    prePercent = part;
    if (sweep) {
        const Size size = bar_->size();
        sweep_->setArea(Rect{0, -size.height / 2, size.width * shown / 100, size.height});
        // The previous sweep goes first, so columns that stop close together do not pile up clips.
        sweep_->removeAllChildren();
        addThemeClip(theme, sweep_, "bar_sweep", {.position = {size.width / 2, 0}});
    }
    // This also runs on entry when the record is full and its bonus is still pending, so the
    // full-bar clip and sound play again then.
    if (shown >= kFullAt) {
        theme.stopMusic("s4");
        theme.playMusic("w_progressiveend");
        addThemeClip(theme, logo_->parent(), "bar_full", {.position = logo_->position(), .z = 10});
    }
}

// The map.

void MidBar::showLogo(int label) {
    // Logo 0 stands for a plain stop, 1 to 4 for the buildings; range includes its upper end.
    for (int each : range(0, 4))
        logo_->descendant(fmt::format("logo_{}", each))->setVisible(each == label);
}

// The marker stands on plain stops only. It is hidden at rank 0 and on a building, which shows its
// state by colour and label instead.
void MidBar::placeStar(int reached) {
    const bool onPlain = reached > 0 && !buildingAt(reached);
    if (!onPlain) {
        if (starAni) starAni->setVisible(false);
        return;
    }
    const Ref<Node> node = stopNode(reached);
    // Made once and then only moved. Its positions are read in the parent of the first stop it
    // stood on, so the stops have to share one parent.
    if (!starAni) starAni = addThemeClip(theme, node->parent(), "map_star", {.z = 5, .end = ClipEnd::Loop});
    starAni->setPosition(node->position());
    starAni->setVisible(true);
}

void MidBar::dressStop(int stop, bool reached) {
    const Ref<Node> node = stopNode(stop);
    const std::optional<Building> building = buildingAt(stop);
    if (!building) {
        node->child("star")->setVisible(reached);
        return;
    }
    // Each picture of the building, its label's clip aside.
    node->walk([reached](Node& part) {
        if (part.name() != "frames") part.setColor(reached ? Color::white() : kUnreached);
    });
    const Ref<Node> label = node->child("label");
    const Ref<Node> frames = label->findChild("frames");
    // The name "frames" marks a label that already has its clip, so dressing a stop twice adds no
    // second one.
    if (reached && !frames)
        addThemeClip(
            theme, label, "map_label",
            {.position = label->size().center(), .animation = std::to_string(building->label), .end = ClipEnd::Loop})
            ->setName("frames");
    if (!reached && frames) frames->removeFromParent();
}

void MidBar::dressLine(int line, bool lit) {
    const Ref<Node> node = lineNode(line);
    const Ref<Node> glow = node->findChild("glow");
    // The name "glow" plays the same part here: a line already lit keeps its clip.
    if (lit && !glow) {
        const Size size = node->size();
        const Ref<Clip> made = addThemeClip(
            theme, node, "map_line", {.position = size.center(), .animation = lineGlow(line), .end = ClipEnd::Hold});
        made->setName("glow");
        // The glow is drawn across; upright lines turn it.
        if (size.height > size.width) made->setRotation(90);
    }
    if (!lit && glow) glow->removeFromParent();
}

void MidBar::freshLevel(bool decoration) {
    if (!map) return;
    const int reached = rank();
    // level starts at -1 and rank gives at least 0, so the first drawing goes through. After that
    // an unchanged rank skips everything, decoration included.
    if (reached == level) return;
    level = reached;
    const int next = nextStop(reached);
    // The logo looks one stop ahead: at rank 1 it shows building 1, which stands at stop 2, and at
    // rank 2 it shows the plain logo, as stop 3 has no building.
    const std::optional<Building> ahead = buildingAt(next);
    showLogo(ahead ? ahead->label : 0);
    placeStar(reached);
    if (!decoration) return;
    for (int stop : range(1, kStops))
        dressStop(stop, stop <= reached);
    for (int line : range(1, kStops - 1))
        dressLine(line, line <= reached - 1);
}

void MidBar::resetMap() {
    theme_data.set("rank", 0);
    freshLevel(true);
}

void MidBar::setButtonEnabled(bool enabled) {
    if (const Ref<Control> control = button_.as<Control>()) control->setEnabled(enabled);
}

// Expects the new rank in theme_data while the map still shows the old one. The steps are queued
// on actions_ at once: logo clips at 2 and 3 s, the map at 5, the line at 6, the arrival at about
// 6.67 and the closing at about 9.67.
double MidBar::toNextLevel() {
    const int reached = rank();
    // No stop is reached before the first.
    if (reached < 1) return 0;
    // No line leads to stop 1, so there the arrival comes at 6 s and the closing at 9 s.
    const double lineTime = reached >= 2 ? kLineTime : 0;
    const std::optional<Building> building = buildingAt(reached);
    if (starAni) starAni->setVisible(false);
    moving_ = true;
    setButtonEnabled(false);
    const std::string_view clip = building ? building->clip : "5";
    for (double at : {kBuildingFirst, kBuildingAgain})
        actions_->after(at, [this, clip] {
            addThemeClip(theme, logo_->parent(), "map_building",
                         {.position = logo_->position(), .z = 10, .animation = clip});
        });
    actions_->after(kMapOpens, [this] {
        // The player may have opened the panel just before, and its pending automatic close would
        // shut the map in the middle of the move.
        mapActions_->stopAllActions();
        isShow = false;
        show();
    });
    if (lineTime > 0)
        actions_->after(kLineLights, [this, reached] {
            dressLine(reached - 1, true);
            theme.playMusic("w_maphighlight");
        });
    actions_->after(kLineLights + lineTime, [this, reached, building, lineTime] {
        const Ref<Node> node = stopNode(reached);
        // A building leaves level untouched, so its logo changes only with the redraw below. A
        // plain stop calls freshLevel here, which makes that later call do nothing.
        if (building) return arriveAtBuilding(reached);
        addThemeClip(theme, node->parent(), "map_beam", {.position = node->position(), .z = 6});
        node->child("star")->setVisible(true);
        freshLevel(false);
        // Stop 1 has no line step to play this sound.
        if (lineTime == 0) theme.playMusic("w_maphighlight");
    });
    actions_->after(kRedraw + lineTime, [this] {
        freshLevel(false);
        moving_ = false;
        setButtonEnabled(true);
        isShow = true;
        stop();
    });
    return kMoveWait;
}

void MidBar::arriveAtBuilding(int stop) {
    const Ref<Node> node = stopNode(stop);
    const Ref<Node> label = node->child("label");
    if (stop == kStops) {
        theme.playMusic("w_winnerranch");
        addThemeParticles(theme, label, "particle/map_burst", {.position = label->size().center()});
        fireworks(stop);
    } else {
        addThemeParticles(theme, label, "particle/map_burst_small", {.position = label->size().center()});
    }
    addThemeClip(theme, node->parent(), "map_beam", {.position = node->position(), .z = 6, .scale = 1});
    // Needed here because the later freshLevel(false) dresses no stops.
    dressStop(stop, true);
}

void MidBar::fireworks(int stop) {
    const Ref<Node> node = stopNode(stop);
    const Size size = node->size();
    // Bursts at the stop start at 0, 0.2, 0.4 and 0.6 s; those over the bar run from 0.8 to 2.3 s.
    // Counted from the arrival at 6.67 s, the last comes at about 8.97, before the map closes.
    for (int burst : range(0, kFireworks - 1))
        actions_->after(burst * kFireworkGap, [this, node, size] {
            const Vec2 at{size.width * rng().between(1, 10) / 10.0, size.height * rng().between(3, 6) / 10.0};
            addThemeParticles(theme, node, "particle/map_firework", {.position = at});
        });
    for (int burst : range(0, kBarFireworks - 1))
        actions_->after(kBarFireworksAfter + burst * kBarFireworkGap, [this] {
            const Vec2 at{static_cast<double>(rng().between(400, 1000)), static_cast<double>(rng().between(250, 500))};
            addThemeParticles(theme, midBar, "particle/map_firework", {.position = at * kArtScale});
        });
}

// Neither show nor stop changes isShow; the caller sets it first. The callback in stop depends on
// that, since it reads the flag when the closing ends.
void MidBar::show() {
    if (!map) return;
    // The open map covers the reels and the inner edges of both columns beside them: the widgets that it reaches stand
    // under it until it goes, rather than peek out at its rims.
    if (const Ref<Node> panel = map->child("Panel"); panel && theme.sidesStand())
        hideSideWidgetsUnderPanelsPictures(theme, *panel);
    map->play(kOpenFrom, kOpenTo);
    theme.playMusic("w_fstimes");
}

void MidBar::stop() {
    if (!map) return;
    // Once it has faded out; a map opened again meanwhile keeps them under it.
    map->play(kCloseFrom, kCloseTo)->onLastFrame(theme.call([this] {
        if (isShow) bringBackSideWidgetsFromUnderPanel(theme);
    }));
    theme.playMusic("w_fstimes");
}

void MidBar::toggle() {
    if (!isCanShow || moving_) return;
    // An older timer would cut a reopened panel short: opened at 0 s, closed at 3 and opened again
    // at 5, it would shut at 8 instead of 13.
    mapActions_->stopAllActions();
    if (!isShow) {
        isShow = true;
        return stop();
    }
    isShow = false;
    show();
    mapActions_->after(kAutoClose, [this] {
        isShow = true;
        stop();
    });
}

void MidBar::closeForSpin() {
    // A closed panel returns here, so a spin does not replay the closing clip and its sound.
    if (!map || isShow) return;
    mapActions_->stopAllActions();
    isShow = true;
    stop();
}

void MidBar::setVisible(bool visible) {
    if (midBar) midBar->setVisible(visible);
    // Hiding the bar closes the map too, but showing the bar does not open it.
    if (map && !visible) closeForSpin();
}

// Entry and results.

void MidBar::enter(const Value& reply) {
    theme_data = reply["theme_data"];
    std::optional<ProgressRecord> current = record();
    // A full record with no bonus in the reply starts over from zero. The goal check keeps an
    // empty record, 0 of 0, from passing as full.
    if (current && !reply["bonus_game"] && current->goal > 0 && current->cur_progress == current->goal) {
        resetLoadingBar();
        // Both copies are cleared: freshLoadingBar reads the record from theme_data again, and
        // lastPercent below is taken from current.
        theme_data.set("cur_progress", 0);
        current->cur_progress = 0;
    }
    lastPercent = current ? progressPart(*current) : 0;
    freshLevel(true);
    freshLoadingBar(false);
}

void MidBar::dealRetData(const Value& rets, const Cells& eggs) {
    if (rets["theme_data"]) theme_data = rets["theme_data"];
    // Columns count, not eggs: three eggs in column 2 and one in column 4 make two shares. An
    // advance from 20 to 32 then gives 6 to each.
    std::set<int> columns;
    for (const CellPos pos : eggs)
        columns.insert(pos.col);
    // Besides avoiding a division by zero, this leaves lastPercent alone, so progress made without
    // eggs is carried into the next result that has some.
    if (columns.empty()) return;
    const std::optional<ProgressRecord> current = record();
    const double reached = current ? progressPart(*current) : lastPercent;
    countPercent = (reached - lastPercent) / static_cast<double>(columns.size());
    lastPercent = reached;
}

Vec2 MidBar::collectPoint() const {
    const Ref<Node> end = midBar->descendant("fly_end");
    return theme.toLocal(end->toWorld(end->size().center()));
}

void MidBar::collectJackpotAnimation(int column, bool fly, const Cells& eggs) {
    bool any = false;
    for (const CellPos pos : eggs) {
        if (pos.col != column) continue;
        any = true;
        theme.hideTheItem(pos);
        addThemeClip(theme, theme.animateNode(), "coin_light",
                     {.position = theme.getCellPos(pos), .z = 20 - pos.row, .end = ClipEnd::Loop});
        if (fly) flyCoin(pos);
    }
    // Without fly the eggs only light up, and the bar does not move.
    if (!any || !fly) return;
    // The share is taken as the column stops, so that a later result cannot change it.
    const double advance = countPercent;
    actions_->after(kFlyAfter, [this] { theme.playMusic("w_collect"); });
    // A coin waits 0.2 s and flies 7/15 s, so it lands 2/3 s after launch, just as the bar
    // advances. The three constants have to change together.
    actions_->after(kFlyAfter + kAdvanceAfter, [this, advance] { freshLoadingBar(true, advance); });
}

void MidBar::flyCoin(CellPos pos) {
    // The cell's place is known in spinLayer, but the coin is added to the theme, so the point
    // goes through world coordinates.
    const Vec2 from = theme.toLocal(theme.spinLayer->toWorld(theme.getCellPos(pos)));
    actions_->after(kFlyAfter, [this, from, pos] {
        const Ref<Clip> coin =
            addThemeClip(theme, theme, "coin_fly", {.position = from, .z = 15 - pos.row, .end = ClipEnd::Hold});
        const Vec2 to = collectPoint();
        coin->run(act::sequence(act::delay(kFlyStartsAfter), act::moveTo(kFlyTime, to), theme.call([this, to] {
            addThemeClip(theme, theme, "coin_arrive", {.position = to, .z = 16});
        }),
                                act::removeSelf()));
    });
}

}
