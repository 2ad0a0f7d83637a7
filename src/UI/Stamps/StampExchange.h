#pragma once

#include "Controllers/Stamps/StampControl.h"
#include "UI/Stamps/StampScreen.h"

#include <map>

namespace platform {
class Particles;
}

namespace casino {

class StampExchange;

/// One spare stamp of the exchange, with buttons that choose how many copies go.
class StampExchangeNode final : public LayoutNode {
public:
    StampExchangeNode(Ref<StampExchange> screen, SpareStamp record);

    void changeNum(int step);
    void changeNumTo(int copies);
    void disableBtn();
    void addLayoutNodeEventListener() override {}

    const SpareStamp& record() const { return data_; }
    int num = 0;
    int maxNum = 100;
    bool gold = false;

private:
    void loadControls() override;
    void updateData();

    Ref<StampExchange> screen_;
    SpareStamp data_;
};

/// One tile of the prize reel.
class StampExchangePrizeNode final : public LayoutNode {
public:
    struct Data {
        double ratio = 1;
        int index = 1;
        int prize = 0;
    };

    StampExchangePrizeNode() : LayoutNode("stampExchange/hei") {}

    void setData(const Data& data);
    void changeNum();
    void addLayoutNodeEventListener() override {}

    Data data;

    /// The text of a prize: whole thousands and "K" from 10000 on.
    static std::string prizeText(double value);
};

/// Trades spare stamps of the shown season for coins on a reel of prizes.
class StampExchange final : public StampScreen {
public:
    static constexpr int kTiles = 20;
    static constexpr double kTileStep = 141;
    static constexpr double kRestOffset = 640;

    StampExchange() : StampScreen("stampExchange/MainScene") {}

    void show();
    void hide() override;
    void changeStampNum(int stampId, int copies, int step);

    bool isRolling = false;
    bool failed = false;
    double ratio = 1;
    int progress = 0;

private:
    void loadControls() override;
    void setData();
    void updatePrizeRatio();
    void updateProgress();
    void animateBar(double target);
    void setBar(double percent);
    void updateMarkers(int before, int after);
    void autoRoll();
    void spin();
    void startRoll();
    void step(double seconds);
    void checkRoll();
    void moveNodes();
    void lookForReply(double waited);
    void takeReply();
    void stopRoll();
    void finishRoll();
    void waitForLateReply();
    void back();
    void setStrip(double offset);
    double stripOffset() const;
    int fakeValue(int index) const;

    struct ChosenStamp {
        int star = 1;
        int num = 0;
    };
    struct ChosenGold {
        int id = 0;
        int star = 3;
        int num = 0;
    };

    std::map<int, ChosenStamp> selectedNormalStamps_;
    std::optional<ChosenGold> selectedGoldStamp_;
    List<Ref<StampExchangeNode>> stampNodes_;
    List<Ref<StampExchangePrizeNode>> prizeNodes_;
    Ref<Node> strip_;
    bool isToStop_ = false;
    int realReelIndex_ = 0;
    Ref<StampExchangePrizeNode> stopItem_;
    int selectAudioIndex_ = 0;
    /// The answer was not there by the time-out.
    bool late_ = false;
    Ref<Node> barGlow_;
    Ref<Particles> barHead_;
};

/// Explains the exchange and counts down its lock.
class StampExchangeIntro final : public StampScreen {
public:
    StampExchangeIntro() : StampScreen("stampExchange/Scene") {}
    void show();

private:
    void loadControls() override;
    void start();
    void tick();
};

/// Counts up and pays what an exchange won.
class StampExchangeAward final : public StampScreen {
public:
    StampExchangeAward() : StampScreen("stampExchange/collect") {}
    void show();

private:
    void loadControls() override;
    void collect();

    bool collected_ = false;
};

/// The sum line of the award: the winning tiles times the multiplier, times the base, and the coins.
std::string exchangeSumText(const Value& reply);

}
