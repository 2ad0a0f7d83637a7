#pragma once

#include "Model/Numbers.h"

namespace casino {

/// The most that a reply can make a bet, per line or in all: a hundred times the top of the bet ladder. No edition
/// comes near it, and a bet this large times any line count and jackpot multiple stays far within Coins.
inline constexpr Coins kLargestBet = 1'000'000'000'000;

/// An amount times a whole factor (a line count, a multiple, a count), held within Value::kLargestAmount either way as
/// a rounded amount is. A damaged figure then gives the largest amount instead of an overflow, and a sum of a few such
/// products still fits in Coins.
Coins timesCoins(Coins amount, std::int64_t factor);

/// A figure cut to a whole number toward zero, as a cast cuts it, and held within first..last; not a number gives
/// first. A cast of a damaged figure past the int's range would be undefined.
int wholeWithin(double number, int first, int last);

/// A bet that a reply carries: a number up to `largest`, or nothing. One that is there but larger, or no number, is
/// logged as a bad reply, as with `replyInt`, and the caller takes its bad reply's path. A bet of nothing or less is
/// the caller's to pass over, as each one does. A machine whose bets grow with the balance names its own bound.
std::optional<Bet> replyBet(const platform::Value& value, std::string_view what, Coins largest = kLargestBet);

/// The bets of a reply's list that `replyBet` takes and that are above nothing, in their order: a damaged list loses
/// its bad entries. Nothing when the list is absent.
std::optional<platform::List<Bet>> replyBets(const platform::Value& values, std::string_view what);

}
