/*
 * Gives the fuzzer a reader for each kind of file that the engine loads. Most readers write the
 * bytes into the profile as a file, load it by name and pass the node to exercise, which steps,
 * draws and drops it; pictures and sounds are read straight from memory. engineReaders has to run
 * first, since it writes the art that the samples refer to and starts the scene to which exercise
 * adds its nodes. The readers share these files and the one engine, so each must leave little
 * behind for the next.
 */
#include "Readers.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Nodes.h"
#include "engine/TextureCache.h"
#include "engine/Widgets.h"
#include "engine/audio/Mp3.h"
#include "shell/Files.h"

namespace tools {
namespace {

using namespace platform;
using Samples = std::vector<std::string>;

/// A picture that claims more is sound as far as its header goes, but would only slow the fuzzer down.
constexpr int kMaxDecodedPixels = 1024 * 1024;

// Names many kinds of node, property and easing once, so that the fuzzer need not find the words
// by chance. A new kind is best added here too. The keys of the tracks are paths of node names, as
// in root/bar.
constexpr const char* kLayout = R"({"size": [800, 450], "sheets": ["./art.plist"], "children": [
  {"name": "root", "position": [400, 225], "scale": [1, -1], "rotation": 5, "z": -1, "tag": 3, "children": [
    {"kind": "picture", "name": "frame", "picture": "./art.png", "size": [420, 260], "slice": [2, 2, 2, 2]},
    {"kind": "text", "text": "a b", "font": "./art.fnt", "size": [20, 0], "align": "right", "color": [1, 2, 3]},
    {"kind": "text", "text": "é", "fontSize": 20, "outline": [0, 0, 0, 255], "outlineWidth": 2, "opacity": 9},
    {"kind": "button", "normal": "./art.png", "text": "OK", "slice": 3, "anchor": [0, 1], "touch": false},
    {"kind": "panel", "fill": [0, 0, 0], "clip": true, "size": [9, 9]},
    {"kind": "loadingBar", "name": "bar", "picture": "./art.png", "percent": 40, "direction": "up"},
    {"kind": "scrollView", "size": [9, 9], "innerSize": [9, 90], "bounce": true, "children": [{}]},
    {"kind": "pageView", "size": [9, 9], "children": [{}, {}]},
    {"kind": "slider", "track": "./art.png", "thumb": "./art.png", "percent": 5},
    {"kind": "checkBox", "box": "./art.png", "selected": true},
    {"kind": "textField", "size": [9, 9], "placeholder": "p", "text": "t", "maxLength": 4},
    {"kind": "particles", "file": "./art.particles"}]}],
  "timeline": {"events": [[1, "opened"]], "tracks": {
    "root": {"scale": [[0, 0, "backOut"], [2, 1]], "visible": [[1, false], [2, true]], "color": [[0, [1, 2, 3]]]},
    "root/bar": {"percent": [[0, 0], [2, 100]], "opacity": [[0, 0, "elasticOut"], [3, 255]]}}}})";

// The file named input is the one that readLayout has just written, so this layout contains
// itself, once as a layout and once as a clip. Loading it has to come to an end all the same.
constexpr const char* kSelfIncluding = R"({"children": [{"kind": "layout", "file": "./input", "play": [0, 2]},
  {"kind": "clip", "file": "./input", "animation": "animation"}]})";

// The animation must bear the name that readClip plays.
constexpr const char* kClip = R"({"children": [{"kind": "picture", "name": "body", "picture": "./art.png"}],
  "animations": {"animation": {"frames": 2, "tracks": {"body": {"position": [[0, [0, 0]], [2, [5, 5]]],
  "rotation": [[0, 0, "step"], [1, 90]], "picture": [[1, "#frame.png"]]}}}}})";

constexpr const char* kParticles = R"({"picture": "./art.png", "additive": true, "duration": 0.5, "count": 20,
  "rate": 200, "life": [0.01, 1], "area": [5, 5], "angle": [0, 90], "speed": [1, 9], "gravity": [0, -9], "size": 4,
  "endSize": [0, 2], "rotation": 1, "spin": 2, "color": [1, 2, 3, 4], "endColor": [9, 9, 9, 0], "attached": false})";

