#include "Themes_free/Camel/ThemeCamel.h"

#include "UI/common/LayoutNode.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"

namespace casino::camel {

namespace {

using enum JackpotTier;

constexpr double kBoardDrop = 13.5;
const List<CashWorth> kWorths = {1, 2, 3, 4, 5, 10, 15, 20, 30, 50, Mini, Minor, Major};

PayLines lineTable() {
    return {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {3, 3, 3, 3, 3}, {0, 1, 2, 1, 0}, {1, 2, 3, 2, 1},
            {2, 1, 0, 1, 2}, {3, 2, 1, 2, 3}, {0, 1, 1, 1, 0}, {1, 2, 2, 2, 1}, {2, 3, 3, 3, 2}, {1, 0, 0, 0, 1},
            {2, 1, 1, 1, 2}, {3, 2, 2, 2, 3}, {0, 0, 1, 0, 0}, {1, 1, 2, 1, 1}, {2, 2, 3, 2, 2}, {1, 1, 0, 1, 1},
            {2, 2, 1, 2, 2}, {3, 3, 2, 3, 3}, {0, 1, 0, 1, 0}, {1, 2, 1, 2, 1}, {2, 3, 2, 3, 2}, {1, 0, 1, 0, 1},
            {2, 1, 2, 1, 2}, {3, 2, 3, 2, 3}, {1, 0, 1, 2, 1}, {2, 1, 2, 3, 2}, {1, 2, 1, 0, 1}, {2, 3, 2, 1, 2},
            {0, 0, 1, 2, 2}, {1, 1, 2, 3, 3}, {2, 2, 1, 0, 0}, {3, 3, 2, 1, 1}, {0, 0, 2, 0, 0}, {1, 1, 3, 1, 1},
            {2, 2, 0, 2, 2}, {3, 3, 1, 3, 3}, {0, 0, 0, 1, 2}, {3, 3, 3, 2, 1}, {1, 1, 1, 2, 3}, {2, 2, 2, 1, 0},
            {0, 0, 0, 0, 1}, {3, 3, 3, 3, 2}, {0, 1, 2, 3, 2}, {0, 1, 2, 3, 3}, {3, 2, 1, 0, 0}, {3, 2, 1, 0, 1},
            {0, 0, 1, 2, 3}, {3, 3, 2, 1, 0}};
}

GrandBets newerGrandBets() {
    GrandBets bets = secondGrandBets();
    bets.push({2600, 30'000'000});
    return bets;
}

std::vector<std::string> preloadedPictures() {
    std::vector<std::string> pictures;
    for (const char* clip :
         {"grand",          "showCamel",   "chengbao",     "jackpot",          "jackpot_notify", "scatter",
          "scatter_notify", "symbol0",     "symbol1_8",    "symbolK",          "wild",           "wild_4/bg",
          "wild_4/word",    "wild_change", "thunder/line", "thunder/collect",  "fankui",         "respin_switch",
          "respinEffect",   "kuang",       "selectbonus",  "selectbonus_super"})
        pictures.push_back(fmt::format("spine/{}/spine.png", clip));
    for (JackpotTier tier : {Mini, Minor, Major})
        pictures.push_back(tierPicture(tier));
    return pictures;
}

}

void Background::attach(Ref<Node> node) {
    node_ = node;
    node_->setVisible(false);
}

void Background::show() {
    if (node_->isVisible()) return;
    node_->setVisible(true);
    for (const double x : {97, 1183})
        sparks_.push(addThemeParticles(theme_, node_, particles_, {.position = {x, 169}, .z = 10}));
}

void Background::hide() {
    node_->setVisible(false);
    for (const Ref<Particles>& sparks : std::exchange(sparks_, {}))
        if (sparks) sparks->stop();
}

ThemeCamel::ThemeCamel()
    : cashValues{{.firstKey = 9, .worths = kWorths, .charged = false}, {.firstKey = 22, .worths = kWorths}},
      topBar(*this, {.multiples = {.grand = 1000, .major = 100, .minor = 10, .mini = 5},
                     .font = "theme_frame/ziti1323.fnt",
                     .panelHeight = 52,
                     .fontSize = 31,
                     .fontScale = 0.55,
                     .drop = 9}) {}

void ThemeCamel::init() {
    animatesWilds = false; // `Wilds` draws them
    up_pic = {"s", "v"};
    big_pic = {"w"};
    specials_pic = {"s"};
    specials_rate = {{"s", 50}};
    addStack("w", 4);
    addBar("v", {0.125, 0.375, 0.625, 0.875});
    featurelines = 50;
    cellSpriteScale = 0.3125;
    reelStopDur = 0.04;
    hideAdsBox = showsFastSpeed = true;
    specialPicFileList = preloadedPictures();
    theme_musics_add = {"grandButton",
                        "j2",
                        "s0",
                        "s4",
                        "s5",
                        "s8",
                        "w1_1",
                        "w_changenum",
                        "w_expanding",
                        "w_lightning1",
                        "w_lightning2",
                        "w_nudgingwild",
                        "w_palace",
                        "w_respinreset",
                        "w_sandappear",
                        "w_scatterclick",
                        "w_screenchange",
                        "w_lightningaround"};
    ThemeModel7::init({.id = 40053,
                       .count = 9,
                       .lines = 50,
                       .grid = {5, 4, 100.5, 73.75},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "v", "j"},
                       .lineTable = lineTable(),
                       .paytablePages = 4});
    openNewScatterEffect();

