/*
 * Builds small scenes from pictures, text and shapes with known colours, has the engine draw them,
 * and compares single pixels, ink boxes or counters with values worked out by hand. In the larger
 * group, positions are in design units at two pixels to a unit: a test changes the scene, takes a
 * capture into a shared image, then samples that image, so a sample is only as fresh as the last
 * capture. The offscreen group works at ten units to a pixel and looks at which frames, and which
 * parts of them, are really drawn. Tests of loading play the part of the decoding thread
 * themselves by collecting fetch tasks and running them at a chosen moment. Static counters of
 * decodes, renders and uploads run on from test to test, so they are read first and compared as
 * differences.
 */
#include "engine/render/Renderer.h"
#include "EngineFixture.h"
#include "core/Clock.h"
#include "engine/TextureCache.h"
#include "engine/render/Surface.h"
#include "engine/render/Texture.h"
#include "engine/text/FontCache.h"
#include "engine/text/Typeface.h"

#include <GLES2/gl2.h>
#include <chrono>
#include <fmt/core.h>
#include <thread>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack = Color::black(), kWhite;
// With the 200 by 100 design below, frames are 400 by 200 pixels. The expected values in the tests
// are worked out from these two numbers, so changing either one moves nearly every sample point.
constexpr int kPixelsPerUnit = 2;
constexpr Size kDesign{200, 100};

// Allows two steps of rounding in each of red, green and blue, for results of blending and
// averaging. Alpha is not compared; use plain equality where it matters.
MATCHER_P(Looks, color, "") {
    return std::abs(arg.r - color.r) <= 2 && std::abs(arg.g - color.g) <= 2 && std::abs(arg.b - color.b) <= 2;
}

/// Red above blue on the left; the right half is transparent.
Image flag(int side) {
    // Pixels in the right half are never written and keep what a new image holds. Row 0 is the
    // top, so the red rows come first; with side 80, red is x 0 to 39 and y 0 to 39.
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side / 2; ++x)
            image.at(x, y) = y < side / 2 ? kRed : kBlue;
    return image;
}

// Every test starts with flag.png in place: 80 pixels written at a scale of 2, so 40 units square.
// Its coloured half is 20 units wide, blue for the lower 20 units and red for the upper 20, which
// is where most sample points come from.
class RendererTest : public EngineFixture {
protected:
    explicit RendererTest(EngineOptions::Output output = EngineOptions::Output::None)
        : EngineFixture({.output = output, .frameSize = kDesign * kPixelsPerUnit, .designSize = kDesign}) {
        writePicture("flag.png", flag(80), 2);
    }

    // Replaces the frame that at() and inkBox() read. Call it after a change to the scene and
    // before sampling, or the samples still show the earlier state.
    void draw() { frame = engine().capture(); }
    // Design y runs up while image rows run down, hence the flip. For example, at(10, 30) reads
    // column 20 and row 200 - 1 - 60 = 139. A y of 100 would give row -1, so points must stay
    // below the top edge of the design.
    Color at(int x, int y) const { return frame.at(x * kPixelsPerUnit, frame.height() - 1 - y * kPixelsPerUnit); }
    // Anchored at the lower-left corner, so the position given is where the picture starts and a
    // sample point can be found by plain addition.
    static Ref<Sprite> addSprite(const Ref<Node>& parent, std::string_view picture, Vec2 corner = {}) {
        return parent->add<Sprite>({.anchor = anchors::bottomLeft, .position = corner}, picture);
    }
    /// The box, in design units, around all that is not black.
    Rect inkBox() const {
        // The limits start inside out, so the first pixel that is not black sets all four. Right
        // and bottom are one past the last such pixel, which makes the differences below true
        // widths. With nothing drawn the pixel box keeps a negative size and cannot pass for a
        // real one.
        int left = frame.width(), right = 0, top = frame.height(), bottom = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.at(x, y) == kBlack) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        }
        // Maps a pixel (x, y) to (x / 2, 100 - y / 2). A pixel box at left 60, top 100, 80 wide
        // and 60 high becomes x 30 to 70 and y 20 to 50, that is Rect{30, 20, 40, 30}.
        const Transform toDesign = Transform::of({0, kDesign.height}, 0, 1.0 / kPixelsPerUnit, -1.0 / kPixelsPerUnit);
        return toDesign.apply(Rect{1.0 * left, 1.0 * top, 1.0 * (right - left), 1.0 * (bottom - top)});
    }

    Image frame;
};

TEST_F(RendererTest, SpritesStandUprightAndFramesCutTheirSheet) {
    // The frame takes columns 0 to 35 and rows 44 to 79 of the flag, which are all blue because
    // blue begins at row 40. Had the rows been counted from the bottom, the cut would be red. It
    // is 18 units square, so (110, 15) is still inside the sprite placed at x 100.
    writeFile("flag.plist",
              "<plist><dict><key>frames</key><dict><key>low</key><string>0 44 36 36</string></dict></dict></plist>");
    engine().textures().loadSheet("flag.plist");
    addSprite(scene, "flag.png");
    // Flipping keeps the sprite on x 50 to 90 and moves its coloured half to 70 to 90, so (80, 30)
    // turns red.
    addSprite(scene, "flag.png", {50, 0})->setFlippedX(true);
    addSprite(scene, "#low", {100, 0});
    draw();
    EXPECT_THAT((std::vector{at(10, 30), at(10, 10), at(30, 30), at(80, 30), at(110, 15)}),
                ElementsAre(kRed, kBlue, kBlack, kRed, kBlue));
}

/// A kind of sprite that marks its lower-left corner green over its picture.
class MarkedSprite final : public Sprite {
public:
    using Sprite::Sprite;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override {
        // The picture goes first, as the square would otherwise be hidden under it. The square is
        // given in the sprite's own units from its lower-left corner, so at x 120 it covers 120 to
        // 125.
        Sprite::draw(canvas, pen);
        canvas.fillRect(pen.tinted(kGreen), {0, 0, 5, 5});
    }
};

