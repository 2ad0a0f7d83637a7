/*
 * Starts the program from the command line. The options begin as defaults taken from the clock and
 * the program's own location, and the arguments then overwrite them from left to right. The result
 * either prints the usage or the edition's kinds of art and ends, or sets up the `App`, which is
 * started and then run. Failures thrown as standard exceptions, in parsing or later, end in `main`
 * as one line on stderr and exit code 1.
 */
#include "App.h"
#include "AppOptions.h"
#include "Environment.h"
#include "Utils/Log.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <span>

namespace casino {
namespace {

constexpr const char* kUsage = R"(Usage: casino [OPTION]...
  --edition NAME      run as res/editions/NAME.plist
  --profile DIR       keep the player's data there
  --app-folder DIR    the folder that holds res/ (default: the parent of the program's folder)
  --seed N            seed the random numbers
  --set KEY=TEXT      replace a key of config.plist
  --window WxH        the window's size in pixels
  --tablet            run an iOS edition as on an iPad, in a 4:3 window unless --window says otherwise
  --debug             debug mode: verbose, shows errors, and reads the developer's settings
  --self-config FILE  the developer's settings (default: selfConfig.json in the profile)
  --bundled-art       print the kinds of art that the edition ships with beside the usual, and end:
                      round-tiles, double-size-launch, double-size-four-sale
)";

/// Errors are left to the client's own handler, which logs them too.
class Console : public Diagnostics {
    // Lines of other levels pass straight on. Debug lines need an Environment, and its existence
    // is tested first so that the log is not asked about debug mode without one.
    void logged(LogLevel level, std::string_view line) override {
        if (level != LogLevel::Debug || (Environment::exists() && log::isDebugEnabled()))
            Diagnostics::logged(level, line);
    }
    void errorReported(const ErrorReport&) override {}
};

/// The six lowest digits of the time, lowest first, so that starts a second apart differ widely.
std::uint64_t seedFromTime(double now) {
    auto time = static_cast<std::uint64_t>(now);
    std::uint64_t seed = 0;
    // A time ending in 000123 gives 321000, and the next second gives 421000. The seed stays below
    // 1,000,000.
    for (int digit = 0; digit < 6; ++digit, time /= 10)
        seed = seed * 10 + time % 10;
    return seed;
}

// The whole text has to be digits. Empty text, a sign, trailing characters as in `12x`, and a
// number beyond 64 bits all fail.
std::uint64_t wholeNumber(std::string_view text) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc{} || end != text.end()) fail(fmt::format("not a whole number: {}", text));
    return number;
}

// Splits at the first `x`. Both halves have to be whole numbers, so `x720` and `1280x720x2` fail.
Size windowSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) fail(fmt::format("not a size: {}", text));
    return {wholeNumber(text.substr(0, cross)), wholeNumber(text.substr(cross + 1))};
}

// Only the first `=` divides, so the text may contain more of them: `A=B=C` sets A to `B=C`. `A=`
// sets an empty text.
void overrideSetting(AppOptions& options, std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) fail(fmt::format("not KEY=TEXT: {}", text));
    options.configOverrides.set(text.substr(0, equals), text.substr(equals + 1));
}

AppOptions defaultOptions() {
    AppOptions options;
    options.runtime.now = Clock::systemNow();
    options.runtime.seed = seedFromTime(options.runtime.now);
    // Linux's link to the running program, resolved: /games/bin/casino gives /games. This throws
    // when the link cannot be resolved, even if --app-folder is given, because the defaults come
    // first.
    options.shell.appFolder = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    options.shell.useDesktop = true;
    options.engine.output = EngineOptions::Output::Window;
    return options;
}

/// An iPad's screen, at half its pixels.
constexpr Size kTabletWindow{1024, 768};

void printBundledArt(const AppOptions& options) {
    const BundledArt art = bundledArt(readEditionsTable(options.shell.appFolder),
                                      readConfig(options.shell.appFolder, options.edition, options.configOverrides));
    std::string kinds;
    for (const auto& [shipped, kind] : {std::pair{art.roundTiles, "round-tiles"},
                                        {art.doubleSizeLaunch, "double-size-launch"},
                                        {art.doubleSizeFourSale, "double-size-four-sale"}})
        if (shipped) kinds.append(kinds.empty() ? "" : " ").append(kind);
    // The kinds stand on one line with spaces between them. Without any, the line is empty.
    std::puts(kinds.c_str());
}

struct Command {
    AppOptions options;
    /// Only tells what art the edition ships with, for the stand-in to paint it.
    bool printsBundledArt = false;
};

/// Nothing when only the usage is wanted.
std::optional<Command> parseOptions(std::span<char*> arguments) {
    Command command{.options = defaultOptions()};
    AppOptions& options = command.options;
    // Remembers an explicit --window, so that --tablet gives way to it in whichever order the two
    // come.
    bool sized = false;
    // The loop head does not advance: the body takes the option, and `value` takes one more
    // argument for those that need it.
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view option = *next++;
        // Takes the next argument whatever it looks like, so `--edition --debug` names an edition
        // `--debug`. At the end of the arguments it fails.
        const auto value = [&] {
            if (next == arguments.end()) fail(fmt::format("{} needs a value", option));
            return *next++;
        };
        // clang-format off
        if (option == "--help") return std::nullopt;
        else if (option == "--edition") options.edition = value();
        else if (option == "--profile") options.shell.profileFolder = value();
        else if (option == "--app-folder") options.shell.appFolder = value();
        else if (option == "--seed") options.runtime.seed = wholeNumber(value());
        else if (option == "--set") overrideSetting(options, value());
        else if (option == "--window") { options.engine.frameSize = windowSize(value()); sized = true; }
        else if (option == "--tablet") options.tablet = true;
        else if (option == "--debug") options.shell.debugMode = true;
        else if (option == "--self-config") options.developerConfigFile = value();
        else if (option == "--bundled-art") command.printsBundledArt = true;
        else fail(fmt::format("unknown option {}; see --help", option));
        // clang-format on
    }
    if (options.tablet && !sized) options.engine.frameSize = kTabletWindow;
    return command;
}

}
}

int main(int argc, char** argv) {
    using namespace casino;
    try {
        // The first argument is the program's name and is skipped. Parsing stands inside the
        // `try`, so a bad option is reported like any other error.
        auto command = parseOptions(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
        if (!command) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        AppOptions& options = command->options;
        // Ends before an `App` is made, so no window is needed for this answer.
        if (command->printsBundledArt) {
            printBundledArt(options);
            return 0;
        }
        // Declared before the `App` and so destroyed after it: the options carry a pointer to it,
        // which has to hold for the whole run.
        Console console;
        options.runtime.diagnostics = &console;
        App app(options);
        app.start();
        app.run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "casino: %s\n", error.what());
        return 1;
    }
}
