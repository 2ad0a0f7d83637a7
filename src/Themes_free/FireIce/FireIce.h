#pragma once

// The fire and ice machines: six reels that pay both ways, two ladders of five jackpots that open with the total bet,
// and a free game that starts with a choice of fire or ice and a wheel of prizes that ends in free spins. The twins
// share all of it; each gives its `FireIceRules`.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace casino::fire_ice {

inline constexpr int kTiers = 5;
inline constexpr int kMainSegments = 16;
inline constexpr int kMultiplierSegments = 8;
/// A multiplier stop is listed as 16 plus its segment.
inline constexpr int kMultiplierStopBase = 16;

enum class Element { Fire, Ice };
inline std::string_view elementName(Element element) {
    return element == Element::Fire ? "fire" : "ice";
}

/// Of the total bet, by tier; tier t is won by t + 4 symbols of one element.
inline constexpr std::array<int, kTiers> tierMultipliers{10, 25, 50, 100, 500};
inline constexpr std::array<Color, kTiers> tierColors{
    {{0, 252, 255}, {162, 255, 0}, {255, 234, 0}, {255, 126, 0}, {255, 0, 0}}};
/// The minimum total bets of the economy in force.
std::array<Coins, kTiers> tierMinBets(int economyVersion);

/// Ten pools, fire tiers 1 to 5 then ice tiers 1 to 5, all at nothing.
Value zeroPools();
/// A tier's pool plus its multiple of the total bet, or of its unlock bet while the bet is below it.
Coins tierValue(int tier, Coins pool, Coins totalBet, Coins unlockBet);
/// "$" and the full number, or the two-decimal short form from 10^(8 + tier).
std::string tierText(int tier, Coins value);
/// "$" and the full number, or the short form above 100,000,000.
std::string prizeText(Coins coins);

/// Which tiers are open at a bet, from tier 1.
using LockPattern = std::array<bool, kTiers>;
LockPattern openTiers(Coins totalBet, const std::array<Coins, kTiers>& minBets);
struct LockChange {
    bool changed = false;
    bool opened = false;
};
/// The first tier whose state differs decides; the first refresh reports nothing.
LockChange compareLocks(const std::optional<LockPattern>& before, const LockPattern& now);
/// The lowest tier that the bet leaves closed.
std::optional<int> lowestClosedTier(Coins totalBet, const std::array<Coins, kTiers>& minBets);

/// The jackpot symbols of each element on a board; "jwd" counts for both.
struct JackpotCounts {
    std::map<CellPos, Symbol> jackpotFireList, jackpotIceList;
    int jackpotFireCnt() const { return static_cast<int>(jackpotFireList.size()); }
    int jackpotIceCnt() const { return static_cast<int>(jackpotIceList.size()); }
};
JackpotCounts countJackpots(const Value& itemList);
bool isJackpotKey(const Symbol& key);

/// The order of the collect dialogs: "FI", "IF", "F", "I", or none.
enum class DialogOrder { None, FireFirst, IceFirst, FireOnly, IceOnly };
DialogOrder dialogOrder(int fireCount, int iceCount);

/// What a result's reply pays each element's jackpot symbols. The server pays nothing for a tier that the bet leaves
/// locked, and leaves its field out.
struct JackpotPays {
    Coins fire = 0, ice = 0;
    Coins of(Element element) const { return element == Element::Fire ? fire : ice; }
    bool pays(Element element) const { return of(element) > 0; }
};
JackpotPays jackpotPays(const Value& rets);
/// Only an element that the reply paid has a dialog, however many of its symbols landed: a locked tier beside an open
/// one neither comes first nor takes the other's place.
DialogOrder dialogOrder(const JackpotCounts& counts, const JackpotPays& pays);

// The wheel.

