#pragma once

#include "Controllers/Controller.h"
#include "UI/Quests/BlastThemeNode.h"

#include <map>
#include <optional>

namespace platform {
class Node;
}

namespace casino {

class BlastPickDialog;
class BlastWinDialog;

/// The blast pick board: spins fill a points bar, and a full bar buys one pick on a board of 27 hidden cells. The
/// server decides every pick and prize; this keeps its last record and opens the screens.
class BlastController : public Singleton<BlastController> {
public:
    static constexpr int kOpenLevel = 5;
    static constexpr int kFullPoints = 100;
    static constexpr int kCells = 27;
    static constexpr int kSteps = 4;
    static constexpr std::string_view Blast_Version = "1.02";
    static constexpr std::string_view kResVersion = "20181206";
    static constexpr std::string_view kFolder = "blast";
    static constexpr std::string_view kPack = "res/blast";
    static constexpr std::string_view kSounds = "blast/sounds/";

    enum class PickType { Nothing = 1, Coins = 2, Logo = 3 };
    enum class Choice { Coins = 1, LoyaltyPoints = 2 };

    struct Cell {
        int type = 0;
        std::int64_t value = 0;
    };
    struct WinPrize {
        double price = 0;
        Coins coins = 0;
    };

    void oncmd(std::string_view command, const Value& reply);

    /// Applies the present keys of a record. A continuation waits while a full bar keeps the spin for its pick.
    void setBlastData(const Value& record, bool animate = false, Callback<> done = {});
    void setBlastPayData(const Value& offer);
    void setBlastExtraPick(const Value& count);

    bool isBlastAvailable() const;
    bool isResReady() const;
    bool isShowThemeNode() const { return showThemeNode; }
    void downloadBlastRes();
    void showLobbyPages();
    /// Seconds; negative before the first record.
    std::int64_t getBlastLeftTime() const;

    /// Nothing unless the event runs and its pack is ready. `source` goes to the log when a player opened it.
    void openBlast(bool automatic = false, int source = -1);
    void sendBlastPick(bool extraPick, int cell);
    void collectBlast(Choice choice);

    /// Empty unless the event runs, its pack is ready and the machine is no new player's quest room.
    Owned<BlastThemeNode> addBlastThemeNode(bool portrait, int themeId);
    void updateThemeNode(bool animate);
    void onExitTheme() { dialogCallback = {}; }
    void onEnterLobby() {}
    /// Runs and drops the spin that waits for the board.
    void runDialogCallback();
    bool isSpinWaiting() const { return static_cast<bool>(dialogCallback); }

    void showBraveDialog(double delay);
    void setBraveFlag(bool flag) { showBrave = flag; }
    bool getBraveFlag() const { return showBrave; }
    void showDealDialog(double delay);
    void setDealFlag(bool flag) { showDeal = flag; }
    void showPurchaseDialog();
    /// Closes the dialog on the frame on which the event ends.
    void closeDialogAfterTimeout(LayoutNode& dialog);

    void setUI(Ref<BlastPickDialog> board) { blastUI = std::move(board); }
    void setUI(Ref<LayoutNode> dialog, const std::string& name) { dialogs[name] = std::move(dialog); }
    void rmUI() { blastUI = {}; }
    void rmUI(const std::string& name) { dialogs.erase(name); }
    Ref<BlastPickDialog> getUI() const { return blastUI; }

    int getExpRatio() const;
    int getCurrentStep() const { return currentStep; }
    int getTargetStep() const { return targetStep; }
    int getExtraPickCount() const { return extraPick; }
    Coins getPrize() const { return prize; }
    Coins getNextPrize() const { return nextPrize; }
    int getPickIndex() const { return pickIndex; }
    List<int> getPickPosList() const { return posList; }
    List<Cell> getPickResultList() const { return itemList; }
    WinPrize getWinCoinsPrize() const { return {price, prize}; }
    bool isFinalPrizeLeft() const { return targetStep > 0 && currentStep == targetStep; }
    double getPayPrice() const { return payPrice; }
    double getPayValue() const { return payValue; }
    int getPayExtraPicks() const { return payExtraPicks; }
    const std::string& getVersion() const { return version; }

    // The dormant mini game: its counter never reaches its target.
    static bool isPickedFire() { return false; }
    int getCurrentMini() const { return 0; }
    static constexpr int getTargetMini() { return 10; }
    double getSmallMultiplier() const { return smallMul; }

    bool isUseSecActPage() const;
    bool isUserThirdActPage() const;
    void initLobbySecPage(Node& page, int area);
    void initLobbyThirdPage(Node& page, int area);

    static bool isPickedNothing(const Value& reply) { return reply["type"].asInt() == int(PickType::Nothing); }
    static bool isPickedCoins(const Value& reply) { return reply["type"].asInt() == int(PickType::Coins); }
    static bool isPickedLogo(const Value& reply) { return reply["type"].asInt() == int(PickType::Logo); }

private:
    void init() override;
    void readRecord(const Value& record);

    std::int64_t endTime = 0;
    Coins prize = 0;
    Coins nextPrize = 0;
    double price = 0;
    int extraPick = 0;
    int currentExp = 0;
    int currentStep = 0;
    int targetStep = 0;
    List<Cell> itemList;
    List<int> posList;
    int pickIndex = 0;
    double smallMul = 1;
    bool showBrave = false;
    bool showDeal = false;
    bool showThemeNode = true;
    /// The carousel of the lobby on show, which the lobby builds only while the board is offered.
    Ref<Node> lobbyPage_;
    double payPrice = 0;
    double payValue = 0;
    int payExtraPicks = 0;
    std::map<std::string, Ref<LayoutNode>, std::less<>> dialogs;
    Ref<BlastPickDialog> blastUI;
    std::optional<int> themeId;
    std::string version;
    Callback<> dialogCallback;
};

}
