/*
 * Runs a card-picking game whose contents are fixed in the server's record. init completes and
 * saves the record and builds the board under a start dialog; the start tap opens the board, and
 * each card tap goes through clickItem and reveal until no card is left and endGame finishes the
 * bonus. The record is the state that lasts, with the picks, the free-spin total and the coin sum,
 * while the flags only hold back taps during animations. Cards, record items and node names such
 * as b1 share one index that counts from 1.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VududUrer/ThemeVududUrer.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace casino::vudud_urer {
namespace {

constexpr int kBoardZ = 1, kStartZ = 2, kRaisedHeaderZ = 2, kFlourishZ = 45, kPickZ = 5, kRooms = 8;
constexpr double kStartIn = 2, kStartFade = 0.4, kArmedAfter = 1, kHintAfter = 6, kHintShown = 2, kHintFade = 0.3;
constexpr double kRevealAfter = 0.3, kNextAfter = 0.5, kOverAfter = 2, kDoneAfter = 0.2, kGoneAfter = 0.7;
constexpr double kCoinFlight = 0.4, kSpinsFlight = 0.3, kFlightGone = 2, kLabelFade = 0.3, kPickScale = 2;
constexpr double kBurstAbove = 200, kFooterCoinsY = 50, kFooterTargetY = 38;
constexpr Color kPicked{155, 155, 155};

// The numbers are the record's item_type values. The switch in reveal has no default, so another
// number shows nothing, yet the card still counts as picked.
enum class ItemType { Coins = 1, FreeSpins = 2, Mark = 3 };

/// The card pick before a page's special free spins: every card of the board is picked, each showing what the server
/// put at its place. Its coins only show; they are paid with the free spins that follow.
class BonusCardGame final : public BonusGame {
public:
    explicit BonusCardGame(const BonusGameContext& context) : BonusGame(context) {}

    void enterBonusGame() override {
        theme->stopMusic("s4");
        startPanel_->setVisible(true);
        start_->runTimeLine(0, 120);
        const int page = data["page_id"].asInt();
        const Ref<Node> rooms = start_->control("S_tap")->descendant("node_room");
        for (int room : range(1, kRooms))
            rooms->child(fmt::format("color{}", room))->setVisible(room == page);
        machine().replaceTotalBet();
        theme->ctl->footer->setWinCoins(0);
        theme->playMusic("s2");
        start_->after(kStartIn, [this] {
            const Ref<Node> flourish = start_->control("S_supper");
            const Vec2 middle{flourish->width() / 2, flourish->height() / 2};
            addThemeClip(*theme, flourish, "c_tanban", {.position = middle, .z = kFlourishZ});
            addThemeParticles(*theme, flourish, "particle/tanban_start", {.position = middle + Vec2{0, kBurstAbove}});
            startArmed_ = true;
        });
    }

    // Every save marks the record as ended, so a restart goes on with the free spins, whose win holds the coins.
    void resumeBonusGame() override {}

private:
    struct Item {
        Ref<Node> node;
        int index = 0;
        bool picked = false;
    };

    ThemeVududUrer& machine() const { return dynamic_cast<ThemeVududUrer&>(*theme); }
    Value items() const { return data["items"]; }

    // Fills in only what the record lacks, so picks and totals already there are kept; a new
    // record starts with init_freespins as its total. The save comes before a card can be tapped,
    // so the record is stored as ended from the outset.
    void init() override {
        if (!data.has("clicked_items")) data.set("clicked_items", Value::list());
        if (!data.has("fs_times")) data.set("fs_times", data["init_freespins"].asInt());
        if (!data.has("cur_win")) data.set("cur_win", 0);
        if (!data.has("page_id")) data.set("page_id", 1);
        saveGame();
        initLayout();
    }

    void saveGame() {
        data.set("end_game", true);
        saveBonus();
    }

    void initLayout() {
        Owned<LayoutNode> board =
            create<LayoutNode>(theme->getPic(fmt::format("bonus_game/bs{}", data["game_type"].asInt())));
        board_ = board;
        board_->node->setScale(kArtScale);
        quor::exShadow(board_->node);
        quor::addKeyboardEvent(board_->node, {}, {.once = false});
        quor::scene()->addChild(std::move(board), kBoardZ);
        if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kRaisedHeaderZ);

        Owned<LayoutNode> start = create<LayoutNode>(theme->getPic("bonus_game/start"));
        start_ = start;
        start_->node->setScale(kArtScale);
        quor::exShadow(start_->node);
        quor::scene()->addChild(std::move(start), kStartZ);
        initStartDialog();
        initGameDialog();
    }

    void initStartDialog() {
        startPanel_ = start_->control("panel");
        startPanel_->setVisible(false);
        const Ref<Control> button = start_->control<Control>("btn_start");
        quor::addBtnEvent(button, call([this, button] {
                              // The order of the two tests matters: a tap before the dialog is
                              // armed returns at the first and leaves started_ untouched, so a
                              // later tap still works. Swapped, one early tap would block the
                              // start for good.
                              if (!startArmed_ || std::exchange(started_, true)) return;
                              button->setTouchEnabled(false);
                              quor::playMusic("game2");
                              start_->run(act::sequence(act::fadeOut(kStartFade), act::removeSelf()));
                              openBoard();
                          }));
    }

    void initGameDialog() {
        gameNode_ = board_->control("node_game");
        gameNode_->setVisible(false);
        const Ref<Node> panel = gameNode_->child("panel");
        for (int index : range(1, items().size())) {
            const Ref<Node> place = panel->child(fmt::format("b{}", index));
            for (const char* hidden : {"b_picks", "coins", "picks", "w_node"})
                place->child(hidden)->setVisible(false);
            items_.push({.node = place, .index = index});
        }
        for (int picked : data["clicked_items"].asInts())
            if (picked >= 1 && picked <= items_.size()) items_[picked].picked = true;
        gameNode_->child("tishi")->setVisible(false);
    }

    void openBoard() {
        gameNode_->setVisible(true);
        board_->runTimeLine(0, 60);
        fsTimes().setText(std::to_string(data["fs_times"].asInt()));
        board_->after(kArmedAfter, [this] {
            for (Item& item : items_) {
                const Ref<Control> card = item.node->child<Control>("bg");
                const int index = item.index;
                // The handler keeps the index, not the Item, and clickItem looks the card up
                // again. It is added after 1 second, so the cards ignore taps while the board
                // opens.
                quor::addBtnEvent(card, call([this, index] { clickItem(index); }));
            }
        });
        // Meant for a player who hasn't picked yet: clickItem stops this timer, and the test keeps
        // the hint away when the record already holds picks.
        openingHint_ = board_->after(kHintAfter, [this] {
            if (data["clicked_items"].empty()) showHint();
        });
    }

    Label& fsTimes() const { return *gameNode_->child("tip_bg")->descendant<Label>("fs_times"); }

    void showHint() {
        const Ref<Node> hint = gameNode_->child("tishi");
        // A hint still running from an earlier call is stopped first, or its closing fade and hide
        // would cut this one short.
        hint->stopAllActions();
        hint->setOpacity(0);
        hint->setVisible(true);
        hint->run(act::sequence(act::fadeIn(kHintFade), act::delay(kHintShown), act::fadeOut(kHintFade), act::hide()));
    }

    void clickItem(int index) {
        Item& item = items_[index];
        // One card goes through at a time: isClicking_ holds from the tap until 0.3 + 0.5 = 0.8
        // seconds later. picked is set at the tap, not at the reveal, so the same card can't be
        // taken twice.
        if (isGameOver_ || isClicking_ || item.picked) return;
        isClicking_ = item.picked = true;
        openingHint_.stop();
        pickHint_.stop();
        board_->after(addClickedAni(item), [this, index] { reveal(index); });
    }

    double addClickedAni(const Item& item) {
        addThemeClip(*theme, item.node->child("ani_node"), "c_game_click", {.z = kPickZ, .scale = kPickScale});
        return kRevealAfter;
    }

    void reveal(int index) {
        Item& item = items_[index];
        const Value entry = items()[index];
        switch (static_cast<ItemType>(entry["item_type"].asInt())) {
        case ItemType::Coins: revealCoins(item, entry["item_value"].asInt64()); break;
        case ItemType::FreeSpins: revealFreeSpins(item, entry["item_value"].asInt()); break;
        case ItemType::Mark:
            theme->playMusic("w_clickstart");
            fadeIn(item.node->child("w_node"));
            break;
        }
        // The coins or spins were added to the record in the switch above, so this one save holds
        // the pick together with its effect. A save between the two could store one without the
        // other.
        data["clicked_items"].push(index);
        saveGame();
        item.node->child("bg")->setColor(kPicked);
        pickHint_ = board_->after(kHintAfter, [this] { showHint(); });
        board_->after(kNextAfter, [this] {
            // On the last card isClicking_ stays true and isGameOver_ joins it, so no tap gets in
            // before endGame.
            if (std::ranges::all_of(items_, &Item::picked)) {
                isGameOver_ = true;
                board_->after(kOverAfter, [this] { endGame(); });
                return;
            }
            isClicking_ = false;
        });
    }

    static void fadeIn(const Ref<Node>& node) {
        node->setOpacity(0);
        node->setVisible(true);
        node->run(act::fadeIn(kLabelFade));
    }

    void revealCoins(const Item& item, Coins coins) {
        const Ref<Label> label = item.node->descendant<Label>("coins");
        label->setText("$" + FONTS::format3(coins, NumberStyle::Floor));
        fadeIn(label);
        // cur_win is the running sum in the record and grows at once; the footer gets its coins
        // only when the trail lands, 0.4 seconds later.
        data.set("cur_win", data["cur_win"].asInt64() + coins);
        theme->playMusic("w_coinfly");
        flyJackpotEffects(item);
        board_->after(kCoinFlight, [this, coins] { addFlyToFooterCoins(coins); });
    }

    /// The footer's win display: on the middle line of the third reel, just above the bottom of the screen.
    Vec2 footerWinPoint() const {
        const Vec2 reel = theme->spinLayer->toWorld(theme->getCellPos({3, 1}));
        return {reel.x, kFooterTargetY};
    }

    double flyJackpotEffects(const Item& item) {
        flyParticle(item, footerWinPoint(), kCoinFlight, {});
        return kCoinFlight;
    }

    // Both ends are turned into the board node's coordinates, because the trail is its child and
    // would miss a world position on a scaled or moved board. On arrival the trail is stopped but
    // stays for 2 seconds, so that particles already out can fade, and then removes itself. An
    // empty arrived is skipped.
    void flyParticle(const Item& item, Vec2 worldTarget, double seconds, Callback<> arrived) {
        const Ref<Node> layer = board_->node;
        const Vec2 from = layer->toLocal(item.node->toWorld({0, 0}));
        const Ref<Particles> trail =
            addThemeParticles(*theme, layer, "particle/c_game_shouji", {.position = from, .z = kPickZ});
        trail->run(act::sequence(act::moveTo(seconds, layer->toLocal(worldTarget)), trail->call([trail, arrived] {
            trail->stop();
            if (arrived) arrived();
        }),
                                 act::delay(kFlightGone), act::removeSelf()));
    }

    void addFlyToFooterCoins(Coins coins) {
        Footer& footer = *theme->ctl->footer;
        footer.onlyAddCoins(coins, theme->ctl->getCurTotalBet());
        const Vec2 at = footer.toLocal(Vec2{400 + quor::winFixX(), kFooterCoinsY});
        addThemeClip(*theme, footer, "c_game_coins", {.position = at});
        addThemeParticles(*theme, footer, "particle/c_game_coins", {.position = at});
    }

    void revealFreeSpins(const Item& item, int spins) {
        // Raised before the flight starts, because addFlyToFsTimes reads the new total from the
        // record: 8 spins and a card of 3 give 11.
        data.set("fs_times", data["fs_times"].asInt() + spins);
        item.node->descendant<Label>("picks")->setText(fmt::format("+{}", spins));
        fadeIn(item.node->child("picks"));
        fadeIn(item.node->child("b_picks"));
        theme->playMusic("w_morefreespins");
        addFlyToFsTimes(item);
    }

    double addFlyToFsTimes(const Item& item) {
        const Ref<Node> counter = gameNode_->child("tip_bg");
        flyParticle(item, counter->toWorld({counter->width() / 2, counter->height() / 2}), kSpinsFlight,
                    call([this] { addFsTimesBack(); }));
        // The label changes after 0.6 seconds, twice the flight, while the burst comes at 0.3. The
        // next reveal is at least 0.8 seconds after this one, so the totals appear in order.
        const int shown = data["fs_times"].asInt();
        board_->after(2 * kSpinsFlight, [this, shown] { fsTimes().setText(std::to_string(shown)); });
        return 2 * kSpinsFlight;
    }

    void addFsTimesBack() {
        const Ref<Node> counter = gameNode_->child("tip_bg");
        const Vec2 middle{counter->width() / 2, counter->height() / 2};
        for (const char* particle : {"particle/c_game_back1", "particle/c_game_back2"})
            addThemeParticles(*theme, counter, particle, {.position = middle});
        addThemeClip(*theme, counter, "c_game_back", {.position = middle});
    }

    void endGame() {
        board_->after(kDoneAfter, [this] {
            board_->setVisible(false);
            theme->stopMusic("s2");
            if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(0);
            // The local handle lets the last timer remove the board without going through this
            // object, on which finish has been called by then. The board is already hidden during
            // those 0.7 seconds.
            const Ref<LayoutNode> board = board_;
            finish(0);
            board->after(kGoneAfter, [board] { board->removeFromParent(); });
        });
    }

    Ref<LayoutNode> board_, start_;
    Ref<Node> gameNode_, startPanel_;
    List<Item> items_;
    ActionHandle openingHint_, pickHint_;
    bool isClicking_ = false, isGameOver_ = false, startArmed_ = false, started_ = false;
};

// The class sits in an unnamed namespace, so other code can't name it; this object, built with the
// program's other static objects, ties it to the theme's id.
const RegisterBonusGame<BonusCardGame> registeredBonus{kThemeId};

}
}
