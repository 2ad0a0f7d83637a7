/*
 * Runs the bonus from its saved record to its payout. init trims the record, reads earlier pulls,
 * builds the field hidden and draws the first view; enterBonusGame then opens the start dialog,
 * while resumeBonusGame goes straight to the field if there are pulls. A tap moves the record's
 * front entry into pulls_, saves, animates and, a second later, has updatePlayRootView open the
 * next row. Once the record is used up, that method leads to the collect dialog, whose button pays
 * the coins and ends the bonus. The row in play follows from the size of pulls_, and the lists
 * count from 1.
 */
#include "Themes_free/features/FieldPick.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Amounts.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/Header/Header.h"
#include "UI/common/Display.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/Log.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"

namespace casino {

namespace {

constexpr double kScale = LayoutNode::kLargeArtScale;
// The field sits at 1 beside the header, which show lifts to 2 and hide puts back to 0. The
// dialogs are children of the field's layer, so their 10 ranks them only within it.
constexpr int kFieldZ = 1, kRaisedHeaderZ = 2, kDialogZ = 10;
// Orders inside a cell's item_node: a clip at 5 comes up behind the soil at 10, and the label is
// put at 11.
constexpr int kSoilZ = 10, kClipZ = 5;
constexpr Color kFull{255, 255, 255}, kDim{100, 100, 150};
constexpr double kTintTime = 0.3, kTintSteps = 12;

constexpr int kDialogFrom = 0, kDialogTo = 30;
constexpr double kButtonsAfter = 0.5, kStartAfterTap = 0.2, kStartFade = 35.0 / 60;
constexpr int kEnterFrom = 0, kEnterTo = 40, kRestFrame = 130;
constexpr double kResetFade = 0.2, kHideFade = 0.3;

constexpr double kNextView = 1, kFinalView = 1, kCollectAfterFinal = 1.5, kAfterFlight = 1;
constexpr double kVegetableOut = 0.2, kMarkerIn = 0.5, kLabelIn = 0.5, kGoldRaise = 15;
constexpr double kPopRise = 20, kPopTime = 0.3, kStretchTime = 0.15, kStretchX = 1.2, kStretchY = 0.8;
constexpr double kVegetableClipScale = 1 / 1.85, kMoleScale = 1 / 1.85, kPumpkinScale = 1 / 2.5;
constexpr double kTotalRaise = 30, kDecorationGrowth = 1.4, kPadDecorationRaise = 2, kPadFieldRaise = 26;
constexpr Vec2 kFlightShift{0, 40};

constexpr Coins kMole = 0;

struct RowArt {
    std::string_view vegetable, banner;
    /// How far a won number's label rises.
    double lift;
};
constexpr RowArt kRowArt[FieldPick::kRows] = {{"hongluobo", "animation2", 20},
                                              {"huluobo", "animation", 14},
                                              {"ziluobo", "animation4", 20},
                                              {"bailuobo", "animation3", 25}};

// Rows count from 1 and the array from 0, so row 4 reads entry 3. A row outside 1 to 4 would read
// beyond the table.
const RowArt& rowArt(int row) {
    return kRowArt[row - 1];
}

List<Coins> coinsOf(const Value& list) {
    List<Coins> made;
    for (int index = 1; index <= list.size(); ++index)
        made.push(list[index].asInt64());
    return made;
}

Value listOf(const List<Coins>& values) {
    Value made = Value::list();
    for (Coins value : values)
        made.push(value);
    return made;
}

/// The list without its first entry.
Value rest(const Value& list) {
    Value made = Value::list();
    // Starting at 2 turns 5, 0, 3 into 0, 3, and a list of one entry or none into an empty one.
    for (int index = 2; index <= list.size(); ++index)
        made.push(list[index]);
    return made;
}

}

// The sign alone decides: 7 is seven bets, 0 the mole, and -1 or -5 alike the pumpkin.
FieldValue fieldValueOf(Coins value) {
    if (value == kMole) return FieldValue::Mole;
    if (value < kMole) return FieldValue::Pumpkin;
    return FieldValue::Bets;
}

// Pulls of 5, 0 and -1, the last with 3, 0 and 2 left in its row, give 5 + 0 + (3 + 2) = 10. What
// is left of a row counts only under a pumpkin.
Coins fieldTotal(const List<FieldPull>& pulls) {
    Coins total = 0;
    for (const FieldPull& pull : pulls) {
        // Each number is within the largest amount, and so is the total, however long a damaged list.
        if (pull.pickNum > 0) total = std::min(total + pull.pickNum, Value::kLargestAmount);
        if (fieldValueOf(pull.pickNum) != FieldValue::Pumpkin) continue;
        for (Coins other : pull.leftItem)
            if (other > 0) total = std::min(total + other, Value::kLargestAmount);
    }
    return total;
}

std::string fieldWinString(Coins total, Coins bet) {
    return fmt::format("{} x {} = {}", total, FONTS::format(bet, NumberStyle::TwoDecimals),
                       FONTS::format(timesCoins(total, bet), NumberStyle::TwoDecimals));
}

FieldPick::FieldPick(const BonusGameContext& context, FieldPickLook look) : BonusGame(context), look_(look) {}

// The order matters: the record is clipped and given its defaults before readPulls, and the pulls
// must be known before bindCell and the first view look them up.
void FieldPick::init() {
    clipRecord();
    if (!data["haveClicked"].isList()) data.set("haveClicked", Value::list());
    if (!data.has("bonusTotalWin")) data.set("bonusTotalWin", 0);
    readPulls();
    save();

    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_game/bonus_play"));
    // Taken before made is moved into its parent below, after which made can no longer be used.
    layer_ = made;
    layer_->node->setScale(kScale);
    // On the layer that holds the header, which is raised over it.
    const Ref<Header> header = HeaderControl::getInstance().header;
    (header && header->parent() ? header->parent() : quor::scene())->addChild(std::move(made), kFieldZ);
    layer_->setShown("bg", false);
    if (look_.adjustsLayout) {
        const Ref<Node> decoration = layer_->control("bg/f_xbx");
        decoration->setScale(decoration->scaleX() * kDecorationGrowth);
        const Ref<Node> label = layer_->control("bg/label_win");
        label->setPosition(label->position() + Vec2{0, kTotalRaise});
        if (quor::padScaleY()) {
            decoration->setPosition(decoration->position() + Vec2{0, kPadDecorationRaise});
            layer_->node->setPosition(layer_->node->position() + Vec2{0, kPadFieldRaise});
        }
    }
    for (int row = 1; row <= kRows; ++row) {
        const Ref<Node> root = rowRoot(row);
        // The bar only marks a place: it is hidden, and a looping clip takes its position.
        // updatePlayRootView shows that clip for the open row alone.
        const Ref<Node> bar = root->child("tip_bar");
        bar->setVisible(false);
        banners_.push(addSpineAnimation(root, {.path = theme->getPic("bonus_game/act/wenzi"),
                                               .animation = std::string(rowArt(row).banner),
                                               .position = bar->position(),
                                               .keep = true,
                                               .loop = true}));
        // Cells are pushed row by row, which cell() relies on: row 2, column 3 is entry (2 - 1) *
        // 7 + 3 = 10.
        for (int col = 1; col <= kCols; ++col)
            cells_.push({.node = root->child("item_" + std::to_string(col)), .row = row, .col = col});
    }
    for (Cell& each : cells_)
        bindCell(each);
    locked_ = false;
    updatePlayRootView(false);
}

Ref<Node> FieldPick::rowRoot(int row) const {
    return layer_->control(fmt::format("bg/row_{}_root", row));
}

Ref<Node> FieldPick::vegetable(const Cell& each) const {
    return each.node->child(fmt::format("item_node/btn_pic_item{}", each.row));
}

void FieldPick::clipRecord() {
    // The field has a pull for each row: a longer record would wait for pulls that no cell can take.
    for (const char* key : {"items", "left_items"}) {
        const Value list = data[key];
        if (list.size() <= kRows) continue;
        Value clipped = Value::list();
        for (int index = 1; index <= kRows; ++index)
            clipped.push(list[index]);
        data.set(key, clipped);
    }
}

void FieldPick::readPulls() {
    pulls_.clear();
    const Value saved = data["haveClicked"];
    for (int index = 1; index <= saved.size(); ++index) {
        const Value entry = saved[index];
        pulls_.push({.pickNum = entry["pickNum"].asInt64(),
                     .leftItem = coinsOf(entry["leftItem"]),
                     .col = entry["col"].asInt()});
    }
}

// Writes the whole list anew from pulls_, so the record and the memory agree after each pull.
// bonusTotalWin is a number of bets, not of coins.
void FieldPick::writePulls() {
    Value saved = Value::list();
    for (const FieldPull& pull : pulls_)
        saved.push(
            Value::map().set("pickNum", pull.pickNum).set("leftItem", listOf(pull.leftItem)).set("col", pull.col));
    data.set("haveClicked", saved);
    data.set("bonusTotalWin", total());
}

void FieldPick::save() {
    // The last tap empties items, so the save it makes already marks the game as ended, before the
    // final view and the collect dialog. A record that has no items entry at all is not marked.
    if (data.has("items") && data["items"].empty()) data.set("end_game", true);
    BonusGame::saveBonus();
}

void FieldPick::bindCell(Cell& each) {
    // Pulls are made in row order, so pull 3 is the one of row 3, and its col tells which cell was
    // tapped.
    if (each.row <= pulls_.size() && pulls_[each.row].col == each.col) each.value = pulls_[each.row].pickNum;
    const Ref<Node> item = each.node->child("item_node");
    // Tints are run on item_node as a whole; cascading passes them on to the vegetable, the soil
    // and the label inside it.
    item->setCascadeColor(true);
    item->setCascadeOpacity(true);
    item->child("label_value")->setVisible(false);
    each.node->child("gold_node")->setVisible(false);
    each.node->child("bad_node")->setVisible(false);
    item->child("pic_soil")->setZOrder(kSoilZ);
    // The value rises out of the soil, over it.
    item->child("label_value")->setZOrder(kSoilZ + 1);
    // A cell's layout holds the vegetables of all four rows. Only its own row's stays visible, the
    // same one that vegetable() returns.
    for (int kind = 1; kind <= kRows; ++kind)
        item->child(fmt::format("btn_pic_item{}", kind))->setVisible(kind == each.row);
    const auto area = item->child<Control>("area");
    area->setTouchEnabled(true);
    // The same sum as in cell(). The handler keeps this index and looks the cell up at the touch,
    // so it holds no reference into the list.
    const int index = (each.row - 1) * kCols + each.col;
    area->onTouch(layer_->call([this, index](TouchPhase phase) {
        if (phase == TouchPhase::Ended) clickItemEvent(cells_[index]);
    }));
}

// The stages

void FieldPick::show() {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kRaisedHeaderZ);
}

