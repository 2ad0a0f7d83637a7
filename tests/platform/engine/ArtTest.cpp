/*
 * Writes small pictures, sheets and fonts and checks the sizes they are shown with, what is
 * reported when they are bad, and when the texture cache lets them go. Tests reach the cache
 * through textures and the files through files() and art; a file changed through art alone can go
 * unnoticed for a while. Several checks count the textures left after releaseUnused, which spares
 * what a node still holds.
 */
#include "EngineFixture.h"
#include "engine/TextureCache.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ArtTest : public EngineFixture {
protected:
    /// Lines are 20 high; "A" and the space advance by 10, "B" by 15, and "C", whose fields come in another order
    /// and begin like one another, by 8.
    Font writeBitmapFont() {
        writePicture("fonts/gold.png", Image(64, 64), 2);
        // The numbers are pixels of a page of density 2, so they are halved: a line height of 40
        // becomes 20, and the kerning of -4 between B and A becomes -2.
        writeFile("fonts/gold.fnt", "common lineHeight=40 base=30\r\npage id=0 file=\"gold.png\"\r\n"
                                    "char id=65 x=0 y=0 width=20 height=30 xoffset=0 yoffset=2 xadvance=20\n"
                                    "char id=66 x=20 y=0 width=30 height=30 xoffset=0 yoffset=2 xadvance=30\n"
                                    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=20\n"
                                    "char xadvance=16 width=10 id=67 xoffset=0 x=50 yoffset=2 y=0 height=30\n"
                                    "kerning first=66 second=65 amount=-4\n");
        return {"fonts/gold.fnt"};
    }

    TextureCache& textures = engine().textures();
};

TEST_F(ArtTest, SizesFollowTheDensity) {
    writePicture("fine.png", Image(200, 100), 2);
    writeFile("fine.plist", "<plist><dict><key>frames</key><dict>"
                            "<key>coin</key><string>10 20 60 40</string>"
                            "<key>outside</key><string>190 0 60 40</string></dict></dict></plist>");
    // coin lies within the picture of 200 by 100; outside would reach to 190 + 60 = 250, so that
    // frame alone is reported and left out.
    EXPECT_TRUE(textures.loadSheet("fine.plist"));
    EXPECT_THAT(takeProblems(), ElementsAre(HasSubstr("outside")));

    const Ref<Sprite> sprite = scene->add<Sprite>("fine.png");
    EXPECT_EQ(sprite->size(), Size(100, 50));
    sprite->setPicture("#coin");
    textures.removeSheet("fine.plist");
    // The sprite still holds its frame of 60 by 40 pixels, so it stays 30 by 20 after the sheet is
    // gone; only the name can no longer be found.
    EXPECT_EQ(sprite->size(), Size(30, 20));
    EXPECT_FALSE(Picture::exists("#coin"));
}

TEST_F(ArtTest, MissingAndDamagedArtIsReportedAndLeftOut) {
    const std::string png = Image(64, 64).toPng();
    writeFile("cut.png", png.substr(0, 20));
    // In a PNG the width is the four bytes after the first 16; here it becomes 2147483647, far
    // more than the data can fill.
    writeFile("huge.png", png.substr(0, 16) + "\x7f\xff\xff\xff" + png.substr(20));
    writeFile("junk.fnt", "page file=");
    writeFile("junk.ttf", "not a font");
    for (const std::string name : {"absent.png", "#absent", "cut.png", "huge.png"}) {
        EXPECT_EQ(scene->add<Sprite>(name)->size(), Size());
        EXPECT_THAT(takeProblems(), ElementsAre(HasSubstr(name)));
    }
    for (const std::string name : {"absent.fnt", "junk.fnt", "junk.ttf"}) {
        EXPECT_GT(scene->add<Label>("12", Font{name})->width(), 0) << "the system font stands in";
        EXPECT_THAT(takeProblems(), ElementsAre(HasSubstr(name)));
    }
}

// A picture opened again is opened by its size as last read, but not once its file may have changed.
TEST_F(ArtTest, APictureOpenedAgainAfterItsFileChangedHasItsNewSize) {
    const auto openAfresh = [&] {
        textures.remove("swap.png");
        return Picture::load("swap.png").size();
    };
    writePicture("swap.png", Image(4, 4));
    EXPECT_EQ(openAfresh(), Size(4, 4));
    writePicture("swap.png", Image(8, 6));
    EXPECT_EQ(openAfresh(), Size(8, 6));
    art.write("swap.png", Image(2, 10).toPng());
    // art writes past files(), which may go on with the size it knew; forgetting the path makes
    // the next load read 2 by 10.
    files().forget(art.path() + "swap.png");
    EXPECT_EQ(openAfresh(), Size(2, 10));
}

