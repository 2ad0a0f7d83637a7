#include "Themes_free/Vovavod/GiftBoard.h"
#include "Model/Numbers.h"

#include "ThemeControls/ThemeControl.h"
#include "Themes_free/Vovavod/ThemeVovavod.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"

namespace casino::vovavod {
namespace {

constexpr int kBoardZ = 1000, kDialogsZ = 1;
constexpr int kMostStones = 5, kZonePictures = 6, kFlierZ = 50;
constexpr Color kDark = Color::grey(100), kFull = Color::grey(255);
constexpr std::array<double, kZonePictures> kZoneScales{3.2, 4.3, 5.4, 6.5, 7.6, 8.7};

// The start dialog, which has no button.
constexpr int kDialogIn = 80, kDialogOutFrom = 100, kDialogOutTo = 107, kEndingIn = 60;
constexpr std::array<double, 3> kFlashes{0.3, 0.65, 1};
constexpr double kStartCloses = 4.333, kStartOutAfter = 0.2, kStartGone = 0.083;

// The board's opening.
constexpr int kBoardIn = 30;
constexpr double kMovieAt = 0.583, kFirstRowAt = 9.583;
constexpr int kMovieStartRow = 32, kDescentSteps = 31;
constexpr double kFirstScroll = 0.3, kBuffAt = 0.8, kZoneAt = 4.3, kDescentAt = 8.3, kDescentStep = 0.4,
                 kDescentScroll = 0.39, kHintAt = 21, kHintGone = 22.7, kFade = 0.3;
constexpr double kBuffFly = 0.7, kBuffGrow = 2.4, kFlashAfter = 0.1, kBuffStays = 4.5, kBuffFade = 0.5, kBurstLife = 2,
                 kZoneParticles = 3;

// Picks.
constexpr double kBarMove = 0.3, kBurstSpeed = 1.7, kRowScroll = 0.8;
constexpr double kKnownFace = 0.8, kMagnifierFly = 0.3, kMagnifierWait = 0.3, kPulse = 0.12, kMagnifierFade = 0.2;
constexpr double kArrowFly = 0.8, kArrowStays = 0.2, kArrowFade = 0.3;
constexpr double kCoinFly = 0.4, kCoinLife = 2;
constexpr double kEndScrollAfter = 1.5, kEndScroll = 2;
constexpr int kEndRow = 31;

// The dialogs that pay.
constexpr double kJackpotCloses = 4, kJackpotGone = 0.167;
constexpr double kCollectArmed = 1, kFadeAfter = 0.167, kDialogsFade = 0.4;
constexpr Coins kDialogShortFrom = 10'000'000, kTotalShortFrom = 999'999, kStoneShortFrom = 1'000;
constexpr Coins kJackpotThreeDigitsFrom = 10'000'000'000;
constexpr double kJackpotShare = 0.8, kJackpotRate = 34, kJackpotRoll = 600;

std::string dialogText(Coins coins) {
    return "$" + (coins > kDialogShortFrom ? FONTS::format(coins) : FONTS::formatFull(coins));
}

std::string jackpotText(Numeric amount) {
    const auto coins = static_cast<Coins>(amount.real());
    return "$" + (coins >= kJackpotThreeDigitsFrom ? quor::threeDigitStr(coins) : FONTS::formatFull(coins));
}

/// Hidden, the dialogs let the board's touches through.
class IceDialogs final : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

private:
    void addLayoutNodeEventListener() override {}
};

}

StoneEntry stoneEntryOf(const Value& entry) {
    return {.type = entry["item_type"].asInt(3), .value = entry["item_value"].asInt64()};
}

int zoneBottom(int zone) {
    return kStoneRows - zone;
}

int rowsBelowZone(int zone, int row) {
    return std::max(0, kStoneRows - zone - row);
}

double revealTime(int type) {
    switch (type) {
    case 1:
    case 2: return 2.3;
    case 3: return 1.3;
    case 4: return 4.6;
    case 5:
    case 6: return 7;
    default: return 0;
    }
}

