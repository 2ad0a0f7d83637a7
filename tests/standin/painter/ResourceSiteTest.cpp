/*
 * Checks what a ResourceSite answers for a path: packs as zips, their versions, single files and
 * the signed script pack. Each test writes recipes, builds a Content over them and compares the
 * site's answers with that Content or with another one over the same recipes. The cache folder
 * outlives each Content, so a later one in the same test finds what an earlier one kept there.
 */
#include "painter/ResourceSite.h"
#include "Recipes.h"
#include "shell/PackManager.h"
#include "shell/Signature.h"
#include "shell/detail/Disk.h"

#include <filesystem>

namespace standin {
namespace {

using Site = Recipes;

TEST_F(Site, ServesPacksVersionsAndSingleFiles) {
    // Two YAML documents in one recipe: a pack, which has a zip and a version, and a loose group,
    // whose files are served only one by one. The font b.fnt also brings the b.png asked for
    // below.
    write("a.yaml", "pack: shop\nfiles: {a.txt: hello, b.fnt: font 12}\n---\nloose: sale\nfiles: {c.txt: single}");
    const Content content(options());
    const ResourceSite site(content, folder.path() + "keys");
    EXPECT_TRUE(site.get("/res/shop.zip") == content.packZip("res/shop"));
    EXPECT_EQ(site.get("res/shop.md5"), content.packVersion("res/shop"));
    for (const char* path : {"shop/a.txt", "res/shop/a.txt", "test/shop/a.txt?t=1"})
        EXPECT_EQ(site.get(path), "hello") << path;
    EXPECT_EQ(site.get("sale/c.txt"), "single");
    EXPECT_TRUE(site.get("shop/b.png"));
    // Nothing is served for an empty path, the zip of a loose group, an unknown pack or an unknown
    // file. A path with `..` is refused even where it would lead back to a served file, as the
    // last one does.
    for (const char* path :
         {"", "res/sale.zip", "res/other.md5", "shop/z.txt", "../keys/update-signing.key", "shop/../shop/a.txt"})
        EXPECT_FALSE(site.get(path)) << path;
}

TEST_F(Site, PacksAreTheSameWithoutAPlaceToKeepThem) {
    write("a.yaml", "pack: shop\nfiles: {a.txt: hello, b.png: rect 4x4 #ff000080}");
    // A plain file named `blocked` stands where the cache's parent folder would have to be, so
    // that cache cannot be created.
    folder.write("blocked", "");
    const Content kept(options()), unkept(options({}, "blocked/cache"));
    const auto zip = kept.packZip("res/shop");
    // Without this, two missing zips would compare as equal below.
    ASSERT_TRUE(zip);
    EXPECT_TRUE(unkept.packZip("res/shop") == zip);
}

TEST_F(Site, APackZippedAgainFromItsKeptPaintingsIsTheSame) {
    // The pack has two equal pictures, two equal texts and an empty file, so contents that
    // coincide must still come out under each name.
    write("a.yaml", "pack: shop\nfiles: {a.txt: hello, b.png: rect 4x4 #ff000080, c.png: rect 4x4 #ff000080, "
                    "d.txt: '', e.txt: hello}");
    const auto zip = Content(options()).packZip("res/shop");
    ASSERT_TRUE(zip);
    int removed = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.path() + "cache"))
        if (file.path().extension() == ".zip") removed += static_cast<int>(std::filesystem::remove(file.path()));
    // Exactly one zip was kept and is now gone, while the rest of the cache stays. Otherwise the
    // next Content could simply hand out the old zip.
    ASSERT_EQ(removed, 1);
    EXPECT_TRUE(Content(options()).packZip("res/shop") == zip);
}

// A served zip is the cache's file itself, shared without a copy: what a client holds stays as it was served while
// the pack changes and the cache lets the old zip go.
TEST_F(Site, AServedZipStaysAsItWasWhileThePackChanges) {
    namespace fs = std::filesystem;
    write("a.yaml", "pack: shop\nfiles: {a.txt: first, b.png: rect 4x4 #ff000080}");
    const Content before(options());
    const ResourceSite site(before, folder.path() + "keys");
    const auto held = site.answer("res/shop.zip");
    ASSERT_TRUE(held);
    const std::string asServed(held->body.view());
    ASSERT_TRUE(fs::exists(held->keptIn));
    EXPECT_EQ(platform::disk::read(held->keptIn), asServed);

    write("a.yaml", "pack: shop\nfiles: {a.txt: second, b.png: rect 4x4 #00ff0080}");
    const Content after(options());
    const auto changed = ResourceSite(after, folder.path() + "keys").answer("res/shop.zip");
    ASSERT_TRUE(changed);
    // Changed contents are kept under another path, so removing the old file below leaves the new
    // zip alone.
    EXPECT_NE(changed->keptIn, held->keptIn);
    fs::remove(held->keptIn);

    EXPECT_TRUE(held->body == asServed);
    platform::ZipReader zip(held->body);
    const auto first = zip.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bytes, "first");
    EXPECT_EQ(platform::ZipReader(changed->body).next()->bytes, "second");
}

TEST_F(Site, SignsTheScriptPackWithTheKeyOfItsProfile) {
    write("a.yaml", "");
    const Content content(options());
    // `site` and `again` share a key folder and so must share a key pair; `other` has a folder and
    // a key of its own.
    const ResourceSite site(content, folder.path() + "one"), again(content, folder.path() + "one"),
        other(content, folder.path() + "two");
    const std::string zip = site.get("DYNAMICALLY_REPLACED_FILE_NAME.zip").value();
    const std::string signature = site.get("DYNAMICALLY_REPLACED_FILE_NAME.zip.sig").value();
    // The signature covers the version together with the zip, so the check needs both, joined in
    // the same way.
    const std::string signedBytes = platform::signedPackBytes(site.get("script.md5").value(), zip);
    EXPECT_TRUE(platform::verifySignature(signedBytes, signature, again.publicKey()));
    EXPECT_FALSE(platform::verifySignature(signedBytes, signature, other.publicKey()));
}

}
}
