// The stars of a tournament: the star symbols, the star step, and the tournament forms of the feature steps.

#include "Controllers/Bonus/BonusFrame.h"
#include "Controllers/Progress/TournamentControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Dialog/FreeSpinDialog.h"
#include "UI/Progress/TourPanel.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/common/ShakyNode.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "shell/Files.h"

namespace casino {
namespace {

constexpr std::string_view kArt = "tournaments/";
constexpr double kStarCellTime = 95 / 60.0;
constexpr double kNoCellWait = 1.5;
constexpr Vec2 kStarAnimationOffset{-57, -55};
constexpr Vec2 kPanelTab{10, 70};
constexpr Vec2 kMarkOnDialog{280, -10};

struct StarSymbol {
    const char* key;
    int stars;
    const char* picture;
};
constexpr StarSymbol kStarSymbols[] = {{"o", 1, "xingxing1.png"}, {"p", 3, "xingxing3.png"}, {"q", 5, "xingxing5.png"}};

/// No result of a tournament gives nearly this many free spins or stars; they are added up over the tournament.
constexpr int kMostFreeSpins = 1000;
constexpr int kMostStars = 1'000'000;

std::string art(std::string_view file) {
    return std::string(kArt) + std::string(file);
}

/// Stars that a result carries; a count out of range gives none.
std::int64_t starsOf(const Value& field) {
    return replyInt(field, 0, kMostStars, "tournament stars").value_or(0);
}

const StarSymbol* starOf(Symbol key) {
    for (const StarSymbol& symbol : kStarSymbols)
        if (key == Symbol(symbol.key)) return &symbol;
    return nullptr;
}

Ref<Particles> addParticles(Node& parent, const char* file, double seconds, int z) {
    Ref<Particles> particles =
        parent.add<Particles>({.position = {quor::winSize().width / 2, quor::winSize().height}, .z = z}, file);
    particles->setDuration(seconds);
    return particles;
}

}

void TournamentControl::configStarItem() {
    for (const StarSymbol& symbol : kStarSymbols)
        theme->pics[symbol.key] = art(symbol.picture);
    SymbolList keys;
    for (Symbol key : theme->keys)
        if (key != Symbol("d")) keys.push(key);
    for (const StarSymbol& symbol : kStarSymbols)
        keys.push(symbol.key);
    theme->keys = keys;
}

void TournamentControl::genSpecials() {
    ThemeControl::genSpecials();
    star_items.clear();
    const SymbolMatrix matrix = getRetMatrix();
    for (int reel : matrix.indices())
        for (int row : matrix[reel].indices())
            if (starOf(matrix[reel][row])) star_items.push_back({matrix[reel][row], {reel, row}});
}

std::vector<ResultStep> TournamentControl::getHandleProcess() {
    std::vector<ResultStep> steps = ThemeControl::getHandleProcess();
    const ResultStep stars{"tournament_stars", call([this](Value& result) { handle_tournament_stars(result); })};
    steps.insert(steps.begin() + 1, stars);
    return steps;
}

void TournamentControl::addStars(std::int64_t stars) {
    tournament_stars += stars;
    tourPanel->setSelfStars(tournament_stars);
}

Vec2 TournamentControl::getSelfPosition() const {
    const Value users = status["tournament_users"];
    if (tourPanel->isVisible() && !users.empty()) {
        const std::optional<std::int64_t> self = User::getInstance().user_id;
        for (int i : range(1, users.size()))
            if (self && users[i]["user_id"].optInt64() == *self) return {13, (3.0 - i) * 60 + 125};
    }
    return kPanelTab;
}

void TournamentControl::handle_tournament_stars(Value& result) {
    retStars = result.take("tournament_stars");
    if (!retStars.isMap() || retStars["diamond_star"].isAbsent()) return handleResult();

    const std::int64_t counted = starsOf(retStars["diamond_star"]);
    for (const StarCell& cell : star_items)
        playStarCell(cell);
    later(star_items.empty() ? kNoCellWait : kStarCellTime, call([this, counted] {
              addStars(counted);
              handleResult();
          }));
}

void TournamentControl::playStarCell(const StarCell& cell) {
    const StarSymbol* symbol = starOf(cell.key);
    const Ref<ReelCell> symbolCell = theme->retCell(cell.pos);
    if (!symbol || !symbolCell) return;
    const Ref<Node> layer = theme->spinLayer->animateNode;
    const Vec2 centre = layer->toLocal(symbolCell->toWorld(symbolCell->size().center()));

    const Ref<Layout> burst = layer->add<Layout>({.position = centre + kStarAnimationOffset}, art("starAnimation"));
    for (int i = 1; i <= 4; ++i)
        burst->descendant<Sprite>(fmt::format("xingxing{}", i))->setPicture(art(symbol->picture));
    burst->play(0, 95);
    symbolCell->setVisible(false);
    burst->run(act::sequence(act::delay(kStarCellTime), call([symbolCell] {
                                 if (symbolCell) symbolCell->setVisible(true);
                             }),
                             act::removeSelf()));

    const Vec2 target = theme->toWorld(getSelfPosition());
    const Ref<Node> pulse = tourPanel->selfInfo && tourPanel->isVisible() ? tourPanel->selfInfo->star : Ref<Node>();
    ANIMATE::bezier(quor::scene(), symbolCell->toWorld(symbolCell->size().center()), target,
                    {.count = symbol->stars,
                     .time = 1,
                     .pulse = pulse,
                     .image = art("star.png"),
                     .scale = 0.4,
                     .arrival = act::scaleTo(0.1, 0.2)});
}

Owned<Node> TournamentControl::getExtraStarsNode(int stars) const {
    Owned<Node> mark = create<Node>();
    mark->add<Sprite>({.anchor = Vec2{1, 0.5}}, art(fmt::format("plus{}.png", stars)));
    mark->add<Sprite>({.anchor = Vec2{0, 0.5}, .scale = 0.7}, art("star.png"));
    return mark;
}

Owned<Node> TournamentControl::getExtraStarsAnimation(int stars) const {
    Owned<Layout> mark = create<Layout>(art("addstar"));
    mark->setName("extra_stars");
    for (const char* part : {"1", "2"})
        mark->descendant(part)->child<Sprite>("number")->setPicture(art(fmt::format("plus{}.png", stars)));
    mark->play(0, 58);
    return mark;
}

void TournamentControl::free_spins(Value& result) {
    checkAdjustWin();
    const int awarded = replyInt(result["free_spins"], 0, kMostFreeSpins, "tournament free_spins").value_or(0);
    freespin += awarded;
    for (CellPos pos : Cells(specials.s.cells()))
        animateItem("s", pos);
    const bool first = !freewin;
    if (first) freewin = 0;
    result.erase("free_spins");
    outAuto();

    later(2, call([this, first, awarded] {
              spinning = false;
              const Owned<FreeSpinDialog> dialog = create<FreeSpinDialog>();
              const Ref<FreeSpinDialog> shown = dialog.ref();
              // Closing the dialog and its timer both start the next spin; the first to come does.
              const auto started = std::make_shared<bool>(false);
              const Callback<> once = call([this, shown, started, first] {
                  if (std::exchange(*started, true)) return;
                  if (shown && !shown->isHiding) shown->hide();
                  toSpin(first ? SpinReason::NewFreeSpin : SpinReason::AddFreeSpin);
              });
              FreeSpinData data{.kind = first ? FreeSpinKind::Start : FreeSpinKind::More,
                                .freespin = first ? awarded : 0,
                                .more = first ? 0 : awarded,
                                .event = once};
              dialog->show(data);
              const std::int64_t stars = starsOf(retStars["free_spins"]);
              tournament_stars += stars;
              later(1.5, call([this, shown, stars] {
                        // On the dialog's layout, which both forms keep shown; the board of the "more" form hides
                        // the start form's root.
                        if (shown) {
                            const Ref<Node> mark =
                                shown->node->addChild(getExtraStarsAnimation(static_cast<int>(stars)));
                            mark->setPosition(shown->node->toLocal(quor::layoutCenter() + kMarkOnDialog));
                        }
                        tourPanel->setSelfStars(tournament_stars);
                    }));
              // The dialog closes by itself if the player does not.
              shown->after(first ? 5 : 3, [once] { once(); });
          }));
}

void TournamentControl::bonus_game(Value& result) {
    const Value record = result["bonus_game"];
    std::optional<double> wait;
    for (CellPos pos : Cells(specials.b.cells()))
        wait = animateItem("b", pos);
    result.erase("bonus_game");
    outAuto();

    const BonusDone done = call([this](Coins win) {
        if (freewin) {
            footer->setWinCoins(win, *freewin);
            *freewin += win;
        }
        handleResult();
    });
    later(wait.value_or(2), call([this, record, done] {
              startBonusGame(*this, record, done);
              const std::int64_t stars = starsOf(retStars["bonus_game"]);
              tournament_stars += stars;
              later(1.2, call([this, stars] {
                        const Ref<Node> shown =
                            quor::scene()->addChild(getExtraStarsAnimation(static_cast<int>(stars)), 50);
                        shown->setPosition(quor::layoutCenter() + kMarkOnDialog);
                        tourPanel->setSelfStars(tournament_stars);
                        // This mark belongs to the scene, so it goes with it if the scene goes first.
                        shown->after(4 - 1.2, [shown] { shown->removeFromParent(); });
                    }));
          }));
}

void TournamentControl::celebrate(const Celebration& celebration) {
    checkAdjustWin();
    const double duration = celebration.duration;
    theme->shakyNode->shaky(duration, celebration.shake);
    addStars(celebration.stars);

    const Ref<Node> stage = quor::scene()->add<Node>({.z = 40});
    addParticles(*stage, "theme/big_win_particle_b.plist", duration, -1);
    const Ref<Layout> layout = stage->add<Layout>({.position = {0, quor::winFixY()}}, celebration.layout);
    layout->play(0, duration * 60);
    const Ref<Node> mark = layout->addChild(getExtraStarsNode(static_cast<int>(celebration.stars)));
    mark->setPosition(quor::resSize.width / 2 + celebration.mark.x, quor::resSize.height / 2 + celebration.mark.y);
    addParticles(*stage, "theme/big_win_particle_f.plist", duration, 1);
    stage->run(act::sequence(act::delay(duration + 0.8), act::removeSelf(), handOn()));
}

void TournamentControl::big_win(Value& result) {
    result.erase("big_win");
    result.erase("5ofakind");
    celebrate({"bigwin/bigwin", 170 / 60.0, 3, starsOf(retStars["big_win"]), {215, 0}});
}

void TournamentControl::fiveofakind(Value& result) {
    result.erase("5ofakind");
    celebrate({"5ofakind/5ofakind", 2.5, 2, starsOf(retStars["5ofakind"]), {230, 0}});
}

void TournamentControl::mega_win(Value& result) {
    result.erase("mega_win");
    result.erase("5ofakind");
    files().addSearchPath("res/megawin");
    celebrate({"megawin/megawin", 230 / 60.0, 4, starsOf(retStars["mega_win"]), {250, -20}});
}

}