bool scrollsAfter(int zone, int row) {
    return (row - 1) % 5 == 0 || row == kStoneRows + 1 - std::max(zone + 4, 6);
}

double collectDelay(int lastRow) {
    if (lastRow == kStoneRows) return 2.5;
    if (lastRow >= 31) return 4.5;
    return 6;
}

std::string stoneText(Coins value) {
    return "$" + (value >= kStoneShortFrom ? FONTS::format(value, NumberStyle::Floor) : FONTS::formatFull(value));
}

ThemeVovavod& GameGiftVovavod::machine() const {
    return dynamic_cast<ThemeVovavod&>(*theme);
}

// Construction.

void GameGiftVovavod::init() {
    const Value buffs = data["buff_list"];
    zone_ = std::clamp(buffs[1].asInt(), 0, kZonePictures - 1);
    upCharges_ = buffs[2].asInt();
    selectCharges_ = buffs[3].asInt();
    left_ = data["left_items"];
    buildBoard();
    buildDialogs();
}

void GameGiftVovavod::buildBoard() {
    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_ice/board"));
    board_ = made;
    board_->node->setScale(kArtScale);
    quor::exShadow(board_->node);
    board_->node->child("shadow")->setOpacity(0);
    theme->addChild(std::move(made), kBoardZ);
    game_ = board_->control("game_node");
    game_->setVisible(false);
    panel_ = game_->descendant("stone_panel");
    bottomLine_ = panel_->y();
    for (int row : range(1, kStoneRows)) {
        const Ref<Node> rowNode = panel_->child(std::to_string(row));
        for (int number : range(1, kMostStones))
            if (const Ref<Node> node = rowNode->findChild(std::to_string(number))) {
                Stone& each = stones_[{row, number}];
                each = {.node = node, .ice = node->child("bing"), .row = row};
                quor::addClickEvent(each.ice, call([this, row, number] { showRowByIndex(row, number); }));
            }
    }
    const Ref<Node> status = game_->descendant("total_bg");
    setBuffLabel(1, zone_);
    setBuffLabel(2, selectCharges_);
    setBuffLabel(3, upCharges_);
    status->descendant<Label>("label_jp")->setText(std::to_string(rowsBelowZone(zone_, 1)));
    total_ = status->descendant<Label>("label_tw");
    total_->setText("$0");
    const Ref<Node> zone = panel_->descendant("node_jpz");
    for (int picture : range(1, kZonePictures))
        zone->child(std::to_string(picture))->setVisible(picture == 1);
    panel_->descendant("di")->setScale(1, kZoneScales[0]);
    fireBar_ = panel_->descendant("fire_bg");
    fireBar_->setOpacity(0);
    addThemeClip(*theme, fireBar_, "row_light", {.end = ClipEnd::Loop});
    pick_ = game_->descendant("pick_node");
    pick_->setOpacity(0);
    const Coins pool = data["theme_jackpot_pool"].asInt64();
    const auto start = static_cast<Coins>(pool * kJackpotShare);
    const Ref<Label> jackpot = panel_->descendant("jackpot_node")->descendant<Label>("label_coins");
    jackpot->setText(jackpotText(start));
    LABEL::updateLongTimeNew(jackpot, start, pool - start, kJackpotRate, kJackpotRoll, jackpotText);
}

void GameGiftVovavod::buildDialogs() {
    Owned<LayoutNode> made = create<IceDialogs>(theme->getPic("bonus_ice/dialogs"));
    dialogs_ = made;
    dialogs_->node->setScale(kArtScale);
    dialogs_->node->setY(dialogs_->node->y() + quor::winFixY());
    quor::exShadow(dialogs_->node);
    quor::scene()->addChild(std::move(made), kDialogsZ);
    start_ = dialogs_->control("node_start");
    collect_ = dialogs_->control("node_collect");
    jackpot_ = dialogs_->control("node_jackpot");
    for (const Ref<Node>& dialog : {start_, collect_, jackpot_})
        dialog->setVisible(false);
    dialogs_->addTouchEvent(collect_->descendant<Control>("btn_collect"), call([this] {
                                if (collectArmed_) collect();
                            }));
}