TEST_F(RendererTest, ASpriteShowsWhatItGainsAfterAFrameAndItsKindsDrawTheirOwn) {
    const Ref<Sprite> sprite = addSprite(scene, "flag.png");
    // Stretched evenly from 40 to 80 units, the coloured half reaches x 40, so (37, 10) is blue at
    // first.
    sprite->setFixedSize({80, 40});
    scene->add<MarkedSprite>({.anchor = anchors::bottomLeft, .position = {120, 0}}, "flag.png");
    draw();
    EXPECT_THAT((std::vector{at(10, 10), at(37, 10), at(90, 10), at(122, 2), at(130, 10)}),
                ElementsAre(kBlue, kBlue, kBlack, kGreen, kBlue));

    // Now the left 10 units stay as they are and the other 30 are stretched over 70. Of those 30,
    // 10 are coloured and come out about 23 wide, so the colour ends near x 33 and (37, 10) turns
    // black. The sprite has been drawn once by now, so anything kept from that frame has to give
    // way to the insets and the child.
    sprite->setInsets({.left = 10});
    const Ref<Sprite> child = addSprite(sprite, "flag.png", {85, 0});
    draw();
    EXPECT_THAT((std::vector{at(5, 10), at(37, 10), at(90, 10)}), ElementsAre(kBlue, kBlack, kBlue))
        << "the border keeps its size, and the child shows";

    child->removeFromParent();
    step();
    draw();
    EXPECT_EQ(at(90, 10), kBlack);
}

TEST_F(RendererTest, BlendsAddsGreysAndCascadesInOneCall) {
    const auto addSquare = [&](const Ref<Node>& parent, Color color, double x) {
        return parent->add<ColorLayer>({.position = {x, 0}}, color, Size{20, 20});
    };
    addSquare(scene, kRed, 0);
    // Half-transparent green over red leaves 255 * 127 / 255 = 127 of the red and adds 128 of
    // green. The additive square further on keeps the full 255 of red instead.
    addSquare(scene, {0, 255, 0, 128}, 0);
    addSquare(scene, kRed, 20);
    addSquare(scene, {0, 255, 0, 128}, 20)->setBlend(Blend::Additive);
    // Lowered by 20 units so that the red upper half lies in the strip that is sampled. Pure red
    // turns into grey 54, about 21 percent of 255; a plain average of the channels would give 85.
    addSprite(scene, "flag.png", {40, -20})->setGrey(true);
    const Ref<Node> faded = scene->add<Node>();
    faded->setOpacity(128);
    faded->setCascadeOpacity(true);
    // The inner call returns the square at x 100, which becomes the parent of the second one, so
    // that one starts at x 120. The first takes the holder's opacity of 128. It is not set to
    // cascade itself, so its child stays fully white.
    addSquare(addSquare(faded, kWhite, 100), kWhite, 20);
    draw();

    EXPECT_THAT(at(10, 10), Looks(Color{127, 128, 0}));
    EXPECT_THAT(at(30, 10), Looks(Color{255, 128, 0}));
    EXPECT_THAT(at(50, 10), Looks(Color::grey(54)));
    EXPECT_THAT(at(110, 10), Looks(Color::grey(128)));
    EXPECT_EQ(at(130, 10), kWhite) << "a child that does not cascade stops it";
    // Plain, additive, grey and faded quads of both solid colour and picture are in this scene, so
    // none of these may start a call of its own.
    EXPECT_EQ(engine().drawCalls(), 1);
}

TEST_F(RendererTest, StencilsCutByAlphaInvertNestAndMove) {
    const Ref<ClipStencil> outer = scene->add<ClipStencil>();
    // With the threshold not yet set, the whole square of the flag lets content through, its
    // transparent half included, so (30, 10) is green. Only (60, 10), outside the picture, is cut.
    outer->setStencil(addSprite(scene, "flag.png"));
    const Ref<ClipStencil> inner = outer->add<ClipStencil>();
    inner->add<ColorLayer>(kGreen);
    scene->add<ColorLayer>({.position = {150, 0}}, kWhite);
    // Draws anew on every call and reads the same four points: the flag's blue part, its red part,
    // its transparent half, and a spot beside it. The white layer comes after the clip in the
    // scene, so it would show a stencil state that was left on.
    const auto samples = [&] {
        draw();
        EXPECT_EQ(at(160, 10), kWhite) << "what follows a clip is not cut";
        return std::vector{at(10, 10), at(10, 30), at(30, 10), at(60, 10)};
    };
    EXPECT_THAT(samples(), ElementsAre(kGreen, kGreen, kGreen, kBlack));

    // The transparent right half now falls below the threshold and is cut as well, which turns
    // (30, 10) black.
    outer->setAlphaThreshold(0.05);
    EXPECT_THAT(samples(), ElementsAre(kGreen, kGreen, kBlack, kBlack));

    // The dot is never added as a child; it belongs to the scene only as a stencil, yet it must
    // still run its action below. Inverted, it cuts a hole of radius 5 around (10, 10) and leaves
    // the rest to the outer stencil.
    const Owned<DrawNode> hole = create<DrawNode>();
    hole->drawDot({10, 10}, 5, kWhite);
    inner->setStencil(hole);
    inner->setInverted(true);
    EXPECT_THAT(samples(), ElementsAre(kBlack, kGreen, kBlack, kBlack));

    // The outer clip now passes what lies outside the flag's coloured half, so (30, 10) shows. The
    // action carries the hole to (60, 10), which would otherwise be green too: black there proves
    // that the stencil moved.
    outer->setInverted(true);
    hole->run(act::moveBy(0.5, {50, 0}));
    wait(0.5);
    EXPECT_THAT(samples(), ElementsAre(kBlack, kBlack, kGreen, kBlack));
}

