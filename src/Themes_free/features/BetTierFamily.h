#pragma once

// The bet-tier machines: 5 x 3 ways on 100 lines, five bet tiers that the player picks on a panel, five pools over the
// reels of which the mega counts only on the top tier, a match-three jackpot pick, and anticipation along the run of
// reels from the first that hold a scatter or a wild.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/BetTiers.h"
#include "Themes_free/features/FrameTip.h"
#include "Themes_free/features/JackpotPick.h"

#include <array>
#include <set>

namespace casino {

class JackpotCounter;

class BetTierFamily : public ThemeModel7 {
public:
    static constexpr int kLines = 100;
    static constexpr int kSymbols = 15;

    /// The pools, from the least, and their multiples of the total bet on screen.
    struct Pool {
        std::string key;
        int multiple = 0;
    };

    /// The bar of the pools over the reels.
    struct PoolBar {
        std::string layout;
        double scale = 0.62;
        /// Each pool's label, from its key.
        std::string label = "{}";
        std::string megaFont;
        std::string font;
        double megaHeight = 15, height = 25;
        double megaSize = 7.2, size = 9;
        int megaShortFrom = 11, shortFrom = 11;
        /// The mega's tip: the node tapped, the tip, its label and the area inside it.
        std::string tipButton;
        std::string tip;
        std::string tipLabel;
        std::string tipArea;
        /// Light sweeps over the mega's frame, through this outline.
        std::string megaMask = {};
        double megaSweeps = 2;
    };

    /// The bar under the reels that shows the tier and opens the panel.
    struct TierBar {
        /// Icons "small/b1" to "small/b5" that turn "small/a" from the lowest tier up, and their button; or the
        /// markers of a layout node, of which marker n shows while the tier is below n.
        enum class Kind { Icons, Markers };
        Kind kind = Kind::Icons;
        double scale = 0.5;
        Vec2 at = {400, 95};
        double iconGap = 34;
        /// With `Markers`: the layout node that holds them and the button.
        std::string node = {};
        std::vector<std::string> markers = {};
        std::string button = {};
        /// A label on the bar counts the lit icons.
        bool countLabel = false;
    };

    /// What a landing wild sends to the pool bar.
    struct WildSparks {
        /// After the last reel, from every wild; or as each reel stops, from its wilds.
        bool afterLastReel = true;
        int count = 4;
        std::string picture = "lizi/wild.png";
        /// A trail that each spark leaves, when given.
        std::string particle = {};
        std::string sound = "b8";
        std::string clip = {};
        double flight = 0.8;
        /// Played as each spark arrives, when given.
        std::string arrivalSound = {};
        /// The bar answers with a sweep of clips, one set at a time.
        bool barCollects = false;
    };

    /// What a jackpot award plays before its board opens.
    struct JackpotIntro {
        /// The big-win clip and its title, and then the board; or four bursts on the bar.
        bool splash = true;
        std::string sound = "b5_1";
        double at = 1.5;
        double boardAfter = 2.2;
    };

