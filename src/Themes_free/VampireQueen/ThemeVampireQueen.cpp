/*
 * Runs a slot theme whose free spins carry a coffin from reel to reel and end in a flight of bats
 * that turns cells wild. onSpinStop stores the reply's coffin column, bat count and target cells,
 * and sets keys that call the steps defined in init. The next spinControl then moves the coffin
 * and adds bats from the stored values before the base class starts the spin. adjustTheme rebuilds
 * the same state on entry, and hideFreeSpinNode clears it when the free spins are over.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel2.h"
#include "Themes_free/VampireQueen/Coffin.h"
#include "Themes_free/VampireQueen/VampireFsStartDiaolg.h"
#include "Themes_free/features/ChestAside.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "UI/Slot/Star.h"
#include "Utils/Packs.h"
#include "Utils/Stage.h"
#include "core/Random.h"

#include <fmt/core.h>

#include <algorithm>

namespace casino::vampire_queen {

constexpr int kThemeId = 10096;
constexpr int kSymbolFrames = 36;
constexpr double kWildWidth = 112.0 / 114, kScatterWidth = 112.0 / 110;
/// One plain symbol in fifteen that rolls by is swapped for another.
constexpr int kSwapDraws = 15;
constexpr int kRaisedCellZ = 20;
constexpr double kScatterPause = 3;
constexpr double kSceneFade = 0.2;
// kPieceSlide is the time for one cell, down a reel or across to the next, so longer ways take
// proportionally longer.
constexpr double kPieceSlide = 0.5, kPiecesMeet = 0.2, kPiecesGoneAfter = 7.0 / 12, kBatsAfterShow = 5.0 / 3;

/// The coffin's column in a reply: a reel from the second to the fourth, or the place past them. Any other, as a
/// damaged reply may bring, counts as none.
std::optional<int> coffinColumnIn(const Value& field) {
    constexpr int kFirstColumn = 2;
    // A missing field gives none before it is read as a number. Of the numbers, 2 to 5 pass, while
    // 1 or 6 gives none.
    if (!field) return std::nullopt;
    const int column = field.asInt();
    if (column < kFirstColumn || column > Coffin::kOff) return std::nullopt;
    return column;
}

/// Scatters are the three pieces of a coffin, each drawn by its reel, and rolling plain symbols are now and then
/// swapped; wilds and pieces are drawn a little narrower than their cells.
class CoffinPieces final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    Symbol filterKey(Symbol key, const CellSlot& slot) override {
        // Only numbered symbols still rolling by are swapped. A cell of the result keeps its key,
        // or the reels would show something other than the reply.
        if (key.isNumber() && !slot.isResult() && rng().between(1, kSwapDraws) == 1) key = theme.getNormalKey(slot.col);
        // A scatter on reel 3 becomes "s2", one of the keys that initPics gives a picture. On
        // reels 1 and 5 the key stays "s".
        if (key == "s" && slot.col >= 2 && slot.col <= 4) key = fmt::format("s{}", slot.col - 1);
        return key;
    }

    void afterSkin(ReelCell& cell, const CellSlot&) override {
        const std::string key = cell.key.text();
        // The scale is set for plain symbols as well, so a cell that showed a wild or a piece
        // before does not stay stretched.
        cell.sprite->setScaleX(key == "w" ? kWildWidth : key.starts_with("s") ? kScatterWidth : 1);
        // playIntro hides the cells whose pieces it slides away; this shows them again when they
        // get their next symbol.
        cell.setVisible(true);
    }
};

/// A coffin, put together from the three scatters, stands over a reel through the free spins and gathers bats; when a
/// result names target cells the vampire breaks out, and the bats turn them wild.
class ThemeVampireQueen final : public ThemeModel2 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        reelBufferRows = 1;
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 1;
        keepsCellScales = true;
        framed = copiesInColumn = true;
        for (int sound : range(1, 11))
            theme_musics_add.push_back(fmt::format("t{}", sound));
        frameAnimate = {{"wild/%d.png", kSymbolFrames},
                        {"round_light/%d.png", 18},
                        {"effect_wildCoffinPlay/%d.png", kSymbolFrames},
                        {"effect_wildCoffinFly_1/%d.png", kSymbolFrames},
                        {"effect_wildCoffinFly_2/%d.png", 24}};
        ThemeModel2::init({.id = kThemeId,
                           .count = 9,
                           .lines = 25,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {97, 25},
                           .specialKeys = {"w", "s", "a"}});
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = theLineSecFrame = 18;
        // The names match the keys that onSpinStop sets in rets. Each of these steps erases its
        // key and passes control on with handOn, without which the round would stop there.
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
        defineStep("after_notify_deal_show", [this](Value& rets) { after_notify_deal_show(rets); });
    }

    void initPics() override {
        ThemeModel2::initPics();
        for (int piece : range(1, 3))
            specialPics[fmt::format("s{}", piece)] = getPic(fmt::format("i_s{}.png", piece));
    }

    void initLayout() override {
        ThemeModel2::initLayout();
        // The number of free spins left is never shown.
        freeSpinNode->setVisible(false);
        // Read here as well as in enterFreeSpin, so hideFreeSpinNode has a state to bring back
        // even if no free spins were entered before it.
        starShownBeforeFree = star && star->isVisible();
    }

    void setControl(ThemeControl& control) override {
        ThemeModel2::setControl(control);
        initCoffin();
    }

    // Makes the coffin once and afterwards only resets it: closed, without bats, over reel 2 and
    // hidden. Both setControl and adjustTheme come through here.
    void initCoffin() {
        if (!coffin) coffin = spinLayer->add<Coffin>({.z = SpinLayer::kEffectsZ - 1, .name = "coffin"}, *this);
        coffin->showSelf(false, 2);
        coffin->setVisible(false);
    }

    // Entry.

    void adjustTheme(Value& reply) override {
        initCoffin();
        if (const Value data = reply["theme_data"]) {
            coffin->resetBatPools();
            const int column = coffinColumnIn(data["coffin_col"]).value_or(2);
            // Held in range here, since one bat fewer is added at entry.
            const int bats = std::clamp(data["bat_cnt"].asInt(), 0, Coffin::kMostBats);
            // The first spin takes its count from here. With 6 bats in the reply, 5 are added
            // below, and spinControl asks closeSelf for 6, which brings the last one with its
            // flash.
            batCntCache = bats;
            // The coffin has already left the reels, so it is shown open on reel 4 with all its
            // bats. The next closeSelf, given no column, then steps from 4 to 5 and ends the
            // series. The order matters: showSelf would drop the bats and close the lid again.
            if (column >= Coffin::kOff) {
                coffin->showSelf(false, Coffin::kOff - 1);
                coffin->addBatToCnt(false, bats);
                coffin->openSelfWithoutEffect();
                reply.set("free_spins", 1);
            } else {
                coffin->showSelf(false, column);
                // The first spin brings the last one in with its flash.
                coffin->addBatToCnt(false, bats - 1);
            }
        }
        // The base class comes last, so that it sees the free_spins value set above.
        ThemeModel2::adjustTheme(reply);
    }

    // The spin.

    void spinControl(Callback<> start, SpinReason reason) override {
        if (ctl->spinning) return;
        // The count of the last result becomes the count for this spin, before onSpinStop stores a
        // new one.
        batCnt = batCntCache;
        coffin->playEffectTag = false;
        // The intro calls closeSelf and the base spinControl itself once it has played, so nothing
        // more may run here.
        if (reason == SpinReason::NewFreeSpin) return playIntro(std::move(start), reason);
        // batCnt is tested for being present, so a count of 0 still moves the coffin. This has to
        // come before the base call, since closeSelf may set the number of free spins to 1.
        if (inFreeSpins() && batCnt) coffin->closeSelf(batCnt, coffinCol);
        ThemeModel2::spinControl(std::move(start), reason);
    }

    /// The three pieces slide together into the coffin, which comes in with its bats before the first free spin.
    void playIntro(Callback<> start, SpinReason reason) {
        // Indexed by reel; the first two entries are fillers, as only reels 2 to 4 are read. The
        // pieces go to rows 3, 2 and 1, so that they stack without overlap once they share a
        // column.
        static constexpr int kTargetRow[] = {0, 0, 3, 2, 1};
        const int column = coffinCol.value_or(2);
        std::vector<Ref<Sprite>> pieces;
        double longest = 0;
        for (int reel : range(2, 4))
            for (int row : range(1, this->row)) {
                if (retSymbol({reel, row}) != "s") continue;
                // A loose sprite takes the cell's place, because a cell of the reel can't travel
                // to another column.
                retCell({reel, row})->setVisible(false);
                const Ref<Sprite> piece = spinLayer->add<Sprite>(
                    {.position = getCellPos({reel, row}), .z = SpinLayer::kEffectsZ - 1, .name = "coffinPiece"},
                    getPic(fmt::format("i_s{}.png", reel - 1)));
                // Half a second for each row: a piece on reel 2 in row 1 goes to row 3 and takes
                // one second. A piece already in its row doesn't move.
                const double slide = kPieceSlide * std::abs(kTargetRow[reel] - row);
                if (slide > 0) {
                    playMusic("t2", true);
                    piece->run(act::moveTo(slide, getCellPos({reel, kTargetRow[reel]})));
                }
                longest = std::max(longest, slide);
                pieces.push_back(piece);
            }
        double meet = longest + kPiecesMeet;
        after(meet - 0.1, [this] { stopMusic("t2"); });
        after(meet, [this, pieces, column] {
            for (const Ref<Sprite>& piece : pieces) {
                if (!piece) continue;
                // Each piece keeps its height and changes only its x, which turns the diagonal
                // into an upright coffin.
                const Vec2 there{getCellPos({column, 1}).x, piece->y()};
                const double slide = kPieceSlide * std::abs(piece->x() - there.x) / getColWidth();
                playMusic("t2", true);
                piece->run(act::moveTo(slide, there));
            }
        });
        // With the coffin on reel 2 this adds one second, the time the piece from reel 4 needs for
        // its two columns.
        meet += (4 - column) * kPieceSlide;
        after(meet, [this, pieces, column] {
            stopMusic("t2");
            // The pieces stay for 0.58 seconds under the arrival effect and go just before the
            // coffin begins to fade in at 0.67.
            coffin->showSelf(true, column);
            for (const Ref<Sprite>& piece : pieces)
                if (piece) piece->run(act::sequence(act::delay(kPiecesGoneAfter), act::removeSelf()));
        });
        // start is kept until now, so the reels wait for the whole intro. The coffin is closed at
        // this point, so closeSelf only gathers the bats.
        after(meet + kBatsAfterShow, [this, start = std::move(start), reason] {
            if (inFreeSpins() && batCnt) coffin->closeSelf(batCnt, coffinCol);
            ThemeModel2::spinControl(start, reason);
        });
    }

    void onSpinStop(Value& rets) override {
        coffinCol = coffinColumnIn(rets["coffin_col"]);
        // A column other than the coffin's own means that it is to move. It opens after this
        // result, and the next spinControl closes it and carries it there.
        if (inFreeSpins() && coffin->isVisible() && coffinCol && *coffinCol != coffin->col)
            rets.set("after_notify_deal_show", true);
        if (rets["free_spins"].asInt() > 0) loadFreespinAnimate(*this);
        // Without a count in the reply the value is emptied, and the next spin then leaves the
        // coffin alone.
        batCntCache = rets["bat_cnt"] ? std::optional<int>(rets["bat_cnt"].asInt()) : std::nullopt;
        toWildList.clear();
        // Each entry holds the column, then the row. Cells outside the window are dropped, so the
        // later steps can use the list without checking it again.
        for (const Value& cell : rets["bat_to_wild_list"])
            if (const CellPos pos{cell[1].asInt(), cell[2].asInt()}; isInWindow(pos)) toWildList.push_back(pos);
        if (rets["bat_to_wild_list"]) rets.set("theme_deal_delay", true);
        // The keys for the extra steps have to be in rets before the base class takes it over.
        ThemeModel2::onSpinStop(rets);
    }

    void theme_deal_delay(Value& rets) {
        rets.erase("theme_deal_delay");
        after(coffin->showVampireOut(toWildList), [this] {
            // Bats have turned their own cells by now, but with more targets than bats some are
            // left, so the whole list is set.
            for (CellPos pos : toWildList)
                changeItemKey(pos, "w");
            // Comes after the keys have changed, so that the new wilds are taken in, and before
            // the round goes on.
            ctl->genSpecials();
            handOn(0);
        });
    }

    void after_notify_deal_show(Value& rets) {
        rets.erase("after_notify_deal_show");
        // Waits about 2.08 seconds for the lid, or not at all when the coffin was already open.
        handOn(coffin->openSelf());
    }

    // Wins.

    /// The open coffin plays its effect over its reel once a spin, in place of the first winner there.
    bool tryPlayEffect(int column) {
        if (!inFreeSpins() || !coffin->isOpen || coffin->col != column || coffin->playEffectTag) return false;
        playMusic("t6");
        addFrameAnimation(animateNode(), {.pattern = getPic("effect_wildCoffinPlay/%d.png"),
                                          .count = kSymbolFrames,
                                          .position = getCellPos({column, 2})});
        // Later winners on this reel get false from here on and play their own effects, until
        // spinControl clears the mark.
        coffin->playEffectTag = true;
        return true;
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // An empty animation means that the coffin's effect has taken this winner's place.
        if (tryPlayEffect(pos.col)) return {};
        return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        // Skip is tested first, so that a skipped show doesn't use up the coffin's one effect for
        // the spin.
        if (show.stage == WinStage::Skip || tryPlayEffect(pos.col)) return;
        const Ref<ReelCell> cell = retCell(pos);
        const auto played =
            addFrameAnimation(cell, {.pattern = getPic("wild/%d.png"),
                                     .count = kSymbolFrames,
                                     .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
        // The frames are a child of the cell, so they take the anchor, place and width of its
        // sprite to cover it exactly.
        played.node->setAnchor(cell->sprite->anchor());
        played.node->setPosition(cell->sprite->position());
        played.node->setScaleX(kWildWidth);
        cell->setZOrder(kRaisedCellZ);
    }

    bool checkIsPlayNotify(CellPos pos) override {
        const Symbol key = retCell(pos)->key;
        if (key == "w" || key == 0) return false;
        return ThemeModel2::checkIsPlayNotify(pos);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel2::animateItem(kind, pos, play);
        if (!play) return 0;
        const std::string key = retCell(pos)->key.text();
        // "s2" gives piece 2, and a plain "s" falls back to piece 1.
        const std::string piece = key.size() == 2 && key[0] == 's' ? key.substr(1) : "1";
        addFrameAnimation(animateNode(), {.pattern = getPic(fmt::format("scatter{}/%d.png", piece)),
                                          .count = kSymbolFrames,
                                          .position = getCellPos(pos)})
            .node->setScaleX(kScatterWidth);
        return kScatterPause;
    }

    // Free spins.

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        // The dialog brings the free-spin scene in with a short fade through its callback.
        // enterFreeSpin later sets the same overlays with no fade.
        quor::scene()
            ->addChild(create<VampireFsStartDiaolg>(*this, "freespinDialog/enterFreespin/",
                                                    call([this] { showFreeScene(0, kSceneFade); })),
                       1000)
            ->show(data);
        return DialogAnswer::Shown;
    }

    void enterFreeSpin() override {
        // Runs once for each series. A second pass would find the stars already hidden and store
        // that as the state to bring back.
        if (!isEnteredFree) {
            isEnteredFree = true;
            coffin->resetBatPools();
            noStopBtn = true;
            starShownBeforeFree = star && star->isVisible();
            if (star) star->setVisible(false);
            showFreeScene(0, 0);
        }
        ThemeModel2::enterFreeSpin();
        // Hidden again after the base call, in case that has shown it.
        freeSpinNode->setVisible(false);
    }

    /// Overlays on each separator and each reel's floor, made once.
    void showFreeScene(double delay, double fade) {
        const auto overlay = [this, delay, fade](const Ref<Sprite>& host, std::string_view picture) {
            if (!host) return;
            Ref<Node> cover = host->findChild("freeOverlay");
            if (!cover)
                cover = host->add<Sprite>({.anchor = anchors::bottomLeft, .name = "freeOverlay"}, getPic(picture));
            // A fade still running from an earlier call is stopped, so that two fades don't work
            // on the same overlay.
            cover->stopAllActions();
            cover->setOpacity(0);
            cover->run(act::sequence(act::delay(delay), act::fadeIn(fade)));
        };
        for (const Ref<Sprite>& separator : spinLayer->sepLines)
            overlay(separator, "sep_f.png");
        for (const Ref<Sprite>& floor : spinLayer->reelBack)
            overlay(floor, "floor2.png");
    }

    void hideFreeScene() {
        for (const List<Ref<Sprite>>* hosts : {&spinLayer->sepLines, &spinLayer->reelBack})
            for (const Ref<Sprite>& host : *hosts)
                if (const Ref<Node> cover = host ? host->findChild("freeOverlay") : Ref<Node>()) {
                    cover->stopAllActions();
                    // The overlays are kept and only made transparent; showFreeScene finds them by
                    // name and fades them in again.
                    cover->setOpacity(0);
                }
    }

    void hideFreeSpinNode() override {
        // Lets enterFreeSpin do its setup again for the next series. The stored counts, column and
        // targets go too, so none of them carries over.
        isEnteredFree = false;
        batCnt.reset();
        batCntCache.reset();
        toWildList.clear();
        coffinCol.reset();
        noStopBtn = false;
        // Back as they were: where the blast board took their corner at the layout, the stars stay hidden.
        if (star) star->setVisible(starShownBeforeFree);
        coffin->cleanBat();
        hideFreeScene();
        // Left on the reels, it would hide a reel of the paid spins that follow.
        coffin->setVisible(false);
        ThemeModel2::hideFreeSpinNode();
    }

    // Keeps scatters off reels 1 and 5, which have no piece of the coffin, and keeps both "s" and
    // "a" from rolling by in free spins.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}},
                         {.keys = {"s"}, .barredInFreeSpins = true},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"a"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"a"}, .barredInFreeSpins = true}}};
    CoffinPieces pieces{*this};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    JackpotSymbol jackpot{*this};
    /// The free spins' bats rest in the chest's column.
    ChestAside chest{*this, {.duringFreeSpins = true}};

    Ref<Coffin> coffin;
    // batCntCache holds the count from the latest reply, batCnt the one in use for the current
    // spin. An empty coffinCol lets closeSelf step to the next reel.
    std::optional<int> batCnt, batCntCache, coffinCol;
    std::vector<CellPos> toWildList;
    bool isEnteredFree = false;
    /// The stars' state before free spins hid them.
    bool starShownBeforeFree = false;
};

const RegisterTheme<ThemeVampireQueen> registered{kThemeId};

}
