#pragma once

#include "shell/SharedBytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace standin {

class Content;

/// What the resource server answers, whatever the transport. Safe to call from several threads.
class ResourceSite {
public:
    /// The script pack is signed with a key pair that is made on first use and kept in `keyFolder`.
    ResourceSite(const Content& content, const std::string& keyFolder);

    /// The body for a path below the server's base address: a pack's ".zip" or ".md5", the script pack, or a single
    /// file. Nothing means "not found". Any ".md5" directly under the base address is the script pack's version.
    std::optional<std::string> get(std::string_view path) const;

    struct Answer {
        /// A pack's zip is shared with the painter's cache, not copied.
        platform::SharedBytes body;
        /// A file of the painter's cache that holds the same bytes, so that a client in this process may read them
        /// again from there; empty when there is none.
        std::string keptIn;
    };
    /// The same as get, with where the body is kept.
    std::optional<Answer> answer(std::string_view path) const;

    /// The Ed25519 key that verifies the script pack, in hex: the client's update-signing setting.
    const std::string& publicKey() const { return publicKey_; }

private:
    const Content& content_;
    std::string publicKey_;
    std::string scriptPack_;
    std::string scriptSignature_;
};

}
