/*
 * Carries frames between the client and the server in this process, and answers the client's
 * downloads. What the client sends waits in requests_ until pump() lets the server handle it; the
 * answers then wait in answers_ until they are due. In between they can be lost, replaced, patched
 * or tampered with, in that order. Each answer bears the number of its request, from which read()
 * works out how recent the balance is that the client has taken over.
 */
#include "harness/Link.h"

#include "harness/Client.h"
#include "painter/ResourceSite.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace tools {

using platform::HttpQuery;
using platform::HttpResponse;

namespace {

// Values share their contents, so the changes reach the caller's frame. {"a": {"y": 3}} laid over
// {"a": {"x": 1, "y": 2}} leaves x alone, while an empty map replaces all of "a".
void mergeInto(Value target, const Value& fields) {
    for (const auto& [key, value] : fields.entries()) {
        if (value.isMap() && !value.empty() && target[key].isMap())
            mergeInto(target[key], value);
        else
            target.set(key, value ? value : Value());
    }
}

// Fields that include `list` go to the payload itself.
void applyPatch(const Value& frame, const Value& fields) {
    const bool meansFirstResult = frame[1] == "batch_spin" && !fields.has("list");
    mergeInto(meansFirstResult ? frame[2]["list"][1] : frame[2], fields);
}

}

// Kept as text, so later changes to the frame do not alter the log. The reference holds only until
// the next add() or forget().
const std::string& FrameLog::add(const Value& frame) {
    frames_.push_back({frame[1].asText(), frame.toJson()});
    return frames_.back().text;
}

Value FrameLog::frame(std::size_t index) const {
    return Value::fromJson(text(index)).value_or(Value());
}

// The count goes on from here, so that read positions taken earlier keep their meaning. It has to
// be set while the frames are still there to be counted.
void FrameLog::forget() {
    forgotten_ = size();
    // Its room goes too, since a long run would otherwise hold the most that it ever kept.
    std::vector<Frame>().swap(frames_);
}

Link::Link(standin::GameServer& server) : server_(server) {}

void Link::forgetFrames() {
    sent_.forget();
    received_.forget();
}

bool Link::onConnect(const std::string&, int) {
    return !offline;
}

// Only queues the frame; the server sees it at the next pump(). An ignored command is logged as
// sent but never gets there.
void Link::onFrame(const Value& frame) {
    if (trace) fmt::print(stderr, "-> {}\n", frame.toJson());
    sent_.add(frame);
    if (!ignored.contains(frame[1].asText())) requests_.push_back(frame);
}

void Link::onDisconnect() {
    // What was written before the cut still reaches the server; its answers do not come back.
    for (const Value& request : std::exchange(requests_, {}))
        ask(request);
    answers_.clear();
    // accountId_ stays, so that the player's account can still be found while the connection is
    // down.
    session_ = {};
}

// Has the server handle one request and collects its frames. The balance change reported counts
// from 0 for an account that has just come up: 500 to 650 gives 150, but a new account with 1000
// gives 1000.
std::vector<Value> Link::ask(const Value& request) {
    ++handled_;
    std::vector<Value> frames;
    const int before = accountId_;
    const std::int64_t balance = balanceOf(before);
    // The server sends copies of its own, which nothing else holds.
    session_.send = [&frames](const Value& frame) { frames.push_back(frame); };
    server_.handle(session_, request.clone());
    // The callback refers to the local list, so it must not outlive this call.
    session_.send = nullptr;
    if (session_.accountId != 0) accountId_ = session_.accountId;
    const bool isNew = accountId_ != before;
    if (onServed) onServed({request, frames, balanceOf(accountId_) - (isNew ? 0 : balance), isNew});
    return frames;
}

std::int64_t Link::balanceOf(int accountId) {
    const standin::Account* account = accountId != 0 ? server_.accounts().find(accountId) : nullptr;
    return account ? account->coins() : 0;
}

