/*
 * Runs a slot machine of five reels and three rows whose symbols come in stacks, with a big symbol
 * for long runs and a pick before the free spins. When the reels stop, a winning result is
 * searched for a run; if there is one, a step is added to the result that shows the big symbol and
 * holds up the steps after it. The pick fixes which symbol the free spins stack taller, and the
 * strips read that choice until the round ends. The search for the run needs nothing but the
 * symbol matrix.
 */
#include "Themes_free/ArcticKingdom/BigSymbol.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/ShaderUtil.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

#include <fmt/core.h>

namespace casino::arctic_kingdom {

constexpr int kThemeId = 40012;

/// The number that the pick's result tip shows for each item, 0 to 4.
const List<int> ARCTIC_KINGDOM_TIP_NUMBERS{6, 7, 9, 12, 15};

// Works in three passes: reduce each reel to one value, let wilds take on their neighbours'
// values, then grow a run outwards from the middle reel. Lists count from 1, and the fixed indices
// below take five reels for granted.
std::optional<BigSymbol> checkBigAnimate(const SymbolMatrix& matrix) {
    const Symbol kEmpty = "";
    const Symbol wild = "w";
    List<Symbol> values;
    for (const SymbolList& reel : matrix) {
        Symbol value = kEmpty;
        bool mixed = false;
        for (Symbol key : reel) {
            // Wilds are passed over, so a reel of 3, w, 3 counts as 3. A reel of 3, w, 4 is mixed
            // and becomes empty, and one with nothing but wilds becomes w.
            if (key == wild) continue;
            if (value == kEmpty)
                value = key;
            else if (value != key)
                mixed = true;
        }
        values.push(mixed ? kEmpty : value == kEmpty ? wild : value);
    }
    // The merge overwrites values, and the last search needs to know which reels were wild before
    // it.
    const List<Symbol> reduced = values;
    const int reels = values.size();
    // A window of three reels moves from left to right, so a later window sees what an earlier one
    // has filled in.
    for (int m = 2; m <= reels - 1; ++m) {
        // References, so that the assignments below write into the list itself.
        Symbol &L = values[m - 1], &M = values[m], &R = values[m + 1];
        const bool lw = L == wild, mw = M == wild, rw = R == wild;
        // The values w, 3, 3, 5, 5 become 3, 3, 3, 5, 5, and so do 3, w, w, 5, 5, where the fourth
        // case fills both wilds from the left. The conditions shut out a window of three wilds,
        // which has no value to give.
        if (lw && M == R && !mw)
            L = R;
        else if (rw && L == M && !mw)
            R = M;
        else if (mw && L == R && !rw)
            M = R;
        else if (mw && rw && !lw)
            M = R = L;
        else if (lw && mw && !rw)
            L = M = R;
        else if (lw && rw && !mw)
            L = R = M;
        else if (lw && mw && rw && m == 2) {
            // Three wilds at the start take the value of reel 4 or, if that is wild too, of reel
            // 5: w, w, w, 4, 4 becomes five 4s. If all five are wild they stay so, and the run
            // below is a wild one.
            const Symbol fill = values[4] != wild ? values[4] : values[5];
            values[1] = values[2] = values[3] = fill;
        }
    }
    // The middle of five reels, counted from 1.
    constexpr int kMiddle = 3;
    int first = kMiddle, last = kMiddle;
    while (first > 1 && values[first - 1] == values[kMiddle])
        --first;
    while (last < reels && values[last + 1] == values[kMiddle])
        ++last;
    // After the merge, 3, 3, 3, 5, 5 gives first 1 and last 3, a run of three. Empty reels equal
    // one another as well, so a run of them has to be refused by its value.
    if (last - first + 1 >= 3 && values[kMiddle] != kEmpty)
        return BigSymbol{.bigPos = first, .bigSize = last - first + 1, .bigKey = values[kMiddle]};
    // Otherwise a run of at least three reels that were wild before the merge.
    for (int start = 1; start <= reels - 2; ++start) {
        // The end is the first reel past the run. An empty reel, three wilds and another empty
        // reel lose their wilds in the merge, but are found here with start 2 and end 5, a run of
        // three from reel 2.
        int end = start;
        while (end <= reels && reduced[end] == wild)
            ++end;
        if (end - start >= 3) return BigSymbol{.bigPos = start, .bigSize = end - start, .bigKey = wild};
    }
    return std::nullopt;
}

namespace {

// The number of copies in an ordinary stack, and in a stack of the symbol that the pick has
// chosen.
constexpr int kStackLength = 3, kChosenStack = 6;
// How long the added step holds up the result. The badge starts at 1 and takes another 1 to grow
// and fade, so it is gone by then.
constexpr double kBigShow = 3.02;
constexpr double kBigMulAt = 1, kMulGrow = 0.5, kMulFade = 0.5;
constexpr double kWildArtSize = 318.75, kWildArtHeight = 325;
constexpr double kFreeSpinClip = 1.5, kFreeSpinFade = 0.5;
constexpr int kBoardZ = 150;
constexpr double kBoardGrowth = 1.15, kEaseFrom = 0.2, kEaseTime = 0.5;
constexpr double kLidFade = 0.2, kPictureFrom = 0.6, kTextsAfter = 0.8, kTextsFade = 0.5;
constexpr double kOthersAfter = 2.5, kOthersLid = 1, kOthersTextsAfter = 3.2;
constexpr Color kGrey{220, 220, 220}, kDarker{125, 125, 125};
constexpr double kTipTurnAfter = 1, kTipFold = 0.3, kTipUnfold = 1;
// The wait is counted from the turn of the tip, so the board begins to close 1 + 4 = 5 after the
// tap.
constexpr double kCloseAfter = 4, kCloseTime = 0.3;
constexpr int kBoxes = 5;
constexpr int kPickMask = 150;

}

/// The pick of one of five boxes that starts the free spins, and the summary that ends them.
class FSGameArcticKingdom final : public LayoutNode {
public:
    // The callback is kept until close(), which runs it once the pick or the summary is over.
    FSGameArcticKingdom(Theme& theme, Callback<> callback)
        : LayoutNode(theme.getPic("bonusgame/MainScene")), theme_(theme), callback_(std::move(callback)) {}

