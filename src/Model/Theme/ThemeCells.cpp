// Random strips, the dressing of cells, and the diamond and common-jackpot symbols.

#include "Model/Theme/ThemeState.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/Fonts.h"
#include "core/Error.h"
#include "dataconfig/ThemeInfo.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino {

namespace {

/// The column art reaches this far below the window.
constexpr double kFloorDrop = 9;
// Nothing in these methods lowers the order again once `changeItemKey` has raised a cell to this.
constexpr int kScatterZ = 40;
/// The window's rows and the two cells above them.
constexpr int kSpareRows = 2;

// The rows run from the largest threshold down, so the first one that the amount reaches decides:
// 20,000,000 gets 0.35, while 9,999,999 reaches none and gets 0.4. A new row has to keep that
// order.
void showDiamondExp(Label& label, std::int64_t exp) {
    struct Fit {
        std::int64_t from;
        double scale;
    };
    static constexpr Fit fits[] = {
        {1'000'000'000'000, 0.25}, {100'000'000'000, 0.29}, {10'000'000'000, 0.3}, {10'000'000, 0.35}};
    const Fit* fit = std::ranges::find_if(fits, [exp](Fit row) { return exp >= row.from; });
    const double scale = fit != std::end(fits) ? fit->scale : 0.4;
    label.setText(FONTS::formatFull(exp));
    label.setScale(0.9 * scale, scale);
}

// The unit grows tenfold until fewer than 100 of it fit, and the integer division then drops the
// rest: 12,345 stops at unit 1,000 and gives 12,000. Numbers below 100, zero included, come back
// unchanged.
std::int64_t keepTwoDigits(std::int64_t number) {
    std::int64_t unit = 1;
    while (number / unit >= 100)
        unit *= 10;
    return number / unit * unit;
}

}

// An empty strip is treated as one entry long and answers 1, so the index alone does not prove
// that the strip has a symbol there.
int Theme::getReelRandomIndex(int, const SymbolList& strip, bool) {
    return rng().between(1, std::max(strip.size(), 1));
}

std::optional<SymbolList> Theme::featureFrames(int reel, std::optional<int> length) {
    for (ThemeFeature* feature : state_->features)
        if (auto strip = feature->getFrames(reel, length)) return strip;
    return std::nullopt;
}

// A feature's strip is taken as it is, whatever its length. The plain one is drawn with repeats
// from `keys` without "d", and a length of zero or less gives an empty strip.
SymbolList Theme::getFrames(int reel, std::optional<int> length) {
    if (auto strip = featureFrames(reel, length)) return *strip;

    SymbolList pool = keys;
    pool.removeIf([](Symbol key) { return key == "d"; });
    SymbolList strip;
    for (int remaining = length ? *length : rng().between(1, 10); remaining > 0; --remaining)
        strip.push(rng().pick(pool));
    return strip;
}

bool Theme::isInSymbolClass(Symbol key) const {
    return std::ranges::any_of(
        std::array{&big_pic, &up_pic, &bar_pic, &on_pic, &specials_pic, &retain_pic, &stacked_pic},
        [key](const SymbolSet* members) { return members->contains(key); });
}

// Only numbered symbols outside every class may be replaced. One draw settles both cases, so they
// exclude each other: 0 asks for "d", 1 or 2 for "a". When the drawn one has no picture, or "a" is
// barred by free spins, the key stays.
Symbol Theme::tryGenerateRandomKey(Symbol key) const {
    if (!key.isNumber() || isInSymbolClass(key)) return key;
    const int draw = rng().between(0, 40);
    if (draw == 0 && pics.contains("d")) return "d";
    if ((draw == 1 || draw == 2) && commonJackpotTag && pics.contains("a") && !inFreeSpins()) return "a";
    return key;
}

// Without `fillsUnclassed` the draw covers every number below `count`, those in a symbol class
// included.
Symbol Theme::getNormalKey(int) {
    if (fillsUnclassed) return getUnclassedKey();
    return rng().between(0, count - 1);
}

Symbol Theme::getUnclassedKey() const {
    SymbolList plain;
    for (int number : range(0, count - 1))
        if (!isInSymbolClass(number)) plain.push(number);
    // The pick below needs at least one candidate, so a machine whose numbers all belong to
    // classes stops here with its id.
    if (plain.empty()) fail(fmt::format("machine {} has no plain symbol outside its symbol classes", themeid));
    return rng().pick(plain);
}

