#include "engine/TextureCache.h"

#include "core/Runtime.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Texture.h"
#include "shell/Files.h"
#include "shell/Memory.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

namespace platform {
namespace {

constexpr char kFrameMark = '#';
/// Enough for the header of nearly every picture.
constexpr std::streamoff kHeaderBytes = 1024;
constexpr std::streamoff kLargestFile = 256 << 20;

/// Reads past `Files`, which belongs to the main thread.
std::string readStart(const std::string& file, std::streamoff limit) {
    return readFileStart(file, static_cast<std::size_t>(limit));
}

std::atomic<int> decodesOnMainThread{0};

Image decodeFile(const std::string& file) {
    if (!DecodeQueue::isWorker()) ++decodesOnMainThread;
    Image image = Image::decode(readStart(file, kLargestFile)).value_or(Image());
    image.premultiply();
    return image;
}

std::optional<ImageHeader> readHeader(const std::string& file) {
    std::optional<ImageHeader> header = ImageHeader::read(readStart(file, kHeaderBytes));
    return header ? header : ImageHeader::read(readStart(file, kLargestFile));
}

Picture openPicture(std::string_view name, const std::string& file, std::optional<ImageHeader> header) {
    if (file.empty()) {
        reportMissing(name);
        return {};
    }
    if (!header) {
        logLine(LogLevel::Error, "damaged picture " + file);
        return {};
    }
    const Size pixels{header->width, header->height};
    auto texture = std::make_shared<Texture>(file, pixels, [file] { return decodeFile(file); });
    return Picture(new PictureData{std::string(name), pixels * (1 / header->density), std::move(texture)});
}

Rect parseRect(const std::string& text) {
    Rect rect;
    std::istringstream stream(text);
    return stream >> rect.x >> rect.y >> rect.width >> rect.height ? rect : Rect();
}

std::string sheetPicturePath(std::string_view sheet, const Value& description) {
    if (const std::optional<std::string> named = description["texture"].optText()) return siblingName(sheet, *named);
    return std::string(sheet.substr(0, sheet.rfind('.'))) + ".png";
}

template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

}

struct TextureCache::State {
    struct File {
        /// Empty for a missing or damaged file.
        Picture picture;
        std::string fullPath;
        /// Of the files, when the name was last resolved.
        int revision = -1;
    };

    bool decodesAhead;
    ByName<File> files = {};
    /// A sheet holds its frames; this index does not.
    ByName<PictureData*> frames = {};
    std::map<std::string, std::vector<Picture>, std::less<>> sheets = {};
    std::unique_ptr<DecodeQueue> queue = {};
    struct Fetch {
        std::weak_ptr<Texture> texture;
        DecodeQueue::Turn turn;
    };
    /// In the order they were asked for.
    std::deque<Fetch> fetching = {};
    /// Kept while their scene stands.
    std::vector<Picture> held = {};
    /// What has come and gone since the heap was last given back: a change of scene, and the pixels uploaded.
    bool sceneChangedSinceReturn = false;
    std::int64_t uploadedSinceReturn = 0;
    /// Frames drawn or passed over, and the one after a change of scene when what it let go is given back again.
    std::int64_t framesSeen = 0;
    std::optional<std::int64_t> settledAt = {};
    /// Of the scene that stands, once it has been entered and until the next is on its way.
    std::optional<std::string> sceneKind = {};
    std::set<std::string, std::less<>> askedInPlay = {};
    /// For each kind of scene, what its last visit asked for in play, and what its last two visits both did.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> lastVisit = {};
    std::map<std::string, std::vector<std::string>, std::less<>> everyVisit = {};
    /// The pictures that were drawn at under half their size, which have all their levels made when they are opened
    /// again rather than once they are drawn so.
    std::set<std::string, std::less<>> drawnSmall = {};
    /// The sizes read from picture files on this screen and on the one before, by path.
    ByName<ImageHeader> headers = {};
    ByName<ImageHeader> headersBefore = {};
    /// Of the files, when those sizes were read.
    int headersAt = -1;