TEST_F(RendererTest, RectanglesClipNestedAndTurned) {
    const Ref<ClipRect> outer = scene->add<ClipRect>(Rect{20, 20, 100, 100});
    // Placed at (50, 30), this rectangle covers x 30 to 70 and y 10 to 50. The outer one begins at
    // y 20, so what is left is 40 by 30 units.
    const Ref<ClipRect> inner = outer->add<ClipRect>({.position = {50, 30}}, Rect{-20, -20, 40, 40});
    inner->add<ColorLayer>({.position = {-100, -50}}, kGreen);
    draw();
    EXPECT_EQ(inkBox(), (Rect{30, 20, 40, 30}));

    // The turned square is a diamond that reaches 20 times the root of 2, about 28 units, from
    // (50, 30). So (74, 30) comes inside, the old corner at (68, 48) falls outside, and (50, 15)
    // lies in the diamond but under the outer clip's lower edge at y 20.
    inner->setRotation(45);
    draw();
    EXPECT_THAT((std::vector{at(74, 30), at(68, 48), at(50, 15)}), ElementsAre(kGreen, kBlack, kBlack));
}

TEST_F(RendererTest, ProgressUncoversItsPicture) {
    using Sweep = Progress::Sweep;
    writePicture("disc.png", Image(40, 40, kGreen));
    const Ref<Progress> progress = scene->add<Progress>({.position = {20, 20}}, "disc.png");
    progress->setPercent(25);
    // The picture covers 0 to 40 both ways, so a quarter is 20 by 20 for the turning sweeps and a
    // strip of 10 for the straight ones. Both turning sweeps start at the top: clockwise fills the
    // upper right, counter-clockwise the upper left.
    const std::pair<Sweep, Rect> cases[] = {
        {Sweep::Clockwise, {20, 20, 20, 20}},
        {Sweep::CounterClockwise, {0, 20, 20, 20}},
        {Sweep::RightToLeft, {30, 0, 10, 40}},
        {Sweep::BottomToTop, {0, 0, 40, 10}},
    };
    for (const auto& [sweep, expected] : cases) {
        progress->setSweep(sweep);
        draw();
        EXPECT_EQ(inkBox(), expected);
    }
}

TEST_F(RendererTest, PolygonsMayBeConcaveAndBordered) {
    // The third point pulls the top edge down to y 30 in the middle. At y 60 the arms span x 10 to
    // 30 and 70 to 90, so (50, 60) is black unless the notch is filled by mistake. The point (50,
    // 9) lies one unit below the shape and can only be red from the border.
    const Vec2 notched[] = {{10, 10}, {10, 90}, {50, 30}, {90, 90}, {90, 10}};
    scene->add<DrawNode>()->drawPolygon(notched, kGreen, 2, kRed);
    draw();
    EXPECT_THAT((std::vector{at(15, 60), at(85, 60), at(50, 60), at(50, 9)}),
                ElementsAre(kGreen, kGreen, kBlack, kRed));
}

TEST_F(RendererTest, TextFillsItsBoxAndIsSharpAtAnyScale) {
    const Ref<Label> label = scene->add<Label>({.position = {100, 50}}, "HH", Font::system(10));
    for (const double scale : {1.0, 2.0, 6.0}) {
        label->setScale(scale);
        draw();
        const Rect ink = inkBox(), box = label->worldBox();
        EXPECT_NEAR(ink.center().x, 100, 1);
        EXPECT_NEAR(ink.center().y, 50, scale);
        EXPECT_NEAR(ink.width / box.width, 0.9, 0.06);

        // A row near the top crosses four stems, each with two edges that are at most two pixels soft.
        const int row = static_cast<int>((kDesign.height - ink.top() + ink.height / 5) * kPixelsPerUnit);
        // Text is white on black, so a value between the two marks a pixel that an edge covers in
        // part. The row lies a fifth of the way down the letters, above the bar of the H. Two
        // letters with two stems each give 4 * 2 * 2 = 16 soft pixels at most, whatever the scale;
        // enlarged glyphs of a small size would have wider edges.
        const auto isSoft = [](Color pixel) { return pixel.r > 20 && pixel.r < 235; };
        EXPECT_LE(std::count_if(&frame.at(0, row), &frame.at(0, row + 1), isSoft), 16);
    }
    const Rect plain = inkBox();
    // The label still has the last scale of the loop, 6, so an outline of 0.5 grows the ink by 3
    // units on each side.
    label->setOutline(kRed, 0.5);
    draw();
    EXPECT_NEAR(inkBox().x, plain.x - 3, 0.6);
    EXPECT_NEAR(inkBox().top(), plain.top() + 3, 0.6);
}

// A frame that renders or uploads glyphs itself is held up by them.
TEST_F(RendererTest, GlyphsAreReadyBeforeTheFramesThatDrawThem) {
    const Ref<Node> holder = scene->add<Node>();
    const Ref<Label> label = holder->add<Label>({.position = {100, 50}}, "Win", Font::system(10));
    Typeface& face = engine().fonts().typeface(label->font());
    const int renders = Typeface::lateRenders(), uploads = Label::lateUploads();
    // Gives the totals since the counters were read, not those of one draw. A late glyph at any
    // stage therefore fails the later checks too, and the first one that fails names the cause.
    const auto drawnAhead = [&] {
        draw();
        return std::pair{Typeface::lateRenders() - renders, Label::lateUploads() - uploads};
    };

    EXPECT_EQ(drawnAhead(), std::pair(0, 0));
    label->setText("1,250");
    EXPECT_EQ(drawnAhead(), std::pair(0, 0)) << "new text";
    holder->setScale(1.5);
    EXPECT_EQ(drawnAhead(), std::pair(0, 0)) << "a new size";
    label->setOutline(kRed, 0.5);
    EXPECT_EQ(drawnAhead(), std::pair(0, 0)) << "an outline";

    // A counting label has every digit at hand.
    face.glyph('7', {30, 0});
    // Size 30 is 10 units at 2 pixels each and the holder's scale of 1.5. Neither this sign nor
    // the 7 occurs in the text shown, so asking for them would raise the count had they not been
    // prepared along with it.
    face.glyph('.', {30, 0});
    EXPECT_EQ(Typeface::lateRenders(), renders);
}

// In play glyphs are rendered on a thread of their own, and a frame whose text has yet to come is held back. Text that
// grows is rendered at a few steps that each cover several sizes, and once it is still again it is as sharp as ever.
class LiveRendererTest : public RendererTest {
protected:
    LiveRendererTest() : RendererTest(EngineOptions::Output::Offscreen) {}
};