// A symbol without art of its own for free spins falls back to its plain picture, and one that is
// known nowhere gives an empty string.
std::string Theme::pictureOf(Symbol key, bool free) const {
    if (free && frees.contains(key)) return frees.at(key);
    if (pics.contains(key)) return pics.at(key);
    return specialPics.contains(key) ? specialPics.at(key) : "";
}

Owned<ReelCell> Theme::makeCell() {
    for (ThemeFeature* feature : state_->features)
        if (Owned<ReelCell> cell = feature->makeCell()) return cell;
    return create<ReelCell>();
}

Owned<ReelCell> Theme::createPlainCell(Symbol key, int index) {
    Owned<ReelCell> cell = makeCell();
    dressCell(*cell, key, false);
    cell->setPosition(getCellPos(index, 1));
    return cell;
}

Owned<ReelCell> Theme::createCellSprite(Symbol key, const CellSlot& slot) {
    // Each feature receives the key that the one before it answered, so the order of the features
    // matters.
    for (ThemeFeature* feature : state_->features)
        key = feature->filterKey(key, slot);
    Owned<ReelCell> cell = createPlainCell(key, slot.index);
    state_->tellFeatures(&ThemeFeature::afterSkin, *cell, slot);
    return cell;
}

void Theme::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    for (ThemeFeature* feature : state_->features)
        key = feature->filterKey(key, slot);
    // This comes after the filters so that an "a" which a feature has put in is replaced during
    // free spins too.
    if (key == "a" && inFreeSpins()) key = getNormalKey(slot.col);
    state_->tellFeatures(&ThemeFeature::beforeReskin, cell, slot);
    dressCell(cell, key, slot.free);
    state_->tellFeatures(&ThemeFeature::afterSkin, cell, slot);
}

// `diamonds` lists the cells whose label `updateDiamondExp` rewrites, so overlay and list have to
// change together. A listed cell that is dressed as "d" again keeps its label; in any other case
// the old overlay and entry go before new ones are made.
void Theme::dressCell(ReelCell& cell, Symbol key, bool free) {
    auto& diamonds = state_->diamonds;
    const bool keepsLabel = key == "d" && diamonds.contains(cell);
    if (!keepsLabel) {
        cell.removeChildByName(ReelCell::kOverlay);
        // Entries whose cell no longer exists are dropped on the same pass, which keeps the list
        // from filling with dead references.
        diamonds.removeIf([&cell](const Ref<ReelCell>& other) { return !other || other == &cell; });
        if (auto overlay = getSpecialSprite(key)) cell.addChild(std::move(overlay))->setName(ReelCell::kOverlay);
        if (key == "d") diamonds.push(cell);
    }
    cell.key = key;
    cell.sprite->setPicture(pictureOf(key, free));
    cell.sprite->setColor(Color::white());
}

// Null tells `dressCell` that the symbol has no overlay. A new label starts with the current
// `diamondExp`, as `updateDiamondExp` touches labels only when the amount changes.
Owned<Node> Theme::getSpecialSprite(Symbol key) {
    if (key != "d") return nullptr;
    Owned<Label> label = FONTS::newLabel(5);
    label->setPosition(0, -5);
    showDiamondExp(*label, diamondExp);
    return label;
}

std::string Theme::floorOf(bool free) const {
    for (const ThemeFeature* feature : state_->features)
        if (auto picture = feature->floorPicture(free)) return getPic(*picture);
    return getPic(free ? "floor2.png" : "floor1.png");
}

Owned<Sprite> Theme::colBackgroundSprite(int reel, bool free) {
    auto back = create<Sprite>(floorOf(free));
    // Reels count from 1, so reel 1 stands at x 0 and reel 3 two column widths to the right.
    back->place({.anchor = anchors::bottomLeft, .position = {getColWidth() * (reel - 1), -kFloorDrop}});
    return back;
}

void Theme::updateReelFreeBack(Sprite& back, bool free, int) {
    back.setPicture(floorOf(free));
}

Owned<Sprite> Theme::sepSprite(int reel) {
    const std::string picture = getPic("sep.png");
    // The separator is optional: a machine without the picture gets null.
    if (!files().exists(picture)) return nullptr;
    auto separator = create<Sprite>(picture);
    separator->place({.anchor = anchors::bottom, .position = {getColWidth() * (reel - 1), -kFloorDrop}});
    return separator;
}

