/*
 * Reads the command line and then does one of three things: prints the names of entries, checks
 * where side widgets meet a machine's parts, or makes the pictures. The list outranks the check,
 * and the check outranks the pictures. The exit code is what a calling script goes by: 0 for
 * success, 1 for a meeting that no layout asks for, a gallery that reports anything but 0, or an
 * exception.
 */
#include "gallery/Run.h"
#include "harness/CommandLine.h"
#include "harness/Workers.h"

#include <iostream>

int main(int argc, char** argv) try {
    std::string folder, filter, edition;
    int workers = tools::defaultWorkerCount();
    bool onlyList = false, tablet = false, wide = false, drawCalls = false, sides = false, chest = false;
    CLI::App cli("A picture of every screen and machine, and contact sheets of them.");
    cli.add_option("DIR", folder, "where the pictures go")->required();
    cli.add_option("FILTER", filter, "only the entries whose name contains this");
    // Leading zeros go before the check for a positive number: "08" becomes 8, while "00" becomes
    // 0 and is refused.
    cli.add_option("--jobs", workers, "how many entries to picture at once")
        ->transform(tools::Decimal)
        ->check(CLI::PositiveNumber);
    cli.add_flag("--list", onlyList, "only print the entries' names");
    cli.add_flag("--tablet", tablet, "runs every entry on a tablet, in the edition that lays screens out for one");
    cli.add_flag("--wide", wide, "runs every phone entry on a phone of 19.5:9");
    cli.add_flag("--sides", sides,
                 "pictures nothing, but lists where a widget beside a machine's reels meets the machine's texts and "
                 "buttons; those that a layout asks for follow, marked \"asked: \", and fail nothing");
    cli.add_flag("--chest", chest, "enters each machine where the video chest shows beside its reels");
    cli.add_option("--edition", edition,
                   "runs each entry that names no edition of its own in this one (a file name in res/editions/)");
    cli.add_flag("--calls", drawCalls, "gives the most draw calls of a frame that each entry pictured");
    CLI11_PARSE(cli, argc, argv);

    // SDL reads these variables when it starts its video and audio, so they have to be set before
    // any game runs.
    tools::useNoDevices();
    if (!onlyList) {
        // The tablet wins when both --tablet and --wide are given.
        const auto device = tablet ? tools::Device::Tablet : wide ? tools::Device::WidePhone : tools::Device::AsWritten;
        if (sides) {
            std::vector<std::string> asked;
            const std::vector<std::string> found = tools::findSideMeetings(filter, workers, device, chest, &asked);
            // One meeting a line, though a text it names runs over several.
            const auto print = [](std::string_view mark, std::string line) {
                // The search can resume at the same place, since the two characters put in hold no
                // line break themselves.
                for (auto at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
                    line.replace(at, 1, "\\n");
                std::cout << mark << line << '\n';
            };
            for (const std::string& line : found)
                print("", line);
            // Those that a layout asks for are listed apart, as the sim lists them, and fail nothing.
            for (const std::string& line : asked)
                print("asked: ", line);
            return found.empty() ? 0 : 1;
        }
        // Any result but 0 becomes 1, because an exit status keeps only eight bits and a plain 256
        // would read as success.
        return tools::makeGallery(folder, filter, workers, device, drawCalls, chest, edition) == 0 ? 0 : 1;
    }
    for (const std::string& name : tools::galleryNames(filter))
        std::cout << name << '\n';
} catch (const std::exception& error) {
    // Bad options do not come this way: CLI11_PARSE prints their message and returns its own code.
    std::cerr << "casino-gallery: " << error.what() << '\n';
    return 1;
}
