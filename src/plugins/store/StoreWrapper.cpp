/*
 * Holds what the stores share: recognising a server reply as a verification, and reporting a
 * payment to either the publisher's wrapper or the advertising.
 */
#include "plugins/store/StoreWrapper.h"

#include "Commands.h"
#include "Controllers/Ads/ADSControl.h"
#include "plugins/Nuvi.h"

namespace casino {

bool StoreWrapper::isVerification(std::string_view command, std::string_view verifyCommand) {
    return command == verifyCommand || command == NEW_PAY;
}

void StoreWrapper::announcePayment(std::string_view receipt, std::string_view signature) {
    if (Nuvi::isNuvi())
        Nuvi::getInstance().logPayment(receipt, signature);
    else
        ADSControl::getInstance().onPurchase();
}

}
