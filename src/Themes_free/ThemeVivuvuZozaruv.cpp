/*
 * Runs a five-reel theme with two shows after the stop: wilds that open and send coins to the
 * footer, and a picture over leading reels full of one key. onSpinStop puts both into the reply as
 * named steps, and each step's handler ends with handOn. proWinCoins carries the coins already
 * counted by the wilds' show to setWinCoins, which then counts only the rest. While cellEffectNode
 * is set, the usual win animations and line frames are held back, until the next onSpinStart takes
 * the picture away. colRandomList keeps the last ordinary key seen on each reel.
 */
#include "Themes_free/ThemeVivuvuZozaruv.h"
#include "Model/Numbers.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel4.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "Utils/Packs.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Panel.h"

namespace casino::vivuvu_zozaruv {

namespace {

constexpr int kRun = 3, kSymbolFrames = 36, kCellEffectFrames = 36;
constexpr double kSymbolFps = 12;
constexpr double kScatterSeconds = 3;
// SymbolList counts from 1, so the double of family 0 is kDoubles[1].
const SymbolList kDoubles{"0c", "1c", "2c", "3c"};

constexpr Size kShadeSize{850, 500};
constexpr int kShadeOpacity = 200;
// Seconds from the start of the show: the 30 opening frames take 2.5 at 12 fps and end at 3, the
// coins leave at 3.5, and the 9 closing frames run from 5.5 to 6.25, which is kOpenEnd.
constexpr double kFade = 0.3, kOpenAt = 0.5, kCoinsAt = 3.5, kCloseAt = 5.5, kOpenEnd = 6.25;
// About 2.67; the 36 frames would last until 3.5, so the fade-out begins while they still play.
constexpr double kNoOpenEnd = kOpenAt + 26.0 / 12;
constexpr int kOpenFrames = 30, kCloseFrames = 9, kNoOpenFrames = 36;

constexpr Vec2 kFooterWin{400, 50};
constexpr double kCoinRaise = 17, kCoinSpeed = 400;
constexpr double kCoinScaleX = 0.19, kCoinScaleY = 0.22;
constexpr int kStacks[] = {7, 10, 5};
constexpr double kStackGap = 202 * kCoinScaleX, kCoinGap = 22 * kCoinScaleY;
constexpr double kCoinSound = 0.1, kCoinFadeIn = 0.2;

constexpr int kFullColumnsLeast = 3;
constexpr double kCellEffectWait = 2, kCellEffectShow = 2.0 / 3, kLightFade = 0.5, kClipAfter = 0.55;
constexpr double kClipFade = 0.5, kAreaFade = 0.1, kCellEffectOut = 0.2;
constexpr int kTimelineEnd = 180;

}

std::optional<int> familyOf(Symbol key) {
    // Plain 0 to 3 are their own family; 4 and up have none, just like "w" and "s".
    if (key.isNumber()) return key.number() <= 3 ? std::optional(key.number()) : std::nullopt;
    for (int family = 0; family <= 3; ++family)
        if (key == kDoubles[family + 1]) return family;
    return std::nullopt;
}

// The comparison is by exact key, not by family: three reels full of 2 followed by one with a 2c
// give a count of 3. A count above 0 also means that familyOf has an answer for the key, which
// loadCellAnimate and playCellEffect rely on when they dereference it.
FullColumns checkPlayCellEffect(const SymbolMatrix& matrix) {
    if (matrix.empty() || matrix[1].empty()) return {};
    const Symbol key = matrix[1][1];
    if (!familyOf(key)) return {.key = key};
    int count = 0;
    for (const SymbolList& column : matrix) {
        if (std::ranges::any_of(column, [&](Symbol cell) { return cell != key; })) break;
        ++count;
    }
    return {.key = key, .count = count};
}

/// Double symbols, a wild that opens to pay and a picture over three to five full reels.
class ThemeVivuvuZozaruv final : public ThemeModel4 {
    void init() override {
        up_pic = {"s"};
        for (Symbol key : stackedKeys())
            addStack(key, kRun);
        theme_musics_add = {"w2", "w3", "w4", "w5"};
        isShowWinNotify = isShowSlowWinEffect = scatterFastStop = true;
        notifyResIndex = 2;
        roundLightIndex = 2;
        frameAnimate = {{"scatter/%d.png", kSymbolFrames}, {"wild/%d.png", kSymbolFrames}};
        ThemeModel4::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {48, 36},
                           .specialKeys = {"w", "s", "d", "0c", "1c", "2c", "3c"},
                           .paytablePages = 5});
        colRandomList = SymbolList::filled(col, {});
        for (Symbol& key : colRandomList)
            key = rng().pick(randomKey());
        defineStep("theme_deal_show", [this](Value& rets) {
            // Coins out of range open no wild: nothing flies to the footer's win.
            const Coins amount = replyCoins(rets.take("theme_deal_show"), "wild's coins").value_or(0);
            handOn(playWildToOpen(0, rets, amount));
        });
        defineStep("after_notify_deal_show", [this](Value& rets) { after_notify_deal_show(rets); });
        preLoadResAsync();
    }

    static SymbolList stackedKeys() {
        SymbolList keys{"w"};
        for (int key : range(0, 9))
            keys.push(key);
        keys.append(kDoubles);
        return keys;
    }

    static SymbolList randomKey() {
        SymbolList keys;
        for (int key : range(0, 9))
            keys.push(key);
        keys.append(kDoubles);
        return keys;
    }

    static bool isRandomKey(Symbol key) { return key.isNumber() || std::ranges::count(kDoubles, key) > 0; }

    // Reels.

    Symbol getNormalKey(int reel) override {
        // The last ordinary key seen on the reel stands in, so a "d" in getFrames takes the look
        // of its reel; for a reel outside the list the model decides.
        return colRandomList.has(reel) ? colRandomList[reel] : ThemeModel4::getNormalKey(reel);
    }

    /// Every stacked key comes as a whole run, not only now and then as on the model's strips.
    SymbolList getFrames(int reel, std::optional<int> length) override {
        if (std::optional<SymbolList> own = featureFrames(reel, length)) return *own;
        SymbolList strip;
        // length counts draws, not cells: a length of 10 on three rows gives 15 draws, and as a
        // stacked key adds three cells, the strip may reach 45. It never has fewer cells than
        // draws.
        for (int draws = length.value_or(rng().between(1, 20)) + row + 2; draws > 0; --draws) {
            const Symbol key = rng().pick(keys);
            if (stacked_pic.contains(key))
                strip.append(SymbolList::filled(kRun, key));
            else
                strip.push(key == "d" ? getNormalKey(reel) : key);
        }
        return strip;
    }

    void remember(Symbol key, int reel) {
        if (isRandomKey(key) && colRandomList.has(reel)) colRandomList[reel] = key;
    }

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        remember(key, slot.col);
        return ThemeModel4::createCellSprite(key, slot);
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        remember(key, slot.col);
        ThemeModel4::updateCellSprite(cell, key, slot);
    }

    // Wins.

    bool checkIsPlayNotify(CellPos pos) override {
        const Symbol key = retSymbol(pos);
        return !(familyOf(key) || key == "w");
    }

    ItemAnimation getItemAnimate(Symbol, CellPos, const WinShow& show) override {
        // While the full-reel picture is up, winning cells get no animation of their own, which
        // would compete with it.
        if (cellEffectNode) return {};
        return show.cycling ? ItemAnimation(getSingleItemAnimate()) : ItemAnimation(getItemAnimate_4(0));
    }

    Owned<Node> drawPayLineItem(CellPos pos, const WinShow& show) override {
        Owned<Node> frame = ThemeModel4::drawPayLineItem(pos, show);
        if (cellEffectNode) frame->setVisible(false);
        return frame;
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel4::animateItem(kind, pos, play);
        if (!play) return 0;
        const Ref<ReelCell> cell = retCell(pos);
        // The frames replace the symbol for 36 / 12 = 3 seconds, the length returned below. The
        // symbol takes the last frame as its picture before it shows again, so there is no jump at
        // the end.
        cell->setVisible(false);
        addFrameAnimation(animateNode(),
                          {.pattern = getPic("scatter/%d.png"),
                           .count = kSymbolFrames,
                           .fps = kSymbolFps,
                           .position = getCellPos(pos),
                           .done = cell->call([this, cell] {
                               cell->sprite->setPicture(getPic(fmt::format("scatter/{}.png", kSymbolFrames)));
                               cell->setVisible(true);
                           })});
        return kScatterSeconds;
    }

    // The spin.

    void onSpinStart() override {
        removeCellEffect();
        ThemeModel4::onSpinStart();
    }

    void onSpinStop(Value& rets) override {
        // Without this reset, setWinCoins would subtract the last spin's wild coins from this win.
        proWinCoins.reset();
        // Set on every spin; the step itself finds out from the matrix whether there is a picture
        // to show.
        rets.set("after_notify_deal_show", true);
        // An amount of 0 is set too, and plays the wilds that do not open.
        if (rets.has("theme_feature_data")) rets.set("theme_deal_show", rets.take("theme_feature_data"));
        ThemeModel4::onSpinStop(rets);
    }

    void finshSpin() override {
        if (cellEffectNode && areaNode) areaNode->run(act::fadeIn(kAreaFade));
        ThemeModel4::finshSpin();
    }

    /// The wild opening; gives its length.
    double playWildToOpen(double start, Value& rets, Coins amount) {
        const Vec2 middle = onScreen({400, 225}) - spinLayer->position();
        const Ref<Panel> shade = spinLayer->add<Panel>(
            {.anchor = Vec2{0.5, 0.5}, .position = middle, .z = SpinLayer::kEffectsZ - 1}, kShadeSize);
        shade->setFill(Color{0, 0, 0});
        shade->setOpacity(0);
        shade->run(act::sequence(act::delay(start), act::fadeTo(kFade, kShadeOpacity)));
        // The copies hang on one node with cascading opacity, so a single fade takes them all out;
        // the cells beneath are not touched.
        const Ref<Node> wilds = spinLayer->add<Node>({.z = SpinLayer::kEffectsZ});
        wilds->setCascadeOpacity(true);

        std::vector<Ref<Sprite>> copies;
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (retSymbol({reel, place}) == "w")
                    copies.push_back(wilds->add<Sprite>({.position = getCellPos({reel, place})}, getPic("i_w.png")));

        // Fades both layers from the given time and returns when they are gone: 6.25 + 0.3 = 6.55
        // seconds for an opening at start 0, about 2.97 when the wilds pay nothing. The step hands
        // on after that time.
        const auto clear = [this, shade, wilds](double at) {
            after(at, [shade, wilds] {
                for (const Ref<Node>& layer : {Ref<Node>(shade), wilds})
                    if (layer) layer->run(act::sequence(act::fadeOut(kFade), act::removeSelf()));
            });
            return at + kFade;
        };
        if (amount <= 0) {
            after(start + kOpenAt,
                  [this, copies] { playOnCopies(copies, "wild_no_open/%d.png", kNoOpenFrames, "w3"); });
            return clear(start + kNoOpenEnd);
        }
        after(start + kOpenAt, [this, copies] { playOnCopies(copies, "wild_open/%d.png", kOpenFrames, "w2"); });
        after(start + kCoinsAt, [this, copies, amount] {
            for (const Ref<Sprite>& copy : copies)
                if (copy) flyCoinsToFooter(*copy, amount);
        });
        after(start + kCloseAt, [this, copies] { playOnCopies(copies, "wild_colse/%d.png", kCloseFrames, {}); });
        return clear(start + kOpenEnd);
    }

    void playOnCopies(const std::vector<Ref<Sprite>>& copies, std::string_view pattern, int frames,
                      std::string_view sound) {
        for (const Ref<Sprite>& copy : copies) {
            if (!copy) continue;
            playSelfFrameAnimation(
                *copy, {.pattern = getPic(pattern), .count = frames, .fps = kSymbolFps, .end = FrameEnd::Hold});
            if (!sound.empty()) playMusic(sound);
        }
    }

    /// Three stacks of coins leave the wild for the footer's win; the amount shows there as they arrive.
    void flyCoinsToFooter(Sprite& wild, Coins amount) {
        const Ref<Footer> footer = ctl->footer;
        if (!footer) return;
        // The coins are children of the footer, so the start point goes from the wild's
        // coordinates through the world's into the footer's.
        const Vec2 from = footer->toLocal(wild.toWorld({wild.width() / 2, wild.height() / 2 + kCoinRaise}));
        // A distance of 300 gives 0.75 seconds. The footer starts counting then, and the coins,
        // which leave at 0.1 and travel 0.01 to 0.5 longer than this, land between 0.86 and 1.35.
        const double baseTime = (kFooterWin - from).length() / kCoinSpeed;
        // Puts the middle stack over the wild's centre and the others one gap to either side.
        const double firstStack = -kStackGap;
        for (int stack = 0; stack < 3; ++stack)
            for (int coin = 1; coin <= kStacks[stack]; ++coin) {
                const Vec2 at = from + Vec2{firstStack + kStackGap * stack, kCoinGap * (coin - 1)};
                const Ref<Sprite> piece =
                    footer->add<Sprite>({.position = at, .z = coin}, getPic("modify/fly_coins.png"));
                piece->setScale(kCoinScaleX, kCoinScaleY);
                piece->setOpacity(0);
                const double travel = baseTime + rng().between(1, 50) / 100.0;
                piece->run(act::sequence(
                    act::delay(kCoinSound),
                    act::spawn(act::fadeIn(kCoinFadeIn), act::moveTo(travel, kFooterWin).ease(ease::sineIn)),
                    act::removeSelf()));
            }
        after(kCoinSound, [this] { playMusic("w4"); });
        after(baseTime, [this, amount] {
            proWinCoins = amount;
            ctl->addWinCoins_onlyFooter(amount, ctl->freewin.value_or(0), true);
        });
    }

    void setWinCoins(Value& rets) override {
        if (!proWinCoins) {
            ctl->setWinCoins(rets);
            return;
        }
        // With 500 won, 200 of it shown by the wilds, and freewin at 1000, the footer counts 300
        // more on top of 1200. If the wilds brought the whole win, nothing more is counted.
        const Coins rest = rets["total_win"].asInt64() - *proWinCoins;
        if (rest > 0) ctl->addWinCoins_onlyFooter(rest, ctl->freewin.value_or(0) + *proWinCoins, true);
        ctl->setWinCoins(rets, true);
    }

    // The full-reel picture.

    void after_notify_deal_show(Value& rets) {
        rets.erase("after_notify_deal_show");
        const FullColumns full = checkPlayCellEffect(ctl->getRetMatrix());
        if (full.count < kFullColumnsLeast) {
            handOn();
            return;
        }
        cellEffectKey = full.key;
        cellEffectCol = full.count;
        playCellEffect(full.key, full.count, rets);
        // The picture outlives the step and goes only when the next spin starts. By 2 seconds the
        // light, begun at 0.67, and the clip, begun at 1.22, have both faded in.
        handOn(kCellEffectWait);
    }

    // The key must have a family. Loading starts at once, while the light first needs the frames 2
    // / 3 of a second later; curCellItem notes which frames unloadCellAnimate has to give back.
    void loadCellAnimate(Symbol key) {
        const std::string frames = fmt::format("effect_cell/effect_{}/%d.png", *familyOf(key));
        quor::preLoadResAsync({{getPic(frames), kCellEffectFrames}});
        curCellItem = key;
    }

    void unloadCellAnimate() {
        if (!curCellItem) return;
        quor::unloadRes(
            {{getPic(fmt::format("effect_cell/effect_{}/%d.png", *familyOf(*curCellItem))), kCellEffectFrames}});
        curCellItem.reset();
    }

    void playCellEffect(Symbol key, int columns, const Value& rets) {
        const int family = *familyOf(key);
        loadCellAnimate(key);
        const Ref<Layout> layout =
            spinLayer->add<Layout>({.z = SpinLayer::kEffectsZ + 1}, getPic("effect_cell/effect_cell"));
        layout->setVisible(false);
        const std::string cellFrames = getPic(fmt::format("effect_s{}/%d.png", family));
        for (int reel : range(1, columns))
            for (int place : range(1, row))
                addFrameAnimation(layout, {.pattern = cellFrames,
                                           .count = kCellEffectFrames,
                                           .fps = kSymbolFps,
                                           .position = getCellPos({reel, place})})
                    .node->setZOrder(-1);
        playMusic("w5");

        Ref<Node> shown;
        // Just one of effect_3 to effect_5 stays visible. columns must be 3 to 5, or shown would
        // stay empty and still be used below; kFullColumnsLeast and the five reels see to that.
        for (int count = 3; count <= 5; ++count) {
            const Ref<Node> child = layout->child(fmt::format("effect_{}", count));
            child->setVisible(count == columns);
            if (count == columns) shown = child;
        }
        // This form of getCellPos takes the row first, then the reel, and allows fractions: four
        // columns give reel 2.5, the middle of reels 1 to 4.
        shown->setPosition(getCellPos(2, (columns + 1) / 2.0));
        const Ref<Sprite> light = shown->child<Sprite>("effect_light");
        light->setOpacity(0);
        const Ref<Node> clip = shown->child("clip");
        // These pictures go by exact key, so 2 and 2c differ here, while the cell and light frames
        // are shared by the family.
        const std::string folder = fmt::format("effect_cell/i_{}_{}/", key.text(), columns);
        for (const char* part : {"bg", "item", "frame"})
            clip->child<Sprite>(part)->setPicture(getPic(folder + part + ".png"));
        clip->setCascadeOpacity(true);
        clip->setOpacity(0);

        const Ref<Node> area = layout->add<Node>({});
        const Cells winning = winningCells();
        after(kCellEffectShow, [this, layout, light, clip, area, winning, columns, family, cellFrames] {
            // Reels beyond the full ones are matched by family, so with three reels of 2 a winning
            // 2c on reel 4 also gets looping frames.
            for (CellPos pos : winning)
                if (pos.col > columns && familyOf(retSymbol(pos)) == family)
                    addFrameAnimation(area, {.pattern = cellFrames,
                                             .count = kCellEffectFrames,
                                             .fps = kSymbolFps,
                                             .position = getCellPos(pos),
                                             .end = FrameEnd::Loop});
            layout->setVisible(true);
            playSelfFrameAnimation(*light, {.pattern = getPic(fmt::format("effect_cell/effect_{}/%d.png", family)),
                                            .count = kCellEffectFrames,
                                            .fps = kSymbolFps,
                                            .end = FrameEnd::Loop});
            light->run(act::fadeIn(kLightFade));
            after(
                kClipAfter,
                [layout, clip] {
                    clip->run(act::fadeIn(kClipFade));
                    layout->play(0, kTimelineEnd, true);
                },
                clip);
        });
        // Set at once, not when the layout appears, so win animations that start in the first 2 /
        // 3 of a second are held back too.
        cellEffectNode = layout;
        areaNode = area;
    }

    void removeCellEffect() {
        cellEffectKey.reset();
        cellEffectCol = 0;
        // The member is emptied before the fade, so win animations are free again at once, while
        // the local handle still reaches the layout. The family's frames are unloaded only after
        // the fade, as the looping light uses them until then.
        const Ref<Layout> layout = std::exchange(cellEffectNode, {});
        areaNode = {};
        if (!layout) return;
        layout->run(
            act::sequence(act::fadeOut(kCellEffectOut), call([this] { unloadCellAnimate(); }), act::removeSelf()));
    }

    SymbolList colRandomList;
    std::optional<Coins> proWinCoins;
    Ref<Layout> cellEffectNode;
    Ref<Node> areaNode;
    std::optional<Symbol> cellEffectKey;
    int cellEffectCol = 0;
    std::optional<Symbol> curCellItem;
};

const RegisterTheme<ThemeVivuvuZozaruv> registered{kThemeId};

}