    /// Called on the pick.
    Callback<> clickMusic;

    // The outcome is already in the game record before the player taps: the tap decides in which
    // slot the chosen item appears, not which item it is.
    void showGameLayer(const Value& game) {
        easeBackShow(*gameLayer);
        retLayer->removeFromParent();
        const int chosen = game["items"][1].asInt();
        List<int> others;
        for (const Value& item : game["left_items"])
            others.push(item.asInt());
        const Ref<Node> tip = gameLayer->child("tip");
        // Items count from 0 and the list from 1, hence the + 1: item 2 reads the third number, 9.
        tip->child("ret")->child<Label>("tipNum")->setText(
            std::to_string(ARCTIC_KINGDOM_TIP_NUMBERS.valueOr(chosen + 1)));
        // The icons are named after the item numbers, so just the chosen one stays visible.
        for (const auto& icon : tip->child("ret")->child("tipIcon")->children())
            icon->setVisible(icon->name() == std::to_string(chosen));
        tip->child("ret")->setVisible(false);
        tip->child("start")->setVisible(true);
        for (int box : range(1, kBoxes)) {
            const Ref<Node> node = gameLayer->child(fmt::format("s{}", box));
            // The places are noted before the tap, as pick() moves the boxes about. They are
            // pushed in box order, so slots[place] is where that box stood at first.
            slots.push(node->position());
            const Ref<Control> lid = node->child<Control>("zhao");
            lid->onClick(call([this, box, chosen, others] { pick(box, chosen, others); }));
        }
    }

