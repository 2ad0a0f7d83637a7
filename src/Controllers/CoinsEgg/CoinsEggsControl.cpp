#include "Controllers/CoinsEgg/CoinsEggsControl.h"

#include "Commands.h"
#include "Model/Numbers.h"
#include "UI/CoinsEgg/CoinsEggNode.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr std::string_view kBuyTickets = "buy_tickets";

/// Each egg of the pile is drawn, so a count past this is a damaged reply.
constexpr int kMostEggsOfATier = 100;

/// A tier's count of eggs each, or nothing when one is out of range.
std::optional<List<int>> countsOf(const Value& list) {
    if (list.size() > CoinsEggsControl::kTiers) return std::nullopt;
    List<int> counts;
    for (const Value& count : list) {
        const auto read = replyInt(count, 0, kMostEggsOfATier, "egg count");
        if (!read) return std::nullopt;
        counts.push(*read);
    }
    counts.resize(CoinsEggsControl::kTiers);
    return counts;
}

}

const CoinsEggsControl::Tier& CoinsEggsControl::tier(int number) {
    static const List<Tier> kTable{
        {"lan", 100'000, "$1"}, {"lv", 300'000, "$3"}, {"hong", 3'000'000, "$8"}, {"wang", 150'000'000, "$100"}};
    return kTable[number];
}

void CoinsEggsControl::init() {
    quor::potp().registerCmds({"draw_egg", kBuyTickets, "add_eggs"},
                              call([this](std::string_view command, const Value& data) { oncmd(command, data); }));
}

void CoinsEggsControl::oncmd(std::string_view command, const Value& payload) {
    const Value block = command == ENTER_LOBBY ? payload["coins_egg"] : payload;
    if (command != kBuyTickets && block["eggs_count"]) readState(block);
    if (!ui_) return;
    ui_->setAddEggsTime(next_time);
    ui_->refreshTicket();
}

void CoinsEggsControl::readState(const Value& block) {
    const auto time = replyInt(block["next_time"], -Value::kLargestInt, Value::kLargestInt, "egg next_time");
    const auto ticketCount = replyInt(block["tickets"], 0, Value::kLargestInt, "egg tickets");
    const auto egg = replyInt(block["next_egg"], 1, kTiers, "egg next_egg");
    const auto counts = countsOf(block["eggs_count"]);
    const auto refill = block["eggs_count2"] ? countsOf(block["eggs_count2"]) : std::optional(addEnd);
    // A damaged state is passed over whole: the pile stays as the last sound one left it.
    if ((!time && block.has("next_time")) || (!ticketCount && block.has("tickets")) || !egg || !counts || !refill)
        return;
    next_time = time.value_or(0);
    tickets = ticketCount.value_or(0);
    // The server counts the tiers from the top.
    next_egg = kTiers + 1 - *egg;
    eggs_count = *counts;
    if (next_time > 0 && block["eggs_count2"]) addEnd = *refill;
}

void CoinsEggsControl::useTicket() {
    --tickets;
    if (ui_) ui_->refreshTicket();
}

}
