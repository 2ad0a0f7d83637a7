#pragma once

#include "server/GameServer.h"
#include "shell/InProcess.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {
class ResourceSite;
}

namespace tools {

using platform::Value;

/// Frames in the order they went, kept as their text: a long run passes thousands, and a tree of values for each
/// takes several times the room of its text.
class FrameLog {
public:
    /// Gives the frame's text.
    const std::string& add(const Value& frame);
    /// Every frame that went, those forgotten included.
    std::size_t size() const { return forgotten_ + frames_.size(); }
    bool empty() const { return size() == 0; }
    /// The index of the first frame still kept.
    std::size_t firstKept() const { return forgotten_; }
    /// From 0, for a frame still kept.
    const std::string& command(std::size_t index) const { return frames_[index - forgotten_].command; }
    const std::string& text(std::size_t index) const { return frames_[index - forgotten_].text; }
    /// Read again from its text.
    Value frame(std::size_t index) const;
    /// Lets go of the frames kept so far, for a long run that reads none of them; the later ones keep their indexes.
    void forget();

private:
    struct Frame {
        std::string command;
        std::string text;
    };
    std::vector<Frame> frames_;
    std::size_t forgotten_ = 0;
};

/// The connection between the client and the game server in this process.
class Link final : public platform::InProcessSocket {
public:
    explicit Link(standin::GameServer& server);

    /// Seconds until an answer arrives. The server itself acts at once.
    double latency = 0;
    /// Refuses new connections.
    bool offline = false;
    /// The server never hears these commands.
    std::set<std::string> ignored;
    /// Answers to a request for which it is true never come, though the server has handled the request and the
    /// connection stays up: given the request and what the server answered.
    std::function<bool(const Value& request, const std::vector<Value>& answers)> loses;
    /// The names of the answers so lost, once for each, and the number of the last request whose answers were lost.
    /// Requests are numbered from 1 in the order that the server handles them.
    std::multiset<std::string> lost;
    std::optional<std::uint64_t> lostAt;
    /// The last time that the client took the server's balance for its own (`client::balancesTaken`): the number of
    /// the oldest request whose answer it read in that frame, since which of them it took the balance from is not told.
    std::optional<std::uint64_t> balanceTakenFrom;
    /// May change each answer before it sets out.
    std::function<void(const Value& frame)> tamper;
    /// What the server did with each request that it handled: the answers it gave, untampered, and by how much the
    /// player's balance changed. `newAccount` when the request logged in to an account that was not the last one.
    struct Served {
        const Value& request;
        const std::vector<Value>& answers;
        std::int64_t change;
        bool newAccount;
    };
    std::function<void(const Served&)> onServed;
    bool trace = false;

    /// Lets the server answer what has been sent, and delivers the answers that are due.
    void pump(double now);
    /// After each frame of the client, which reads what was delivered: whether it took the server's balance in it.
    void read(bool tookBalance);
    /// Nothing is under way in either direction.
    bool isQuiet() const { return requests_.empty() && answers_.empty(); }
    /// An answer has been delivered that the client has not read yet.
    bool hasUnread() const { return unread_.has_value(); }
    bool isLoggedIn() const { return isOpen() && session_.accountId != 0; }
    /// Logs in on the client's behalf, and gives the answer.
    Value logInUnseen(const Value& payload);
    /// The account last logged in; 0 before the first login.
    int accountId() const { return accountId_; }

    void push(const Value& frame);
    void replaceNext(std::string command, Value payload);
    void patchNext(std::string command, Value fields);

    /// Every frame so far, in each direction.
    const FrameLog& sent() const { return sent_; }
    const FrameLog& received() const { return received_; }
    /// Lets go of the frames of both directions kept so far.
    void forgetFrames();

private:
    struct Answer {
        double due;
        Value frame;
        /// The number of the request that it answers.
        std::uint64_t request;
    };

    bool onConnect(const std::string& host, int port) override;
    void onFrame(const Value& frame) override;
    void onDisconnect() override;
    std::vector<Value> ask(const Value& request);
    std::int64_t balanceOf(int accountId);
    void serve(const Value& request, double due, bool mayBeLost = true);
    void deliver(const Value& frame, std::uint64_t request);

    standin::GameServer& server_;
    standin::Session session_;
    int accountId_ = 0;
    std::uint64_t handled_ = 0;
    /// The oldest request whose answer has been delivered since the client last read.
    std::optional<std::uint64_t> unread_;
    std::deque<Value> requests_;
    std::deque<Answer> answers_;
    std::map<std::string, std::deque<Value>> replacements_;
    std::map<std::string, std::vector<Value>> patches_;
    FrameLog sent_;
    FrameLog received_;
};

/// The resource server in this process. `setLatency` slows every download.
class Downloads final : public platform::InProcessHttp {
public:
    using Filter = std::function<bool(const std::string& serverPath)>;

    Downloads(const standin::ResourceSite& site, std::function<void(const std::string&)> onFault)
        : site_(site), onFault_(std::move(onFault)) {}

    /// The requests that end in a network error, and those that get no answer for now.
    Filter fails;
    Filter waits;
    /// Makes every request fail whose server path contains this text.
    void fail(std::string part);

    /// The server paths asked for so far, such as "res/exit.zip".
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::optional<platform::HttpResponse> serve(const platform::HttpQuery& query) override;

    const standin::ResourceSite& site_;
    std::function<void(const std::string&)> onFault_;
    std::vector<std::string> requested_;
};

}
