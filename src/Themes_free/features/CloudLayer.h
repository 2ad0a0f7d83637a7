#pragma once

// A figure beside the reels throws clouds onto cells; the clouds rise into their cells as the reels stop, and a step
// before the wins reveals the clouded cells as wilds or scatter-wilds. The server marks all of it with codes above 20
// in the result grid.

#include "Model/Theme/ThemeFeature.h"

namespace platform {
class Clip;
}

namespace casino {

/// What a cloud code means.
struct CloudCode {
    int code = 0;

    bool isCode() const { return code > 20; }
    /// Has a cloud of its own: every code but the two that turn without one.
    bool isClouded() const { return isCode() && code != 25 && code != 26; }
    /// The figure throws its cloud in this spin.
    bool isThrown() const { return code == 22 || code == 24 || code == 28; }
    /// A coin under a cloud spreads before it turns.
    bool spreads() const { return code == 23 || code == 24; }
    bool turnsScatterWild() const { return code >= 26 && code <= 28; }
    /// Shows an appear effect as it turns; the last code only lands.
    bool appears() const { return isCode() && code != 29; }
};

CloudCode cloudCodeOf(Symbol key);
/// Whether any cell of the grid holds the key.
bool itemListHasSymbol(const SymbolMatrix& grid, Symbol key);
/// The symbol a reel draws for a cell: a code above 20 stands for a plain one, and three codes for any plain one.
Symbol dealResultOfSymbolShow(Symbol key, int plainCount);

enum class FigureStatus { Grey, Light };

struct CloudLayerLook {
    /// Skeletons under "spine/".
    std::string cloud = "cloud_up_act", figure = "zeus_node", spread = "c_kuosan";
    std::string wildAppear = "w_appear", scatterWildAppear = "sw_appear", wildLook = "wild", scatterLook = "scatter";
    std::string figureStill = "zeus_clip.png";
    /// On the reel layer; the stencil's part of the figure is cut away.
    Vec2 figureAt = {-62, 150};
    Vec2 stencilSize = {46.875, 187.5};
    Vec2 stencilAt = {50, 0};
    /// The window's rows; the reveal and the hide touch only these.
    int firstRow = 2, lastRow = 5;
    double throwAfter = 1.0 / 3, flight = 1.5, throwHoldsStop = 1.5, throwSwing = 59.0 / 30;
    double riseToTurn = 1.5, gateTest = 0.1;
    double cloudedReveal = 7.0 / 6, spreadReveal = 4.0 / 3, revealTrim = 0.28, trimFrom = 0.3;
    double fade = 0.06, floatAway = 1.5;
    std::string throwSound = "w_zeushand_effect", spreadSound = "w_magic", landSound = "w_cloud_land", lookSound = "w1";
};

/// The machine keeps the gate, the stop button and the entry, which are hooks of its own, and calls these from them.
class CloudLayer : public ThemeFeature {
public:
    CloudLayer(Theme& owner, CloudLayerLook look = {});

    /// The total bet under which the clouds on the reels were placed.
    Coins checkBetSameValue = 0;
    /// Set once the cloud animations of the current result are done.
    bool isFinishedCloudAct = false;

    /// Before the result is applied: throws, raises the new clouds, and lets the reels stop when they may.
    void gate(Value& rets, Callback<> stop);
    /// False when the next result throws a cloud, which must not be cut short.
    static bool allowsStopButton(const Value& nextResult);
    /// The entry's last grid, drawn with wild pictures and with its clouds hidden.
    void initEnterItemListBack(const SymbolMatrix& grid);

    /// Gives its length.
    double show_cloud_appear(CellPos pos);
    void show_cloud_up(CellPos pos);

    Ref<Node> getCloudLayer();
    Ref<Node> getWildAppearLayer();
    Ref<Node> getFeatureLayer();
    void clearCloudLayer();
    void clearFeatureLayer();
    void hideCloudLayer();
    void showCloudLayer();

    void initZeusNode(Node& parent);
    void setStatus(FigureStatus status = FigureStatus::Grey) { zeusNodes.setStatus(status); }
    FigureStatus status() const { return zeusNodes.status; }
    /// The key's picture on a result cell, which keeps its key.
    void modify_item_key(CellPos pos, Symbol key);

    /// The figure: its animation, its grey still, and which of them shows.
    struct ZeusNodes {
        Ref<Node> node, greyNode;
        Ref<Clip> spineNode;
        FigureStatus status = FigureStatus::Light;
        void setStatus(FigureStatus next);
    } zeusNodes;

private:
    void onInit() override;
    void onSpinStart() override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;

    void reveal(Value& rets);
    void awaitRise(const Value& rets);
    void turnCells(const Value& rets);
    std::string clip(std::string_view name) const;
    Ref<Node> layer(Ref<Node>& field, int aboveEffects);
    /// The clouds of the window's rows, or of every row.
    List<Ref<Node>> clouds(bool windowOnly) const;
    bool inWindow(CellPos pos) const { return pos.row >= look_.firstRow && pos.row <= look_.lastRow; }
    static std::string cloudName(CellPos pos);

    const CloudLayerLook look_;
    Ref<Node> cloudLayer_, wildAppearLayer_, featureLayer_;
    /// The cells that the entry drew with wild pictures, until the first spin gives them their own again.
    struct EnteredWilds {
        Cells scatterWilds, wilds;
    };
    std::optional<EnteredWilds> firstEnterChangeItem;
};

}
