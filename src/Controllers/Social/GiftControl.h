#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// Gifts and invitations between friends.
// TODO(gifts): not built yet; behaves as a closed feature.
class GiftControl : public Singleton<GiftControl> {
public:
    /// Until it is, the lobby's buttons say that gifts are coming, and their pack is not fetched.
    bool isOpen() const { return false; }
    void getGiftList(bool forceRefresh = false) {}
    int getGiftsNum() const { return 0; }
    void show() {}
    void handleGift(int code, const List<std::string>& friendIds) {}
    void sendInviteResult(const List<std::string>& friendIds) {}
};

}
