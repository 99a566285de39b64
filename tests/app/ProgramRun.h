#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a run of the real program gave back.
struct Outcome {
    int status = -1;
    std::string output; // standard output and error
};

// Runs the real program, as a player's shell would.
inline Outcome Scrapdrive(const std::string& arguments) {
    const std::string command = std::string(SCRAPDRIVE_BINARY) + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}
