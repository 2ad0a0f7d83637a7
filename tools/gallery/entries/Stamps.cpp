#include "Controllers/Stamps/StampControl.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

constexpr const char* kInSeason = "2018-11-22 12:00:00";

const std::vector<std::string> kAlbumPacks{"res/stamp",        "res/stampSeason1",   "res/stampSeason2",
                                           "res/stampSeason3", "res/stampCollected", "res/newcoins"};

void tapAndWait(Studio& game, std::string_view name, double seconds = 1) {
    game.waitFor(name);
    game.tap(name);
    game.wait(seconds);
}

// The first opening: the letter, the first parcel, then the album and its screens.
void openAlbum(Studio& game) {
    StampControl::getInstance().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(1.5);
    game.snap("letter");
    tapAndWait(game, "Button_1");
    game.snap("letter-2");
    tapAndWait(game, "Button_2", 6);
    game.snap("parcel");
    tapAndWait(game, "Button_Close", 3);
    game.snap("album");
    tapAndWait(game, "icon_1");
    game.snap("chapter");
    game.tap(game.centerOf("ProjectNode_2"));
    game.wait(1);
    game.snap("card");
    tapAndWait(game, "btn_right");
    game.snap("missing-card");
    game.back();
    game.wait(0.5);
    tapAndWait(game, "btn_back");
    tapAndWait(game, "Button_Prizes");
    game.snap("prizes");
    tapAndWait(game, "btn_right");
    game.snap("chapter-prizes");
    tapAndWait(game, "btn_back");
    tapAndWait(game, "Button_Rules");
    game.snap("rules");
    tapAndWait(game, "btn_back");
    tapAndWait(game, "Button_History", 2);
}

void showChapterAward(Studio& game) {
    StampControl::getInstance().showAward({.type = StampAwardData::AWD_CHAPTERCOMPLETE,
                                           .chapter = {.id = 27, .prize = 3'300'000},
                                           .getWay = StampSource::Spin},
                                          {});
    game.wait(4);
    game.snap("rain");
    game.wait(4);
}

void showSeasonAward(Studio& game) {
    StampControl::getInstance().showAward({.type = StampAwardData::AWD_ALLCOMPLETE,
                                           .getWay = StampSource::Spin,
                                           .season = 3,
                                           .completeCoins = 160'600'000},
                                          {});
    game.wait(13);
}

void showParcel(Studio& game) {
    Value block = Value::map({{"win_slotstamp", Value::list({289, 290, 301, 302, 311, 312, 313})}, {"win_st_num", 4}});
    StampControl::getInstance().onSlotStampData(block, StampSource::Purchase);
    game.wait(6);
    game.snap("first-page");
    game.tap("Button_PageDown");
    game.wait(0.5);
}

const GalleryEntry album{"stamps/album", {.stage = Stage::Lobby, .packs = kAlbumPacks, .date = kInSeason}, openAlbum};
const GalleryEntry chapterAward{"stamps/chapter-award", {.packs = kAlbumPacks, .date = kInSeason}, showChapterAward};
const GalleryEntry seasonAward{"stamps/season-award", {.packs = kAlbumPacks, .date = kInSeason}, showSeasonAward};
const GalleryEntry parcel{"stamps/parcel", {.packs = kAlbumPacks, .date = kInSeason}, showParcel};

}
}
