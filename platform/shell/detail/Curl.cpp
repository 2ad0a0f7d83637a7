/*
 * Carries socket links and HTTP transfers over libcurl's multi interface, moving them on when
 * their owner polls. Multi::perform() runs curl and stores each finished outcome in the Easy it
 * belongs to, where CurlSocket and CurlTransfer look for it. A CurlSocket has a multi handle of
 * its own, while the transfers of one CurlHttp share its handle and its queue. Those transfers
 * hold references to both, so they must be destroyed before the CurlHttp that started them.
 */
#include "shell/detail/Curl.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cctype>
#include <curl/curl.h>
#include <fmt/core.h>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

constexpr long kSocketConnectSeconds = 15;
constexpr std::size_t kMaxReadPerPoll = 1024 * 1024;
constexpr std::size_t kMaxUnsent = 16 * 1024 * 1024;

constexpr std::size_t kMaxParallelTransfers = 6;
constexpr long kStalledSeconds = 60;
constexpr long kMaxRedirects = 5;
constexpr long kHttpBufferSize = 512 * 1024;

class Multi {
public:
    Multi() {
        // Being static, this runs once in the process however many handles are made. A failure is
        // remembered too, so every later constructor leaves handle_ null and throws.
        static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (started == CURLE_OK) handle_ = curl_multi_init();
        if (!handle_) throw std::runtime_error("libcurl cannot start");
    }
    ~Multi() { curl_multi_cleanup(handle_); }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;

    CURLM* get() const { return handle_; }
    void perform();

private:
    CURLM* handle_ = nullptr;
};

/// One easy handle, and its outcome once the multi handle has reported it.
class Easy {
public:
    // curl copies string options such as the URL, so temporaries may be passed for them. It keeps
    // the bare addresses of this object and of detail_, though, which is why an Easy can be
    // neither copied nor moved.
    Easy(Multi& multi, const std::string& url, const std::string& certificateFile)
        : multi_(multi), handle_(curl_easy_init()) {
        if (!handle_) throw std::bad_alloc();
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ERRORBUFFER, detail_.data());
        if (!certificateFile.empty()) set(CURLOPT_CAINFO, certificateFile.c_str());
    }
    ~Easy() {
        // A handle must leave the multi handle before it is cleaned up, and it was added only if
        // start() ran.
        if (started_) curl_multi_remove_handle(multi_.get(), handle_);
        curl_easy_cleanup(handle_);
    }
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;

    // curl_easy_setopt takes variable arguments and cannot convert them, so T must be exactly the
    // type that the option expects: 1L and not 1.
    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(handle_, option, value);
    }

    template <class T>
    T info(CURLINFO item) const {
        T value{};
        curl_easy_getinfo(handle_, item, &value);
        return value;
    }

    void start() {
        // CurlHttp::poll() calls this again on each poll for a transfer in progress, and the
        // exchange lets only the first call add the handle. A refusal becomes a result, so it is
        // reported like any other failed transfer.
        if (!std::exchange(started_, true) && curl_multi_add_handle(multi_.get(), handle_) != CURLM_OK)
            result = CURLE_FAILED_INIT;
    }

    CURL* get() const { return handle_; }
    // curl does not fill the error buffer for every failure, so an empty one falls back to the
    // general text for the code.
    std::string describe(CURLcode code) const { return detail_[0] ? detail_.data() : curl_easy_strerror(code); }

    // Empty until the transfer has ended, well or badly.
    std::optional<CURLcode> result;

private:
    Multi& multi_;
    CURL* handle_;
    bool started_ = false;
    std::array<char, CURL_ERROR_SIZE> detail_{};
};

void Multi::perform() {
    int count = 0;
    curl_multi_perform(handle_, &count);
    while (const CURLMsg* message = curl_multi_info_read(handle_, &count)) {
        Easy* easy = nullptr;
        // Finds the Easy through the pointer that its constructor stored under CURLOPT_PRIVATE.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &easy);
        if (message->msg == CURLMSG_DONE) easy->result = message->data.result;
    }
}

class CurlSocket final : public SocketTransport {
public:
    explicit CurlSocket(std::string certificateFile) : certificateFile_(std::move(certificateFile)) {}

    void open(const std::string& host, int port) override {
        // Drops an earlier link and its unsent bytes, while error_ keeps its last text.
        close();
        // The colons of a bare IPv6 address would run into the port, so "::1" with port 80 becomes
        // "[::1]:80".
        const std::string address = host.find(':') == std::string::npos ? host : "[" + host + "]";
        // In connect-only mode the scheme does nothing but choose between TCP and TLS.
        const std::string url = fmt::format("{}://{}:{}", isLoopbackHost(host) ? "http" : "https", address, port);
        link_.emplace(multi_, url, certificateFile_);
        link_->set(CURLOPT_CONNECT_ONLY, 1L);
        // An empty proxy also overrules the proxy variables of the environment.
        link_->set(CURLOPT_PROXY, "");
        link_->set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        link_->set(CURLOPT_SSL_ENABLE_ALPN, 0L);
        link_->set(CURLOPT_TCP_KEEPALIVE, 1L);
        link_->set(CURLOPT_CONNECTTIMEOUT, kSocketConnectSeconds);
        link_->start();
        state_ = LinkState::Connecting;
    }

