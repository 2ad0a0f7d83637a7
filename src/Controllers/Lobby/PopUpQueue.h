#pragma once

#include "Prelude.h"

namespace casino {

/// The dialogs that wait for the lobby. The highest priority comes first; among equals the earliest, and the named
/// entries after the plain ones.
class PopUpQueue {
public:
    /// Shows a pop-up, which calls `next` once it has closed, or at once when it has nothing to show.
    using PopUp = Callback<void(Callback<> next)>;

    void insert(PopUp popUp, int priority);
    /// Replaces an earlier entry of that name.
    void set(std::string_view name, PopUp popUp, int priority);
    /// Keeps the entries above priority 0, which lose their names.
    void keepUrgent();
    void clear() { entries_.clear(); }

    struct Taken {
        PopUp popUp;
        int priority = 0;
    };
    /// Takes out the next entry; empty when there is none. Those below priority 0 come only by force.
    Taken take(bool force);

private:
    struct Entry {
        PopUp popUp;
        int priority = 0;
        std::string name = {};
    };

    int getHighestIndex() const;
    bool getPopListBigger() const;

    List<Entry> entries_;
};

}