    /// A picture that was let go is often asked for again on the next screen, or on the one after it when the player
    /// goes back: the sizes read on this screen and the one before it are kept, so that its file is not read again for
    /// them, until a file may have changed.
    std::optional<ImageHeader> header(const std::string& file) {
        if (file.empty()) return std::nullopt;
        if (const int changes = platform::files().changes(); std::exchange(headersAt, changes) != changes) {
            headers.clear();
            headersBefore.clear();
        }
        if (const auto known = headers.find(file); known != headers.end()) return known->second;
        if (const auto known = headersBefore.find(file); known != headersBefore.end())
            return headers.emplace(file, known->second).first->second;
        const std::optional<ImageHeader> read = readHeader(file);
        if (read) headers.emplace(file, *read);
        return read;
    }

    void noteLevels(std::string_view name, const Picture& picture) {
        if (picture && picture.data()->texture->levelsWanted() > Texture::kLevelsAtFirst) drawnSmall.emplace(name);
    }

    Picture open(std::string_view name, const std::string& file) {
        Picture picture = openPicture(name, file, header(file));
        if (picture && drawnSmall.contains(name)) picture.data()->texture->wantAllLevels();
        return picture;
    }

    /// A picture that a node asks for is soon drawn; one that is only preloaded waits for those.
    void decodeAhead(const Picture& picture, DecodeQueue::Turn turn = DecodeQueue::Turn::Now) {
        if (!picture || !decodesAhead) return;
        const std::shared_ptr<Texture>& texture = picture.data()->texture;
        if (std::packaged_task<AtlasImages()> task = texture->fetchAhead(); task.valid())
            fetch(texture, std::move(task), turn);
        else if (queue && turn == DecodeQueue::Turn::Now && texture->isFetching())
            promote(*texture);
    }

    void promote(const Texture& texture) {
        const auto found = std::ranges::find_if(fetching, [&](const Fetch& each) {
            return each.turn == DecodeQueue::Turn::Later && each.texture.lock().get() == &texture;
        });
        if (found == fetching.end()) return;
        found->turn = DecodeQueue::Turn::Now;
        queue->promote(&texture);
    }

    void fetch(const std::weak_ptr<Texture>& texture, std::packaged_task<AtlasImages()> task,
               DecodeQueue::Turn turn = DecodeQueue::Turn::Now) {
        if (!task.valid()) return;
        if (!queue) queue = std::make_unique<DecodeQueue>();
        queue->push(std::move(task), texture.lock().get(), turn);
        fetching.push_back({texture, turn});
    }

    /// A picture that was let go and is asked for again while its screen stands is kept until that screen leaves:
    /// it is shown again and again, as a sweep that plays every few seconds is.
    void holdIfReplayed(std::string_view name, bool isNew, const Picture& picture) {
        if (!sceneKind) return;
        // Most names have been asked for before: they are looked up without making a copy of the name.
        if (!askedInPlay.contains(name)) {
            askedInPlay.emplace(name);
        } else if (isNew && picture) {
            held.push_back(picture);
        }
    }

    /// A frame of play hands the decoding of pixels that have gone to the queue.
    void letFetch(const std::shared_ptr<State>& self, const Picture& picture) {
        if (!picture || !decodesAhead) return;
        const std::shared_ptr<Texture>& texture = picture.data()->texture;
        texture->setFetcher([state = std::weak_ptr<State>(self),
                             weak = std::weak_ptr<Texture>(texture)](std::packaged_task<AtlasImages()> task) {
            const std::shared_ptr<State> alive = state.lock();
            if (!alive) return;
            alive->fetch(weak, std::move(task));
            // A frame is waiting for it.
            if (alive->queue) alive->queue->hurry(weak.lock().get());
        });
    }

