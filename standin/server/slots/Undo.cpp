/*
 * Records what each result changed in the account and takes it back when results are dropped. An
 * `UndoNote` copies the record at the start, and `file` stores the differences in the record
 * itself. `undoResults` reverts these notes from the newest back, and `keepResults` discards them.
 */
#include "server/slots/Undo.h"

namespace standin {

namespace {

constexpr const char* kNotes = "undo";

/// For each key that differs: {was, became}, or {inside} with the differences of a nested map.
Value difference(const Value& before, const Value& after) {
    Value changes = Value::map();
    // Merging both sides gives the union of their keys, so added and removed entries are found
    // too. The notes themselves are skipped, or each would contain the earlier ones.
    for (const auto& [key, any] : Value::map().merge(before).merge(after).entries()) {
        const Value was = before[key], became = after[key];
        if (key == kNotes || was == became) continue;
        if (became.isMap() && (was.isMap() || was.isAbsent()) && !became.empty())
            changes.set(key, Value::map({{"inside", difference(was, became)}, {"added", was.isAbsent()}}));
        else
            changes.set(key, Value::map({{"was", was}, {"became", became.clone()}}));
    }
    return changes;
}

/// A value that has changed again since keeps that change: an amount is lowered by what the result added.
void revert(Value table, const Value& changes) {
    for (const auto& [key, change] : changes.entries()) {
        const Value now = table[key], was = change["was"], became = change["became"];
        if (change["inside"]) {
            if (now.isMap()) revert(now, change["inside"]);
            if (change["added"] && now.empty()) table.erase(key);
        } else if (now == became) {
            table.set(key, was);
        } else if (now.isWhole() && became.isWhole()) {
            // Coins that went from 1000 to 1250 and later to 1350 go back to 1100.
            table.set(key, now.asInt64() - (became.asInt64() - was.asInt64()));
        }
    }
}

}

UndoNote::UndoNote(Account& account) : account_(account), before_(account.record().clone()) {}

void UndoNote::file(int spinIndex, const Value& forced) {
    const Value changes = difference(before_, account_.record());
    account_.record().table(kNotes).push(Value::map({{"index", spinIndex}, {"changes", changes}, {"forced", forced}}));
}

void undoResults(Request& request, int fromIndex) {
    Value notes = request.account().record()[kNotes];
    // Newest first, so older notes meet the values they recorded, and forced episodes return to
    // the front of the queue in their first order.
    while (!notes.empty() && notes[notes.size()]["index"].asInt() >= fromIndex) {
        const Value note = notes.removeAt(notes.size());
        revert(request.account().record(), note["changes"]);
        if (note["forced"]) request.server.forced().insert(1, note["forced"]);
    }
}

void keepResults(Account& account) {
    account.record().erase(kNotes);
}

}
