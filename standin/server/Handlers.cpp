/*
 * Gathers what the features sign up for and answers requests with it. Feature objects file their
 * sign-up functions by name, the first call of Handlers::all() runs them into one table, and
 * Request::reply looks up there who extends an answer.
 */
#include "server/Handlers.h"

#include "core/Error.h"

#include <fmt/core.h>

namespace standin {

namespace {

// A local static, since Feature objects in other source files may be constructed before any global
// defined here.
auto& features() {
    static std::multimap<std::string, void (*)(Handlers&)> signUps;
    return signUps;
}

}

Account& Request::account() const {
    Account* account = server.accounts().find(session.accountId);
    if (!account) platform::fail("nobody is logged in");
    return *account;
}

void Request::reply(Value fields) {
    // Fields often come straight from the account, which the extenders must not write into by accident.
    fields = fields.clone();
    // Equal keys keep their insertion order in a multimap, so extenders run in the order in which
    // their features signed up, and a later one sees the earlier ones' fields.
    const auto [first, last] = Handlers::all().replyExtenders.equal_range(command);
    for (auto extender = first; extender != last; ++extender)
        extender->second(*this, fields);
    // Already a copy of its own, so unlike push() it goes out as it is.
    session.send(Value::list({command, fields}));
}

void Request::push(std::string_view name, const Value& fields) const {
    session.send(Value::list({name, fields.clone()}));
}

void Handlers::command(std::string_view name, OnRequest handler) {
    if (!commands.emplace(name, handler).second) platform::fail(fmt::format("two features handle \"{}\"", name));
}

void Handlers::ignore(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        command(name, [](Request&) {});
}

void Handlers::reply(std::string_view name, OnRecord extend) {
    replyExtenders.emplace(name, extend);
}

void Handlers::templateKey(std::string_view key, OnTemplateKey handler) {
    if (!templateKeys.emplace(key, handler).second) platform::fail(fmt::format("two features define \"{}\"", key));
}

// Built once, on first use. A Feature constructed after that would not be in the table.
const Handlers& Handlers::all() {
    static const Handlers handlers = [] {
        Handlers on;
        for (const auto& [name, signUp] : features())
            signUp(on);
        return on;
    }();
    return handlers;
}

Feature::Feature(std::string_view name, void (*signUp)(Handlers&)) {
    features().emplace(name, signUp);
}

}
