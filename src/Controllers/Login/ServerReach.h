#pragma once

namespace casino {

/// Whether what is sent now reaches the server ahead of any login's balance. A payout shown when it does not is one
/// that the server never pays: sends over a lost connection are dropped, and a login on its way brings a balance
/// from before it.
bool canReachServer();

}