    // The state is tested anew before each step because any of them may change it. A link that
    // opens in this call is therefore read and flushed in the same call, and one that breaks while
    // being read is not written to.
    LinkState poll(std::string& received) override {
        if (state_ == LinkState::Connecting) finishConnecting();
        if (state_ == LinkState::Open) receive(received);
        if (state_ == LinkState::Open) flush();
        return state_;
    }

    void write(std::string_view bytes) override {
        // Bytes written before the link is open are dropped, not kept for later.
        if (state_ != LinkState::Open) return;
        unsent_ += bytes;
        flush();
    }

    void close() override {
        link_.reset();
        unsent_.clear();
        state_ = LinkState::Closed;
    }

    std::string error() const override { return error_; }

private:
    void finishConnecting() {
        multi_.perform();
        // An empty result equals no code, so a link still being made falls through both branches
        // and stays Connecting.
        if (link_->result == CURLE_OK)
            state_ = LinkState::Open;
        else if (link_->result)
            fail(link_->describe(*link_->result));
    }

    void receive(std::string& received) {
        std::array<char, 16 * 1024> chunk;
        // The total is tested before a read and not after it, so one poll may pass the limit by
        // less than one chunk. The limit keeps a fast server from holding the caller here; the
        // rest waits for the next poll.
        for (std::size_t total = 0, count = 0; total < kMaxReadPerPoll; total += count) {
            const CURLcode code = curl_easy_recv(link_->get(), chunk.data(), chunk.size(), &count);
            if (code == CURLE_AGAIN) return;
            if (code != CURLE_OK) return fail(link_->describe(code));
            // Success with no bytes means that the server has closed the link in good order, so
            // this ends as Closed and not Failed. What was appended before stays in `received`.
            if (count == 0) return close();
            received.append(chunk.data(), count);
        }
    }

    // A failed send is not acted on here: the next read reports the broken link, after the server's last words.
    void flush() {
        std::size_t count = 0;
        // A send may take only a part: of 100 bytes with 60 accepted, 40 stay and are tried at
        // once. CURLE_AGAIN ends the loop too, and the rest waits for the next write() or poll().
        while (!unsent_.empty() && curl_easy_send(link_->get(), unsent_.data(), unsent_.size(), &count) == CURLE_OK)
            unsent_.erase(0, count);
        if (unsent_.size() > kMaxUnsent) fail("the server has stopped reading");
    }

    // The text is taken by value because close() destroys the Easy whose buffer it may come from.
    // close() also sets Closed, so Failed must be set after it.
    void fail(std::string error) {
        close();
        state_ = LinkState::Failed;
        error_ = std::move(error);
    }

    std::string certificateFile_;
    Multi multi_;
    // Declared after multi_ and so destroyed before it, as ~Easy() still takes its handle out of
    // multi_.
    std::optional<Easy> link_;
    LinkState state_ = LinkState::Closed;
    std::string unsent_;
    std::string error_;
};

bool isLoopbackUrl(const std::string& url) {
    // An address that curl cannot parse leaves `host` null and counts as not loopback. curl gives
    // an IPv6 host with its brackets, which is why isLoopbackHost() knows "[::1]" as well.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
        curl_url_get(parts.get(), CURLUPART_HOST, &host, 0);
    const bool loopback = host && isLoopbackHost(host);
    curl_free(host);
    return loopback;
}

/// curl refuses an address with a space in it, and file names may have one.
std::string withEncodedSpaces(std::string url) {
    for (auto at = url.find(' '); at != std::string::npos; at = url.find(' ', at))
        url.replace(at, 1, "%20");
    return url;
}

