/*
 * Starts an Xvfb process, learns its display number through a pipe and stops the process again on
 * destruction. The constructor blocks until the number arrives or the pipe closes; without a
 * number the name stays empty.
 */
#include "bench/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>

namespace tools {
namespace {

/// The size of the window that the start opens, with room to spare.
constexpr const char* kScreen = "1280x800x24";

/// The server writes its display's number to this descriptor once it takes clients.
constexpr int kNumberDescriptor = 3;

std::string readNumber(int descriptor) {
    std::string number;
    std::array<char, 16> buffer{};
    for (ssize_t got = 0; (got = ::read(descriptor, buffer.data(), buffer.size())) > 0;) {
        number.append(buffer.data(), static_cast<std::size_t>(got));
        if (number.ends_with('\n')) break;
    }
    // Drops the line end, so that "99" and a newline become "99".
    while (!number.empty() && !std::isdigit(static_cast<unsigned char>(number.back())))
        number.pop_back();
    return number;
}

}

VirtualDisplay::VirtualDisplay() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return;
    server_ = ::fork();
    if (server_ == 0) {
        ::dup2(ends[1], kNumberDescriptor);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", kScreen, "-nolisten", "tcp", nullptr);
        ::_exit(127);
    }
    ::close(ends[1]);
    // The write end is closed above so that, if the child exits without sending a number, the read
    // ends instead of blocking forever.
    const std::string number = server_ > 0 ? readNumber(ends[0]) : "";
    ::close(ends[0]);
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // Covers a failed pipe or fork too; kill() on -1 would signal every process it may reach.
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
}

}