// Waits for the delay, fades for 0.3 seconds, and only then lowers the header, removes the layer
// and reports the coins. finish comes last, when the field is already off the screen.
void FieldPick::hide(double delay) {
    layer_->after(delay, [this] {
        // The collect dialog lies over the field, beside its layout, and fades with it.
        layer_->setCascadeOpacity(true);
        if (collectDialog_) collectDialog_->setCascadeOpacity(true);
        layer_->run(act::fadeOut(kHideFade));
        layer_->after(kHideFade, [this] {
            if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(0);
            const Coins won = coins();
            layer_->removeFromParent();
            finish(won);
        });
    });
}

void FieldPick::enterBonusGame() {
    show();
    enterStartStage();
}

void FieldPick::resumeBonusGame() {
    show();
    // Leaving at the start dialog loses nothing, so a game without pulls begins there again. With
    // pulls the dialog is skipped.
    if (pulls_.empty()) return enterStartStage();
    enterGiftSelectStage();
}

void FieldPick::enterGiftSelectStage() {
    enterGameScene(Entry::Reset);
}

void FieldPick::enterStartStage() {
    theme->stopMusic("s0");
    theme->playMusic("s2");
    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_game/bonus_start"));
    startDialog_ = made;
    startDialog_->node->setScale(kScale);
    layer_->addChild(std::move(made), kDialogZ);
    if (look_.stretchesShadows) quor::exShadow(startDialog_->node);
    startDialog_->runTimeLine(kDialogFrom, kDialogTo);
    startDialog_->setVisible(true);
    const auto button = startDialog_->control<Control>("bg/Button_2");
    // The button takes no touch for the first half second, and gets its click handler only after
    // that.
    button->setTouchEnabled(false);
    startDialog_->after(kButtonsAfter, [this, button] {
        button->setTouchEnabled(true);
        button->onClick(startDialog_->call([this] {
            quor::playClickSound();
            // A second click during the 0.2 second wait or the fade would start the timers again,
            // so only the first one passes.
            if (std::exchange(startLeft_, true)) return;
            layer_->after(kStartAfterTap, [this] {
                enterGameScene(Entry::Enter);
                startDialog_->node->run(act::sequence(act::fadeOut(kStartFade), act::hide()));
                // A dialog takes every touch while it exists, so it goes once it has faded.
                startDialog_->after(kStartFade, [this] { startDialog_->removeFromParent(); });
            });
        }));
    });
}

