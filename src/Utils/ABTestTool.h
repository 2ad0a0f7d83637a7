#pragma once

/// Splits players into test groups. The tests that read the user id make sense only after the login.
namespace casino::ABTestTool {

namespace LEVELUP_OTA_SHOW {
/// Even user ids.
bool if_A();
}

namespace NEWUSER_POPUP_UNLOCK {
/// Odd user ids.
bool if_B();
/// Whether a level-up to this level leaves out the machine it unlocks: only the Orvane app runs this test, for its
/// odd user ids below level 16, level 7 excepted.
bool skipsUnlockDialog(int level);
}

namespace MOD_OPENTOALL_LEVEL {
bool ifOrvane();
}

namespace CLOSE_OPEN_ADSPOPUP {
/// Whether the video offer is held back. The test is over: nobody is in this group.
bool ifClosePop();
}

namespace DELAY_ADS {
/// A fifth of the Orvane app's players see no interstitials in their first week.
bool ifDelayADS();
}

}
