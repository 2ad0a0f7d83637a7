#pragma once

#include "Controllers/Controller.h"
#include "Model/Theme/ThemeSettings.h"

namespace casino {

class Theme;

/// From a theme id to the machine that plays it.
class ThemeRegistry : public Singleton<ThemeRegistry> {
public:
    struct Entry {
        int id = 0;
        Owned<Theme> (*build)(const ThemeLaunch&) = nullptr;
        /// For a machine that takes another's place in some builds.
        bool (*replacesWhen)() = nullptr;
    };

    /// Called before `main`, by `RegisterTheme`.
    static void add(const Entry& entry);
    /// Of the registered machines, ascending.
    static List<int> ids();

    /// Absent for an id without a class.
    std::optional<ThemeLaunch> launchFor(int id) const;
    /// Empty for an id without a class.
    Owned<Theme> build(int id) const;

    /// An event room: `id` plays as the machine `artId` until the room is removed.
    void addRoom(const ThemeLaunch& room);
    void removeRoom(int id);

private:
    std::map<int, ThemeLaunch> rooms_;
};

inline ThemeRegistry& THEME_LIST() {
    return ThemeRegistry::getInstance();
}

/// One at the foot of each machine's file: `const RegisterTheme<ThemeKingGold> registered{10084};`
template <class Machine>
struct RegisterTheme {
    explicit RegisterTheme(int id, bool (*replacesWhen)() = nullptr) { ThemeRegistry::add({id, &build, replacesWhen}); }

    static Owned<Theme> build(const ThemeLaunch& launch) {
        return createWith<Machine>([&](Machine& machine) { machine.launch = launch; });
    }
};

}
