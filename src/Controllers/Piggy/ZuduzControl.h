#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class ZuduzIcon;
class ZuduzMainLayer;
class ZuduzPickLayer;

/// The piggy bank. The server fills it while the player spins, and sets the price for which it can be broken open.
class ZuduzControl : public Singleton<ZuduzControl> {
public:
    static constexpr int Open_Level = 13;

    struct Piggy {
        Price price;
        Coins coins = 0;
        bool isFull = false;

        /// Without idle zeros: "4.99", "5".
        std::string priceText() const;
        std::string productId() const;
    };

    bool isOpen() const;
    bool islegal() const;
    bool isDownLoadSuc() const;
    bool isDownLoadSuperSuc() const;
    void downloadSuperPack() const;
    bool canShow() const { return isOpen() && isDownLoadSuc() && islegal() && data_; }

    /// Absent until the server has sent it.
    const std::optional<Piggy>& data() const { return data_; }
    /// The seconds left of the super piggy, below 0 once it is over.
    std::int64_t superTimeLeft() const;
    void requestInfo();
    /// Takes the reply to `requestInfo`, or a spin result.
    void setData(const Value& message);
    void freshInfoAterPay();
    void onEnterTheme() {}

    /// Buys that piggy. Once it is paid, the offer gives way to the layer that breaks it open.
    void buy(const Piggy& piggy);

    void addHeaderIcon(Node& headerLayout);
    /// Shows the offer, or asks for the piggy while there is none.
    void showZuduz();
    void showOpenZuduzLayer();

    /// The bank has just been unlocked, and waits for the end of the spin to say so.
    bool open_lock = false;

private:
    void init() override;
    void readEventTimes(const Value& times);
    void playHeaderEffect();
    void showPickLayer(Coins coins);
    void onRefused();

    std::optional<Piggy> data_;
    std::optional<bool> last_full_state_;
    std::optional<std::int64_t> purchaseLeftTime_;
    std::int64_t superZuduzLeftTime_ = 0;
    /// When the two times arrived.
    std::int64_t start_time_ = 0;
    Ref<ZuduzIcon> icon_;
    Ref<ZuduzMainLayer> mainLayer_;
    Ref<ZuduzPickLayer> pickLayer_;
};

}
