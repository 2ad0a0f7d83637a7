#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// Bytes that nobody changes, shared by whoever holds them and freed with the last: an answer of its own, or a file
/// that a server in this process has mapped, passed on without a copy.
class SharedBytes {
public:
    SharedBytes() = default;
    SharedBytes(std::string bytes) {
        auto owned = std::make_shared<const std::string>(std::move(bytes));
        view_ = *owned;
        owner_ = std::move(owned);
    }
    SharedBytes(const char* text) : SharedBytes(std::string(text)) {}
    /// `owner` keeps `view` as it is for as long as it lives.
    SharedBytes(std::shared_ptr<const void> owner, std::string_view view) : owner_(std::move(owner)), view_(view) {}

    std::string_view view() const { return view_; }
    operator std::string_view() const { return view_; }
    const char* data() const { return view_.data(); }
    std::size_t size() const { return view_.size(); }
    bool empty() const { return view_.empty(); }

    friend bool operator==(const SharedBytes& bytes, std::string_view other) { return bytes.view_ == other; }

private:
    std::shared_ptr<const void> owner_;
    std::string_view view_;
};

}
