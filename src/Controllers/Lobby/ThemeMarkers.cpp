/*
 * Maps a machine, within a family, to the file that proves its pack is unpacked. ThemeMarker::of
 * picks the family's entry and searches its tables in a fixed order, then the table shared by the
 * families, and falls back to the usual pay table file. The first match wins, so both the order of
 * the tables and that of the rows matter when a machine is listed twice.
 */
#include "Controllers/Lobby/ThemeMarkers.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace casino {
namespace {

struct Row {
    std::string_view file;
    std::vector<int> themeIds;
};
using Table = std::vector<Row>;

// The same machine can have different markers in different families: 30032 has zv_180621.png here
// but zv_181121.png in kFamily2.
const Table kFamily1 = {
    {"flag_001.png",
     {4,  7,  10,    11,    19,    23,    25,    31,    36,    39,    48,    52,    57,    59,    65,   68,
      69, 98, 10006, 10051, 20060, 30005, 30006, 30008, 30012, 30017, 30022, 30023, 30038, 40013, 40019}},
    {"flag_002.png", {41, 73, 10001, 30009}},
    {"flag_003.png", {64, 30011, 30014}},
    {"zv_180621.png", {0,     43,    56,    67,    86,    92,    93,    9056,  30013, 30016, 30018, 30024,
                       30027, 30032, 30039, 40001, 40003, 40006, 40010, 40012, 40016, 40017, 40021, 40022,
                       40026, 40028, 40039, 40042, 40043, 40045, 40048, 40050, 40051, 40053, 40055, 40058}},
    {"zv_180626.png", {40020}},
    {"zv_180712.png", {40011}},
    {"zv_181130.png", {40033}},
    {"zzz_180827.png", {30043}},
    {"zzz_181017.png", {40071}},
    {"zzz_flag01.png", {40062}},
};

const Table kFamily2 = {
    {"flag_001.png",
     {98, 10002, 10008, 10010, 10013, 10014, 10017, 10022, 10027, 10031, 10042, 10044, 10046, 10049, 10050, 30012,
      30017, 30038}},
    {"flag_002.png", {9064, 10051, 10076, 10086, 10096, 20047}},
    {"zv_180621.png",
     {0,     43,    56,    67,    86,    92,    93,    9056,  30013, 30016, 30018, 30024, 30027, 30039, 40001, 40003,
      40006, 40010, 40012, 40016, 40021, 40022, 40026, 40028, 40042, 40043, 40045, 40048, 40051, 40053, 40055, 40058}},
    {"zv_181121.png", {30032, 40039, 40050, 40060}},
    {"zv_180626.png", {40020}},
    {"zv_180712.png", {40011}},
    {"zzz_180827.png", {30043}},
    {"zzz_181017.png", {40071}},
    {"zzz_flag01.png", {40062}},
};

const Table kFamily3 = {
    {"flag_001.png",
     {43,    98,    20002, 20003, 20005, 20006, 20007, 20009, 20013, 20017, 20025, 20029, 20030, 20031, 20032,
      20033, 20040, 20043, 20048, 20051, 20053, 20054, 30012, 30027, 30038, 40001, 40010, 40021, 40022}},
    {"flag_002.png", {9064, 20016, 20021, 20038, 20047}},
    {"zzz_flag01.png", {40043, 40062}},
    {"zv_180626.png", {40020}},
    {"zv_181130.png", {40033}},
    {"zzz_180827.png", {30043}},
    {"zzz_181017.png", {40071}},
    {"zzz_flag02.png", {40058}},
};

const Table kFamily4 = {
    {"flag_001.png", {7, 10, 11, 23, 36, 48, 57, 68, 69, 86, 20060, 30005, 30008, 30013, 30016, 30017, 30022, 30023}},
    {"flag_002.png", {73, 30009}},
    {"flag_003.png", {64, 92, 30014}},
};

/// A family's markers, in the order in which they are consulted.
struct Family {
    Table first = {};
    // The one table whose matches can require the same root; moving a row to another table drops
    // that check.
    Table renewed = {};
    Table last = {};
    bool checksRoot = false;
};

// The position is the family number less one, so a new family belongs at the end. In the fourth,
// machine 36 is in both first and renewed, and jackpop_a/1.png wins because first is searched
// earlier.
const Family kFamilies[] = {
    {.first = {{"bonus/footerback.png", {13, 30003, 30007}}}, .renewed = kFamily1, .checksRoot = true},
    {.first = {{"flag.png", {10064, 10069}}}, .renewed = kFamily2, .checksRoot = true},
    {.renewed = kFamily3, .last = {{"version_1.png", {20004, 20008, 20014, 20022, 20023, 20049}}}, .checksRoot = true},
    {.first = {{"jackpop_a/1.png", {36}},
               {"specialBack.png", {30007}},
               {"jackpot_a/1.png", {24, 25, 33, 46, 48, 55, 65, 10027, 10032, 10054, 20020}}},
     .renewed = kFamily4},
    {.first = {{"flag_001.png", {90008}}}},
};

// Reached only when the family's own tables have no match: machine 65 gets win_notify/18.png in
// family 2, but flag_001.png in family 1.
const Table kEveryFamily = {
    {"flag.png", {53, 20023, 20054, 10054, 10075, 10076}},
    {"round_light/1.png", {20047}},
    {"bonus2/flag.png", {10070}},
    {"csb/dialog.csb", {3001}},
    {"win_notify/18.png", {65}},
    {"v_1.png", {30009}},
    {"flag_001.png", {30010}},
};

// The view returned points at a string literal from the tables, so it stays valid after the
// search.
std::optional<std::string_view> lookUp(const Table& table, int themeId) {
    for (const Row& row : table)
        if (std::ranges::count(row.themeIds, themeId) > 0) return row.file;
    return std::nullopt;
}

}

ThemeMarker ThemeMarker::of(int family, int themeId) {
    // Numbers outside the list take the nearest end: 0 is read as family 1, and 9 as family 5.
    const Family& own = kFamilies[std::clamp<int>(family, 1, std::size(kFamilies)) - 1];
    // The loop runs over addresses so that the match can be compared with the renewed table.
    // Machine 13 in family 1 matches in first and needs no root check; machine 41 matches in
    // renewed and does.
    for (const Table* table : {&own.first, &own.renewed, &own.last, &kEveryFamily})
        if (const auto file = lookUp(*table, themeId)) return {*file, own.checksRoot && table == &own.renewed};
    return {};
}

}