// Only the sizes read on the screen that stands and on the one before it are kept, so that a long run keeps no more.
TEST_F(ArtTest, ThePictureSizesReadOnTheLastTwoScreensAreKeptAndNoOthers) {
    const auto sizeNow = [&] {
        textures.remove("kept.png");
        return Picture::load("kept.png").size();
    };
    const auto nextScreen = [&] {
        engine().runScene(create<SceneNode>());
        step();
    };
    writePicture("kept.png", Image(4, 4));
    EXPECT_EQ(sizeNow(), Size(4, 4));
    // Changed behind the back of the files, which keeps what was read.
    art.write("kept.png", Image(6, 6).toPng());
    nextScreen();
    // This reading counts for the present screen too, so it takes two more screens without one
    // before the size is dropped.
    EXPECT_EQ(sizeNow(), Size(4, 4));
    nextScreen();
    nextScreen();
    EXPECT_EQ(sizeNow(), Size(6, 6));
}

TEST_F(ArtTest, ANameFollowsFilesThatArriveLater) {
    EXPECT_FALSE(Picture::load("logo.png"));
    takeProblems();
    writePicture("logo.png", Image(4, 4));
    EXPECT_EQ(Picture::load("logo.png").size(), Size(4, 4));
    writePicture("update/logo.png", Image(8, 8));
    // The path is put in front, so the same name now finds the update, though the other file is
    // still there and was loaded before.
    files().addSearchPath("update", true);
    EXPECT_EQ(Picture::load("logo.png").size(), Size(8, 8));
}

TEST_F(ArtTest, ReleasingOnExitDropsTheArtOfTheSceneThatLeaves) {
    for (const char* name : {"old.png", "kept.png", "preloaded.png"})
        writePicture(name, Image(4, 4));
    textures.preload("preloaded.png", note("loaded"));
    EXPECT_THAT(notes, IsEmpty());
    scene->add<Sprite>("old.png");
    // Runs as the old scene leaves. The next scene already holds kept.png, so that one stays,
    // while old.png goes with its scene and no node shows preloaded.png.
    scene->addExitHandler(call([&] { textures.releaseUnused(); }));
    const Owned<SceneNode> next = create<SceneNode>();
    next->add<Sprite>("kept.png");
    engine().runScene(next);
    step();
    EXPECT_THAT(notes, ElementsAre("loaded"));
    EXPECT_EQ(textures.size(), 1U);
}

// Each visit makes its own nodes, so without this a screen's shared art is decoded again in the frames that first
// show it, and a sweep that plays every few seconds after each release.
TEST_F(ArtTest, WhatAKindOfSceneShowsInPlayOnEveryVisitIsFetchedAtEntryAndWhatItShowsAgainIsKept) {
    for (const char* name : {"chrome.png", "first.png", "second.png", "sweep.png"})
        writePicture(name, Image(4, 4));
    const auto release = [&] {
        textures.releaseUnused();
        step();
    };
    const auto visit = [&](const std::vector<const char*>& shown) {
        engine().runScene(create<SceneNode>());
        step();
        for (const char* name : shown)
            Picture::load(name);
        release();
    };
    visit({"chrome.png", "first.png"});
    // Only chrome.png is shown on both visits, so it alone is fetched when the third begins.
    visit({"chrome.png", "second.png"});
    EXPECT_EQ(textures.size(), 0U);
    visit({});
    EXPECT_EQ(textures.size(), 1U) << "the chrome, fetched at entry and kept while the scene stands";

    Picture::load("sweep.png");
    release();
    Picture::load("sweep.png");
    release();
    EXPECT_EQ(textures.size(), 2U) << "the sweep, asked for again";
    visit({});
    visit({});
    EXPECT_EQ(textures.size(), 0U) << "the last two visits showed nothing";
}

TEST_F(ArtTest, AFontIsReleasedOnlyWithItsLastLabel) {
    const Ref<Label> label = scene->add<Label>("A", writeBitmapFont());
    const auto release = [&] {
        textures.releaseUnused();
        step();
    };
    release();
    // The label still holds the font after the release, so B can be measured though it was not
    // shown before.
    label->setText("B");
    EXPECT_EQ(label->width(), 15);
    label->removeFromParent();
    release();
    EXPECT_EQ(textures.size(), 0U);
}

TEST_F(ArtTest, LabelsMeasureAndWrapAtOnce) {
    struct Case {
        const char* text;
        double maxWidth;
        Size size;
    };
    // A width of 0 sets no limit. BA is 15 + 10 - 2 = 23 with its kerning. AA AA is exactly 50 and
    // fits, the spaces where a line breaks are not counted, and five B of 15 each within 31 go two
    // to a line, in three lines.
    const Case cases[] = {
        {"", 0, {0, 0}},          {"AB", 0, {25, 20}},     {"BA", 0, {23, 20}},
        {"a?\xff", 0, {10, 20}},  {"A\nBB", 0, {30, 40}},  {"AA AA A", 50, {50, 40}},
        {"AA  BB", 45, {30, 40}}, {"BBBBB", 31, {30, 60}}, {"CA", 0, {18, 20}},
    };
    const Ref<Label> label = scene->add<Label>("", writeBitmapFont());
    for (const auto& [text, maxWidth, size] : cases) {
        label->setMaxLineWidth(maxWidth);
        label->setText(text);
        EXPECT_EQ(label->size(), size) << text;
    }
    label->setLineHeight(30);
    // A height of 0 leaves the height to the text, here one line of 30.
    label->setDimensions({100, 0});
    EXPECT_EQ(label->size(), Size(100, 30));
}

}
}