    void showRetLayer(Coins coins, int spins) {
        easeBackShow(*retLayer);
        gameLayer->removeFromParent();
        retLayer->child<Label>("tipCoins")->setText("$" + FONTS::formatFull(coins));
        retLayer->child<Label>("tipSpinNum")->setText(std::to_string(spins));
        retLayer->child<Control>("button")->onClick(call([this] {
            // The button can be tapped again while the panel shrinks; the flag keeps close() from
            // being scheduled twice.
            if (std::exchange(done_, true)) return;
            retLayer->run(act::sequence(act::scaleTo(kCloseTime, 0), call([this] { close(); })));
        }));
    }

private:
    void loadControls() override {
        gameLayer = control("Panel_1");
        retLayer = control("Panel_2");
        gameLayer->setVisible(false);
        retLayer->setVisible(false);
        // Has to come before easeBackShow, which takes the scale it finds as the one to grow back
        // to.
        gameLayer->setScale(gameLayer->scale() * kBoardGrowth);
        node->setScale(kArtScale);
        showMask(0.2, kPickMask);
    }

    // Reads the panel's final scale first, then starts it at 0.2 and lets it spring back to that
    // value.
    void easeBackShow(Node& shown) {
        const double scale = shown.scale();
        shown.setVisible(true);
        shown.setScale(kEaseFrom);
        shown.run(act::scaleTo(kEaseTime, scale).ease(ease::backOut));
    }

    void pick(int slot, int chosen, const List<int>& others) {
        // Further taps, on this box or on another, are ignored while the reveal runs.
        if (std::exchange(done_, true)) return;
        if (clickMusic) clickMusic();
        // The chosen item's box comes to the tapped slot, and the others fill the rest in order.
        List<int> order;
        int next = 1;
        // A tap on slot 2 with item 3 chosen and 0, 1, 2, 4 left gives the order 0, 3, 1, 2, 4. If
        // the record has too few other items, the gaps are filled with item 0.
        for (int place : range(1, kBoxes)) {
            if (place == slot)
                order.push(chosen);
            else
                order.push(others.valueOr(next++, 0));
        }
        for (int place : range(1, kBoxes)) {
            const int item = order[place];
            // Box s1 carries the art of item 0, s2 that of item 1 and so on. That is why the boxes
            // are moved to their new places instead of being redrawn.
            const Ref<Node> box = gameLayer->child(fmt::format("s{}", item + 1));
            box->setPosition(slots[place]);
            item == chosen ? revealChosen(*box) : revealOther(*box);
        }
        const Ref<Node> tip = gameLayer->child("tip");
        after(
            kTipTurnAfter,
            [tip] {
                // The first text folds flat in 0.3, and the result waits just as long before it
                // unfolds, so the tip seems to turn over.
                tip->child("start")->run(act::scaleTo(kTipFold, 1, 0));
                const Ref<Node> ret = tip->child("ret");
                ret->setVisible(true);
                ret->setScale(1, 0);
                ret->run(act::sequence(act::delay(kTipFold), act::scaleTo(kTipUnfold, 1, 1)));
            },
            tip);
        after(kTipTurnAfter + kCloseAfter,
              [this] { gameLayer->run(act::sequence(act::scaleTo(kCloseTime, 0), call([this] { close(); }))); });
    }

    // Hides the box's two texts at once and fades them in after the given delay, so that they
    // don't show before the picture.
    static void fadeTextsIn(Node& box, double after) {
        for (const char* text : {"num", "zi"}) {
            const Ref<Node> part = box.child(text);
            part->setOpacity(0);
            part->run(act::sequence(act::delay(after), act::fadeIn(kTextsFade)));
        }
    }

    static void revealChosen(Node& box) {
        box.child("zhao")->run(act::fadeOut(kLidFade));
        const Ref<Node> picture = box.child("di");
        // The scale is read before it is changed, as the picture has to spring back to its own
        // size from 0.6 of it.
        const double scale = picture->scale();
        picture->setScale(scale * kPictureFrom);
        picture->run(act::scaleTo(kEaseTime, scale).ease(ease::backOut));
        fadeTextsIn(box, kTextsAfter);
    }

