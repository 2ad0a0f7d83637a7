#pragma once

#include "core/Callback.h"
#include "engine/Picture.h"

#include <memory>
#include <string_view>

namespace platform {

class Atlas;

/// Keeps pictures and sheets by name. Only sizes are read at first; pixels follow when a picture is drawn.
class TextureCache {
public:
    /// `decodesAhead` lets `preload` decode on a thread, which is of use only when frames are drawn.
    explicit TextureCache(bool decodesAhead);
    ~TextureCache();

    /// See `Picture::load`.
    Picture picture(std::string_view name);
    bool exists(std::string_view name) const;
    /// Gets a picture ready in the background. `done` runs on the next frame, also when the picture is missing.
    void preload(std::string_view path, Callback<> done = {});
    /// The scene that stands has been replaced, and the next one is to come at the end of the frame.
    void sceneComing();
    /// A scene of this kind has been entered. The pictures that its kind asked for in play on each of its last two
    /// visits are fetched now, rather than in the frames that first show them, and kept while it stands, as are
    /// those that it asks for again after they were let go.
    void sceneChanged(std::string_view kind);
    /// Forgets a picture, so that its file is read again; nodes that show it keep it.
    void remove(std::string_view path);

    /// Makes the frames of a sheet known. A missing or damaged sheet is reported and gives false.
    bool loadSheet(std::string_view path);
    void removeSheet(std::string_view path);
    /// `name` is without the "#".
    bool hasFrame(std::string_view name) const;

    /// Drops the pictures that nothing shows, and the pixels of such sheets; the names of their frames stay known.
    /// It waits for the end of the frame, so that the art of what was just removed goes too.
    void releaseUnused() { releaseWanted_ = true; }
    bool isReleaseWanted() const { return releaseWanted_; }
    /// Carries out a wanted release.
    void endFrame();
    /// Puts on the graphics card, up to a bound a frame, the pictures that have been decoded ahead, so that the
    /// frames that draw them need not.
    void uploadFetched(Atlas& atlas);
    /// The number of picture files held.
    std::size_t size() const;
    /// Picture files decoded so far on the main thread, in this process, where they hold up the frame.
    static int mainThreadDecodes();

private:
    struct State;
    std::shared_ptr<State> state_;
    bool releaseWanted_ = false;
};

}