TEST_F(LiveRendererTest, FramesOfPlayRenderNoGlyphsAndGrowingTextOnlyAtSteps) {
    const Ref<Node> holder = scene->add<Node>();
    const Ref<Label> label = holder->add<Label>({.position = {100, 50}}, "Win", Font::system(10));
    const int renders = Typeface::renders(), late = Typeface::lateRenders(), uploads = Label::lateUploads();
    // Renders as play does until a frame is really drawn, since a frame may be held back while
    // glyphs are on their way. The redraw request is needed because an unchanged scene would not
    // be drawn again and the count would never move. After 1000 tries it gives up and returns the
    // pixels as they are.
    const auto showLive = [&] {
        const std::int64_t drawn = engine().framesDrawn();
        for (int tries = 0; tries < 1000 && engine().framesDrawn() == drawn; ++tries) {
            engine().redrawNextFrame();
            engine().render();
            if (engine().framesDrawn() == drawn) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return engine().surface().renderer().readPixels();
    };
    const auto atRest = [&] {
        draw();
        return frame;
    };

    // Taken before any capture, so that the glyphs of the picture compared with it cannot have
    // been made ready by that capture.
    const Image first = showLive();
    EXPECT_TRUE(first.toPng() == atRest().toPng()) << "the first frame shown has the whole text";

    const int before = Typeface::workerRenders();
    constexpr int kSteps = 30;
    for (int step = 1; step <= kSteps; ++step) {
        // Step 30 gives a scale of exactly 2, so the text ends at 40 pixels. Each size gets a
        // single render, with no wait for its glyphs, as in an animation.
        holder->setScale(1 + 1.0 * step / kSteps);
        engine().render();
    }
    for (int frames = 0; frames < 30; ++frames)
        showLive();
    EXPECT_TRUE(showLive().toPng() == atRest().toPng()) << "still text is drawn at its own size";
    // From 20 to 40 pixels, sizes one by one would render the three letters 21 times; the steps and the size it
    // comes to rest at, 6 times at most.
    EXPECT_THAT(Typeface::workerRenders() - before, testing::AllOf(testing::Ge(3), testing::Le(6 * 3)));
    EXPECT_EQ(Typeface::renders(), renders) << "none rendered on the game's thread";
    EXPECT_EQ(Typeface::lateRenders(), late);
    EXPECT_EQ(Label::lateUploads(), uploads) << "each is on the card before the frame that draws it";
}

// Its pixels are not kept once they are on the graphics card.
TEST_F(RendererTest, AGlyphWhosePageWentIsRenderedAgainFromItsFont) {
    const Ref<Label> label = scene->add<Label>({.position = {100, 50}}, "H", Font::system(10));
    draw();
    const std::string shown = frame.toPng();
    // Size 20 is what the label is drawn at, 10 units at 2 pixels each, so this is the glyph just
    // shown and not a new one. Unloading its texture after the first draw forces the second to
    // make the pixels anew.
    const Glyph& glyph = engine().fonts().typeface(label->font()).glyph('H', {20, 0});
    ASSERT_TRUE(glyph.picture);
    glyph.picture.data()->texture->unload();
    draw();
    EXPECT_EQ(frame.toPng(), shown);
}

TEST_F(RendererTest, BitmapGlyphsHangFromTheTopOfTheirLine) {
    // The page is flag.png at 2 pixels to a unit, so these pixel values are halved: a line of 30
    // units, a glyph of 10 by 10, offsets of 2 and 5, an advance of 20. Aligned right in a box of
    // 100, the line starts at 80 and the ink at 82. Five units below the top at 30, it spans y 15
    // to 25.
    writeFile("flag.fnt", "common lineHeight=60\npage id=0 file=\"flag.png\"\n"
                          "char id=49 x=0 y=0 width=20 height=20 xoffset=4 yoffset=10 xadvance=40\n");
    const Ref<Label> label = scene->add<Label>({.anchor = anchors::bottomLeft}, "1", Font{"flag.fnt"});
    label->setDimensions({100, 30});
    label->setAlignment(TextAlign::Right);
    draw();
    EXPECT_EQ(inkBox(), (Rect{82, 15, 10, 10}));
    EXPECT_EQ(at(85, 20), kRed);
}

TEST_F(RendererTest, ShrunkPicturesAverageInsteadOfShimmering) {
    Image stripes(96, 96, kBlack);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; x += 2)
            stripes.at(x, y) = kWhite;
    // At 6 texels to a unit the picture is 16 units, or 32 pixels, wide: three texels to a pixel.
    // Columns alternate between black and white, so a true average is middle grey, while reading
    // single texels would give stripes.
    writePicture("stripes.png", stripes, 6);
    addSprite(scene, "stripes.png");
    draw();
    EXPECT_THAT(at(8, 8), Looks(Color::grey(128)));
}

// Sprites of one picture come one after another; each is sampled at the level its own size asks for.
TEST_F(RendererTest, ASpriteAfterOneOfTheSamePictureTakesTheLevelOfItsOwnSize) {
    Image stripes(96, 96, kBlack);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; x += 2)
            stripes.at(x, y) = kWhite;
    writePicture("stripes.png", stripes, 6);
    // Three times 16 units is 48 units or 96 pixels, one texel to a pixel, so this sprite needs
    // the finest level. The next one needs a smaller level of the same picture and must not
    // inherit this one's.
    addSprite(scene, "stripes.png")->setScale(3);
    // Two and a half texels to a pixel: sampled from the finest level, neighbouring pixels would differ.
    addSprite(scene, "stripes.png", {60, 0})->setScale(1.2);
    // Again, once the pixels of every level are on the card from the first.
    draw();
    draw();
    // The row of design height 8, flipped as in at(). Whole pixels are read here because at()
    // steps by two and would miss the difference between neighbours.
    const int row = frame.height() - 1 - 8 * kPixelsPerUnit;
    EXPECT_NE(frame.at(16, row), frame.at(17, row)) << "a texel to a pixel shows the stripes";
    for (int x = 64 * kPixelsPerUnit; x < 64 * kPixelsPerUnit + 4; ++x)
        EXPECT_THAT(frame.at(x, row), Looks(Color::grey(128))) << x;
}

