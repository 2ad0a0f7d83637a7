/*
 * Stores values through Database and checks when reading gives the caller's fallback instead.
 */
#include "Model/Database.h"

#include "harness/GameTest.h"
#include "shell/KeyValueStore.h"
#include "shell/Shell.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

using DatabaseTest = tools::GameTest;

TEST_F(DatabaseTest, OnlyAMissingOrDamagedRecordGivesTheFallback) {
    game.startBare();
    Database database("test.db");
    // Zero, false and empty values are real records and must not be taken for missing ones.
    for (const Value& value : {Value(0), Value(false), Value(""), Value::list(), Value::list({3, 5})}) {
        database.set("it's", value);
        // A second Database reads it back, so the value must have left the first.
        EXPECT_EQ(Database("test.db").get("it's", "fallback"), value);
    }
    database.set("it's", {});
    EXPECT_EQ(database.get("it's", "fallback"), "fallback");

    // Written beneath Database, as JSON that breaks off before its closing brace.
    Shell::current().keyValueStore().set("test.db", "cut", "{\"bet\": 1");
    EXPECT_EQ(database.get("cut", "fallback"), "fallback");
    EXPECT_THAT(game.log(), testing::Contains(testing::HasSubstr("\"cut\" of test.db is damaged")));
}

}
}
