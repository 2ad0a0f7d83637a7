#pragma once

#include "Controllers/Store/StoreControl.h"
#include "UI/Store/StoreScreen.h"

namespace casino {

/// What the second and third stores share: six rows that buy on a tap, the sale period's art, the punch card, and what
/// follows the closing.
class PackRowsDialog : public StoreScreen {
public:
    enum class DisplayType { best, most, nomal };

    void show(Callback<> onClose = {}) final;
    void hide() final { hide(false); }
    /// Only a closing by the player leads on to other offers.
    void hide(bool byPlayer);

protected:
    struct Slot {
        int number = 0;
        int displayIndex = 0;
        DisplayType type = DisplayType::nomal;
        /// None in the free-coins slot.
        std::optional<StoreItem> pack = {};

        bool isHighlighted() const { return type != DisplayType::nomal; }
    };

    /// The extra blast picks of the packs from 99.99, 49.99, 24.99 and 19.99, and the look of their tag.
    struct BlastTag {
        List<int> picks;
        Vec2 position;
        double scale;
        double rotation = 0;
    };

    /// `fromWhickClick` is logged when a purchase goes through.
    PackRowsDialog(std::string_view layout, std::string_view fromWhickClick);

    virtual void open() = 0;
    virtual DisplayType getDisplayType(int slot, int displayIndex) const = 0;
    virtual void onVideoOver() = 0;
    virtual void onNextVideo() = 0;
    virtual bool acceptsPress(const Slot&) const { return true; }
    virtual void onSlotTapped(const Slot& slot);
    /// Starts the closing animation and gives its length.
    virtual double playClosing() = 0;
    virtual void onClosedByPlayer(double closingSeconds);

    /// Applies the sale period's art, adds the punch card and listens for videos.
    void dressFrame(std::string_view storeName = {});
    List<StoreItem> loadPacks();
    void fillSlots(const List<int>& displayIndexes, const List<StoreItem>& packs);
    void initEvents();

    Ref<Node> row(int slot) const;
    Ref<Node> badge(int slot) const;
    /// Gives the row's "node_buy", with the coins, the price and one of the six coin pictures.
    Ref<Node> showPackFace(const Slot& slot, int coinPicture);
    void showBgHighLight(const Slot& slot, bool pressed);
    /// False when the pack brings no stamps now.
    static bool showStampTag(Node& face, const StoreItem& pack, Vec2 position);
    static void showBlastTag(Node& face, Price price, const BlastTag& look);

    StoreControl& storeCtl = StoreControl::getInstance();
    List<Slot> slots;
    /// The free packs of the buy-one event.
    std::optional<int> count;
    /// The sale period's title, which stands in for the layout's.
    Ref<Node> actTitle;

private:
    void markXtraSpin();
    int slotAt(Vec2 point) const;
    void releaseSlot(std::optional<Vec2> point);
    void afterPurchase();

    std::string fromWhickClick_;
    Callback<> callback_;
    /// The slot under the finger, or 0.
    int preIndex_ = 0;
};

}