enum class SegmentKind { FreeSpins, Prize, Multiplier };
struct Segment {
    SegmentKind kind = SegmentKind::FreeSpins;
    /// Shown on the prize board; 5 to 9 stand for jackpot tiers 1 to 5.
    int count = 0;
};
/// The main wheel of a "game_type": both machines read the same two tables by that number.
const std::array<Segment, kMainSegments>& wheelSegments(int gameType);
inline constexpr std::array<int, kMultiplierSegments> multiplierValues{2, 5, 3, 4, 2, 5, 3, 4};
/// The jackpot tier whose label a prize of this count resets; none below 5.
inline std::optional<int> tierOfCount(int count) {
    if (count < 5 || count > 4 + kTiers) return std::nullopt;
    return count - 4;
}
/// The tier that a paid landing of this many symbols of one element won: the server pays the top tier for more
/// symbols than it has, so ten or more light and reset the top tier as nine do.
inline std::optional<int> wonTierOfCount(int count) {
    if (count < 5) return std::nullopt;
    return std::min(count - 4, kTiers);
}

/// Frames of a layout's timeline.
struct FrameSpan {
    int first = 0;
    int last = 0;
};

/// Where a chooser animation stands on its button.
enum class ChooserPlace { Centre, OuterEdges };

/// Where the twins differ. Each field is one difference that their descriptions state.
struct FireIceRules {
    int id = 0;
    /// The choice's "value", the wheel's "game_type" and the entry's "free_game_choice" that stand for fire; ice
    /// is the other of 1 and 2.
    int fireValue = 1;
    /// How far the machine moves up on tablets.
    double tabletRaise = 12;
    /// The advertising treasure box is never added to the machine.
    bool hideAdsBox = false;
    /// The scatter trigger stops the header's lobby button until the wheel has closed.
    bool locksLobby = false;

    /// A reel that is waited for has four particle edges round its effect, which is otherwise squeezed.
    bool speedUpEdges = false;
    /// Plain symbols loop once a spin, from one clip with an animation each and the panda's own; otherwise the
    /// clips of the two phases play once.
    bool loopingSymbols = false;

    // The choice board.
    /// The skeleton on the buttons, and its animation on fire and on ice.
    std::string_view chooser = "free_game_choose";
    std::string_view fireChooser = "hong", iceChooser = "lan";
    double chooserDelay = 32.0 / 60;
    ChooserPlace chooserPlace = ChooserPlace::Centre;
    /// A burst of leaves joins the element's own as a button is tapped.
    bool leafBurst = false;

    // The wheel.
    Vec2 mainHighlight = {0, 26};
    /// The element's mark fades as the multiplier wheel rises; otherwise the decoration "fs_fireb" moves with it.
    bool markFades = false;
    /// The looping effect of the element on "fs_firea".
    bool backgroundEffect = true;

    // The jackpots.
    double firstDialogDelay = 3;
    /// The tier's highlight: the skeleton "zjk" with the animation count - 2, or one of the element's own named by the
    /// tier, with a burst.
    bool ownHighlights = false;
    /// The collect dialog rises this much more on tablets.
    double dialogTabletRaise = 10;

    // The free-spin dialogs.
    std::string_view startSound = "s3";
    std::string_view moreSound = "s2";
    std::string_view collectSound = "s2";
    /// The start and collect dialogs play an animation at their floor picture.
    bool dialogAnimations = false;
    /// Skeletons that only this machine has, loaded with it.
    std::vector<std::string_view> ownSkeletons = {};
};

/// The rules of each twin.
const FireIceRules& dururuvUdeveRules();
const FireIceRules& jackpotIceFireRules();

/// What the ice wheel's and fire wheel's element is for a machine.
inline Element elementOf(int value, const FireIceRules& rules) {
    return value == rules.fireValue ? Element::Fire : Element::Ice;
}
inline int valueOf(Element element, const FireIceRules& rules) {
    return element == Element::Fire ? rules.fireValue : 3 - rules.fireValue;
}

/// A label of a jackpot ladder: it remembers what it shows, and rolls up only.
struct TierLabel {
    Ref<Label> label;
    int tier = 1;
    Coins shown = 0;

    void lockState(bool locked);
    void rollByValue(Coins value, bool roll);
};

