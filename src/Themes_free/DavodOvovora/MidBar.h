#pragma once

#include "Model/Theme/Symbols.h"
#include "Themes_free/features/StepMap.h"
#include "engine/Action.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"

namespace platform {
class Progress;
class ClipRect;
}

namespace casino {
class ThemeModel7;
}

namespace casino::davod_ovovora {

/// The bar never shows less than this share; progress fills the rest.
inline constexpr double kBarFloor = 6, kBarSpan = 94;
inline constexpr int kStops = 20;

/// The building at a stop, or none for a plain stop: its label (1 to 4) and the clip played at the logo.
struct Building {
    int label = 0;
    std::string_view clip;
};
std::optional<Building> buildingAt(int stop);
/// The stop after `rank`, wrapping after the last.
int nextStop(int rank);
/// The glow of the path line that leaves stop `line`.
std::string_view lineGlow(int line);
/// The progress part of a record, 0 to 94; a goal of 0 counts as no progress.
double progressPart(const ProgressRecord& record);

/// The bar that golden eggs fill, the logo of the next prize, and the twenty-stop map that its button opens.
class MidBar {
public:
    explicit MidBar(ThemeModel7& owner) : theme(owner) {}

    void build();

    /// The bar at its floor.
    void resetLoadingBar();
    /// The record's share, or the shown one plus `advance` points.
    void freshLoadingBar(bool sweep, std::optional<double> advance = {});
    /// The map state for the record's rank; with decoration every stop and line is dressed as well.
    void freshLevel(bool decoration);
    /// The move to the record's rank. Gives how long the calling step waits.
    double toNextLevel();
    /// Back to the start, drawn at once.
    void resetMap();

    /// Map panel.
    void show();
    void stop();
    void toggle();
    /// A spin closes an open panel.
    void closeForSpin();
    void setVisible(bool visible);

    // What each entry and result tell the bar.
    void enter(const Value& reply);
    /// Each column that holds eggs takes an equal share of the result's advance.
    void dealRetData(const Value& rets, const Cells& eggs);
    /// A column has stopped: its eggs light in their cells and, with `fly`, fly to the bar, which takes its share.
    void collectJackpotAnimation(int column, bool fly, const Cells& eggs);

    Value theme_data;
    std::optional<ProgressRecord> record() const { return ProgressRecord::of(theme_data); }
    /// Shown now, 0 to 94.
    double prePercent = 0;
    /// Reached by the last result, and the advance per collecting column.
    double lastPercent = 0, countPercent = 0;
    /// The rank last drawn; -1 before the first drawing.
    int level = -1;
    /// True while the panel is closed.
    bool isShow = true;
    /// Whether the player may open it.
    bool isCanShow = true;

    double barPercent() const;
    Ref<Layout> midBar;
    Ref<Layout> map;

private:
    int rank() const;
    Ref<Node> stopNode(int stop) const;
    Ref<Node> lineNode(int line) const;
    void dressStop(int stop, bool reached);
    void dressLine(int line, bool lit);
    void showLogo(int label);
    void placeStar(int rank);
    void arriveAtBuilding(int stop);
    void fireworks(int stop);
    void setButtonEnabled(bool enabled);
    void flyCoin(CellPos pos);
    /// The world point of the bar's collect point, in the machine.
    Vec2 collectPoint() const;

    ThemeModel7& theme;
    Ref<Progress> bar_;
    Ref<ClipRect> sweep_;
    Ref<Node> logo_, button_, actions_, mapActions_;
    Ref<Clip> starAni;
    /// While the marker moves to its stop, taps leave the panel alone.
    bool moving_ = false;
};

}