// The name frame.png is the one that readSheet asks for. Both rectangles lie within the 16 by 16
// sample picture.
constexpr const char* kSheet = R"(<plist><dict><key>texture</key><string>art.png</string><key>frames</key><dict>
  <key>frame.png</key><string>0 0 8 8</string><key>other.png</key><string>8 0 4 16</string></dict></dict></plist>)";

// Holds only the letters a and b, while readFont also writes A and é, so glyphs that the font
// lacks are tried as well.
constexpr const char* kFont = R"(common lineHeight=16 base=12
page id=0 file="art.png"
char id=97 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=7
char id=98 x=8 y=0 width=8 height=12 xoffset=-1 yoffset=2 xadvance=7
kerning first=97 second=98 amount=-2
)";

// Half transparent, and used twice: as the art of the other samples and as the fuzzer's first
// picture.
std::string samplePicture() {
    return Image(16, 16, {200, 100, 50, 128}).toPng(2);
}

/// Lets a node live for a few frames, draws it, and then drops all that it has loaded.
void exercise(Owned<Node> node) {
    engine().runningScene()->addChild(node);
    for (int frame = 0; frame < 4; ++frame)
        engine().step();
    engine().render();
    // The result is not needed; the call is made for its walk over the nodes.
    engine().visibleNodes();
    // The scene and this function both hold the node. Both must let go before releaseUnused, or
    // its textures would still count as used.
    node->removeFromParent();
    node.reset();
    engine().textures().releaseUnused();
    // One more step without the node, so that anything still pointing to it shows now and not
    // under the next input.
    engine().step();
}

void readLayout(std::string_view bytes) {
    files().write("input", bytes);
    auto layout = create<Layout>("input");
    // Plays from the start to whatever last frame the input claims.
    layout->play(0, layout->lastFrame(), true);
    exercise(std::move(layout));
}

void readClip(std::string_view bytes) {
    files().write("input", bytes);
    auto clip = create<Clip>("input");
    clip->play("animation", true);
    exercise(std::move(clip));
}

void readParticles(std::string_view bytes) {
    files().write("input", bytes);
    exercise(create<Particles>("input"));
}

void readSheet(std::string_view bytes) {
    files().write("input.plist", bytes);
    engine().textures().loadSheet("input.plist");
    exercise(create<Sprite>("#frame.png"));
    // Without this the frame would stay known, and the next input could find it without defining
    // it.
    engine().textures().removeSheet("input.plist");
}

void readFont(std::string_view bytes) {
    files().write("input.fnt", bytes);
    auto label = create<Label>("ab Ab\nbé", Font{"input.fnt"});
    // A narrow limit, so that breaking lines is tried along with the line break in the text.
    label->setMaxLineWidth(20);
    exercise(std::move(label));
}

void readPicture(std::string_view bytes) {
    const auto header = ImageHeader::read(bytes);
    // The header is read before any pixels are decoded, so a tiny input cannot ask for a huge
    // picture. Bytes without a readable header go on to decode, which must refuse them itself.
    if (header && header->width * header->height > kMaxDecodedPixels) return;
    // The results are dropped; padding and halving are run only to see that they cope with odd
    // sizes.
    if (const auto image = Image::decode(bytes)) image->padded().halved();
}

// A short tag and two equal frames, so that the second starts exactly where the first one's length
// says: 11 + 2 * 417 = 845 bytes.
Samples soundSamples() {
    constexpr std::size_t kFrameSize = 417;
    std::string frame = "\xff\xfb\x90";
    frame.resize(kFrameSize);
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    return {std::string("ID3\x03\0\0\0\0\0\x01?", 11) + frame + frame};
}

}

std::vector<Reader> engineReaders() {
    files().write("art.png", samplePicture());
    files().write("art.plist", kSheet);
    files().write("art.fnt", kFont);
    files().write("art.particles", kParticles);
    engine().runScene(create<SceneNode>());

    // Samples are made by functions, so they are built only when a corpus is written.
    return {{"layout", readLayout,
             [] {
                 return Samples{kLayout, kSelfIncluding};
             }},
            {"clip", readClip, [] { return Samples{kClip}; }},
            {"particles", readParticles, [] { return Samples{kParticles}; }},
            {"sheet", readSheet, [] { return Samples{kSheet}; }},
            {"font", readFont, [] { return Samples{kFont}; }},
            {"picture", readPicture, [] { return Samples{samplePicture()}; }},
            {"sound", [](std::string_view bytes) { readMp3Length(bytes); }, soundSamples}};
}

}
