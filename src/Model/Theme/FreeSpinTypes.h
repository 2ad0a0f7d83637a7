#pragma once

#include "Prelude.h"

namespace casino {

enum class FreeSpinKind { Start = 1, More, Collect };

/// What the controller tells whoever announces free spins or their end.
struct FreeSpinData {
    FreeSpinKind kind = FreeSpinKind::Start;
    int freespin = 0;  ///< Start: the spins awarded
    int more = 0;      ///< More: the spins added
    Coins coins = 0;   ///< Collect: the round's total
    int sum_count = 0; ///< Collect: the spins played
    bool isDouble = false;
    std::optional<int> multiple = {};
    /// Lets the controller go on; to be called when the announcement is over.
    Callback<> event = {};
};

/// A machine's answer to "do you announce this yourself?"
struct DialogAnswer {
    enum Kind {
        Default,      ///< no: the edition's dialog, or the common one
        Break,        ///< yes, sounds and all; it will call `event`
        Shown,        ///< it has shown a dialog that will call `event`; the controller adds the start sound
        IgnoreDialog, ///< nothing is shown, and the controller goes on after `delay`; not for the collect
    };

    DialogAnswer(Kind answer = Default, double seconds = 0.01) : kind(answer), delay(seconds) {}

    Kind kind;
    double delay;
};

/// The timeline frames and waits of one screen of the configured dialog.
struct FreeSpinFrames {
    struct Span {
        int first = 0;
        int last = 0;
    };

    Span in;
    /// Until the button is wired.
    double inTime = 0;
    Span out;
    double outTime = 0.2;
    /// Until the retrigger screen closes by itself.
    double closeTime = 3;
};

/// Describes a machine's `BaseFreespinDialog`. It lists only the screens that it has.
struct FreeSpinConfig {
    std::string gen_path;
    std::string csb_file;
    std::optional<FreeSpinFrames> start = {}, more = {}, collect = {}, game_collect = {};
};

/// What one screen of the configured dialog shows and whom it tells.
struct FreeSpinScreen {
    int count = 0;
    Coins coins = 0;
    int sum_count = 0;
    Coins game_coins = 0;
    Coins bonus_coins = 0;
    /// Writes an amount; by default in full.
    Callback<std::string(Coins)> parseCoins = {};
    Callback<> enter_event = {}, click_event = {}, end_event = {};
};

}