GameGiftVovavod::Stone* GameGiftVovavod::stone(int row, int number) {
    const auto found = stones_.find({row, number});
    return found == stones_.end() ? nullptr : &found->second;
}

List<int> GameGiftVovavod::stoneNumbers(int row) const {
    List<int> numbers;
    for (int number : range(1, kMostStones))
        if (stones_.contains({row, number})) numbers.push(number);
    return numbers;
}

int GameGiftVovavod::climbed() const {
    return std::min(data["items"].size(), kStoneRows);
}

Value GameGiftVovavod::rowLeft(int row) const {
    return left_[row];
}

void GameGiftVovavod::setBuffLabel(int buff, int value) {
    game_->descendant("total_bg")
        ->descendant<Label>(fmt::format("label_buff{}", buff))
        ->setText(fmt::format("X{}", value));
}

void GameGiftVovavod::restartMusic() {
    theme->playMusic(theme->ctl->freewin ? "s0" : "s4");
}

// Entry.

void GameGiftVovavod::enterBonusGame() {
    enterStart();
    board_->node->child("shadow")->setOpacity(0);
    theme->stopMusic(theme->ctl->freewin ? "s0" : "s4");
}

void GameGiftVovavod::resumeBonusGame() {
    theme->stopMusic(theme->ctl->freewin ? "s0" : "s4");
}

void GameGiftVovavod::enterStart() {
    dialogs_->runTimeLine(0, kDialogIn);
    start_->setVisible(true);
    quor::stopBackgroundMusic();
    theme->playMusic("w_presidentbonus");
    quor::setThemeLobbyTouchEnable(false);
    const Ref<Node> back = start_->descendant("beijing");
    for (double at : kFlashes)
        dialogs_->after(
            at,
            [this, back] {
                addThemeClip(*theme, back->parent(), "zone_flash",
                             {.position = back->position(), .z = back->zOrder() + 1});
            },
            back);
    dialogs_->after(kStartCloses, [this] {
        machine().loadingBar.resetByPercent();
        exitStart();
    });
}

void GameGiftVovavod::exitStart() {
    if (std::exchange(startExit_, true)) return;
    dialogs_->after(kStartOutAfter, [this] {
        dialogs_->runTimeLine(kDialogOutFrom, kDialogOutTo);
        dialogs_->after(kStartGone, [this] {
            enterBoard();
            start_->setVisible(false);
            dialogs_->setVisible(false);
            dialogs_->node->child("shadow")->setOpacity(0);
        });
    });
}

void GameGiftVovavod::enterBoard() {
    theme->playMusic("s5");
    game_->setVisible(true);
    for (auto& [place, each] : stones_) {
        for (const Ref<Node>& face : each.node->children())
            if (face != each.ice) face->setVisible(false);
        each.ice->setVisible(true);
        each.ice->setColor(kDark);
    }
    board_->runTimeLine(0, kBoardIn);
    board_->after(kMovieAt, [this] { showStartMovie(); });
    // A record without picks has nothing to climb: the board shows its rows and pays.
    board_->after(kFirstRowAt, [this] { climbed() > 0 ? showCurrentByRow(1) : endClimb(0, 0); });
}

// The opening.

void GameGiftVovavod::moveRowToStart(int row, double seconds) {
    const Ref<Node> rowNode = panel_->child(std::to_string(std::clamp(row, 1, kStoneRows)));
    panel_->stopAllActions();
    panel_->run(act::moveTo(seconds, {panel_->x(), bottomLine_ - rowNode->y()}));
}