    freeSpinConfig = {.gen_path = getPic("Dialogs/"),
                      .csb_file = getPic("Dialogs/free_spin"),
                      .more = FreeSpinFrames{.in = {0, 77}, .inTime = 1.3, .out = {180, 188}},
                      .collect = FreeSpinFrames{.in = {0, 105}, .inTime = 1.75, .out = {180, 188}}};
    topBar.lock.minBet = grandBetNow(newerGrandBets());
    defineStep("free_spins_game", [this](Value& rets) { free_spins_game(rets); });
    defineStep("theme_deal_show", [this](Value& rets) {
        rets.erase("theme_deal_show");
        handOn(wilds.push());
    });
}

void ThemeCamel::initLayout() {
    ThemeModel7::initLayout();
    if (quor::padScaleY()) quor::fixPos(*this, {-40, 10});
}

void ThemeCamel::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeCamel::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    const auto frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ + 1);
    fsBg.attach(frameNode->descendant("fs_bg"));
    rsBg.attach(frameNode->descendant("rs_bg"));
    superFrame = frameNode->descendant("super_frame");
    superFrame->setVisible(false);
    camels.attach(frameNode->descendant("camels"));

    topBar.attach(addScreenLayout(*this, *this, "theme_frame/topBar", 1));
    topBar.node->setName("topBar");
    respinGame.attachCounter(topBar.node->descendant("Node_1_Copy"));
}

void ThemeCamel::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    if (reply.take("free_spins_game")) {
        fresSpinsGameFlag = true;
        after(1, [this, reply] { openStartGame(reply, {}); });
    }
    if (!LayoutNode::hasLayout(getPic("Dialogs/tips"))) return;
    tip1.attach(topBar.node->findDescendant("clickArea"));
    tip2.attach(camels.node->findDescendant("clickArea"));
    if (!fresSpinsGameFlag) tip1.show();
}

EntryAnswer ThemeCamel::onEnterTheme(Value& reply) {
    if (!reply["free_spins"] || !fresSpinsGameFlag) after(4, [this] { playMusic("s4"); });
    if (reply["rank"]) {
        camelCursor = reply["rank"].asInt();
        camels.showCamelByIndex(camelCursor);
    }
    if (reply["free_spins"] || fresSpinsGameFlag) heldBet.playAt(reply["bet"], camelCursor == Ladder::kSuperStep);
    return EntryAnswer::GoOn;
}

Owned<ReelCell> ThemeCamel::makeCell() {
    return create<CashCell>(*this, kCashStyle);
}

/// Stacked wilds roll in the base game and bars in free spins, and neither on the first reel.
Symbol ThemeCamel::fillerFor(Symbol key, int reel) {
    const bool isStack = key == "w", isBar = bar_list.contains(key);
    const bool barred = reel == 1 ? isStack || isBar : inFreeSpins() ? isStack : isBar;
    return barred ? getNormalKey(reel) : key;
}

Owned<ReelCell> ThemeCamel::createCellSprite(Symbol key, const CellSlot& slot) {
    Owned<ReelCell> cell = ThemeModel7::createCellSprite(fillerFor(key, slot.col), slot);
    if (cell->key == "j") CashCell::faceOf(*cell).show(cashValues.randomMultiple());
    return cell;
}

void ThemeCamel::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    if (!slot.isResult()) key = fillerFor(key, slot.col);
    const std::optional<CashWorth> worth = key == "j" ? cashValues.randomMultiple() : cashValues.find(key);
    CashFace& face = CashCell::faceOf(cell);
    worth ? face.show(*worth) : face.hide();
    ThemeModel7::updateCellSprite(cell, worth ? "j" : key, slot);
}

void ThemeCamel::onSpinStop(Value& rets) {
    ThemeModel7::onSpinStop(rets);
    collectSTList.clear();
    for (int reel : range(1, col))
        for (int place : range(1, row))
            if (retSymbol({reel, place}) == "s") collectSTList.push({reel, place});
    camelCursor = rets["rank"].asInt(camelCursor);
    if (inFreeSpins()) rets.set("theme_deal_show", true);
}

void ThemeCamel::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    if (isRespinning() || ctl->isFastStopped) return;
    for (int place : range(1, row)) {
        if (!cashValues.find(retSymbol({reel, place}))) continue;
        addThemeClip(*this, addAnimateNode(retCell({reel, place}), 5), "jackpot_notify", {.animation = "chufa"});
        playMusic("j1");
    }
}

void ThemeCamel::playReelStopMusic(int reel, Callback<> landing) {
    if (playStopMusic) ThemeModel7::playReelStopMusic(reel, landing);
}

HideSelf ThemeCamel::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    return {};
}

ItemAnimation ThemeCamel::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    if (key.isNumber() && key.number() < count && !playSymbolList[pos]) {
        const std::string animation = key == 0 ? "animation" : key.text();
        playSymbolList[pos] = addThemeClip(*this, animateNode(), key == 0 ? "symbol0" : "symbol1_8",
                                           {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Loop});
    }
    // Each step of the presentation shows all pictures again.
    for (const auto& [animated, clip] : playSymbolList)
        if (clip) retCell(animated)->sprite->setVisible(false);
    return {};
}

Owned<Node> ThemeCamel::getPayLineAnimate(int) {
    Owned<Node> frame = create<Node>();
    frame->setCascadeOpacity(true);
    addThemeClip(*this, frame, "symbolK", {.scale = 0.7, .end = ClipEnd::Loop})->setCascadeOpacity(true);
    return frame;
}

const RegisterTheme<ThemeCamel> registered{40053};

}