// Each sprite of a run of one picture and size differs from the one before in one way, which it must show.
TEST_F(RendererTest, ASpriteAfterOneOfTheSamePictureShowsItsOwnTurnTintPictureAndClip) {
    writePicture("green.png", Image(80, 80, kGreen), 2);
    addSprite(scene, "flag.png");
    addSprite(scene, "flag.png", {40, 0})->setFlippedX(true);
    // Centred on (100, 20), it covers x 80 to 120. Half a turn brings the coloured half to the
    // right with blue above red, so (110, 30) is blue and (110, 10) red.
    scene->add<Sprite>({.position = {100, 20}}, "flag.png")->setRotation(180);
    addSprite(scene, "flag.png", {120, 0})->setColor(Color::grey(128));
    const Ref<Sprite> changing = addSprite(scene, "flag.png", {160, 0});
    addSprite(scene, "flag.png", {0, 50});
    // Lets through x 0 to 60. The sprite at x 50 is coloured up to 70, so it shows at 55 and is
    // cut at 65; the one at x 70 is cut whole. The sprite at x 100 comes after the clip and must
    // be whole again.
    const Ref<ClipRect> clip = scene->add<ClipRect>(Rect{0, 50, 60, 40});
    addSprite(clip, "flag.png", {50, 50});
    addSprite(clip, "flag.png", {70, 50});
    addSprite(scene, "flag.png", {100, 50});
    addSprite(scene, "flag.png", {150, 50})->setVisible(false);
    draw();
    EXPECT_THAT((std::vector{at(10, 30), at(10, 10), at(30, 30), at(50, 30), at(70, 30), at(70, 10)}),
                ElementsAre(kRed, kBlue, kBlack, kBlack, kRed, kBlue))
        << "as it is, and flipped";
    EXPECT_THAT((std::vector{at(90, 30), at(110, 30), at(110, 10)}), ElementsAre(kBlack, kBlue, kRed)) << "turned";
    EXPECT_THAT(at(130, 30), Looks(Color{128, 0, 0})) << "tinted";
    EXPECT_THAT((std::vector{at(170, 30), at(190, 30), at(10, 80), at(55, 80), at(65, 80), at(75, 80), at(110, 80),
                             at(160, 80)}),
                ElementsAre(kRed, kBlack, kRed, kRed, kBlack, kBlack, kRed, kBlack))
        << "cut by the clip and left whole after it; hidden";

    // The new picture has the same size but is green all over, so (190, 30), over the flag's
    // transparent half, has to change as well.
    changing->setPicture("green.png");
    draw();
    EXPECT_THAT((std::vector{at(170, 30), at(190, 30)}), ElementsAre(kGreen, kGreen)) << "a new picture";
}

TEST_F(RendererTest, LoosePicturesShareCallsAndSurviveTheReleaseOfTheirPages) {
    constexpr int kPictures = 90;
    const auto colorOf = [](int i) { return Color{static_cast<std::uint8_t>(i * 2), 200, 0}; };
    for (int i = 0; i < kPictures; ++i) {
        const std::string name = fmt::format("{}.png", i);
        // Pictures 5, 35 and 65 are 520 pixels wide, the others 200, so sizes are mixed when pages
        // are filled. The red channel is twice the index, at most 178, which gives every picture a
        // colour of its own and shows at once if two are swapped.
        writePicture(name, Image(i % 30 == 5 ? 520 : 200, 200, colorOf(i)));
        addSprite(scene, name, {i * 2, 0})->setFixedSize({2, 10});
    }
    draw();
    EXPECT_LE(engine().drawCalls(), 2);
    for (int i = 0; i < kPictures; ++i)
        EXPECT_EQ(at(i * 2 + 1, 5), colorOf(i));

    // The two left are not decoded again, neither the one drawn at once nor the one that shows again after a while,
    // as the frames of a slow loop do: their page stays, as no other has room for them.
    Ref<Node> later;
    for (const Ref<Node>& sprite : scene->children()) {
        // Sprites stand at twice their index, so x 20 is picture 10, which stays in view, and x 40
        // is picture 20, which is hidden for a while.
        if (sprite->x() == 40) later = sprite;
        if (sprite->x() != 20 && sprite->x() != 40) sprite->removeFromParent();
    }
    later->setVisible(false);
    engine().textures().releaseUnused();
    step();
    const int decodes = TextureCache::mainThreadDecodes();
    draw();
    EXPECT_EQ(at(21, 5), colorOf(10));
    constexpr int kTwoSecondsOfFrames = 120;
    // The counter hides the member of the same name inside this loop only; draw() still stores its
    // capture in the member.
    for (int frame = 0; frame < kTwoSecondsOfFrames; ++frame)
        draw();
    later->setVisible(true);
    draw();
    EXPECT_EQ(at(41, 5), colorOf(20));
    EXPECT_EQ(TextureCache::mainThreadDecodes(), decodes);
}

TEST_F(RendererTest, PicturesFetchedAheadAreUploadedBeforeTheFrameThatDrawsThem) {
    const Picture picture = Picture::load("flag.png");
    Texture& texture = *picture.data()->texture;
    std::packaged_task<AtlasImages()> fetch = texture.fetchAhead();
    ASSERT_TRUE(fetch.valid());
    Atlas& atlas = engine().surface().renderer().atlas();
    // The task carries the decoding and has not run yet, so there is nothing to upload and the
    // call returns 0 without waiting. Once the task has run, the result is the number of pixels
    // uploaded, 80 * 80 = 6400.
    EXPECT_EQ(texture.uploadFetched(atlas), 0) << "not yet arrived";
    fetch();
    EXPECT_EQ(texture.uploadFetched(atlas), 80 * 80);

    const int uploads = Texture::drawUploads();
    addSprite(scene, "flag.png");
    draw();
    EXPECT_EQ(at(10, 30), kRed);
    EXPECT_EQ(Texture::drawUploads(), uploads);
}

