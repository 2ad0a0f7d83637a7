/*
 * Declares a sale dialog that is built from an offer type and a store pack, keeps both and opens
 * with popIn().
 */
#pragma once

#include "UI/Promotion/SaleDialog.h"

namespace casino {

// Without a stated type the enum rests on int, so type_ can be held by value here without the
// enumerators.
enum class OfferType;

/// The offer of the rotation, in one of four panels.
class FourSaleDialog final : public SaleDialog {
public:
    FourSaleDialog(OfferType type, StoreItem pack);

    static bool hasRes();

    void show() override { popIn(); }
    void updateTime(std::string_view text) override;

private:
    void loadControls() override;
    void fillVipMembers();
    void fillBigWin();
    void fillYouAreVip();
    void showPack();
    void addLight(std::string_view direction);
    Ref<Label> label(std::string_view name) const;
    void useFontForTexts();
    std::string bonusText() const;
    void startPurchase();

    OfferType type_;
    StoreItem pack_;
};

}