void FieldPick::enterGameScene(Entry mode) {
    // A second entry does nothing, so the music and the timeline are not started over.
    if (std::exchange(fieldEntered_, true)) return;
    theme->stopMusic("s2");
    theme->stopMusic("s0");
    theme->playMusic("b5", true, true);
    if (look_.logs) log::d("field pick entered");
    if (mode == Entry::Enter) {
        layer_->setShown("bg", true);
        layer_->runTimeLine(kEnterFrom, kEnterTo);
        return;
    }
    // Opacity drops to 0 before bg is shown, or the field would appear at full strength before its
    // fade. This path has no opening run of frames 0 to 40 and goes to frame 130 instead.
    layer_->node->setOpacity(0);
    layer_->setShown("bg", true);
    layer_->node->run(act::fadeIn(kResetFade));
    layer_->runTimeLine(kRestFrame);
}

// The field

void FieldPick::tint(const Ref<Node>& node, std::optional<Color> from, Color to) {
    Display::actionColorTo(node, from, to, kTintTime, kTintSteps);
}

// Redraws the field from pulls_. With two pulls made, row 3 is active: rows 1 and 2 are revealed,
// row 3 lights up and takes taps, and row 4 stays dim. With final set no row is open, so
// everything pulled is shown and nothing can be tapped.
void FieldPick::updatePlayRootView(bool final) {
    layer_->setText("bg/label_win", std::to_string(total()));
    const int active = activeRow();
    // After the last tap the collect dialog is 1 + 1 + 1.5 = 3.5 seconds away. The return leaves
    // locked_ as the tap set it. init comes through here too, so a record resumed with no items
    // left still reaches its prize.
    if (data["items"].empty() && !final) {
        // The last pull is in: the field dims and shows everything, then the prize is paid.
        layer_->after(kFinalView, [this] {
            updatePlayRootView(true);
            layer_->after(kCollectAfterFinal, [this] { collectStage(); });
        });
        return;
    }
    for (int row = 1; row <= kRows; ++row) {
        const bool open = row == active && !final;
        banners_[row]->setVisible(open);
        for (int col = 1; col <= kCols; ++col) {
            Cell& each = cell(row, col);
            // Only cells of the open row are cleared. This flag keeps the other rows from being
            // pulled even while locked_ is off, so a new pull always belongs to the active row.
            each.clicked = !open;
            const Ref<Node> item = each.node->child("item_node");
            if (open)
                tint(item, kDim, kFull);
            else if (!(row <= pulls_.size() && pulls_[row].col == col))
                tint(item, std::nullopt, kDim);
        }
        if (row < active) revealRow(row);
    }
    locked_ = false;
}

