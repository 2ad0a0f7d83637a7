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
    scriptSignature_ = platform::sign(platform::signedPackBytes(paint::md5(scriptPack_), scriptPack_), keys.secretKey);
}

std::optional<std::string> ResourceSite::get(std::string_view path) const {
    path = path.substr(0, path.find('?'));
    while (path.starts_with('/'))
        path.remove_prefix(1);
    // Developers' builds ask for some files in a folder of their own.
    if (path.starts_with("test/")) path.remove_prefix(5);
    if (!platform::isSafeName(path)) return std::nullopt;

    // The script pack lies directly under the base address, by whatever name the client's configuration gives it.
    if (path.find('/') == std::string_view::npos) {
        if (path.ends_with(".md5")) return paint::md5(scriptPack_);
        if (path.ends_with(".zip")) return scriptPack_;
        if (path.ends_with(".zip.sig")) return scriptSignature_;
    }
    const std::string_view stem = path.substr(0, path.rfind('.'));
    if (path.ends_with(".zip")) return content_.packZip(stem);
    if (path.ends_with(".md5")) return content_.packVersion(stem);
    if (auto file = content_.file(path)) return file;
    return path.starts_with("res/") ? content_.file(path.substr(4)) : std::nullopt;
}

}