void Link::serve(const Value& request, double due, bool mayBeLost) {
    std::vector<Value> frames = ask(request);
    const std::uint64_t number = handled_;
    // The server has already done its part here, so a lost answer leaves it ahead of the client.
    // Replacements and patches are not used up.
    if (mayBeLost && !frames.empty() && loses && loses(request, frames)) {
        for (const Value& frame : frames)
            lost.insert(frame[1].asText());
        lostAt = number;
        return;
    }
    // One replacement is used for each request. It takes the place of the server's frames under
    // that command, or goes first when there are none, and can still be patched below.
    if (auto& waiting = replacements_[request[1].asText()]; !waiting.empty()) {
        std::erase_if(frames, [&](const Value& frame) { return frame[1] == request[1]; });
        frames.insert(frames.begin(), Value::list({request[1], waiting.front()}));
        waiting.pop_front();
    }
    for (const Value& frame : frames) {
        // All waiting patches go into the first frame of their command, in order, so a later one
        // wins over an earlier one.
        for (const Value& fields : std::exchange(patches_[frame[1].asText()], {}))
            applyPatch(frame, fields);
        if (tamper) tamper(frame);
        answers_.push_back({due, frame, number});
    }
}

void Link::pump(double now) {
    // Most frames send nothing, and even an empty queue costs an allocation to make.
    if (!requests_.empty()) {
        for (const Value& request : std::exchange(requests_, {}))
            serve(request, now + latency);
    }
    // Only the front is looked at, so answers keep their order even when `latency` is lowered in
    // between.
    for (; !answers_.empty() && answers_.front().due <= now; answers_.pop_front())
        deliver(answers_.front().frame, answers_.front().request);
}

// unread_ is the oldest request among the frames delivered since the last read. After answers to 7
// and 8, a balance taken counts as from 7, and balanceTakenFrom never goes back.
void Link::read(bool tookBalance) {
    if (tookBalance && unread_) balanceTakenFrom = std::max(balanceTakenFrom.value_or(0), *unread_);
    unread_.reset();
}

// Neither the request nor its answers are logged or delivered. Whatever else is waiting in
// answers_ is dropped with them.
Value Link::logInUnseen(const Value& payload) {
    serve(Value::list({"login", payload}), 0, false);
    const auto answers = std::exchange(answers_, {});
    const auto login = std::ranges::find(answers, Value("login"), [](const Answer& one) { return one.frame[1]; });
    return login == answers.end() ? Value() : login->frame[2];
}

// A message of our own tells of the server as it is now.
void Link::push(const Value& frame) {
    deliver(frame, handled_);
}

// The frame goes on the wire as the text that the log keeps.
void Link::deliver(const Value& frame, std::uint64_t request) {
    unread_ = std::min(unread_.value_or(request), request);
    const std::string& text = received_.add(frame);
    if (trace) fmt::print(stderr, "<- {}\n", text);
    const auto bytes = platform::encodeFrameText(text);
    if (!bytes) throw std::length_error("the frame is too large for the wire");
    deliverBytes(*bytes);
}

void Link::replaceNext(std::string command, Value payload) {
    // A copy, so that neither the test's later changes nor a patch reach the other's value.
    replacements_[std::move(command)].push_back(payload.clone());
}

void Link::patchNext(std::string command, Value fields) {
    patches_[std::move(command)].push_back(fields.clone());
}

// Replaces any earlier rule. The part may lie anywhere in the path, and an empty one matches every
// path.
void Downloads::fail(std::string part) {
    fails = [part = std::move(part)](const std::string& path) { return path.find(part) != std::string::npos; };
}

std::optional<HttpResponse> Downloads::serve(const HttpQuery& query) {
    const std::string base = client::resourceServer();
    if (!query.url.starts_with(base)) return HttpResponse{.status = query.body ? 200 : 404};

    // Cuts off the query: with a base of 20 characters and "?" at 35, the path is the 15 between.
    // Without a "?" the length runs past the end, and substr stops there.
    const std::string path = query.url.substr(base.size(), query.url.find('?') - base.size());
    // A withheld file is not noted as requested, which happens only once it is let through.
    if (waits && waits(path)) return std::nullopt;
    requested_.push_back(path);
    if (fails && fails(path)) return HttpResponse{.error = "the connection was reset"};
    try {
        auto answer = site_.answer(path);
        if (!answer) return HttpResponse{.status = 404};
        HttpResponse response{.status = 200, .body = std::move(answer->body)};
        if (!answer->keptIn.empty())
            response.source = platform::FileSpan{std::move(answer->keptIn), 0, response.body.size()};
        return response;
    } catch (const std::exception& error) {
        // The fault is reported here and becomes a plain failed download, so no exception passes
        // into the client's code.
        onFault_(fmt::format("painting {}: {}", path, error.what()));
        return HttpResponse{.status = 500};
    }
}

}
