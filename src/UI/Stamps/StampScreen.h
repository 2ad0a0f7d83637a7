#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

class StampLobby;

/// An album screen: drawn for 1280 x 720, shown at the design size, and linked to the album that opened it.
class StampScreen : public LayoutNode {
public:
    /// The album's children and the award layers; the album itself lies here too.
    static constexpr int kAlbumZ = kFrontZ + 2;
    /// Cards and letters that lie over the album's children.
    static constexpr int kCardZ = kFrontZ + 3;

    using LayoutNode::LayoutNode;

    /// Back to the album: the album takes taps again and this screen goes.
    void backToAlbum();
    /// Closes this screen and the album with it.
    void closeAlbum();

    /// The scene has changed under the screen: what was to follow it (`callback`, `event`) opens on the next scene once
    /// that stands, unless a login or a machine's entry has come since the screen was made, whose balance holds all
    /// that it would pay. Only for a screen that `handsOnPastScene`.
    void handOnPastScene();

    Ref<StampLobby> lobby;
    bool isShow = false;
    /// Runs as the screen goes back, before it hides.
    Callback<> callback;
    /// A screen of a purchase's chain, whose follow-up outlives its scene.
    bool handsOnPastScene = false;

protected:
    /// Leaving before it began to close, the screen went with its scene.
    void onExit() override;
    void fitLayoutToDesign();
    /// Where a fitted layout's lower-left corner stands: on tablets a little up, clear of the footer.
    static Vec2 fittedOrigin();
    /// A black layer behind the screen that fades to the opacity.
    void addDimLayer(double fade = 0.5, int opacity = kMaskOpacity, Vec2 position = {});
    /// Joins the running scene, fitted and dimmed.
    void showInScene(int z, double fade = 0.25);

private:
    static int sessionNow();

    const int session_ = sessionNow();
};

namespace stamps {

std::string stampArtPath(std::string_view name, std::string_view folder = "stamp/");
/// The picture of one stamp, in its season's pack.
std::string stampPicturePath(int album, int page, int location);
std::string stampPicturePath(int stampId);
/// A chapter's icon in the common pack.
std::string chapterIconPath(int season, int chapter);
/// The gleam and pulse of a prize label; a new one replaces the old.
void addCoinShine(Node& label, Vec2 position = {0, 50});
void setTimeText(Label& label, std::int64_t seconds);
/// Pages a screen by one within its range.
struct PageRange {
    int first = 1;
    int last = 1;
    int clamp(int page) const { return page < first ? first : page > last ? last : page; }
};

}
}
