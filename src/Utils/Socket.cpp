/*
 * Sends commands to the game server over the shell's socket and hands incoming frames to the
 * handlers registered for their command. Everything the connection reports enters through one
 * listener, set together with the server address, so that must happen before connecting. Messages
 * are matched with open requests and then dispatched; changes of state go to the delegates unless
 * a relogin takes their place. Frames are stripped of secrets before they are logged.
 */
#include "Utils/Socket.h"

#include "Commands.h"
#include "Controllers/Login/LoginControl.h"
#include "UI/Dialog/Dialog.h"
#include "UI/Social/FacebookLoginScene.h"
#include "Utils/ConnectLost.h"
#include "Utils/Log.h"
#include "shell/PersistentSocket.h"
#include "shell/Shell.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace casino {
namespace {

constexpr std::string_view kForcedLogout = "force_facebook_logout";
constexpr std::string_view kRedacted = "<redacted>";
// Looked for anywhere in a lower-cased key, so "accessToken" is caught too. New words must be in
// lower case.
constexpr std::array<std::string_view, 7> kSecretWords{"credential", "token",  "receipt", "signature",
                                                       "secret",     "gcm_id", "password"};

PersistentSocket& nativeSocket() {
    return Shell::current().socket();
}

bool isSecretKey(std::string key) {
    // The cast to unsigned char is needed because `tolower` is undefined for negative values.
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::ranges::any_of(kSecretWords, [&](std::string_view word) { return key.find(word) != key.npos; });
}

/// Their payloads are receipts as the stores wrote them, with no key to tell them by.
bool carriesReceipt(std::string_view cmd) {
    return cmd == NEW_PAY || cmd.ends_with("_verify");
}

// Builds a copy, so the frame that is sent or handled stays whole. Plain values pass at any depth,
// but a table nested beyond the limit is replaced as a whole.
Value withoutSecrets(const Value& value, int depth) {
    if (!value.isTable()) return value;
    if (depth > Value::kMaxDepth) return kRedacted;
    Value copy = Value::list();
    if (value.isList()) {
        for (const Value& item : value)
            copy.push(withoutSecrets(item, depth + 1));
        return copy;
    }
    // A secret key hides its entire entry, even a table. Of a token and an id side by side, the id
    // stays readable.
    for (const auto& [key, entry] : value.entries())
        copy.set(key, isSecretKey(key) ? Value(kRedacted) : withoutSecrets(entry, depth + 1));
    return copy;
}

void logFrame(std::string_view what, const Value& frame) {
    // Checked first, as the redacted copy costs a walk through the whole frame.
    if (log::isDebugEnabled()) log::d("{}{}", what, redactFrame(frame));
}

void showForcedLogout() {
    const auto scene = create<FacebookLoginScene>();
    scene->run();
    // The scene is not running yet, and builds its own content later.
    scene->addChild(create<Dialog>("You were be kicked out by another device"), 1);
}

}

void Socket::init() {
    auto& lost = ConnectLost::getInstance();
    registerDelegate(lost, lost.call([&lost](MessageType code) { lost.onStateChange(code); }));
}

void Socket::setServer(std::string host, int port) {
    server_ = std::move(host);
    port_ = port;
    nativeSocket().setListener(call([this](MessageType code, const Value& data) { recv(code, data); }));
}

void Socket::connect() {
    log::d("socket connect {}:{}", server_, port_);
    nativeSocket().connect(server_, port_);
}

// Leaves `state_` as it is; that changes when the connection reports the close to `recv`.
void Socket::close() {
    nativeSocket().close();
}

void Socket::send(std::string_view cmd, const Value& data) {
    sendFrame(data.isAbsent() ? Value::list({cmd}) : Value::list({cmd, data}));
}

void Socket::sendFrame(const Value& frame) {
    if (!isConnected()) return;
    logFrame("socket send", frame);
    nativeSocket().send(frame);
}

// Returns the request's number, by which `awaits` can follow it, or 0 when not connected and
// nothing was sent. Without a `reply` name, the answer is expected under the command's own name.
std::uint64_t Socket::request(std::string_view cmd, const Value& data, std::string_view reply) {
    if (!isConnected()) return 0;
    const Value frame = data.isAbsent() ? Value::list({cmd}) : Value::list({cmd, data});
    logFrame("socket send", frame);
    std::string awaited(reply.empty() ? cmd : reply);
    nativeSocket().request(frame, awaited);
    awaits_.push_back({std::move(awaited), ++requests_});
    return requests_;
}

// The same pairing as the connection's own: the server answers in order, so a reply meets the first await of its name
// sent after the last one met.
std::uint64_t Socket::noteReply(std::string_view cmd) {
    const auto named = [&](const Await& await) { return await.reply == cmd; };
    // Say A is awaited as 1, B as 2 and A as 3. A reply B answers 2; the next A then answers 3,
    // since 1 is older than the last answer. One more A uses up 1 and returns 0.
    auto await =
        std::ranges::find_if(awaits_, [&](const Await& each) { return named(each) && each.number > lastAnswered_; });
    if (await != awaits_.end()) {
        const std::uint64_t number = await->number;
        lastAnswered_ = number;
        awaits_.erase(await);
        return number;
    }
    // An await older than a request answered since has lost its answer: the frame is a push or the reply to a send,
    // and answers no request. It still takes that await, as the connection does.
    await = std::ranges::find_if(awaits_, named);
    if (await != awaits_.end()) awaits_.erase(await);
    return 0;
}

