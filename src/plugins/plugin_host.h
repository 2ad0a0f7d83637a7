#pragma once

#include "Config.h"

#include <string_view>

/// Where the client meets the SDKs. Each has one wrapper, which is inert when its plug-in is missing.
namespace casino::plugin {

using quor::isAmazon;
using quor::isAndroid;
using quor::isIOS;
using quor::isWP8;

/// Makes the wrappers that must run from the start.
void init();

/// Whether the game server is one on the office network, whose players are kept out of the statistics.
bool isLocalTestServer();

/// Tells the crash reporter who is playing.
void buglySetUserId(std::string_view userId);
void buglyReportException(std::string_view message, std::string_view traceback);

/// What every advertising agent tells its callback.
enum class Ads {
    RETCODE_SHOW = 1,
    RETCODE_HIDE = 2,
    RETCODE_REWARD = 3,
    RETCODE_FAILED = 4,
    RETCODE_NETWORKERROR = 5,
    RETCODE_UNKNOWNERROR = 6,
};

/// What the iOS store agent tells its callback.
enum class IOSIAP {
    PaymentTransactionStatePurchased = 0,
    PaymentTransactionStateFailed = 1,
    PaymentTransactionStateRestored = 2,
    PaymentTransactionStateTimeout = 3,
    RequestSuccees = 4,
    RequestFail = 5,
    RequestTimeout = 6,
};

}
