/*
 * Gives a test an empty folder on disk, with helpers to write a file and read its lines, and
 * deletes it on destruction.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh profile folder for one test, removed afterwards.
class TempProfile {
public:
    TempProfile() {
        // There is no current test outside a running one, so objects of this class can't be
        // globals.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterised tests have slashes in their names, which would otherwise make nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        folder_ = std::filesystem::temp_directory_path() /
                  ("scrapdrive-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~TempProfile() { std::filesystem::remove_all(folder_); }
    // A copy would delete the folder while the other object still uses it.
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    void Write(const std::string& file, const std::string& text) const {
        // Replaces earlier content; the temporary stream closes at the end of the statement, so
        // the text can be read on return.
        std::ofstream(folder_ / file) << text;
    }
    // A missing file gives no lines, just like an empty one.
    std::vector<std::string> Lines(const std::string& file) const {
        std::vector<std::string> lines;
        std::ifstream in(folder_ / file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path folder_;
};