void GameGiftVovavod::showStartMovie() {
    moveRowToStart(kMovieStartRow, kFirstScroll);
    board_->after(kBuffAt, [this] { showBuff1Ani(); });
    board_->after(kZoneAt, [this] { growZone(); });
    for (int step = 1; step <= kDescentSteps; ++step)
        board_->after(kDescentAt + (step - 1) * kDescentStep, [this, step] {
            // The first step looks at the rows above the view's bottom; each later one at the row at the bottom.
            if (step == 1)
                for (int row : {33, 34, 35})
                    checkItemKnowOfRow(row);
            else
                checkItemKnowOfRow(kMovieStartRow + 1 - step);
            moveRowToStart(kMovieStartRow - step, kDescentScroll);
        });
    board_->after(kHintAt, [this] {
        pick_->run(act::fadeIn(kFade));
        fireBar_->run(act::fadeIn(kFade));
    });
    board_->after(kHintGone, [this] { pick_->run(act::fadeOut(kFade)); });
}

void GameGiftVovavod::showBuff1Ani() {
    theme->playMusic("w_jackpotzone");
    const Ref<Node> status = game_->descendant("total_bg");
    const Ref<Sprite> icon = status->descendant<Sprite>("icon1");
    const Ref<Label> label = status->descendant<Label>("label_buff1");
    // The zone as it stands before it grows.
    const Ref<Node> zone = panel_->descendant("node_jpz")->child("1");
    const Vec2 to = game_->toLocal(zone->worldPosition());
    // Copies of the zone's label and icon fly, side by side as in the status bar, which keeps its own.
    const Vec2 labelFrom = game_->toLocal(label->worldPosition()), iconFrom = game_->toLocal(icon->worldPosition());
    const Vec2 halfGap = (labelFrom - iconFrom) / 2;
    const Ref<Label> copy =
        game_->add<Label>({.position = labelFrom, .z = kFlierZ}, fmt::format("X{}", zone_), label->font());
    const Ref<Sprite> iconCopy = game_->add<Sprite>({.position = iconFrom, .z = kFlierZ}, icon->picture());
    for (const auto& [flier, at] :
         {std::pair{Ref<Node>(copy), to + halfGap}, std::pair{Ref<Node>(iconCopy), to - halfGap}})
        flier->run(act::sequence(act::spawn(act::moveTo(kBuffFly, at), act::scaleBy(kBuffFly, kBuffGrow)),
                                 act::delay(kBuffStays), act::fadeOut(kBuffFade), act::removeSelf()));
    board_->after(
        kFlashAfter,
        [this, zone] { addThemeClip(*theme, zone->parent(), "zone_flash", {.position = zone->position(), .z = 10}); },
        zone);
    board_->after(kBuffFly + kBuffStays + kBuffFade, [this, status] {
        setBuffLabel(1, 0);
        const Ref<Node> label = status->descendant("label_buff1");
        removeAfter(addThemeParticles(*theme, label->parent(), "lizi/number1", {.position = label->position()}),
                    kBurstLife);
    });
}

void GameGiftVovavod::growZone() {
    theme->playMusic("w_jackpotzonebig");
    const Ref<Node> zone = panel_->descendant("node_jpz");
    const Ref<Node> back = panel_->descendant("di");
    zone->child("1")->setVisible(false);
    back->setVisible(false);
    back->setScale(1, kZoneScales[zone_]);
    for (const Ref<Node>& shown : {zone->child(std::to_string(zone_ + 1)), back}) {
        shown->setOpacity(0);
        shown->setVisible(true);
        shown->run(act::fadeIn(kFade));
    }
    if (zone_ == 0) return;
    const Ref<Node> picture = zone->child(std::to_string(zone_ + 1));
    const double half = picture->size().height / 2;
    for (double edge : {half, -half})
        removeAfter(addThemeParticles(*theme, zone, "lizi/zone_edge",
                                      {.position = picture->position() + Vec2{0, edge}, .z = 5}),
                    kZoneParticles);
}