// A number is gone once a frame has taken its await, or when the connection opens, fails or
// closes, so false does not prove that an answer came.
bool Socket::awaits(std::uint64_t number) const {
    return std::ranges::any_of(awaits_, [number](const Await& await) { return await.number == number; });
}

void Socket::registerCmd(std::string_view cmd, const Handler& handler) {
    if (handler) addRoute(cmd, {.handler = handler});
}

void Socket::registerCmds(const std::vector<std::string_view>& cmds, const SharedHandler& handler) {
    if (!handler) return;
    for (const std::string_view cmd : cmds)
        addRoute(cmd, {.sharedHandler = handler});
}

void Socket::addRoute(std::string_view cmd, Route route) {
    if (hasHandler(cmd)) log::i("duplicated cmd {}", cmd);
    // The last registration wins and replaces the whole route, whether it was a single or a shared
    // one.
    cmdMap_.insert_or_assign(std::string(cmd), std::move(route));
}

void Socket::unregisterCmd(std::string_view cmd) {
    cmdMap_.erase(std::string(cmd));
}

bool Socket::hasHandler(std::string_view cmd) const {
    const auto route = cmdMap_.find(cmd);
    // An entry can outlast its handler, so finding the command is not enough.
    return route != cmdMap_.end() && (route->second.handler || route->second.sharedHandler);
}

void Socket::registerDelegate(Object& owner, Delegate delegate) {
    // Entries whose owner is gone are cleared here. An owner has one delegate at most, and
    // registering again moves it to the end of the order.
    std::erase_if(delegates_, [](const Listener& listener) { return !listener.owner; });
    if (removeDelegate(owner)) log::i("duplicated register socket state");
    delegates_.push_back({owner, std::move(delegate)});
}

void Socket::unregisterDelegate(const Object& owner) {
    if (!removeDelegate(owner)) log::i("socket delegate already be deleted");
}

bool Socket::removeDelegate(const Object& owner) {
    return std::erase_if(delegates_, [&](const Listener& listener) { return listener.owner == &owner; }) > 0;
}

void Socket::recv(MessageType code, const Value& data) {
    switch (code) {
    case MessageType::enter_background: return LoginControl::getInstance().onEnterBackground();
    case MessageType::enter_foreground: return LoginControl::getInstance().onEnterForeground();
    // The handler runs before `ConnectLost` hears of the message, and the other delegates are not
    // told.
    case MessageType::socket_message: oncmd(data); return ConnectLost::getInstance().onStateChange(code);
    case MessageType::socket_open:
        state_ = SocketSTATE::connected;
        // The request numbers go on counting across connections, so a number from the old one is
        // not given out again.
        awaits_.clear();
        break;
    case MessageType::socket_error:
    case MessageType::socket_close:
        state_ = SocketSTATE::close;
        // What was awaited on the connection that closed will not come.
        awaits_.clear();
        break;
    default: log::i("unknow message type {} {}", static_cast<int>(code), data); break;
    }
    // The state is already updated here, as the relogin check reads it. If a relogin starts, the
    // delegates do not hear of this event.
    if (!reloginAfterForeground()) onStateChange(code);
}

void Socket::oncmd(const Value& frame) {
    // Frames count from 1: the command comes first, its data second.
    const std::string cmd = frame[1].asText();
    // A handler may hand on another frame before it returns.
    struct Answering {
        std::uint64_t& slot;
        std::uint64_t outer;
        // Restores the outer number even when a handler throws. If the reply to 4 is being handled
        // and a frame answering 5 comes in between, the slot goes from 4 to 5 and back. The reply
        // is matched before any handler runs, so a request sent by the handler cannot be taken for
        // the one just answered.
        ~Answering() { slot = outer; }
    } const answering{answering_, std::exchange(answering_, noteReply(cmd))};
    if (hasHandler(cmd)) {
        const Route route = cmdMap_.at(cmd); // a copy, as a handler may replace or remove itself
        // The two registration functions each fill just one of these.
        route.handler(frame[2]);
        route.sharedHandler(cmd, frame[2]);
    } else if (cmd == kForcedLogout) {
        showForcedLogout();
    } else {
        logFrame("unhandle cmd ", frame);
    }
}

// A connection that died while the app was away is noticed only after its return, and needs no dialog.
bool Socket::reloginAfterForeground() {
    // Asks first, so that a socket event does not create the login control.
    if (!LoginControl::hasInstance()) return false;
    auto& login = LoginControl::getInstance();
    if (!login.enterForegroundTime) return false;

    const bool inWindow = unixTime() - *login.enterForegroundTime < MAX_RELOGIN_INTERVAL;
    // The time is kept in this case, so a connection that dies a little later within the window
    // still leads to a relogin.
    if (inWindow && isConnected()) return false;
    // Cleared before the relogin, so that one return to the app starts no more than one.
    login.enterForegroundTime.reset();
    if (inWindow) login.relogin();
    return inWindow;
}

void Socket::onStateChange(MessageType code) {
    // Loops over a copy, as a delegate may register or unregister others. The owner is checked at
    // its turn because an earlier delegate may have ended it.
    for (const Listener& listener : std::vector(delegates_)) {
        if (listener.owner) guarded([&] { listener.delegate(code); });
    }
}

Value redactFrame(const Value& frame) {
    // Of a payment frame only the command's name survives, whatever the shape of its data.
    return carriesReceipt(frame[1].asText()) ? Value::list({frame[1], kRedacted}) : withoutSecrets(frame, 1);
}

Socket& quor::potp() {
    return Socket::getInstance();
}

}
