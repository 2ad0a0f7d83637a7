#include "Controllers/CoinsEgg/CoinsEggsControl.h"

#include "Commands.h"
#include "UI/CoinsEgg/CoinsEggNode.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr std::string_view kBuyTickets = "buy_tickets";

List<int> countsOf(const Value& list) {
    List<int> counts = list.asInts();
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
    next_time = block["next_time"].asInt();
    tickets = block["tickets"].asInt();
    // The server counts the tiers from the top.
    next_egg = kTiers + 1 - block["next_egg"].asInt();
    eggs_count = countsOf(block["eggs_count"]);
    if (next_time > 0 && block["eggs_count2"]) addEnd = countsOf(block["eggs_count2"]);
}

void CoinsEggsControl::useTicket() {
    --tickets;
    if (ui_) ui_->refreshTicket();
}

}