    struct Family {
        int id = 0;
        std::vector<std::string> musics;
        std::vector<std::string> preloads;
        BetTiers::Rules tiers;
        JackpotPick::Match match;
        PoolBar pools;
        TierBar tierBar;
        WildSparks sparks;
        JackpotIntro intro;
        /// The frame: pictures at points of the design screen, and those that free spins swap.
        std::vector<FramePicture> frame;
        std::map<std::string, std::string> freeFrame = {};
        /// Layouts of the frame behind and over the reels, and a node of them that free spins show.
        std::string floorLayout = {};
        std::string frameLayout = {};
        std::string freeNode = {};
        double reelsLowered = 10;
        /// Before the wins are counted; the results that have it, and its sound.
        std::set<std::string> splashFor = {"big_win", "mega_win", "super_win"};
        std::string splashSound = "b5_2";
        /// The picture that blinks on a wild of the run as its reel lands; empty: wilds get no notice.
        std::string wildNotice = {};
        /// The numbered symbols with a clip of their own; the others play "n".
        std::set<int> ownClips = {};
        /// A winning scatter's clip stays until the next spin, rather than going after a while.
        bool scatterStays = false;
        /// Light sweeps over the free-spin dialogs' buttons, through these outlines; empty: none.
        std::string startSweep = {};
        std::string collectSweep = {};
        /// Sparkles behind the start dialog's count.
        std::string freeSparkle = "freespin";
        /// Free-spin totals are written short above this.
        Coins freeShortFrom = 1'000'000'000;
        FreeSpinConfig freeSpins;
        /// The free-spin dialogs sit this far from where the base puts them.
        Vec2 freeDialogShift = {};
        /// The entry sound waits for the first pick, and the base music for it, these seconds after the pick.
        std::optional<double> entryAfterPick = {};
        double musicAfterEntry = 2;
        std::string stepUpSound = {};
        /// The pools' multiples of the total bet, from the least.
        std::vector<Pool> poolMultiples = {};
        /// Bursts at the won pool's label as its last mark lights on the board, each with this sound when given.
        bool poolBursts = true;
        std::string poolBurstSound = {};
        /// The pool bar makes way for the board's page of the won amount, and comes back once it is collected.
        bool poolBarOffOnResult = false;
        /// A frame picture that the board hides while its tiles show; the page of the won amount brings it back,
        /// with the footer.
        std::string boardHidesFrame = {};
        /// The tip picture after each pick.
        bool tipAfterPick = false;
        /// The back key does nothing in the machine: its bar stays over it for the whole visit.
        bool blocksBackKey = false;
    };

    explicit BetTierFamily(Family family);
    ~BetTierFamily() override;

    const BetTiers& betTiers() const { return tiers; }

protected:
    void init() override;
    void initLines() override;
    void setControl(ThemeControl& control) override;
    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    bool allowSpinButton() const override;
    void guardBetChange(BetChange kind, Callback<> proceed) override;
    void dealThemeFsCmd(const Value& reply) override;
    void onSpinStop(Value& rets) override;
    bool checkSpeedUp(int reel) const override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    void onReelStop(int reel) override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;

    const Family family_;

private:
    struct WildCell {
        CellPos pos;
        Symbol key;
    };

    void initFrameNodeSelf();
    void initJackpotBar();
    void freshBtBar(int tier);
    void fresh(const std::string& wonKey = {});
    void unlockMegaClr(bool open);
    /// The middle of the bar's row of pools, in the bar, where the wilds' sparks fly to.
    Vec2 barMiddle() const;
    /// A wild's collect plays a burst at points across the bar, `x` from its middle in the art.
    Vec2 collectSpot(double x) const;
    void keepCollectsRoom();
    void wildCollect();
    void deal_ws_notify(const Value& rets);
    void sendSparks(CellPos pos);
    void theme_deal_show(Value& rets);
    void jackpotIntro(Callback<> board);
    void playCell(Symbol key, CellPos pos);
    void setTierButton(bool enabled);
    void tierButtonPicture(const std::string& picture);
    void burstAtPool(const std::string& key);
    const Pool* poolOf(std::string_view key) const;
    /// The pool that a jackpot record's picks win; empty when they name none.
    std::string wonPool(const Value& record) const;
    void setFreeLook(bool free);
    void showBoardFrame(bool shown);

    BetTiers tiers;
    JackpotPick pick;
    FrameTip tip{*this, {.file = "tip.png", .position = {400, 225}, .fadeIn = 0.5, .grows = true}};

    Ref<Layout> topBar;
    Ref<Node> btBar;
    /// The tier bar's shadow.
    Ref<Node> btty;
    Ref<Node> bt_btn;
    std::vector<Ref<Sprite>> icons_;
    Ref<Label> countLabel_;
    Ref<Layout> frameNode;
    std::map<std::string, Ref<Sprite>> framePictures_;
    std::map<std::string, Owned<JackpotCounter>> labels_;
    Value jackpot_add_pool_list = Value::map();
    std::string gameWinKey;
    std::vector<WildCell> ws_list;
    int link_to = 0;
    List<int> mySpeedUp;
    mutable bool speedUpFresh_ = false;
    bool isEnteredFree = false;
    bool lock_N1 = false;
    bool collecting_ = false;
    bool collectBusy_ = false;
    /// The last jackpot record's picks turn up the mega.
    bool megaPicked_ = false;
};

}