// Shows a played row. leftItem holds the values of the other cells from left to right, without the
// pulled one: with column 3 pulled, columns 1 and 2 take entries 1 and 2, and column 4 takes entry
// 3. Later views call this again for the same row, so the steps below must bear repeating.
void FieldPick::revealRow(int row) {
    if (row > pulls_.size()) return;
    const FieldPull& pull = pulls_[row];
    const bool pumpkin = fieldValueOf(pull.pickNum) == FieldValue::Pumpkin;
    int other = 0;
    for (int col = 1; col <= kCols; ++col) {
        Cell& each = cell(row, col);
        const Ref<Node> item = each.node->child("item_node");
        if (col == pull.col) {
            each.node->stopAllActions();
            addItemAction(each);
            updateItemLabelAction(each, pull.pickNum, pull, 0);
            continue;
        }
        ++other;
        // A short row leaves its last cells closed.
        if (other > pull.leftItem.size()) continue;
        const Coins value = pull.leftItem[other];
        if (pumpkin) {
            // The view has just begun to dim this cell. Under a pumpkin its number is won, so that
            // tint is stopped and the full colour put back.
            item->stopAllActions();
            item->setColor(kFull);
            addItemAction(each);
        }
        updateItemLabelAction(each, value, pull, 0);
    }
}