// A frame of play would otherwise stall on the decoding thread, or decode on its own.
TEST_F(RendererTest, AFrameOfPlayLeavesOutPixelsStillOnTheirWayAndHasThoseThatWentFetched) {
    const Picture picture = Picture::load("flag.png");
    Texture& texture = *picture.data()->texture;
    std::vector<std::packaged_task<AtlasImages()>> fetches;
    int hurries = 0;
    // The fetcher is called in two ways: with a valid task for pixels to be fetched, and with an
    // empty one when a fetch already under way has become urgent. Calling an empty task would
    // throw, so the two are told apart first.
    texture.setFetcher([&](std::packaged_task<AtlasImages()> task) {
        if (task.valid())
            fetches.push_back(std::move(task));
        else
            ++hurries;
    });
    Atlas& atlas = engine().surface().renderer().atlas();
    const int decodes = TextureCache::mainThreadDecodes(), late = Texture::latePictures();
    const int lateFrames = Texture::lateFrames();

    atlas.setLive(true);
    // In live mode a missing picture gives null at once and asks for a fetch. The second call
    // finds the fetch pending: it hurries it and counts another late frame, but the picture itself
    // is counted late only once.
    EXPECT_EQ(texture.region(atlas, 0), nullptr);
    EXPECT_EQ(texture.region(atlas, 1), nullptr);
    ASSERT_EQ(fetches.size(), 1U) << "fetched once";
    EXPECT_EQ(hurries, 1) << "and put first when the next frame wants it";
    EXPECT_EQ(Texture::latePictures(), late + 1);
    EXPECT_EQ(Texture::lateFrames(), lateFrames + 2);
    EXPECT_EQ(TextureCache::mainThreadDecodes(), decodes);
    fetches.front()();
    EXPECT_EQ(texture.uploadFetched(atlas), 80 * 80);
    EXPECT_NE(texture.region(atlas, 0), nullptr);

    // A screenshot waits for what it shows.
    texture.unload();
    atlas.setLive(false);
    // Out of live mode the pixels are decoded within the call, without the fetcher, so the number
    // of fetches stays at one. This decode and the task run above make the two counted below.
    EXPECT_NE(texture.region(atlas, 0), nullptr);
    EXPECT_EQ(TextureCache::mainThreadDecodes(), decodes + 2) << "the fetch above ran here too";
    EXPECT_EQ(fetches.size(), 1U);
}

