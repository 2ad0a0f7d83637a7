/*
 * Gives tests a whole shell on temporary folders, with servers that answer within the process and
 * diagnostics that are collected. Time moves only when a test calls runFrames, which polls the
 * shell between the runtime's beginFrame and endFrame. Tests steer the fakes through their public
 * fields and read there what the shell asked for.
 */
#pragma once

#include "core/Runtime.h"
#include "shell/InProcess.h"
#include "shell/Shell.h"
#include "shell/TempFolder.h"
#include "shell/detail/Disk.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CollectedDiagnostics : Diagnostics {
    void logged(LogLevel, std::string_view line) override { log += std::string(line) + "\n"; }
    void errorReported(const ErrorReport& report) override { errors.push_back(report.message); }

    std::string log;
    std::vector<std::string> errors;
};

struct FakeGameServer : InProcessSocket {
    bool onConnect(const std::string&, int) override {
        // Refused attempts are recorded too, so tests can measure the pauses between them.
        attempts.push_back(Runtime::current().clock().elapsed());
        return accepts;
    }
    void onFrame(const Value& frame) override { received.push_back(frame); }

    bool accepts = true;
    std::vector<double> attempts;
    std::vector<Value> received;
};

struct FakeWebServer : InProcessHttp {
    std::optional<HttpResponse> serve(const HttpQuery& query) override {
        // A silent server gives no response and does not note the URL in asked.
        if (silent) return std::nullopt;
        asked.push_back(query.url);
        const auto page = pages.find(query.url);
        if (page == pages.end()) return HttpResponse{404, "no such page"};
        HttpResponse response{200, page->second};
        if (keeps) {
            // Named by their bytes, so that a file once written never changes while an answer maps it.
            const std::string name = std::to_string(std::hash<std::string>{}(query.url + page->second));
            const std::string file = keeps->path() + name;
            if (!disk::isFile(file)) keeps->write(name, page->second);
            response.body = disk::map(file, disk::Reading::Whole).value();
            response.source = FileSpan{file, 0, page->second.size()};
        }
        return response;
    }

    bool silent = false;
    /// When set, every answer lies in a file here and is that file mapped, as the stand-in's are.
    const TempFolder* keeps = nullptr;
    std::map<std::string, std::string> pages;
    std::vector<std::string> asked;
};

/// A shell on a fresh profile, with in-process servers.
class ShellFixture : public testing::Test, public Object {
protected:
    ShellFixture() { restart(); }
    // Any error left in diagnostics fails the test, so a test that expects one must take it out
    // first.
    ~ShellFixture() override { EXPECT_THAT(diagnostics.errors, testing::IsEmpty()); }

    // Options changed by a test take effect only here; the profile folder and its files stay.
    void restart() {
        shell.reset();
        shell.emplace(options);
    }

    void runFrames(int count = 1) {
        for (int frame = 0; frame < count; ++frame) {
            runtime.beginFrame();
            shell->poll();
            runtime.endFrame();
        }
    }

    // Members are destroyed in reverse order, so the shell goes first, and the servers, folders,
    // runtime and diagnostics it was given outlive it.
    CollectedDiagnostics diagnostics;
    Runtime runtime{{.diagnostics = &diagnostics}};
    TempFolder app;
    TempFolder profile;
    FakeGameServer server;
    FakeWebServer web;
    ShellOptions options{.profileFolder = profile.path(),
                         .appFolder = app.path(),
                         .durableWrites = false,
                         .socketTransport = &server,
                         .httpTransport = &web};
    std::optional<Shell> shell;
};

}