Ref<ReelCell> Theme::changeItemKey(CellPos pos, Symbol key) {
    // The spin's result is changed along with the cell, so later steps that read `item_list` see
    // the new symbol. A row that the list lacks is not added.
    if (Value column = ctl->rets["item_list"][pos.col]; column[pos.row]) column.set(pos.row, key);
    Ref<ReelCell> cell = retCell(pos);
    cell->removeChildByName(ReelCell::kOverlay);
    state_->diamonds.removeIf([&cell](const Ref<ReelCell>& other) { return other == cell; });
    if (key == "s") cell->setZOrder(kScatterZ);
    cell->sprite->setPicture(pictureOf(key));
    cell->key = key;
    return cell;
}

// Unlike `changeItemKey`, this changes only what is shown and leaves `item_list` alone.
void Theme::changeItemNormalKey(CellPos pos) {
    ReelCell& cell = *retCell(pos);
    dressCell(cell, getNormalKey(pos.col), false);
    cell.setAnthor(0.5);
}

// The returned callback lets the caller show the sprite before the time is up. It may run twice,
// since it only sets the visibility.
Callback<> Theme::hideTheItem(CellPos pos, std::optional<double> seconds) {
    const Ref<Sprite> sprite = retCell(pos)->sprite;
    Callback<> show = sprite->call([sprite] { sprite->setVisible(true); });
    sprite->setVisible(false);
    if (seconds) sprite->after(*seconds, show);
    return show;
}

void Theme::showAllItem(bool) {
    for (const auto& column : spinLayer->spins)
        for (int place : range(1, row + kSpareRows)) {
            Sprite& sprite = *column->getRetCell(place)->sprite;
            sprite.setVisible(true);
            sprite.setOpacity(255);
        }
}

// Up to level 64 the multiple is level / 3 + 2, then level / 5 + 10; both sides of the change give
// 23, and level 100 reaches the limit of 30. The cap is the level's span / 2.5 cut to two digits:
// a span of 1,234,567 gives 493,826 and then 490,000. A negative span counts as zero, and so caps
// the result at zero.
std::int64_t Theme::getDiamondExp(int lineCount, Bet bet, int level) const {
    const User& user = User::getInstance();
    const double span = user.getDiamondLevel(level + 1) - user.getDiamondLevel(level);
    const std::int64_t cap = keepTwoDigits(roundToInt64(std::floor(std::max(span, 0.0) / 2.5)));
    const int multiple = std::min(level < 65 ? level / 3 + 2 : level / 5 + 10, 30);
    return std::min(bet.times(lineCount * multiple), cap);
}

void Theme::updateDiamondExp(int lineCount, Bet bet, int level) {
    const std::int64_t exp = getDiamondExp(lineCount, bet, level);
    // The new amount is stored even when no label needs it, because labels made later read it.
    if (std::exchange(diamondExp, exp) == exp) return;
    for (const auto& cell : state_->diamonds)
        if (const auto label = cell ? cell->findChild<Label>(ReelCell::kOverlay) : nullptr) showDiamondExp(*label, exp);
}

void Theme::tryAdjustWithCommonJackpot() {
    // A picture for "a" means that the machine brings its own or that this has already run, so a
    // second call adds no second key.
    if (!quor::checkIsCommonJackpot(themeid) || pics.contains("a")) return;
    commonJackpotTag = true;
    commonJackpotPath = fmt::format("commonJackpot/jackpot_1_{}_{}", col, row);
    pics["a"] = fmt::format("commonJackpot/jackpot_item/i_1_{}_{}.png", col, row);
    keys.push("a");
    // The first frame stands for the whole pack: if it is there, nothing is downloaded.
    if (!files().exists(commonJackpotPath + "/1.png")) quor::downloadZip(commonJackpotPath, "res/" + commonJackpotPath);
}

// The animations play side by side and last equally long, so whichever cell sets `wait` last is
// right for all. With no "a" in the window the pipeline goes on at once.
void Theme::jackpotDealShow(Value& rets) {
    rets.erase("jackpot_deal_show");
    double wait = 0;
    if (commonJackpotTag)
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (retCell({reel, place})->key == "a") wait = runJackpotAction({reel, place});
    handOn(wait);
}

double Theme::runJackpotAction(CellPos pos) {
    const FrameAnimation frames{.pattern = commonJackpotPath + "/%d.png", .count = 36, .position = getCellPos(pos)};
    // The pack may still be on its way.
    if (files().exists(commonJackpotPath + "/1.png")) addSelfFrameAnimation(animateNode(), frames);
    // The length is returned even when no frames could be played, so the pipeline keeps the same
    // pace.
    return frames.count / frames.fps;
}

}
