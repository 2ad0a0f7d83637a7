/*
 * Turns request paths into bodies. The constructor builds and signs one small script pack in
 * memory; `answer` then chooses between that pack and what Content keeps, and `get` is `answer`
 * with the body copied into a string and the cache file left out. The members are only read after
 * construction, and Content is held by reference, so it must outlive the site.
 */
#include "painter/ResourceSite.h"

#include "painter/Content.h"
#include "painter/files/Files.h"
#include "shell/Files.h"
#include "shell/PackManager.h"
#include "shell/Signature.h"
#include "shell/Zip.h"
#include "shell/detail/Disk.h"

namespace standin {
namespace {

namespace disk = platform::disk;

// An empty key file counts as a missing one: a new seed is written before the keys are derived
// from it. As long as the file stays, every start derives the same public key.
platform::SigningKeys keysIn(const std::string& folder) {
    const std::string path = disk::folderPath(folder) + "update-signing.key";
    auto seed = disk::read(path);
    if (!seed || seed->empty()) {
        seed = platform::generateSigningKeys().secretKey;
        disk::replace(path, *seed, {.ownerOnly = true});
    }
    return platform::deriveSigningKeys(*seed);
}

}

ResourceSite::ResourceSite(const Content& content, const std::string& keyFolder)
    : content_(content), scriptPack_(platform::makeZip({{"version", "1\n"}})) {
    const auto keys = keysIn(keyFolder);
    publicKey_ = keys.publicKey;
    // The signature covers the pack together with its MD5, the same text that `answer` gives out
    // as the script pack's version.
    scriptSignature_ = platform::sign(platform::signedPackBytes(paint::md5(scriptPack_), scriptPack_), keys.secretKey);
}

std::optional<std::string> ResourceSite::get(std::string_view path) const {
    auto answered = answer(path);
    return answered ? std::optional(std::string(answered->body.view())) : std::nullopt;
}

std::optional<ResourceSite::Answer> ResourceSite::answer(std::string_view path) const {
    const auto kept = [](std::optional<Content::Kept> found) -> std::optional<Answer> {
        if (!found) return std::nullopt;
        return Answer{std::move(found->bytes), std::move(found->file)};
    };
    const auto plain = [](std::string body) { return std::optional(Answer{std::move(body), {}}); };
    path = path.substr(0, path.find('?'));
    while (path.starts_with('/'))
        path.remove_prefix(1);
    // Developers' builds ask for some files in a folder of their own.
    if (path.starts_with("test/")) path.remove_prefix(5);
    // Tested once the query and the prefixes are gone, because the lookups below work on this
    // remainder.
    if (!platform::isSafeName(path)) return std::nullopt;

    // The script pack lies directly under the base address, by whatever name the client's configuration gives it.
    if (path.find('/') == std::string_view::npos) {
        if (path.ends_with(".md5")) return plain(paint::md5(scriptPack_));
        if (path.ends_with(".zip")) return plain(scriptPack_);
        if (path.ends_with(".zip.sig")) return plain(scriptSignature_);
    }
    // A ".zip" or ".md5" gets this far only with a folder in its path: "a/b.zip" asks for the pack
    // "a/b".
    const std::string_view stem = path.substr(0, path.rfind('.'));
    if (path.ends_with(".zip")) return kept(content_.keptPackZip(stem));
    if (path.ends_with(".md5")) {
        auto version = content_.packVersion(stem);
        return version ? plain(std::move(*version)) : std::nullopt;
    }
    if (auto file = content_.keptFile(path)) return kept(std::move(file));
    return path.starts_with("res/") ? kept(content_.keptFile(path.substr(4))) : std::nullopt;
}

}