class FireIceMachine : public ThemeModel7 {
public:
    explicit FireIceMachine(FireIceRules rules) : rules_(std::move(rules)) {}
    const FireIceRules& rules() const { return rules_; }

    // The jackpots, which the wheel also reaches.
    const std::array<Coins, kTiers>& minBets() const { return tierMinBets_; }
    Value& pools() { return theme_jackpot_pool; }
    std::array<TierLabel, kTiers>& labels(Element element) {
        return element == Element::Fire ? expandLabelFireList : expandLabelIceList;
    }
    void freshTopLabels(bool roll);
    LockChange freshJackpotShowByValue(Coins totalBet);
    void freshTipShowByValue(Coins totalBet, LockChange change);
    void hideTips();
    /// The element chosen in this spin's free game.
    std::optional<Element> chooseGame;

    void dealThemeFsCmd(const Value& reply) override;

protected:
    void initValue();
    void init() override;
    void initLayout() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void initJackpotBoards();
    Vec2 getRankIconAdjustPos() const override { return {0, -20}; }

    EntryAnswer onEnterTheme(Value& reply) override;
    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void after_superWin() override;

    void onSpinStart() override;
    void proAdjustRecData(Value& rets) override;
    void onSpinStop(Value& rets) override;
    void jackpotSpinStop(Value& rets);
    void onReelStop(int reel) override;

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void showAllItem(bool drawing) override;
    double drawAllWinItemsNotifyShell(const Cells& cells, const Sweep& sweep) override;

    // The anticipation.
    void playReelStopMusic(int reel, Callback<> landing) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    Owned<Node> getFastSpeedBack(int reel) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    void stopTheItemAllNotify(int reel, Symbol key) override;
    void stopAllItemNotifyWithFinalCol(int reel) override;

    // The free game.
    void theme_free_spin_game(Value& rets);
    void showFreeSpinChoose();
    void hideFreeSpinChoose();
    void showChooseGameAni(Ref<Node> button, Element element);
    void showFreeSpinGame(const Value& reply);
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;
    void showBackground(std::optional<Element> element);

    // The jackpot award.
    void jackpot_game(Value& rets);
    void jackpotDealShow(Value& rets) override;
    void finishJackpotStep();
    void showJackpotPrice(int count, Element element);
    void showJackpotLayer(int count, Coins coins, Element element, Callback<> done);
    double showFlyCoins(Coins coins, Node& from);

    Ref<Node> getFeatureLayer();
    void clearFeatureLayer();
    void playBackgroundMusic();

    FireIceRules rules_;
    std::array<Coins, kTiers> tierMinBets_{};
    Value theme_jackpot_pool;
    std::array<TierLabel, kTiers> expandLabelFireList, expandLabelIceList;
    std::array<Ref<Node>, kTiers> expandSpriteFireList, expandSpriteIceList, expandTipsList;
    std::optional<LockPattern> cacheColorList;

    Ref<Layout> frame_, floor_, fireBoard_, iceBoard_, titleBoard_, tipBoard_;
    Ref<Node> fsBgFire, fsBgIce, featureLayer, frametip;
    Ref<LayoutNode> choose_game_board;
    bool isEnteredFree = false;

    // Of one spin.
    JackpotCounts jackpots_;
    JackpotPays pays_;
    DialogOrder showtype = DialogOrder::None;
    std::map<int, std::map<int, Symbol>> notify_list;
    /// The scatters of the result, for the retrigger and for the trigger.
    Cells s_list, b_list;
    /// Whether a cell may still start its jackpot or plain animation in this spin; an absent cell may.
    std::map<CellPos, bool> canPlaySpeData, canPlaySymbol;
};

/// The wheel of prizes that the choice's answer describes. It pays each prize as its board is collected, and at a
/// free-spin stop hands the reply's free spins to the result and ends.
class FreeGameWheel;
/// The first machine's name for the same game.
using FreeGameWheelZerez = FreeGameWheel;
Owned<FreeGameWheel> makeFreeGameWheel(FireIceMachine& machine, const Value& reply, Callback<> done);
void enterFreeGame(FreeGameWheel& wheel);

}