    /// A picture file by name, without fetching its pixels.
    Picture file(const std::shared_ptr<State>& self, std::string_view name) {
        auto found = files.find(name);
        const bool isNew = found == files.end();
        if (isNew) found = files.emplace(name, File()).first;
        File& entry = found->second;
        if (const int revision = platform::files().revision(); std::exchange(entry.revision, revision) != revision) {
            const std::string fullPath = platform::files().fullPath(name);
            if (std::exchange(entry.fullPath, fullPath) != fullPath || !entry.picture) {
                noteLevels(name, entry.picture);
                entry.picture = open(name, fullPath);
                letFetch(self, entry.picture);
            }
        }
        holdIfReplayed(name, isNew, entry.picture);
        return entry.picture;
    }

    /// The decoded pixels that have gone leave the heap full of holes, most of all the decoding thread's.
    void returnHeapIfWorthIt() {
        // Some full-screen pictures.
        constexpr std::int64_t kWorthPixels = 4 << 20;
        ++framesSeen;
        const bool settled = settledAt && framesSeen >= *settledAt;
        if (settled) settledAt.reset();
        const bool worth = sceneChangedSinceReturn || uploadedSinceReturn >= kWorthPixels;
        if (!settled && (!fetching.empty() || !worth)) return;
        sceneChangedSinceReturn = false;
        uploadedSinceReturn = 0;
        // On the decoding thread, where the time that it takes holds up no frame.
        if (queue)
            queue->push(std::packaged_task<AtlasImages()>([] {
                returnFreeMemory();
                return AtlasImages();
            }));
        else
            returnFreeMemory();
    }