// Most pictures are never drawn at under half their size, and their smaller levels would be memory spent for nothing.
TEST_F(RendererTest, SmallerLevelsAreMadeOffTheFrameOnceAPictureIsDrawnSmall) {
    const Picture picture = Picture::load("flag.png");
    Texture& texture = *picture.data()->texture;
    std::vector<std::packaged_task<AtlasImages()>> fetches;
    texture.setFetcher([&](std::packaged_task<AtlasImages()> task) {
        if (task.valid()) fetches.push_back(std::move(task));
    });
    Atlas& atlas = engine().surface().renderer().atlas();
    const int decodes = TextureCache::mainThreadDecodes(), late = Texture::latePictures();
    atlas.setLive(true);

    EXPECT_EQ(texture.region(atlas, 0), nullptr);
    ASSERT_EQ(fetches.size(), 1U);
    fetches.back()();
    EXPECT_EQ(texture.uploadFetched(atlas), 80 * 80);
    const AtlasRegion* full = texture.region(atlas, 0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(texture.levelsWanted(), 1) << "nothing was drawn small yet";
    // The region is 82 by 82 at four bytes a pixel: the 80 pixels of the picture and one more on
    // each side. The smallest level has the same edge, 80 / 4 + 2 = 22.
    EXPECT_EQ(atlas.usage().wantedBytes, std::int64_t{82 * 82 * 4});

    // Until the smaller levels arrive, the finer one stands in rather than leaving the picture out.
    EXPECT_EQ(texture.region(atlas, 2), full);
    ASSERT_EQ(fetches.size(), 2U);
    EXPECT_EQ(texture.region(atlas, 1), full);
    EXPECT_EQ(fetches.size(), 2U) << "fetched once";
    fetches.back()();
    EXPECT_GT(texture.uploadFetched(atlas), 0);
    const AtlasRegion* smallest = texture.region(atlas, 2);
    ASSERT_NE(smallest, nullptr);
    EXPECT_EQ(smallest->width(), 20 + 2);
    EXPECT_EQ(texture.region(atlas, 0), full) << "not uploaded again";
    EXPECT_EQ(Texture::latePictures(), late + 1);
    EXPECT_EQ(TextureCache::mainThreadDecodes(), decodes + 2) << "the two fetches ran here";
}

// A screenshot makes what it draws at once, and a picture that was drawn small has its levels made with the rest
// when it is opened again.
TEST_F(RendererTest, APictureDrawnSmallIsRememberedAfterItsRelease) {
    // At half a pixel to a unit this picture is 160 units wide and is drawn enlarged, so it serves
    // as the one that needs no smaller levels. The flag at 0.2 is 16 pixels wide for 80 texels and
    // needs them.
    writePicture("large.png", flag(80), 0.5);
    Ref<Node> small = addSprite(scene, "flag.png");
    small->setScale(0.2);
    addSprite(scene, "large.png", {100, 0});
    draw();
    EXPECT_EQ(at(2, 6), kRed);
    EXPECT_EQ(at(102, 40), kBlue);
    // Held weakly, as a strong pointer here would keep the texture alive and the check for its
    // release would fail.
    const std::weak_ptr<Texture> first = Picture::load("flag.png").data()->texture;
    EXPECT_EQ(first.lock()->levelsWanted(), Texture::kLevels);
    EXPECT_EQ(Picture::load("large.png").data()->texture->levelsWanted(), 1);

    scene->removeAllChildren();
    engine().textures().releaseUnused();
    step();
    ASSERT_TRUE(first.expired());
    EXPECT_EQ(Picture::load("flag.png").data()->texture->levelsWanted(), Texture::kLevels);
}

// What comes into view comes whole, unless its pixels take too long; a frame left undrawn keeps the last on screen.
TEST_F(RendererTest, AFrameOfPlayWaitsAWhileForPicturesOnTheirWay) {
    std::vector<std::packaged_task<AtlasImages()>> fetches;
    const auto show = [&](std::string_view name, Vec2 corner) {
        writePicture(name, flag(80), 2);
        addSprite(scene, name, corner);
        // Loading the same name again reaches the texture that the new sprite uses. The fetcher
        // has to be in place before the next frame is drawn, because that frame is what asks for
        // the pixels.
        Picture::load(name).data()->texture->setFetcher([&](std::packaged_task<AtlasImages()> task) {
            if (task.valid()) fetches.push_back(std::move(task));
        });
    };
    Renderer& renderer = engine().surface().renderer();
    renderer.atlas().setLive(true);
    const auto drawLive = [&] { return renderer.drawFrame(scene.get(), kDesign * kPixelsPerUnit, kDesign); };
    const int late = Texture::latePictures(), lateFrames = Texture::lateFrames();

    show("first.png", {});
    EXPECT_FALSE(drawLive());
    ASSERT_EQ(fetches.size(), 1U);
    fetches.back()();
    EXPECT_TRUE(drawLive());
    EXPECT_EQ(Texture::latePictures(), late) << "never shown without it";

    show("slow.png", {50, 0});
    const double start = Clock::systemNow();
    int held = 0;
    // Ends when the picture is first counted late, or after five seconds if that never happens.
    // The last call returns false too, so false covers both a frame held back and one shown
    // incomplete. More than one call must fit in, which shows that the wait is spread over frames
    // and does not block inside one.
    for (; Texture::latePictures() == late && Clock::systemNow() - start < 5; ++held)
        EXPECT_FALSE(drawLive());
    EXPECT_GE(Clock::systemNow() - start, 0.5) << "it waits half a second, then shows what it has";
    EXPECT_GT(held, 1);
    EXPECT_EQ(Texture::latePictures(), late + 1);
    EXPECT_EQ(Texture::lateFrames(), lateFrames + 1);
    fetches.back()();
    EXPECT_TRUE(drawLive());

    // Once a frame is whole again, the next picture on its way is waited for again.
    show("third.png", {100, 0});
    EXPECT_FALSE(drawLive());
    EXPECT_EQ(Texture::latePictures(), late + 1);
}

TEST_F(RendererTest, ScreenshotsReportDamagedPixelsAndFailedWrites) {
    const std::string png = flag(80).toPng();
    // Half of the bytes are gone, so the pixels cannot be decoded in full. The screenshot must
    // still succeed and show the flag; the damage is reported as a problem, ahead of the failed
    // write below.
    writeFile("cut.png", png.substr(0, png.size() / 2));
    addSprite(scene, "cut.png");
    addSprite(scene, "flag.png");
    ASSERT_TRUE(engine().screenshot(art.path() + "shot.png"));
    frame = Image::decode(files().read("shot.png").value()).value();
    EXPECT_EQ(at(10, 30), kRed);

    EXPECT_FALSE(engine().screenshot(art.path() + "no/such/folder.png"));
    EXPECT_THAT(takeProblems(), ElementsAre(HasSubstr("cut.png"), HasSubstr("folder.png")));
}

// Frames are 80 by 45 pixels for a design of 800 by 450 units, so a design position divided by ten
// gives the pixel. Captures have row 0 at the top, so a height of 200 units is row 25.
class OffscreenTest : public EngineFixture {
protected:
    OffscreenTest() : EngineFixture({.output = EngineOptions::Output::Offscreen, .frameSize = {80, 45}}) {}

    /// Drawn at its own resolution, so that it has no smaller levels to make.
    Ref<Sprite> addSharpSprite(std::string_view name, Vec2 position, Size units, Color color) {
        // An area of 100 by 100 units gets a picture of 10 by 10 pixels and a scale of 10. The
        // sizes are rounded because a product with 0.1 may fall just short of a whole number.
        constexpr double kPixelsPerUnit = 0.1;
        const Size pixels = units * kPixelsPerUnit;
        writePicture(name, Image(std::lround(pixels.width), std::lround(pixels.height), color));
        const Ref<Sprite> sprite = scene->add<Sprite>({.position = position}, name);
        sprite->setScale(1 / kPixelsPerUnit);
        return sprite;
    }
};

TEST_F(OffscreenTest, TheLoopStepsAndDrawsPreloadedPicturesUntilItIsToldToQuit) {
    writePicture("bg.png", Image(800, 450, kGreen));
    engine().textures().preload("bg.png", call([&] { scene->add<Sprite>({.position = {400, 225}}, "bg.png"); }));
    // Set before the loop starts, as runLoop() returns only after quit(). The sprite is added by
    // the preload's callback, so the green pixel at the end also shows that the callback ran
    // within that tenth of a second.
    scene->after(0.1, [] { engine().quit(); });
    engine().runLoop();
    EXPECT_EQ(engine().drawCalls(), 1);
    EXPECT_EQ(engine().capture().at(40, 20), kGreen);
}

TEST_F(OffscreenTest, AFrameThatComesOutAsTheLastIsNotDrawnAgain) {
    writePicture("bg.png", Image(800, 450, kGreen));
    const Ref<Sprite> sprite = scene->add<Sprite>({.position = {400, 225}}, "bg.png");
    // A frame of play would leave the picture out until it arrives; a screenshot waits for it.
    engine().capture();
    // Counts the frames really drawn by one step and one render. Of the six calls below, four
    // draw; all six count as shown, and the capture above counts as neither a shown frame nor the
    // last one drawn.
    const auto drawnAfter = [&](auto change) {
        const std::int64_t before = engine().framesDrawn();
        change();
        engine().step();
        engine().render();
        return engine().framesDrawn() - before;
    };
    EXPECT_EQ(drawnAfter([] {}), 1);
    EXPECT_EQ(drawnAfter([] {}), 0);
    EXPECT_EQ(drawnAfter([&] { sprite->setX(401); }), 1);
    EXPECT_EQ(drawnAfter([] {}), 0);
    EXPECT_EQ(drawnAfter([&] { sprite->setOpacity(200); }), 1);
    EXPECT_EQ(drawnAfter([] { engine().redrawNextFrame(); }), 1);
    EXPECT_EQ(engine().framesShown(), 6);
}

TEST_F(OffscreenTest, OnlyWhatChangedIsDrawnAgainAndTheRestStays) {
    writePicture("bg.png", Image(800, 450, kGreen));
    writePicture("square.png", Image(100, 100, kRed));
    scene->add<Sprite>({.position = {400, 225}}, "bg.png");
    const Ref<Sprite> square = scene->add<Sprite>({.position = {200, 200}}, "square.png");
    scene->add<ColorLayer>({.position = {0, 0}}, Color{0, 0, 255, 128}, Size{800, 100});
    engine().capture();
    // The offscreen buffer keeps the last frame. A window's buffers need not, so there a copy of it is put back: the
    // screen is spoilt after each frame to show that nothing else is relied on.
    for (const bool screenKeeps : {true, false}) {
        engine().surface().renderer().setScreenKeepsPixels(screenKeeps);
        const auto render = [&] {
            engine().render();
            if (screenKeeps) return;
            // A scissor left on by the renderer would limit the clear to a part of the screen and
            // leave good pixels behind, so it is switched off first.
            glDisable(GL_SCISSOR_TEST);
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        engine().redrawNextFrame();
        render();
        // The first move draws the whole frame, the later ones only the square's old and new places.
        constexpr int kPlaces[] = {600, 200, 400};
        // The second render has nothing new to draw and must still leave a full picture. All three
        // places are checked after each move, so a square left behind at its old place shows as
        // red where green is due.
        for (const int x : kPlaces) {
            square->setPosition({x, 200});
            render();
            render();
            const Image shot = engine().capture();
            for (const int place : kPlaces)
                EXPECT_EQ(shot.at(place / 10, 25), place == x ? kRed : kGreen)
                    << "square at " << x << ", kept " << screenKeeps;
            EXPECT_EQ(shot.at(30, 25), kGreen);
            EXPECT_THAT(shot.at(20, 42), Looks(Color{0, 127, 128}));
        }
    }
}

// A spot of the screen is spoilt behind the renderer's back: while it stays spoilt, the frame was drawn only in part.
TEST_F(OffscreenTest, AQuadThatComesOrGoesIsDrawnAgainOnlyWhereItLies) {
    addSharpSprite("bg.png", {400, 225}, {800, 450}, kGreen);
    const Ref<Sprite> square = addSharpSprite("square.png", {200, 200}, {100, 100}, kRed);
    const Ref<Sprite> dot = addSharpSprite("dot.png", {600, 300}, {20, 20}, kBlue);
    engine().render();
    // Paints the pixels 70 to 73 by 5 to 8, counted from the lower-left corner, where none of the
    // sprites that change lies. A whole redraw covers the patch with green; a partial one leaves
    // it.
    const auto spoil = [] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(70, 5, 4, 4);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    const Color kSpoilt{255, 0, 255};
    const auto frameAfter = [&](auto change) {
        spoil();
        change();
        engine().step();
        engine().render();
        Image shot(80, 45);
        // Reads the buffer as it stands, without asking the engine to draw. Rows come from the
        // bottom up here, unlike in a capture, so the square at height 200 is found at row 20 and
        // not 25.
        glReadPixels(0, 0, 80, 45, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
        return shot;
    };

    Image shot = frameAfter([&] { square->setVisible(false); });
    EXPECT_EQ(shot.at(20, 20), kGreen);
    EXPECT_EQ(shot.at(60, 30), kBlue);
    EXPECT_EQ(shot.at(71, 6), kSpoilt);
    // Two changes in one frame: the square comes back, and the dot has to be drawn at its new
    // place and wiped from the old one, all without touching the patch.
    shot = frameAfter([&] { square->setVisible(true), dot->setX(500); });
    EXPECT_EQ(shot.at(20, 20), kRed);
    EXPECT_EQ(shot.at(50, 30), kBlue);
    EXPECT_EQ(shot.at(60, 30), kGreen);
    EXPECT_EQ(shot.at(71, 6), kSpoilt);
    // A new clip changes what follows it, so then all is drawn again.
    shot = frameAfter([&] { scene->add<ClipRect>(Rect{0, 0, 50, 50})->add<ColorLayer>({}, kBlue); });
    EXPECT_EQ(shot.at(71, 6), kGreen);
}

TEST_F(OffscreenTest, WhatAnOpaqueLayerOverTheFrameHidesIsLeftOut) {
    writePicture("under.png", Image(100, 100, kRed));
    writePicture("bg.png", Image(800, 450, kBlue));
    writePicture("glass.png", Image(100, 100, {0, 128, 0, 128}));
    scene->add<Sprite>({.position = {100, 100}}, "under.png");
    scene->add<ColorLayer>({}, kRed, Size{800, 450});
    scene->add<Sprite>({.position = {400, 225}}, "bg.png");
    scene->add<Sprite>({.position = {400, 225}}, "glass.png");
    const Image shot = engine().capture();
    // The background and the glass share a page at this size; the two below are not drawn.
    EXPECT_EQ(engine().drawCalls(), 1);
    // The glass has alpha 128, so it adds 128 * 128 / 255, about 64, of green and leaves 127 of
    // the blue. Any red here would come from the layers underneath.
    EXPECT_THAT(shot.at(40, 22), Looks(Color{0, 64, 127}));
    EXPECT_EQ(shot.at(5, 40), kBlue);
}

TEST_F(OffscreenTest, PicturesAreDecodedAwayFromTheFrameOnceTheirNodesAreMade) {
    const int before = TextureCache::mainThreadDecodes();
    for (int i = 0; i < 5; ++i)
        addSharpSprite(fmt::format("{}.png", i), {i * 100.0, 100}, {300, 300}, kGreen);
    // The step comes between making the nodes and the capture. A capture waits for its pictures,
    // so they do show, but the unchanged count proves that none of them was decoded on this
    // thread.
    engine().step();
    EXPECT_EQ(engine().capture().at(40, 35), kGreen);
    EXPECT_EQ(TextureCache::mainThreadDecodes(), before);
}

}
}
