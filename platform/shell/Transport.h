#pragma once

#include "shell/SharedBytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LinkState { Connecting, Open, Closed, Failed };

/// One byte stream to a server. No call blocks.
class SocketTransport {
public:
    virtual ~SocketTransport() = default;

    /// Starts a new connection, in place of any earlier one.
    virtual void open(const std::string& host, int port) = 0;
    /// Appends what has arrived to `received`, also when the link has just ended.
    virtual LinkState poll(std::string& received) = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void close() = 0;
    /// Why the link failed.
    virtual std::string error() const = 0;
};

struct HttpQuery {
    std::string url;
    /// With a body the request is a POST.
    std::optional<std::string> body{};
    /// Whole lines: "Name: value".
    std::vector<std::string> headers{};
    double connectTimeout = 15;
    /// A longer answer fails the request.
    std::size_t maxResponseSize = 32 * 1024 * 1024;
};

/// A span of a file that stays as it is while the shell runs.
struct FileSpan {
    std::string file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct HttpResponse {
    /// 0 when no whole answer came; `error` then says why.
    int status = 0;
    /// A server in this process may hand out its own bytes here, which are then read in place.
    SharedBytes body{};
    std::string error{};
    /// Where a server in this process keeps the same bytes as `body` in a file, so that they can be read again from
    /// there instead of being kept (see PackStore).
    std::optional<FileSpan> source{};

    bool ok() const { return status >= 200 && status < 300; }
    /// Other success codes bring a part of a file, or none of it.
    bool isWholeFile() const { return status == 200; }
    /// The reason for a failure, for a log line.
    std::string describe() const { return status == 0 ? error : "HTTP status " + std::to_string(status); }
};

/// A request under way. Destroying it cancels the request.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    /// The answer, once it is there; never before the transport's next poll. Take it once.
    virtual std::optional<HttpResponse> take() = 0;
    virtual int percent() const = 0;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    virtual std::unique_ptr<HttpTransfer> start(HttpQuery query) = 0;
    virtual void poll() = 0;
};

}