    /// Of two frames with one name, the one indexed last is shown.
    void index(const std::vector<Picture>& sheet) {
        for (const Picture& frame : sheet)
            frames[frame.name().substr(1)] = frame.data();
    }
};

TextureCache::TextureCache(bool decodesAhead) : state_(std::make_shared<State>(State{decodesAhead})) {}

TextureCache::~TextureCache() = default;

Picture TextureCache::picture(std::string_view name) {
    if (name.empty()) return {};
    if (name.front() == kFrameMark) {
        const auto frame = state_->frames.find(name.substr(1));
        if (frame == state_->frames.end()) {
            reportMissing(name);
            return {};
        }
        Picture found(frame->second);
        state_->decodeAhead(found);
        return found;
    }
    Picture found = state_->file(state_, name);
    // A picture is asked for when its node is made, which is some frames before it is drawn. Pixels that were let go
    // since are fetched again.
    state_->decodeAhead(found);
    return found;
}

bool TextureCache::exists(std::string_view name) const {
    return name.starts_with(kFrameMark) ? hasFrame(name.substr(1)) : files().exists(name);
}

void TextureCache::preload(std::string_view path, Callback<> done) {
    if (path.starts_with(kFrameMark))
        picture(path);
    else if (!path.empty())
        state_->decodeAhead(state_->file(state_, path), DecodeQueue::Turn::Later);
    if (done) Runtime::current().post(std::move(done));
}

void TextureCache::sceneComing() {
    State& state = *state_;
    if (!state.sceneKind) return;
    // What two visits had in common is the scene's own, not what one machine or one round happened to show.
    const std::string kind = *std::exchange(state.sceneKind, std::nullopt);
    std::set<std::string, std::less<>> visit = std::exchange(state.askedInPlay, {});
    std::vector<std::string>& common = state.everyVisit[kind];
    common.clear();
    if (const auto before = state.lastVisit.find(kind); before != state.lastVisit.end())
        std::ranges::set_intersection(before->second, visit, std::back_inserter(common));
    state.lastVisit[kind] = std::move(visit);
}

void TextureCache::sceneChanged(std::string_view kind) {
    sceneComing();
    State& state = *state_;
    state.headersBefore = std::exchange(state.headers, {});
    state.held.clear();
    if (const auto common = state.everyVisit.find(kind); common != state.everyVisit.end())
        for (const std::string& name : common->second)
            if (Picture wanted = files().exists(name) ? picture(name) : Picture()) {
                state.decodeAhead(wanted);
                state.held.push_back(std::move(wanted));
            }
    state.sceneKind = std::string(kind);
    state.sceneChangedSinceReturn = true;
    // By then the scene has built what it shows first and let go of what it built that with.
    constexpr std::int64_t kSettlingFrames = 120;
    state.settledAt = state.framesSeen + kSettlingFrames;
}

void TextureCache::remove(std::string_view path) {
    const auto found = state_->files.find(path);
    if (found == state_->files.end()) return;
    state_->noteLevels(path, found->second.picture);
    state_->files.erase(found);
}

bool TextureCache::loadSheet(std::string_view path) {
    if (const auto known = state_->sheets.find(path); known != state_->sheets.end()) {
        state_->index(known->second);
        return true;
    }
    if (!files().exists(path)) {
        reportMissing(path);
        return false;
    }
    const Value description = files().readPropertyList(path);
    const Picture whole = description["frames"].isMap() ? picture(sheetPicturePath(path, description)) : Picture();
    if (!whole) {
        logLine(LogLevel::Error, "cannot use the sheet " + std::string(path));
        return false;
    }

    std::vector<Picture>& sheet = state_->sheets[std::string(path)];
    for (const auto& [name, rect] : description["frames"].entries()) {
        if (Picture frame = cutPicture(whole, kFrameMark + name, parseRect(rect.asText())))
            sheet.push_back(std::move(frame));
        else
            logLine(LogLevel::Error, "damaged frame " + name + " in " + std::string(path));
    }
    state_->index(sheet);
    return true;
}

void TextureCache::removeSheet(std::string_view path) {
    const auto sheet = state_->sheets.find(path);
    if (sheet == state_->sheets.end()) return;
    for (const Picture& frame : sheet->second) {
        const auto indexed = state_->frames.find(std::string_view(frame.name()).substr(1));
        if (indexed != state_->frames.end() && indexed->second == frame.data()) state_->frames.erase(indexed);
    }
    state_->sheets.erase(sheet);
}

bool TextureCache::hasFrame(std::string_view name) const {
    return state_->frames.contains(name);
}

void TextureCache::endFrame() {
    if (!std::exchange(releaseWanted_, false)) return;
    const auto isUnused = [](const Picture& picture) { return !picture || picture.data()->users == 1; };
    std::erase_if(state_->files, [&](const auto& entry) {
        if (!isUnused(entry.second.picture)) return false;
        state_->noteLevels(entry.first, entry.second.picture);
        return true;
    });
    for (const auto& [path, sheet] : state_->sheets)
        if (!sheet.empty() && std::ranges::all_of(sheet, isUnused)) sheet.front().data()->texture->unload();
}

// Pictures that a frame is waiting for are decoded out of turn, and go up first and beyond the bound, as the frame
// would upload them itself; what is only preloaded goes last.
void TextureCache::uploadFetched(Atlas& atlas) {
    // A little more than a full-screen picture, which a device uploads in a few milliseconds.
    constexpr std::int64_t kMostPixels = 2 << 20;
    enum class Pass { Awaited, Now, Later };
    std::int64_t uploaded = 0;
    const auto uploadArrived = [&](Pass pass) {
        std::erase_if(state_->fetching, [&](const State::Fetch& fetch) {
            const std::shared_ptr<Texture> texture = fetch.texture.lock();
            if (!texture || !texture->isFetching()) return true;
            const bool inPass = pass == Pass::Awaited ? texture->isAwaited()
                                : pass == Pass::Now   ? fetch.turn == DecodeQueue::Turn::Now
                                                      : true;
            if (!inPass || (pass != Pass::Awaited && uploaded >= kMostPixels)) return false;
            uploaded += texture->uploadFetched(atlas);
            return !texture->isFetching();
        });
    };
    for (Pass pass : {Pass::Awaited, Pass::Now, Pass::Later})
        uploadArrived(pass);
    state_->uploadedSinceReturn += uploaded;
    state_->returnHeapIfWorthIt();
}

int TextureCache::mainThreadDecodes() {
    return decodesOnMainThread;
}

std::size_t TextureCache::size() const {
    return std::ranges::count_if(state_->files, [](const auto& entry) { return bool(entry.second.picture); });
}

}
