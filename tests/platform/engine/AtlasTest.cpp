#include "engine/render/Atlas.h"
#include "EngineFixture.h"

#include <GLES2/gl2.h>

#include <random>
#include <set>

namespace platform {
namespace {

/// A drawing context is needed for the pages, but the atlas is one of the test's own.
class AtlasTest : public EngineFixture {
protected:
    AtlasTest() : EngineFixture({.frameSize = {64, 64}}) { engine().surface(); }

    /// Padding included.
    std::unique_ptr<AtlasRegion> add(int width, int height, Color fill = {}) {
        return atlas.upload(Image(width, height, fill), false);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            atlas.beginFrame();
    }
    /// Of the middle of the region, as its page holds it.
    static Color middleOf(const AtlasRegion& region) {
        GLuint reader = 0;
        glGenFramebuffers(1, &reader);
        glBindFramebuffer(GL_FRAMEBUFFER, reader);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, region.page().name, 0);
        Color pixel;
        glReadPixels(region.spot().left + region.width() / 2, region.spot().top + region.height() / 2, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, &pixel);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &reader);
        return pixel;
    }

    /// Its pages are made as images come, once there is a context.
    Atlas atlas;
};

constexpr std::int64_t kPageBytes = 2048 * 2048 * 4;

bool overlap(const AtlasRegion& one, const AtlasRegion& other) {
    const auto [left, top] = one.spot();
    const auto [otherLeft, otherTop] = other.spot();
    return left < otherLeft + other.width() && otherLeft < left + one.width() && top < otherTop + other.height() &&
           otherTop < top + one.height();
}

TEST_F(AtlasTest, AnImageThatGoesLeavesItsPlaceToTheNextThatFits) {
    std::vector<std::unique_ptr<AtlasRegion>> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(add(100, 50));
    const AtlasRegion::Spot second = row[1]->spot(), last = row[3]->spot();
    row[1].reset();
    row[3].reset();

    const auto narrower = add(60, 50);
    EXPECT_EQ(narrower->spot().left, second.left);
    EXPECT_EQ(narrower->spot().top, second.top);
    // The end of the row went back to the shelf, so a wide image goes on where the last one was.
    const auto wider = add(300, 50);
    EXPECT_EQ(wider->spot().left, last.left);
    EXPECT_EQ(wider->spot().top, last.top);
    EXPECT_EQ(&wider->page(), &row[0]->page());
}

TEST_F(AtlasTest, AShelfThatEmptiesTakesImagesOfAnyHeight) {
    const auto low = add(200, 20);
    auto tall = add(500, 300);
    const auto above = add(200, 100);
    const int freedTop = tall->spot().top;
    tall.reset();

    // Cut to the height that they need, one row under the other, the second taking the rest.
    std::vector<std::unique_ptr<AtlasRegion>> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back(add(500, 140));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rows[i]->spot().top, i < 4 ? freedTop : freedTop + 144) << i;
    EXPECT_EQ(rows[7]->spot().top + rows[7]->height(), above->spot().top - 20);
    // No room is left there, so it goes above the rest.
    EXPECT_GE(rows[8]->spot().top, above->spot().top + above->height());
    EXPECT_EQ(low->spot().top, 0);
}

TEST_F(AtlasTest, APageThatHoldsLittleGoesOnceTheOthersHaveRoomAndItsImagesAreCopiedOff) {
    // Nearly two pages of images, most of which then go.
    std::vector<std::unique_ptr<AtlasRegion>> many;
    for (int i = 0; i < 140; ++i)
        many.push_back(add(500, 250, Color::grey(i)));
    const AtlasPage* first = &many.front()->page();
    const AtlasPage* second = &many.back()->page();
    ASSERT_NE(first, second);
    std::unique_ptr<AtlasRegion> kept = std::move(many.back());
    many.resize(10);
    frames(60);
    EXPECT_EQ(&kept->page(), second) << "a page is left to fill for a second";

    frames(40);
    EXPECT_TRUE(kept->isResident());
    EXPECT_EQ(&kept->page(), first);
    EXPECT_EQ(atlas.usage().bytes, kPageBytes);
    EXPECT_EQ(middleOf(*kept), Color::grey(139));
    EXPECT_EQ(middleOf(*many.front()), Color::grey(0));
}

TEST_F(AtlasTest, APageOpenedForWhatAnotherGaveUpIsKept) {
    // Room on the first page, but only for low images.
    std::vector<std::unique_ptr<AtlasRegion>> low;
    for (int i = 0; i < 4 * 2048 / 64; ++i)
        low.push_back(add(500, 60));
    std::unique_ptr<AtlasRegion> large = add(514, 514, Color::grey(9));
    for (std::size_t i = 0; i < low.size(); i += 2)
        low[i].reset();

    frames(100);
    ASSERT_TRUE(large->isResident());
    const AtlasPage* opened = &large->page();
    frames(200);
    EXPECT_EQ(&large->page(), opened);
    EXPECT_EQ(middleOf(*large), Color::grey(9));
    EXPECT_EQ(atlas.usage().bytes, 2 * kPageBytes);
}

// Whatever the order in which images come and go, no two that are still wanted share a pixel, and the pages hold
// as much as they did before.
TEST_F(AtlasTest, PlacesNeverOverlapAsImagesComeAndGo) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(4, 514);
    std::vector<std::unique_ptr<AtlasRegion>> wanted;
    std::set<const AtlasPage*> pages;
    for (int round = 0; round < 3000; ++round) {
        if (!wanted.empty() && (random() % 5 < 2 || wanted.size() > 60))
            wanted.erase(wanted.begin() + static_cast<std::ptrdiff_t>(random() % wanted.size()));
        else
            wanted.push_back(add(side(random), side(random) / 2));
        if (round % 10 == 0) atlas.beginFrame();
    }
    for (const auto& region : wanted) {
        const AtlasPage& page = region->page();
        if (region->isResident()) pages.insert(&page);
        EXPECT_LE(region->spot().left + region->width(), page.width);
        EXPECT_LE(region->spot().top + region->height(), page.height);
    }
    for (std::size_t i = 0; i < wanted.size(); ++i)
        for (std::size_t j = i + 1; j < wanted.size(); ++j)
            if (&wanted[i]->page() == &wanted[j]->page() && wanted[i]->isResident())
                EXPECT_FALSE(overlap(*wanted[i], *wanted[j])) << i << " and " << j;
    EXPECT_LE(pages.size(), 3U) << "sixty images of at most half a page's width and a quarter of its height";
}

}
}