void GameGiftVovavod::checkItemKnowOfRow(int row) {
    Value list = rowLeft(row);
    int found = 0;
    for (int index : range(1, list.size()))
        if (stoneEntryOf(list[index]).type == static_cast<int>(StoneType::Known)) {
            found = index;
            break;
        }
    if (!found) return;
    const int before = list.size();
    const StoneEntry entry = stoneEntryOf(list[found]);
    list.removeAt(found);
    const List<int> numbers = stoneNumbers(row);
    const int number = numbers[rng().between(1, std::min(before, numbers.size()))];
    Stone& known = *stone(row, number);
    known.clicked = known.isShowed = true;
    burst(known, 2);
    known.node->after(kKnownFace, [this, &known, entry] { showFace(known, entry.type, entry.value, true); });
    showBuff2Ani();
}

void GameGiftVovavod::showBuff2Ani() {
    theme->playMusic("w_magnifier");
    const Ref<Node> icon = game_->descendant("total_bg")->descendant("icon2");
    const Vec2 from = game_->toLocal(icon->worldPosition());
    const Ref<Clip> glass =
        addThemeClip(*theme, game_, "buff_magnifier", {.position = from, .z = 50, .end = ClipEnd::Loop});
    const double scale = glass->scale();
    glass->run(act::sequence(
        act::spawn(act::moveTo(kMagnifierFly, game_->toLocal(panel_->parent()->worldPosition())),
                   act::scaleTo(kMagnifierFly, scale * 5)),
        act::delay(kMagnifierWait), act::scaleTo(kPulse, scale * 5.5), act::scaleTo(kPulse, scale * 4.5),
        act::scaleTo(kPulse, scale * 5), act::fadeOut(kMagnifierFade), glass->call([this] {
            setBuffLabel(2, --selectCharges_);
            const Ref<Node> label = game_->descendant("total_bg")->descendant("label_buff2");
            removeAfter(addThemeParticles(*theme, label->parent(), "lizi/number1", {.position = label->position()}),
                        kBurstLife);
        }),
        act::removeSelf()));
}

// Rows and picks.

void GameGiftVovavod::showCurrentByRow(int row) {
    const Ref<Node> rowNode = panel_->child(std::to_string(row));
    fireBar_->stopAllActions();
    fireBar_->run(act::sequence(act::moveTo(kBarMove, {fireBar_->x(), rowNode->y()}), fireBar_->call([this, row] {
        for (int number : stoneNumbers(row))
            if (Stone* each = stone(row, number); each && !each->clicked) each->ice->setColor(kFull);
    })));
    game_->descendant("total_bg")->descendant<Label>("label_jp")->setText(std::to_string(rowsBelowZone(zone_, row)));
}

void GameGiftVovavod::showRowByIndex(int row, int number) {
    Stone* picked = stone(row, number);
    const int climbed = this->climbed();
    // Only the open row takes a pick, once, after its light has come.
    if (!picked || picked->clicked || picked->ice->color() != kFull || row > climbed) return;
    for (int each : stoneNumbers(row))
        stone(row, each)->clicked = true;
    const StoneEntry entry = stoneEntryOf(data["items"][row]);
    const double t = showResultWithTouch(*picked, entry);
    board_->after(t, [this, row] { revealRest(row); });
    const bool scrolls = scrollsAfter(zone_, row);
    if (scrolls) board_->after(t + 1, [this, row] { moveRowToStart(row, kRowScroll); });
    const double wait = t + (scrolls ? 2 : 1);
    if (row < climbed) {
        board_->after(wait, [this, row] { showCurrentByRow(row + 1); });
        return;
    }
    endClimb(row, wait);
}

void GameGiftVovavod::endClimb(int lastRow, double wait) {
    board_->after(wait, [this, lastRow] { showOtherLine(lastRow); });
    board_->after(wait + collectDelay(lastRow), [this] { enterCollect(); });
}

void GameGiftVovavod::burst(Stone& target, int variant) {
    const Ref<Clip> clip =
        addThemeClip(*theme, target.node, "ice_burst",
                     {.position = target.ice->position(), .z = 20, .animation = fmt::format("animation{}", variant)});
    clip->setTimeScale(kBurstSpeed);
    theme->playMusic("w_iceclick");
}

