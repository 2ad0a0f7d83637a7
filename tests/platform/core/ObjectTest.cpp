/*
 * Checks how long objects live and when the callbacks bound to them stop running. Owned holds keep
 * an object alive, a Ref only watches it, and a callback made through an object's call runs only
 * while that object and the targets named with it live. Thing and Special give the tests something
 * to hold, and Collected gathers the errors that a Runtime reports.
 */
#include "core/Runtime.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Thing : Object {
    void init() override { name = kind(); }
    virtual std::string kind() const { return "thing"; }
    std::string name;
};

struct Special : Thing {
    std::string kind() const override { return "special"; }
};

struct Collected : Diagnostics {
    void errorReported(const ErrorReport& report) override { errors.push_back(report.message); }
    std::vector<std::string> errors;
};

// init runs once the whole object is built, so its call of kind reaches the override; from a
// constructor of Thing it would give "thing".
TEST(Object, InitReachesTheSubclass) {
    EXPECT_EQ(create<Special>()->name, "special");
}

TEST(Object, IsRetiredWithItsLastHoldAndDestroyedAtTheEndOfTheFrame) {
    Runtime runtime;
    Owned<Thing> first = create<Special>();
    Owned<Thing> second(first.get());
    const Ref<Thing> handle = first;

    first.reset();
    EXPECT_TRUE(handle.as<Special>());
    second.reset();
    // Retired: the handle tests false and can no longer become an Owned, yet the object can be
    // read until endFrame.
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle->name, "special");
    EXPECT_THROW(Owned<Thing>{handle}, Error);

    runtime.endFrame();
    EXPECT_THROW(handle->kind(), Error);
}

TEST(Callback, FallsSilentWithItsOwner) {
    Owned<Thing> owner = create<Thing>();
    const Callback<int(int)> twice = owner->call([](int n) { return 2 * n; });
    EXPECT_EQ(twice(4), 8);
    owner.reset();
    EXPECT_FALSE(twice);
    EXPECT_EQ(twice(4), 0);
}

TEST(Callback, BoundToOthersItTouchesFallsSilentWithAnyOfThem) {
    const Owned<Thing> owner = create<Thing>();
    Owned<Thing> panel = create<Thing>();
    const Owned<Special> label = create<Special>();
    const Ref<Thing> panelRef = panel;
    const Ref<Special> labelRef = label;
    const Callback<std::string()> read =
        owner->call([panelRef, labelRef] { return panelRef->name + " " + labelRef->name; }, panelRef, labelRef);
    const Callback<std::string()> copy = read;
    EXPECT_EQ(read(), "thing special");

    panel.reset();
    EXPECT_FALSE(read);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy(), "");

    // A target that is empty from the start silences the callback just as a retired one does.
    const Callback<> never = owner->call([] { fail("ran without what it touches"); }, Ref<Thing>());
    EXPECT_FALSE(never);
    EXPECT_NO_THROW(never());
}

// What is taken keeps its binding; it falls silent as soon as what it touches is retired, while that is still in
// memory for the rest of the frame, and as soon as its owner goes though what it touches lives.
TEST(Callback, BoundAndTakenFallsSilentWithARetiredTargetOrItsOwner) {
    Runtime runtime;
    Owned<Thing> owner = create<Thing>();
    Owned<Thing> panel = create<Thing>();
    const Ref<Thing> panelRef = panel;
    Callback<std::string()> read = owner->call([panelRef] { return panelRef->name; }, panelRef);
    const Callback<std::string()> taken = read.take();
    EXPECT_FALSE(read);
    EXPECT_EQ(taken(), "thing");
    panel.reset();
    EXPECT_EQ(panelRef->name, "thing");
    EXPECT_EQ(taken(), "");

    const Owned<Thing> label = create<Thing>();
    const Ref<Thing> labelRef = label;
    const Callback<std::string()> show = owner->call([labelRef] { return labelRef->name; }, labelRef);
    owner.reset();
    EXPECT_FALSE(show);
    EXPECT_EQ(show(), "");
}

TEST(Callback, MayOverwriteItselfWhileRunning) {
    const Thing owner;
    Callback<> stored;
    std::string seen;
    // The assignment drops the very function that is running. The text is captured by value and
    // read afterwards, so it shows that the captures last until the call returns.
    stored = owner.call([&, text = std::string(100, 'x')] {
        stored = nullptr;
        seen = text;
    });
    stored();
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Runtime, AnErrorInOneCallIsReportedAndTheNextStillRuns) {
    Collected collected;
    Runtime runtime({.diagnostics = &collected});
    const Thing owner;
    int runs = 0;
    // The handler fails as well, and its own error must reach the diagnostics after boom without
    // calling the handler again.
    runtime.setErrorHandler(owner.call([] { fail("in the handler"); }));
    runtime.post(owner.call([] { fail("boom"); }));
    runtime.post(owner.call([&] {
        ++runs;
        // Posted from within a posted call, so it waits for the next beginFrame: runs is 1 after
        // the first and 2 after the second.
        runtime.post(owner.call([&] { ++runs; }));
    }));

    runtime.beginFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(collected.errors, (std::vector<std::string>{"boom", "in the handler"}));
    runtime.beginFrame();
    EXPECT_EQ(runs, 2);
}

}
}