    // The boxes that were not chosen are greyed at once under their lids, which fade from 2.5 to
    // 3.5 after the tap. That leaves the chosen box alone in view first, and still ends before the
    // board closes at 5.
    static void revealOther(Node& box) {
        ShaderUtil::setGreyShader(box.child("di"));
        for (const char* text : {"num", "zi"})
            box.child(text)->setColor(kGrey);
        const Ref<Node> lid = box.child("zhao");
        lid->run(act::sequence(act::delay(kOthersAfter),
                               act::spawn(act::fadeOut(kOthersLid), act::tintTo(kOthersLid, kDarker))));
        fadeTextsIn(box, kOthersTextsAfter);
    }

    void close() {
        // The callback runs before the layer is removed, since the removal may end the layer's
        // life.
        if (callback_) callback_.take()();
        removeFromParent();
    }

    Ref<Theme> theme_;
    Callback<> callback_;
    Ref<Node> gameLayer, retLayer;
    List<Vec2> slots;
    // Set by the first tap that counts, on a box or on the summary's button.
    bool done_ = false;
};

/// Five reels of three rows on which every symbol comes in stacks; a run of one symbol over three reels or more is
/// celebrated as one big symbol, and the free spins start with a pick of the symbol that they stack taller.
class ThemeArcticKingdom final : public ThemeModel7 {
    void init() override {
        up_pic = {"s", 0};
        specials_pic = {"s"};
        for (int key : range(0, 8)) {
            // Symbols 0 to 8 are registered as stacks of three; the wild and s are left out, and
            // getFrames puts them on the strips singly.
            stacked_pic.insert(key);
            stacked_len[key] = kStackLength;
        }
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}}}};
        roundLightIndex = 3;
        theme_musics = {"b0", "b1x", "b2", "b3", "b4", "b5", "c1", "d1",
                        "n1", "n6",  "n7", "s0", "s1", "s2", "s3", "w1"};
        for (const char* small : {"0", "1", "2", "3", "4", "5", "s", "w"})
            specialPicFileList.push_back(fmt::format("spine/small/{}/skeleton.png", small));
        for (const char* big : {"w/skeleton", "w/skeleton2", "0/skeleton", "1/skeleton", "2/skeleton", "3/skeleton",
                                "4/skeleton", "5/skeleton"})
            specialPicFileList.push_back(fmt::format("spine/big/{}.png", big));
        for (const char* other : {"spine/free_spin/skeleton.png", "spine/lizi/skeleton.png", "spine/mul/x4.png",
                                  "spine/mul/x2.png", "spine/mul/x3.png"})
            specialPicFileList.emplace_back(other);
        animatesWilds = false;
        // Gives all five reels a number from 0 to 8 before the base model is set up, so that
        // getNormalKey has a key for them from then on.
        colRandomList.clear();
        while (colRandomList.size() < kReels)
            colRandomList.push(rng().between(0, 8));
        // The base model gets its grid, keys and pay lines in one go. A pay line is a group of
        // five digits, one for each reel, and a digit from 0 to 2 names one of the three rows.
        ThemeModel7::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {5, 3, 110, 100},
                           .specialKeys = {"w", "s"},
                           .lineTable = payLinesOf("11111 00000 22222 01210 21012 10001 12221 00122 22100 12101 "
                                                   "10121 01110 21112 01010 21212 11011 11211 00200 22022 02220 "
                                                   "20002 12021 10201 02020 20202 20120 02102 02120 20102 21001 "
                                                   "01221 00222 22000 10212 12010 01012 21210 12200 22110 00112 "
                                                   "20000 02222 22220 00002 10101 12121 01222 21000 21111 01111")});
        duration = 0.055;
        stopInterval = 0;
        openNewScatterEffect();
        // The step has the name of the key that onSpinStop sets in the result; the two have to
        // stay the same for the big symbol to be shown.
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
        preLoadResAsync();
    }

    void initCellSize() override {
        ThemeModel7::initCellSize();
        speedUpScaleY = notifyScaleY = winCellScaleY = 100.0 / 110;
        winCellScaleX = 0.95;
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        if (star && !quor::padScaleY()) star->setVisible(false);
        const Vec2 reels{getWidth() / 2, getHeight() / 2};
        spinLayer->add<Sprite>({.position = reels, .scale = 1.01 * kArtScale, .z = -1},
                               getPic("theme_frame/floor.png"));
        const Ref<Layout> frame = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
        frame->setScale(0.615625, kArtScale);
    }

    // The reels.

    Symbol getNormalKey(int reel) override { return colRandomList.valueOr(reel, 1); }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // Remembers the last numbered symbol that spun past on the reel, which getNormalKey then
        // returns. Result cells, wilds and s leave the remembered symbol alone.
        if (!slot.isResult() && key.isNumber() && colRandomList.has(slot.col)) colRandomList[slot.col] = key;
        updateCellSprite_2(cell, key, slot);
    }

    // Draws from 0 to 10: 9 puts down a single wild, 10 a single s, and the rest a stack of that
    // symbol. Stacks are not cut at the end, so the strip can run over: for a length of 10 the aim
    // is 15, and a stack of six begun at 14 symbols makes 20.
    SymbolList getFrames(int, std::optional<int> length) override {
        const int count = length.value_or(rng().between(1, 20)) + 5;
        SymbolList strip;
        while (strip.size() < count) {
            const int draw = rng().between(0, 10);
            if (draw >= 9) {
                strip.push(draw == 9 ? Symbol("w") : Symbol("s"));
                continue;
            }
            // While no free spins run the key is unset, and stacks are one to three high.
            const int copies = freeSpinStackKey && *freeSpinStackKey == draw ? kChosenStack : rng().between(1, 3);
            for (int copy = 0; copy < copies; ++copy)
                strip.push(draw);
        }
        return strip;
    }

    // The big symbol.

    void onSpinStop(Value& rets) override {
        // Without a win there is no big symbol, even if the reels would form a run. The old value
        // is replaced on each stop, so nothing is left over from the spin before.
        bigSymbol = rets["total_win"].asInt64() > 0 ? checkBigAnimate(toMatrix(rets["item_list"])) : std::nullopt;
        hasBigAnimate = bigSymbol.has_value();
        if (hasBigAnimate) {
            // The key is set before the base method gets the result, so that the added step is
            // already among the others when they are worked through.
            rets.set("theme_deal_delay", true);
            mulNum = rets["spin_multiplier"].asInt(1);
        }
        ThemeModel7::onSpinStop(rets);
    }

    void theme_deal_delay(Value& rets) {
        // The key is taken out so that the step runs once; handOn then lets the result go on after
        // 3.02, when the badge is over.
        rets.erase("theme_deal_delay");
        showBigAnimate();
        handOn(kBigShow);
    }

    // The centre of the run: a run of three from reel 2 starts at that reel's cell in row 2 and
    // moves right by one cell width, to reel 3. Needs bigSymbol to be set.
    Vec2 getFixPos() const { return getCellPos(2, bigSymbol->bigPos) + Vec2{cellw * (bigSymbol->bigSize - 1) / 2, 0}; }

    static std::string spineKey(Symbol key) {
        if (!key.isNumber()) return key.text();
        // Symbols 5 and above share the art of 5, so a 7 uses the files of 5.
        return std::to_string(std::min(key.number(), 5));
    }

    std::string getSpineNameBykey(Symbol key, bool big) const {
        return getPic(fmt::format("spine/{}/{}/skeleton", big ? "big" : "small", spineKey(key)));
    }

    // Called from the added step, which onSpinStop sets when bigSymbol has a value; it is read
    // here without a check.
    void showBigAnimate() {
        const BigSymbol& big = *bigSymbol;
        const Vec2 centre = getFixPos();
        Node& layer = animateNode();
        const Ref<Node> window = layer.add<Node>({.position = centre, .z = 30});
        // The stencil is stretched to the width of the run and the height of the reel window, so
        // that the figure is cut off at the edges of its reels. The lower bound of 1 keeps a
        // picture without a size from causing a division by zero.
        Owned<Sprite> stencilSprite = create<Sprite>(getPic("sep.png"));
        stencilSprite->setScale(cellw * big.bigSize / std::max(stencilSprite->size().width, 1.0),
                                kWindowHeight / std::max(stencilSprite->size().height, 1.0));
        const Ref<ClipStencil> clip = window->addChild(create<ClipStencil>(std::move(stencilSprite)));
        clip->setAlphaThreshold(1);
        // A copy, as the low symbols switch the badge off below while mulNum keeps the spin's
        // multiplier.
        int shownMul = mulNum;
        Ref<Sprite> frame;
        if (big.bigKey.isNumber()) {
            if (big.bigKey.number() >= 5) {
                // Because 5 and above share one figure, the symbol's own picture is added to the
                // clip to tell them apart.
                clip->add<Sprite>({.position = {0, -5}, .scale = cellSpriteScale},
                                  getPic(fmt::format("i_{}.png", big.bigKey.number())));
                shownMul = 1;
            }
            // The frame is chosen by art and length: symbol 7 over four reels uses 5_4.png.
            frame = window->add<Sprite>(
                {.z = 2}, getPic(fmt::format("theme_frame/kuang/{}_{}.png", spineKey(big.bigKey), big.bigSize)));
            frame->setScale(big.bigSize == 3 ? 1.065 : big.bigSize == 4 ? 1.06 : 1.05, 1.02);
            if (big.bigKey.number() <= 4) {
                // Symbol 1 has a second sound, played along with its b1.
                if (big.bigKey.number() == 1) playMusic("b1x");
                playMusic(fmt::format("b{}", big.bigKey.number()));
            } else {
                playMusic("b5");
            }
        } else {
            playMusic("w1");
        }
        const bool wild = !big.bigKey.isNumber();
        // The window and the frame go once the figure has played through.
        const Ref<Clip> figure = addSpineAnimation(clip, {.path = getSpineNameBykey(big.bigKey, true),
                                                          .animation = "animation3",
                                                          .scale = cellSpriteScale,
                                                          .done = call([window] {
                                                              if (window) window->removeFromParent();
                                                          })});
        // The wild's art has a size of its own, so it is fitted to the width of the run instead of
        // taking the cell scale.
        if (wild) figure->setScale(cellw * big.bigSize / kWildArtSize, kWildArtHeight / kWildArtSize);
        // A multiplier of 1 changes nothing, so it gets no badge and no sound.
        if (shownMul <= 1) return;
        // The centre, the multiplier and the length are captured by value, as the local reference
        // to the big symbol is gone when the timer fires.
        after(kBigMulAt, [this, centre, shownMul, size = big.bigSize] {
            playMusic("d1");
            addSpineAnimation(animateNode(), {.path = getPic("spine/lizi/skeleton"), .position = centre, .z = 40});
            const Ref<Sprite> badge = animateNode().add<Sprite>({.position = centre, .scale = 0.2, .z = 41},
                                                                getPic(fmt::format("spine/mul/x{}.png", shownMul)));
            // The badge grows with the run: 1 times the cell scale for three reels, 1.15 for four
            // and 1.3 for five. It removes itself after the fade.
            badge->run(
                act::sequence(act::scaleTo(kMulGrow, cellSpriteScale * (1 + 0.15 * (size - 3))).ease(ease::backOut),
                              act::fadeOut(kMulFade), act::removeSelf()));
        });
    }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Symbols from 5 up move as flat pictures. The others get a looping spine figure from
        // animateItem and return an empty animation, so that they are not animated twice.
        if (key.isNumber() && key.number() >= 5)
            return show.cycling ? ItemAnimation(getSingleItemAnimate()) : ItemAnimation(getItemAnimate_4(key));
        if (show.stage != WinStage::Skip) animateItem(key, pos, true);
        return {};
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // Without play nothing is started and no length is given.
        if (!play) return std::nullopt;
        addSpineAnimation(animateNode(), {.path = getSpineNameBykey(kind, false),
                                          .animation = "animation3",
                                          .position = getCellPos(pos),
                                          .scale = cellSpriteScale,
                                          .keep = true,
                                          .loop = true});
        return kScatterPause;
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // The base action runs in any case, but a skipped show adds no figure. The figure hangs on
        // the cell itself, hence the position at half the cell's size and not at a place on the
        // board.
        if (show.stage == WinStage::Skip) return;
        addSpineAnimation(retCell(pos), {.path = getSpineNameBykey("w", false),
                                         .animation = "animation3",
                                         .position = {cellw / 2, cellh / 2},
                                         .scale = cellSpriteScale,
                                         .keep = true,
                                         .loop = true});
    }

    // Free spins.

    void enterThemeByFreespin(Callback<> go, const Value& reply) override {
        // The summary counts the spins from here on: a resumed round has no start award to count from.
        totalFreeNum = reply["free_spins"].asInt();
        const Value game = reply["free_spins_game"];
        // A round without a pick in its record goes straight on.
        if (!game["items"]) return go();
        // A pick that a restart cut short is played again before the round begins.
        if (!reply["fs_pick_open"]) {
            // The pick was finished earlier, so its choice is restored without showing the board.
            freeSpinStackKey = game["items"][1].asInt();
            return go();
        }
        openPick(game, std::move(go));
    }

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        totalFreeNum = data.freespin;
        playMusic("b0");
        const Ref<Clip> start = addSpineAnimation(animateNode(), {.path = getPic("spine/free_spin/skeleton"),
                                                                  .position = getCellPos(2, 3),
                                                                  .scale = cellSpriteScale,
                                                                  .keep = true});
        start->run(act::sequence(act::delay(kFreeSpinClip), act::fadeOut(kFreeSpinFade), act::removeSelf()));
        // Read now and carried into the timer, so that the pick does not depend on what the result
        // holds two units later, when the clip has played and faded.
        const Value game = ctl->rets["free_spins_game"];
        after(kFreeSpinClip + kFreeSpinFade,
              [this, game, go = data.event]() mutable { openPick(game, std::move(go)); });
        // The round goes on through data.event, which the pick runs as it closes.
        return DialogAnswer::Break;
    }

    // Without items the way on is called at once, so that the round can't get stuck on an empty
    // board.
    void openPick(const Value& game, Callback<> go) {
        if (!game["items"]) {
            if (go) go();
            return;
        }
        // The taller symbol is known from the record, so it is set before the tap; the strips of
        // the free spins read it from here.
        freeSpinStackKey = game["items"][1].asInt();
        playMusic("s2", false, true);
        const Ref<FSGameArcticKingdom> pick =
            quor::scene()->addChild(create<FSGameArcticKingdom>(*this, std::move(go)), kBoardZ);
        // The tap ends the music of the pick, which was started above, before its own sound plays.
        pick->clickMusic = call([this] {
            stopMusic("s2");
            playMusic("c1");
        });
        pick->showGameLayer(game);
    }

    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override {
        // Added to the running count, so that the summary shows the awarded spins as well as those
        // at the start.
        totalFreeNum += data.more;
        return DialogAnswer::IgnoreDialog;
    }

    // The same layer serves as the summary; the event runs after the player has pressed its button
    // and the panel has shrunk.
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        const Ref<FSGameArcticKingdom> summary =
            quor::scene()->addChild(create<FSGameArcticKingdom>(*this, data.event), kBoardZ);
        summary->showRetLayer(data.coins, totalFreeNum);
        return DialogAnswer::Break;
    }

    void hideFreeSpinNode() override {
        // Cleared at the end of the round, or the strips of ordinary spins would go on stacking
        // the chosen symbol six high.
        freeSpinStackKey.reset();
        ThemeModel7::hideFreeSpinNode();
    }

    static constexpr int kReels = 5;
    static constexpr double kWindowHeight = 300;
    static constexpr double kScatterPause = 2.9;

    // The last numbered symbol seen on each reel, indexed from 1.
    List<Symbol> colRandomList;
    std::optional<BigSymbol> bigSymbol;
    bool hasBigAnimate = false;
    // The multiplier of the last spin that had a big symbol; a result that doesn't name one counts
    // as 1.
    int mulNum = 1;
    int totalFreeNum = 0;
    /// The item that the running free spins stack taller, shared by every machine of this kind.
    static inline std::optional<int> freeSpinStackKey;
};

const RegisterTheme<ThemeArcticKingdom> registered{kThemeId};

}