// Shows one value: a number as the label, a mole or pumpkin as its marker in place of the
// vegetable. The pulled cell is bright and others are dim, except that a pumpkin brightens every
// number in its row.
void FieldPick::updateItemLabelAction(Cell& each, Coins value, const FieldPull& pull, double lift) {
    const bool pulled = each.col == pull.col;
    const Ref<Node> item = each.node->child("item_node");
    if (value < 1) {
        // The clip from playPullClips stays on the cell and already shows what was pulled. After a
        // resume no clip has run, so the marker is drawn instead.
        if (pulled && each.played) return;
        const bool mole = fieldValueOf(value) == FieldValue::Mole;
        const Ref<Node> marker = each.node->child(mole ? "bad_node" : "gold_node");
        // Each later view draws the pulled rows again; a marker already up stays as it is, raised once.
        if (marker->isVisible()) return;
        vegetable(each)->run(act::fadeOut(kVegetableOut));
        const Color color = pulled ? kFull : kDim;
        if (mole) {
            marker->setCascadeColor(true);
            marker->setColor(color);
        } else {
            marker->child("pic_gold")->setColor(color);
            if (pulled) marker->setPosition(marker->position() + Vec2{0, kGoldRaise});
        }
        marker->setVisible(true);
        marker->setCascadeOpacity(true);
        marker->setOpacity(0);
        marker->run(act::fadeIn(kMarkerIn));
        return;
    }
    const auto label = item->child<Label>("label_value");
    if (label->isVisible()) return;
    label->setText(std::to_string(value));
    label->setVisible(true);
    label->setOpacity(0);
    label->run(act::fadeIn(kLabelIn));
    // The move is relative, so lifted lets it happen once. A tapped number rises by its row's
    // lift, while revealRow passes 0 and leaves the label in place.
    if (!std::exchange(each.lifted, true)) label->setPosition(label->position() + Vec2{0, lift});
    const bool bright = pulled || fieldValueOf(pull.pickNum) == FieldValue::Pumpkin;
    label->setColor(bright ? kFull : kDim);
}

// Raises the vegetable by 20 while it squashes and springs back, 0.15 + 0.15 seconds beside the
// rise's 0.3. popped keeps a later view from raising it by another 20.
void FieldPick::addItemAction(Cell& each) {
    if (std::exchange(each.popped, true)) return;
    vegetable(each)->run(
        act::spawn(act::moveBy(kPopTime, {0, kPopRise}),
                   act::sequence(act::scaleTo(kStretchTime, kStretchX, kStretchY), act::scaleTo(kStretchTime, 1, 1))));
}

void FieldPick::clickItemEvent(Cell& each) {
    if (locked_ || each.clicked) return;
    // Both flags are set before anything else: locked_ holds off the whole field until the next
    // view, clicked this cell.
    locked_ = each.clicked = true;
    // The pull is recorded and saved before any animation, so what the player sees is already in
    // the record. pulls_.back() below is the pull made here.
    clickChangeData(each.col);
    save();
    const FieldPull& pull = pulls_.back();
    each.value = pull.pickNum;
    if (fieldValueOf(pull.pickNum) == FieldValue::Bets) {
        theme->playMusic("b3");
        addItemAction(each);
        updateItemLabelAction(each, pull.pickNum, pull, rowArt(each.row).lift);
    } else {
        const bool mole = fieldValueOf(pull.pickNum) == FieldValue::Mole;
        theme->playMusic(mole ? "dishu" : "nangua");
        if (look_.logs) log::d("field pick: {}", mole ? "mole" : "pumpkin");
        playPullClips(each, pull.pickNum);
    }
    layer_->after(kNextView, [this] { updatePlayRootView(false); });
}