// One request, waiting or running. The queue points at easy_ and curl points at this object, so it
// must stay where it was made.
class CurlTransfer final : public HttpTransfer {
public:
    CurlTransfer(Multi& multi, std::vector<Easy*>& queue, HttpQuery query, const std::string& certificateFile)
        : queue_(queue), query_(std::move(query)), easy_(multi, withEncodedSpaces(query_.url), certificateFile) {
        // curl_slist_append returns the head of the list, often the same one it was given.
        // Releasing it first keeps reset() from freeing a list that is still in use.
        for (const std::string& line : query_.headers)
            headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
        easy_.set(CURLOPT_HTTPHEADER, headers_.get());
        easy_.set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
        easy_.set(CURLOPT_WRITEDATA, this);
        easy_.set(CURLOPT_BUFFERSIZE, kHttpBufferSize);
        // From seconds to whole milliseconds: 2.5 becomes 2500.
        easy_.set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(query_.connectTimeout * 1000));
        // Together these two end a transfer that stays below 1 byte a second for kStalledSeconds.
        // A slow download that keeps moving has no limit on its whole time.
        easy_.set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        easy_.set(CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        if (isLoopbackUrl(withEncodedSpaces(query_.url))) easy_.set(CURLOPT_PROXY, "");
        if (query_.body) {
            // curl does not copy the body but reads it from query_ while sending, so query_.body
            // must not change or go before easy_ does.
            easy_.set(CURLOPT_POSTFIELDS, query_.body->data());
            easy_.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(query_.body->size()));
        } else {
            // Only a query without a body follows redirects; for one with a body, the redirect
            // itself is the answer.
            easy_.set(CURLOPT_FOLLOWLOCATION, 1L);
            easy_.set(CURLOPT_MAXREDIRS, kMaxRedirects);
            easy_.set(CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(query_.url));
        }
        queue_.push_back(&easy_);
    }
    // Without this, CurlHttp::poll() would go on using a transfer that was dropped before it
    // ended.
    ~CurlTransfer() override { std::erase(queue_, &easy_); }

    // Nothing while the transfer waits or runs. An HTTP status such as 404 is an answer and not an
    // error. The body is moved out, so take it once.
    std::optional<HttpResponse> take() override {
        if (!easy_.result) return std::nullopt;
        if (easy_.result == CURLE_WRITE_ERROR) return HttpResponse{.error = "the answer is too long"};
        if (easy_.result != CURLE_OK) return HttpResponse{.error = easy_.describe(*easy_.result)};
        return HttpResponse{static_cast<int>(easy_.info<long>(CURLINFO_RESPONSE_CODE)), std::move(received_)};
    }

    int percent() const override {
        const auto total = easy_.info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        const auto done = easy_.info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T);
        // The total is -1 while the length is unknown, which gives 0. With 3 of 4 MB done this
        // gives 75, and the smaller of the two numbers keeps it from passing 100.
        return total > 0 ? static_cast<int>(std::min(done, total) * 100 / total) : 0;
    }

private:
    static std::size_t onData(char* data, std::size_t, std::size_t size, void* context) {
        auto& self = *static_cast<CurlTransfer*>(context);
        // Taking fewer bytes than offered makes curl stop with CURLE_WRITE_ERROR, which take()
        // reports as too long. The limit itself is allowed: with a limit of 10 and 8 held, 2 more
        // fit and 3 do not.
        if (self.received_.size() + size > self.query_.maxResponseSize) return 0;
        self.received_.append(data, size);
        return size;
    }

    std::vector<Easy*>& queue_;
    HttpQuery query_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    std::string received_;
    // Declared last and so destroyed first, while the headers and the body that curl points to
    // still exist.
    Easy easy_;
};

class CurlHttp final : public HttpTransport {
public:
    explicit CurlHttp(std::string certificateFile) : certificateFile_(std::move(certificateFile)) {}

    std::unique_ptr<HttpTransfer> start(HttpQuery query) override {
        return std::make_unique<CurlTransfer>(multi_, queue_, std::move(query), certificateFile_);
    }

    void poll() override {
        if (queue_.empty()) return;
        // Queued here and not by curl, so that the wait for a turn does not count against the time-out.
        for (std::size_t i = 0; i < std::min(queue_.size(), kMaxParallelTransfers); ++i)
            queue_[i]->start();
        multi_.perform();
        // Ended transfers make room at the front. With 8 queued the first 6 run, and when one of
        // them ends the seventh moves up and starts at the next poll. The CurlTransfer keeps its
        // result for take().
        std::erase_if(queue_, [](const Easy* easy) { return easy->result.has_value(); });
    }

private:
    std::string certificateFile_;
    Multi multi_;
    std::vector<Easy*> queue_;
};

}

std::unique_ptr<SocketTransport> makeCurlSocket(std::string certificateFile) {
    return std::make_unique<CurlSocket>(std::move(certificateFile));
}

std::unique_ptr<HttpTransport> makeCurlHttp(std::string certificateFile) {
    return std::make_unique<CurlHttp>(std::move(certificateFile));
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    in_addr address{};
    return ::inet_pton(AF_INET, std::string(host).c_str(), &address) == 1 &&
           ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
}

const char* redirectProtocols(std::string_view url) {
    constexpr std::string_view kTls = "https:";
    const bool secure =
        url.size() >= kTls.size() && std::ranges::equal(url.substr(0, kTls.size()), kTls, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    return secure ? "https" : "http,https";
}

}
