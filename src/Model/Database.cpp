/*
 * Keeps each record as JSON text under its key in the shell store named by dbName_, which the
 * constructor creates before any read or write.
 */
#include "Model/Database.h"

#include "Utils/Log.h"
#include "shell/KeyValueStore.h"
#include "shell/Shell.h"

namespace casino {
namespace {

KeyValueStore& store() {
    return Shell::current().keyValueStore();
}

}

Database::Database(std::string dbName) : dbName_(std::move(dbName)) {
    store().createStore(dbName_);
}

void Database::set(std::string_view key, const Value& value) {
    if (value.isAbsent())
        store().remove(dbName_, key);
    else
        store().set(dbName_, key, value.toJson());
}

Value Database::get(std::string_view key, const Value& fallback) const {
    const auto text = store().get(dbName_, key);
    if (!text) return fallback;
    const auto value = Value::fromJson(*text);
    // The damaged text stays in the store, so each read logs it again until set() replaces or
    // clears it.
    if (!value) log::i("the record \"{}\" of {} is damaged", key, dbName_);
    return value.value_or(fallback);
}

}
