/*
 * Opens addresses and shows notifications by starting desktop programs, and leaves message boxes,
 * the screen saver and the clipboard to SDL. launch() notes each child it starts, and poll() must
 * be called from time to time to collect those that have ended, or they stay as zombies.
 */
#include "shell/detail/Desktop.h"

#include "shell/detail/Log.h"

#include <SDL.h>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

bool Desktop::openUrl(const std::string& url) {
    return launch({"xdg-open", url});
}

void Desktop::showNotification(const std::string& title, const std::string& text) {
    // Without a title the text takes its place as the summary. The "--" keeps words that begin
    // with a dash from being read as options.
    launch({"notify-send", "--", title.empty() ? text : title, title.empty() ? "" : text});
}

void Desktop::showMessageBox(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0)
        logWarning("cannot show a message box: {}", SDL_GetError());
}

void Desktop::keepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Desktop::copyText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) logWarning("cannot reach the clipboard: {}", SDL_GetError());
}

void Desktop::poll() {
    // waitpid gives 0 for a child that still runs. Its id means that it has ended and -1 that it
    // cannot be waited for, and both are dropped.
    std::erase_if(children_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

// The words go to the program as they are: no command interpreter ever sees them.
bool Desktop::launch(std::vector<std::string> command) {
    std::vector<char*> arguments;
    // These pointers lead into the strings of `command`, which must stay unchanged until the
    // spawn. The list has to end with a null.
    arguments.reserve(command.size() + 1);
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // A browser must not inherit the game's connection and keep it open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    // The error comes back as the result and not in errno. Success says only that the program
    // started.
    const int error = ::posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (error != 0) {
        logWarning("cannot start {}: {}", command[0], std::strerror(error));
        return false;
    }
    children_.push_back(child);
    return true;
}

}