// The column is only noted; the value is the front of items whichever cell was tapped. With items
// 5, 0, -1 and a tap on column 3, the pull is 5 with the first list of left_items, and 0, -1
// remain. Both lists lose their front together, so they stay matched.
void FieldPick::clickChangeData(int col) {
    const Value items = data["items"], left = data["left_items"];
    pulls_.push({.pickNum = items[1].asInt64(), .leftItem = coinsOf(left[1]), .col = col});
    data.set("items", rest(items));
    data.set("left_items", rest(left));
    writePulls();
}

// Swaps the still vegetable for two clips at its position: its own, which is not kept, and the
// mole or pumpkin, which is. played tells updateItemLabelAction not to add a marker on top.
void FieldPick::playPullClips(Cell& each, Coins value) {
    each.played = true;
    const Ref<Node> item = each.node->child("item_node");
    const Ref<Node> picture = vegetable(each);
    const Vec2 at = picture->position();
    picture->setVisible(false);
    const auto clip = [&](std::string_view name, std::string_view animation, double scale, bool keep) {
        addSpineAnimation(item, {.path = theme->getPic(fmt::format("bonus_game/act/{}", name)),
                                 .animation = std::string(animation),
                                 .position = at,
                                 .z = kClipZ,
                                 .scale = scale,
                                 .keep = keep});
    };
    clip(rowArt(each.row).vegetable, "animation2", kVegetableClipScale, false);
    if (fieldValueOf(value) == FieldValue::Mole)
        clip("yanshu", "animation", kMoleScale, true);
    else
        clip("nangua", "animation", kPumpkinScale, true);
}

// The prize

void FieldPick::collectStage() {
    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_game/bonus_collect"));
    collectDialog_ = made;
    collectDialog_->node->setScale(kScale);
    layer_->addChild(std::move(made), kDialogZ);
    if (look_.stretchesShadows) quor::exShadow(collectDialog_->node);
    // Worked out once, so the amount shown and the amount sent flying are the same.
    const Coins won = coins();
    collectDialog_->setText("bg/label_win_string", fieldWinString(total(), bet()));
    collectDialog_->setText("bg/label_win_coins", FONTS::format(won, NumberStyle::Full));
    collectDialog_->runTimeLine(kDialogFrom, kDialogTo);
    collectDialog_->setVisible(true);
    const auto button = collectDialog_->control<Control>("bg/btn_collect");
    button->setTouchEnabled(false);
    collectDialog_->after(kButtonsAfter, [this, button, won] {
        button->setTouchEnabled(true);
        button->onClick(collectDialog_->call([this, button, won] {
            // Lets the prize be collected once, even if a second click comes before the button is
            // disabled.
            if (std::exchange(collected_, true)) return;
            quor::playClickSound();
            button->setTouchEnabled(false);
            Vec2 from = button->worldPosition() + kFlightShift;
            if (look_.raisesFlight) from.y += quor::winFixY();
            const double flight = ctl->collectFinalCoins(quor::scene(), from, won);
            // The field waits for the flight and one second more. If collectFinalCoins reports no
            // flight time, it closes without that wait.
            layer_->after(flight > 0 ? flight + kAfterFlight : 0, [this] {
                stopLoop();
                hide(0);
            });
        }));
    });
}

// Ends the field's loop and, in free spins, brings back their music. The order depends on the
// look: as background music b5 is stopped before s0 starts, and otherwise s0 starts first.
void FieldPick::stopLoop() {
    const bool free = theme->inFreeSpins();
    if (look_.loopIsMusic) {
        theme->stopMusic("b5");
        if (free) theme->playMusic("s0");
        return;
    }
    if (free) theme->playMusic("s0");
    theme->stopMusic("b5");
}

}
