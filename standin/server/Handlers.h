#pragma once

#include "server/GameServer.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace standin {

struct Play;
struct Sale;
struct Spin;

/// One message from a client, and the means to answer it.
struct Request {
    GameServer& server;
    Session& session;
    std::string command;
    Value payload;

    /// The logged-in player. No handler but the login's is called without one.
    Account& account() const;
    /// Short for `account().state(feature)`.
    Value state(std::string_view feature) const { return account().state(feature); }
    std::int64_t now() const { return server.now(); }
    platform::Random& random() const { return server.random(); }

    /// Answers under the request's own command, after every feature has added its fields.
    void reply(Value fields = Value::map());
    /// Sends any other message.
    void push(std::string_view name, const Value& fields) const;
};

/// What the features have signed up for. Features are called in the order of their names.
class Handlers {
public:
    using OnRequest = void (*)(Request&);
    using OnRecord = void (*)(Request&, Value& record);
    using OnEnter = void (*)(Play&, Value& reply);
    using OnSale = void (*)(Sale&);
    using OnSpin = void (*)(Spin&);
    using OnTemplateKey = void (*)(Spin&, const Value& setting);

    /// Handles a command. A command has one handler.
    void command(std::string_view name, OnRequest handler);
    /// Commands that need no answer.
    void ignore(std::initializer_list<std::string_view> names);
    /// Adds fields to another feature's answer, such as "login" or "enter_lobby_short".
    void reply(std::string_view name, OnRecord extend);
    /// Sets up an account that has just been made, new or veteran.
    void newAccount(OnRequest setUp) { accountSetUps.push(setUp); }
    /// Adds fields to each level-up record. The account is already at that level.
    void levelUp(OnRecord extend) { levelUpExtenders.push(extend); }
    /// Sees every purchase once, before it is credited; see "server/Sale.h".
    void sale(OnSale extend) { saleExtenders.push(extend); }

    // These need "server/slots/Spin.h".

    /// Adds fields to the "enter_theme" answer, with the machine at hand.
    void enter(OnEnter extend) { enterExtenders.push(extend); }
    /// Sees every spin once its wins are known. What it changes in the account is taken back if the spin is undone.
    void spin(OnSpin extend) { spinExtenders.push(extend); }
    /// An event room: `id` plays the machine `machineId` under its own id.
    void room(int id, int machineId) { rooms[id] = machineId; }
    /// Adds a key to the episode language; the handler runs for each spin whose template has it.
    void templateKey(std::string_view key, OnTemplateKey handler);

    static const Handlers& all();

    std::map<std::string, OnRequest, std::less<>> commands;
    std::multimap<std::string, OnRecord, std::less<>> replyExtenders;
    std::map<std::string, OnTemplateKey, std::less<>> templateKeys;
    List<OnRequest> accountSetUps;
    List<OnRecord> levelUpExtenders;
    List<OnSale> saleExtenders;
    List<OnEnter> enterExtenders;
    List<OnSpin> spinExtenders;
    std::map<int, int> rooms;
};

/// A file in handlers/ signs up with one of these:
///
///     void signUp(Handlers& on) {
///         on.command("piggy_info", [](Request& request) { request.reply(request.state("piggy")); });
///         on.reply("login", addPiggyState);
///     }
///     const Feature piggyBank{"piggy", signUp};
struct Feature {
    Feature(std::string_view name, void (*signUp)(Handlers& on));
};

}
