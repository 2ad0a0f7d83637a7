#pragma once

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "harness/GameTest.h"
#include "harness/Link.h"

#include <gmock/gmock.h>

namespace casino {

/// A lobby with a made-up catalogue, whatever machines there are.
class LobbyFixture : public tools::GameTest {
protected:
    /// The latest economy never shows the front blocks.
    LobbyFixture() { game.options.economy = 0; }

    static constexpr int kRealMachine = 10084;
    static constexpr const char* kRealTile = "theme10084";

    static LobbyThemeControl& catalogue() { return LobbyThemeControl::getInstance(); }

    /// Machines 701, 702 and so on, which have no art; `first` is laid over the first entries.
    static Value themes(int count, std::string_view first = "[]") {
        const Value fields = tools::json(first);
        Value entries = Value::list();
        for (int index : range(1, count)) {
            Value entry = Value::map({{"theme_id", 700 + index}, {"display_index", index - 1}, {"need_level", 1}});
            entries.push(entry.merge(fields[index]));
        }
        return entries;
    }

    /// `more` holds further fields of the lobby's data.
    void enterLobby(const Value& entries, Value more = Value::map({{"theme_icon_games", false}})) {
        // The activity carousel would take the room of two tiles on a later entry.
        game.downloads().fails = [earlier = game.downloads().fails](const std::string& path) {
            return path.find("res/activityCenter") != std::string::npos || (earlier && earlier(path));
        };
        game.patch("enter_lobby_short", more.set("theme_info", entries));
        game.toLobby();
    }

    /// The centres of the grid's cells; columns and rows count from 1, rows from the top.
    static Vec2 cell(int column, int row) { return {151.5 + 161 * (column - 1), row == 1 ? 326.5 : 179.5}; }

    /// Whether the tile of that name, as far as it is on screen, shows a picture.
    bool shows(std::string_view tile, std::string_view picture) {
        for (const Value& node : game.tree())
            if (node["path"].asText().find(tile) != std::string::npos && node["picture"].asText().ends_with(picture) &&
                node["box"][1].asDouble() > 0 && node["box"][1].asDouble() < 800)
                return true;
        return false;
    }

    void drag(Vec2 from, Vec2 by) {
        game.press(from);
        game.move(from + by / 2);
        game.move(from + by);
        game.release();
    }
};

}