void GameGiftVovavod::showFace(Stone& target, int type, std::optional<Coins> value, bool dark, double fade) {
    target.isShowed = true;
    target.ice->setColor(dark ? kDark : kFull);
    const std::string name = type == 8 ? "item_type_4c" : fmt::format("item_type_{}", type);
    const Ref<Node> face = target.node->findChild(name);
    if (!face) return;
    face->setColor(dark ? kDark : kFull);
    face->setOpacity(0);
    face->setVisible(true);
    face->run(act::fadeIn(fade));
    if (value)
        if (const Ref<Label> coins = face->findChild<Label>("coins")) coins->setText(stoneText(*value));
}

double GameGiftVovavod::showResultWithTouch(Stone& picked, const StoneEntry& entry) {
    const int type = entry.type;
    const bool secondBurst = type == 2 || type == 3 || type == 6;
    burst(picked, secondBurst ? 1 : 2);
    const Ref<Node> node = picked.node;
    switch (type) {
    case 1:
        node->after(0.8, [this, &picked, entry] {
            showFace(picked, 1, entry.value, false);
            showCollectCoins(picked, entry.value);
        });
        break;
    case 2:
        node->after(0.8, [this, &picked, entry] { showFace(picked, 2, entry.value, false); });
        node->after(1.0, [this, &picked, entry] { showCollectCoins(picked, entry.value); });
        break;
    case 3: node->after(0.8, [this, &picked] { showFace(picked, 3, std::nullopt, false); }); break;
    case 4:
        node->after(0.7, [this, &picked, entry] { showFace(picked, 4, entry.value, false); });
        node->after(1.4, [this, &picked, entry] { showCollectCoins(picked, entry.value); });
        node->after(2.2, [this, &picked] { showBuff3Ani(picked); });
        node->after(3.2, [this, &picked] {
            removeAfter(addThemeParticles(*theme, picked.node, "lizi/ice_change",
                                          {.position = picked.ice->position(), .z = 21}),
                        2);
        });
        node->after(4.2, [this, &picked, entry] {
            picked.node->child("item_type_4")->setVisible(false);
            showFace(picked, 8, entry.value, false, 0.02);
        });
        break;
    case 5:
    case 6:
        // The second look of a jackpot shows the second coin face, without its value.
        node->after(0.8, [this, &picked, type] { showFace(picked, type == 5 ? 5 : 2, std::nullopt, false); });
        node->after(1.133, [this] { enterJackpot(); });
        node->after(6.633, [this, &picked, entry] { showCollectCoins(picked, entry.value); });
        break;
    default: break;
    }
    return revealTime(type);
}

void GameGiftVovavod::showBuff3Ani(Stone& target) {
    theme->playMusic("w_arrow");
    const Ref<Node> icon = game_->descendant("total_bg")->descendant("icon3");
    const Ref<Clip> arrow =
        addThemeClip(*theme, game_, "buff_arrow",
                     {.position = game_->toLocal(icon->worldPosition()), .z = 50, .end = ClipEnd::Loop});
    arrow->run(act::sequence(act::moveTo(kArrowFly, game_->toLocal(target.node->worldPosition())),
                             act::delay(kArrowStays), act::fadeOut(kArrowFade), arrow->call([this] {
                                 setBuffLabel(3, --upCharges_);
                                 const Ref<Node> label = game_->descendant("total_bg")->descendant("label_buff3");
                                 removeAfter(addThemeParticles(*theme, label->parent(), "lizi/number1",
                                                               {.position = label->position()}),
                                             kBurstLife);
                             }),
                             act::removeSelf()));
}

void GameGiftVovavod::showGrey(Stone& target, const StoneEntry& entry) {
    const bool valued = entry.type == 1 || entry.type == 2;
    showFace(target, entry.type, valued ? std::optional(entry.value) : std::nullopt, true);
}

