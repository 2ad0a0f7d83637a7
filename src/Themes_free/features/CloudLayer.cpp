/*
 * Turns the codes above 20 in a result grid into clouds that are thrown, rise and turn into wilds.
 * In each spin onSpinStart resets the state, gate starts the throws and rises and flags the
 * result, and the step "theme_deal_show" then runs reveal, awaitRise and turnCells, which hands on
 * to the theme. The timers meet in isFinishedCloudAct: onSpinStart clears it, gate sets it when
 * its animations are over, and awaitRise waits for it. Clouds are found by their node names, and
 * stay on their layer, hidden, until a later spin shows, clears or replaces them.
 */
#include "Themes_free/features/CloudLayer.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Motion.h"
#include "Utils/ShaderUtil.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"

namespace casino {

namespace {

// Offsets from the z of the theme's effects node, beside which the layers are created: clouds and
// appear effects lie above the effects, the feature layer beneath them.
constexpr int kCloudAbove = 3, kAppearAbove = 4, kFeatureBelow = -3;
constexpr int kRiseVariants = 100, kFirstRiseAbove = 50;
/// The figure's throw, and the bolt that goes with it, stand just above the effects.
constexpr int kBoltAbove = 1;
// The entry draws the special cells in front, in these groups, lower rows before higher.
constexpr int kCoinFront = 300, kScatterFront = 200, kWildFront = 100, kRowSteps = 10;

// Letter keys are not numbers, so cloudCodeOf gives 0 for them and they never count as codes.
const Symbol kScatter = "s", kCoin = "c", kWild = "w", kScatterWild = "sw";
constexpr int kLandedSeven = 7;

}

// Any key that is not a number becomes 0, which fails every test of CloudCode, so callers can pass
// a cell's key unchecked.
CloudCode cloudCodeOf(Symbol key) {
    return {key.isNumber() ? key.number() : 0};
}

// Codes 21, 22 and 25 draw a new random plain symbol on each call, from 0 to plainCount - 1, so
// two calls for one cell can differ. plainCount must be at least 1. A key without a case comes
// back as it is.
Symbol dealResultOfSymbolShow(Symbol key, int plainCount) {
    switch (cloudCodeOf(key).code) {
    case 21:
    case 22:
    case 25: return rng().between(0, plainCount - 1);
    case 23:
    case 24: return kCoin;
    case 26:
    case 27:
    case 28: return kScatter;
    case 29: return kLandedSeven;
    default: return key;
    }
}

bool itemListHasSymbol(const SymbolMatrix& grid, Symbol key) {
    return std::ranges::any_of(grid, [key](const SymbolList& column) { return column.contains(key); });
}

CloudLayer::CloudLayer(Theme& owner, CloudLayerLook look) : ThemeFeature(owner), look_(std::move(look)) {}

void CloudLayer::onInit() {
    // The name must stay equal to the key that gate sets in the result and reveal erases.
    theme.defineStep("theme_deal_show", [this](Value& rets) { reveal(rets); });
}

std::string CloudLayer::clip(std::string_view name) const {
    return theme.getPic(fmt::format("spine/{}/spine", name));
}

// Column then row, so column 3, row 2 is "32". Names are distinct while both numbers have one
// digit; a cloud without such a name is not found by clouds().
std::string CloudLayer::cloudName(CellPos pos) {
    return fmt::format("{}{}", pos.col, pos.row);
}

Symbol CloudLayer::filterKey(Symbol key, const CellSlot&) {
    return cloudCodeOf(key).isCode() ? dealResultOfSymbolShow(key, theme.count) : key;
}

// Creates the layer on first use as a sibling of the effects node and keeps it in the given field.
// Clearing a layer removes only its children, so the node and its z stay for later spins.
Ref<Node> CloudLayer::layer(Ref<Node>& field, int aboveEffects) {
    if (!field) {
        Node& effects = theme.animateNode();
        field = effects.parent()->add<Node>({.z = effects.zOrder() + aboveEffects});
    }
    return field;
}

Ref<Node> CloudLayer::getCloudLayer() {
    return layer(cloudLayer_, kCloudAbove);
}

Ref<Node> CloudLayer::getWildAppearLayer() {
    return layer(wildAppearLayer_, kAppearAbove);
}

Ref<Node> CloudLayer::getFeatureLayer() {
    return layer(featureLayer_, kFeatureBelow);
}

void CloudLayer::clearCloudLayer() {
    if (cloudLayer_) cloudLayer_->removeAllChildren();
}

void CloudLayer::clearFeatureLayer() {
    if (featureLayer_) featureLayer_->removeAllChildren();
}

// Looks up each cell's cloud by name, so clouds still in flight, which have no name, are left out.
// Before the first cloud there is no layer and the list is empty.
List<Ref<Node>> CloudLayer::clouds(bool windowOnly) const {
    List<Ref<Node>> found;
    if (!cloudLayer_) return found;
    for (int col : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (!windowOnly || inWindow({col, row}))
                if (const Ref<Node> cloud = cloudLayer_->findChild(cloudName({col, row}))) found.push(cloud);
    return found;
}

// The clouds are hidden, not removed, so that the next spin can show them again. Clouds outside
// the window's rows stay as they are.
void CloudLayer::hideCloudLayer() {
    for (const Ref<Node>& cloud : clouds(true))
        cloud->run(act::sequence(act::fadeOut(look_.fade), act::hide()));
}

void CloudLayer::showCloudLayer() {
    for (const Ref<Node>& cloud : clouds(true)) {
        // hideCloudLayer ends by hiding the node, so a fade alone would leave the cloud unseen.
        cloud->setVisible(true);
        cloud->run(act::fadeIn(look_.fade));
    }
}

void CloudLayer::initZeusNode(Node& parent) {
    Owned<DrawNode> stencil = create<DrawNode>();
    // stencilAt is the middle of the rectangle, while drawRect takes a corner: 50 - 46.875 / 2
    // gives x 26.5625, and 0 - 187.5 / 2 gives y -93.75. The inverted rule cuts away what lies
    // inside it.
    const Vec2 corner = look_.stencilAt - look_.stencilSize * 0.5;
    stencil->drawRect({corner.x, corner.y, look_.stencilSize.x, look_.stencilSize.y}, Color::white());
    const Ref<Node> figure = parent.add<ClipStencil>(std::move(stencil), StencilRule{.inverted = true});
    figure->setPosition(look_.figureAt);
    figure->setZOrder(SpinLayer::kEffectsZ + kBoltAbove);
    // The animation and the grey still both hang under this clipped node, so the same part is cut
    // from either. show_cloud_appear reads the node's place, so this method must have run before a
    // cloud is thrown.
    zeusNodes.node = figure;
    zeusNodes.spineNode = addThemeClip(theme, figure, look_.figure, {.end = ClipEnd::Loop});
    const Ref<Sprite> still = figure->add<Sprite>({.scale = kArtScale}, theme.getPic(look_.figureStill));
    ShaderUtil::setGreyShader(still);
    zeusNodes.greyNode = still;
    zeusNodes.setStatus(FigureStatus::Light);
}

// Without a figure only the status is stored, and initZeusNode later starts from Light whatever
// was stored. With one, both pictures are hidden first, so that exactly one shows.
void CloudLayer::ZeusNodes::setStatus(FigureStatus next) {
    status = next;
    if (!node) return;
    spineNode->setVisible(false);
    greyNode->setVisible(false);
    (next == FigureStatus::Grey ? greyNode : Ref<Node>(spineNode))->setVisible(true);
}

void CloudLayer::modify_item_key(CellPos pos, Symbol key) {
    if (const Ref<ReelCell> cell = theme.retCell(pos))
        cell->sprite->setPicture(theme.getPic(fmt::format("i_{}.png", key.text())));
}

// Plays one throw: the figure swings while, throwAfter later, a cloud leaves it along a curve.
// With the default look the cloud starts after 0.333 s and flies 1.5 s, so the returned length is
// 1.833 s.
double CloudLayer::show_cloud_appear(CellPos pos) {
    Node& effects = theme.animateNode();
    const Vec2 from = pointIn(effects, *zeusNodes.node->parent(), zeusNodes.node->position());
    addThemeClip(theme, effects.parent(), look_.figure,
                 {.position = from, .z = effects.zOrder() + kBoltAbove, .animation = "animation3"});

    const Ref<Clip> figure = zeusNodes.spineNode;
    figure->setToSetupPose();
    figure->play("animation2");
    theme.playMusic(look_.throwSound, true);
    // The swing plays once; this puts the figure back into its looping animation after 59 / 30,
    // about 1.97 s.
    theme.after(look_.throwSwing, [figure] {
        if (figure) figure->play("animation", true);
    });

    theme.after(look_.throwAfter, [this, from, pos] {
        // The flight ends one cell height below the target, from where show_cloud_up takes over
        // with a cloud at the cell itself. The flying clip gets no name and removes itself.
        const Vec2 below = theme.getCellPos(pos) - Vec2{0, theme.cellh};
        const Ref<Clip> flying = addThemeClip(theme, getCloudLayer(), look_.cloud,
                                              {.position = from, .animation = "animation3", .end = ClipEnd::Loop});
        flying->run(act::sequence(quor::getBezierAction(from, below, look_.flight), act::removeSelf()));
    });
    return look_.throwAfter + look_.flight;
}

void CloudLayer::show_cloud_up(CellPos pos) {
    // A draw of 51 to 100 takes the first animation and 1 to 50 the second, so each comes up half
    // the time.
    const std::string_view animation = rng().between(1, kRiseVariants) > kFirstRiseAbove ? "animation1" : "animation2";
    const Ref<Clip> cloud =
        addThemeClip(theme, getCloudLayer(), look_.cloud,
                     {.position = theme.getCellPos(pos), .animation = animation, .end = ClipEnd::Hold});
    // hideCloudLayer, showCloudLayer and onSpinStart reach the cloud only through this name.
    cloud->setName(cloudName(pos));
}

// Must run once in each spin after onSpinStart, even for a grid without codes, since only this
// sets isFinishedCloudAct again. With a throw in the default look, the reels may stop after 1.5 s,
// the clouds rise at 1.833 s and the flag is set at 3.333 s. Without a throw but with clouds,
// these are 0, 0 and 1.5 s.
void CloudLayer::gate(Value& rets, Callback<> stop) {
    const SymbolMatrix grid = toMatrix(rets["item_list"]);
    double throwTime = 0, stopDelay = 0;
    bool clouded = false;
    for (int col : grid.indices())
        for (int row : grid[col].indices()) {
            const CloudCode code = cloudCodeOf(grid[col][row]);
            clouded = clouded || code.isClouded();
            if (!code.isThrown()) continue;
            // All throws start together and last equally long, so the time is assigned and not
            // added up.
            throwTime = show_cloud_appear({col, row});
            stopDelay = look_.throwHoldsStop;
        }
    theme.after(throwTime, [this, grid] {
        // The old clouds go just before the new ones come, so that no two clouds share a cell's
        // name.
        clearCloudLayer();
        for (int col : grid.indices())
            for (int row : grid[col].indices())
                if (cloudCodeOf(grid[col][row]).isClouded()) show_cloud_up({col, row});
    });
    if (clouded) {
        // Set before the result is applied, so that the reveal step finds its flag.
        rets.set("theme_deal_show", true);
        throwTime += look_.riseToTurn;
    }
    theme.after(throwTime, [this] { isFinishedCloudAct = true; });
    theme.after(stopDelay, std::move(stop));
}

// Only a throw blocks the button; a cloud that rises without one, such as code 21, leaves it
// allowed.
bool CloudLayer::allowsStopButton(const Value& nextResult) {
    for (const SymbolList& column : toMatrix(nextResult["item_list"]))
        for (Symbol key : column)
            if (cloudCodeOf(key).isThrown()) return false;
    return true;
}

void CloudLayer::reveal(Value& rets) {
    // The flag goes first, so the same result does not ask for the reveal again.
    rets.erase("theme_deal_show");
    awaitRise(rets);
}

void CloudLayer::awaitRise(const Value& rets) {
    // The rise may still be under way; the reveal waits for it.
    if (isFinishedCloudAct) return turnCells(rets);
    // Looks again every gateTest seconds until gate's timer has set the flag. If gate did not run
    // in this spin, the wait would not end.
    theme.after(look_.gateTest, [this, rets] { awaitRise(rets); });
}

// Works in two stages: the spread and appear effects first, then, after one common delay, the
// lasting wild looks. The theme is handed on at the end even if no cell in the window turns, so
// the spin goes on.
void CloudLayer::turnCells(const Value& rets) {
    const SymbolMatrix grid = toMatrix(rets["item_list"]);
    const auto holdsAny = [&grid](int from, int to) {
        for (int code = from; code <= to; ++code)
            if (itemListHasSymbol(grid, code)) return true;
        return false;
    };
    // The whole grid counts here, including rows outside the window. With the default look a coin
    // code gives 7/6 + 4/3 - 0.28, about 2.22 s, and other codes up to 28 give about 0.89 s.
    const bool spread = holdsAny(23, 24), clouded = holdsAny(21, 28);
    double delay = 0;
    if (clouded) delay += look_.cloudedReveal;
    if (spread) delay += look_.spreadReveal;

    for (int col : grid.indices())
        for (int row : grid[col].indices()) {
            const CellPos pos{col, row};
            const CloudCode code = cloudCodeOf(grid[col][row]);
            if (!inWindow(pos) || !code.isCode()) continue;
            const Vec2 at = theme.getCellPos(pos);
            if (code.spreads()) {
                addThemeClip(theme, getWildAppearLayer(), look_.spread, {.position = at});
                addThemeClip(theme, getFeatureLayer(), look_.spread, {.position = at, .animation = "animation2"});
                theme.playMusic(look_.spreadSound, true);
            }
            // If any cell spreads, all cells wait for it, so that they turn together.
            theme.after(spread ? look_.spreadReveal : 0, [this, code, at] {
                if (code.appears())
                    addThemeClip(theme, getWildAppearLayer(),
                                 code.turnsScatterWild() ? look_.scatterWildAppear : look_.wildAppear,
                                 {.position = at});
                theme.playMusic(look_.landSound, true);
            });
        }
    // The limit lies above the trim, so a delay of 0 stays 0 and the result is never negative.
    if (delay > look_.trimFrom) delay -= look_.revealTrim;

    theme.after(delay, [this, grid] {
        hideCloudLayer();
        for (int col : grid.indices())
            for (int row : grid[col].indices()) {
                const CellPos pos{col, row};
                const CloudCode code = cloudCodeOf(grid[col][row]);
                if (!inWindow(pos) || !code.isCode()) continue;
                const ThemeClip look{.position = theme.getCellPos(pos),
                                     .animation = code.turnsScatterWild() ? "animation2" : "animation",
                                     .end = ClipEnd::Loop};
                if (code.turnsScatterWild()) {
                    addThemeClip(theme, theme.animateNode(), look_.scatterLook, look);
                    // The scatter's own picture would show beside the animated one, so it is
                    // hidden; a wild's look is just laid over its cell.
                    theme.retCell(pos)->sprite->setVisible(false);
                } else {
                    addThemeClip(theme, theme.animateNode(), look_.wildLook, look);
                }
                theme.playMusic(look_.lookSound, true);
            }
        theme.handOn();
    });
}

void CloudLayer::onSpinStart() {
    // The exchange empties the record, so only the first spin after an entry changes these
    // pictures.
    if (const std::optional<EnteredWilds> entered = std::exchange(firstEnterChangeItem, std::nullopt)) {
        for (CellPos pos : entered->scatterWilds)
            modify_item_key(pos, kScatter);
        for (CellPos pos : entered->wilds)
            modify_item_key(pos, rng().between(0, theme.count - 1));
    }
    // Clouds belong to the bet they were placed under, so after a change of bet they are dropped
    // before showCloudLayer could bring them back.
    if (theme.ctl && theme.ctl->getCurTotalBet() != checkBetSameValue) clearCloudLayer();
    isFinishedCloudAct = false;
    showCloudLayer();
    if (!cloudLayer_) return;
    // A cloud in the last row drifts up by one cell height and removes itself; the others stay
    // until gate clears the layer.
    for (int col : range(1, theme.col))
        if (const Ref<Node> cloud = cloudLayer_->findChild(cloudName({col, theme.row})))
            cloud->run(act::sequence(act::moveBy(look_.floatAway, {0, theme.cellh}), act::removeSelf()));
}

void CloudLayer::initEnterItemListBack(const SymbolMatrix& grid) {
    EnteredWilds& entered = firstEnterChangeItem.emplace();
    for (int col : grid.indices())
        for (int row : grid[col].indices()) {
            const CellPos pos{col, row};
            Symbol key = grid[col][row];
            const CloudCode code = cloudCodeOf(key);
            if (code.isCode()) {
                // Codes 26 to 28 become scatter-wilds and every other code a wild, those of coins
                // included.
                key = code.turnsScatterWild() ? kScatterWild : kWild;
                (code.turnsScatterWild() ? entered.scatterWilds : entered.wilds).push(pos);
            }
            const Ref<ReelCell> cell = theme.retCell(pos);
            if (!cell) continue;
            cell->key = key;
            cell->sprite->setPicture(theme.getPic(fmt::format("i_{}.png", key.text())));
            const int front = key == kCoin                          ? kCoinFront
                              : key == kScatter                     ? kScatterFront
                              : key == kWild || key == kScatterWild ? kWildFront
                                                                    : 0;
            // The group outweighs the row: a coin in row 2 gets 308, a wild in row 5 gets 105 and
            // a plain symbol in row 3 gets 7.
            cell->setZOrder(front + (kRowSteps - row));
        }
    for (int col : grid.indices())
        for (int row : grid[col].indices())
            if (cloudCodeOf(grid[col][row]).isClouded())
                addThemeClip(theme, getCloudLayer(), look_.cloud,
                             {.position = theme.getCellPos({col, row}), .end = ClipEnd::Hold})
                    ->setName(cloudName({col, row}));
    // The clouds are drawn only to be hidden at once, so that the first spin has them to show if
    // the bet is still the same.
    hideCloudLayer();
}

}