void GameGiftVovavod::revealRest(int row) {
    Value list = rowLeft(row);
    for (int number : stoneNumbers(row)) {
        Stone& each = *stone(row, number);
        if (each.isShowed || list.empty()) continue;
        const StoneEntry entry = stoneEntryOf(list[list.size()]);
        list.removeAt(list.size());
        showGrey(each, entry);
    }
}

void GameGiftVovavod::showCollectCoins(Stone& from, Coins coins) {
    theme->playMusic("w_winfly");
    sumCoins_ += coins;
    const Vec2 start = game_->toLocal(from.node->worldPosition());
    const Vec2 end = game_->toLocal(total_->worldPosition());
    const Ref<Particles> flight = addThemeParticles(*theme, game_, "lizi/coin_fly", {.position = start, .z = 60});
    flight->run(act::sequence(act::moveTo(kCoinFly, end), flight->call([this, flight] {
        total_->setText("$" + (sumCoins_ > kTotalShortFrom ? FONTS::format(sumCoins_) : FONTS::formatFull(sumCoins_)));
        flight->stop();
    })));
    removeAfter(flight, kCoinFly + kCoinLife);
}

void GameGiftVovavod::showOtherLine(int lastRow) {
    for (int row = lastRow + 1; row <= kStoneRows; ++row) {
        for (int number : stoneNumbers(row))
            stone(row, number)->clicked = true;
        revealRest(row);
    }
    board_->after(kEndScrollAfter, [this] { moveRowToStart(kEndRow, kEndScroll); });
}

// The dialogs.

void GameGiftVovavod::enterJackpot() {
    jackpotExit_ = false;
    jackpot_->descendant("node")->descendant<Label>("coins")->setText(dialogText(data["theme_jackpot_pool"].asInt64()));
    dialogs_->runTimeLine(0, kEndingIn);
    jackpot_->setVisible(true);
    dialogs_->setVisible(true);
    quor::stopBackgroundMusic();
    theme->playMusic("w_jackpot");
    dialogs_->after(kJackpotCloses, [this] {
        if (std::exchange(jackpotExit_, true)) return;
        quor::playMusic("game2");
        dialogs_->runTimeLine(kDialogOutFrom, kDialogOutTo);
        dialogs_->after(kJackpotGone, [this] {
            theme->playMusic("s5");
            jackpot_->setVisible(false);
            dialogs_->setVisible(false);
        });
    });
}

void GameGiftVovavod::enterCollect() {
    game_->run(act::sequence(act::fadeOut(kFade), act::hide()));
    collect_->descendant("node")->descendant<Label>("coins")->setText(
        dialogText(replyCoins(data["bonus_value"], "bonus value").value_or(0)));
    dialogs_->runTimeLine(0, kEndingIn);
    collect_->setVisible(true);
    dialogs_->setVisible(true);
    quor::stopBackgroundMusic();
    theme->playMusic("s3");
    dialogs_->after(kCollectArmed, [this] { collectArmed_ = true; });
}

void GameGiftVovavod::collect() {
    if (std::exchange(collectExit_, true)) return;
    quor::playMusic("game2");
    const Vec2 from = collect_->descendant("btn_collect")->worldPosition();
    const double flight =
        ctl->collectFinalCoins(quor::scene(), from, replyCoins(data["bonus_value"], "bonus value").value_or(0));
    dialogs_->node->run(
        act::sequence(act::delay(flight + kFadeAfter), act::fadeOut(kDialogsFade), dialogs_->node->call([this] {
            finish(0);
            restartMusic();
            ThemeVovavod& owner = machine();
            owner.map.jackpotLabel.rollByValue(data["init_jackpot_pool"].asInt64(), false);
            owner.map.resetStep();
            quor::setThemeLobbyTouchEnable(true);
            board_->removeFromParent();
            dialogs_->removeFromParent();
        })));
}

Owned<BonusGame> makeGiftBoard(const BonusGameContext& context) {
    return create<GameGiftVovavod>(context);
}

}
