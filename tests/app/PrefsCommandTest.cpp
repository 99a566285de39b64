/*
 * Drives the prefs command in-process and checks its exit status, its output and its error
 * message. A run goes through RunPrefs, which turns the two streams into strings in an Outcome;
 * the table tests compare those with the expected Line, and Joined names the failing command in
 * the trace. The database in a TempProfile folder is the state that successive commands of one
 * test share, so the order of the table rows matters. Status 0 means done, 1 that the key or the
 * file failed, and 2 that the command line itself was wrong.
 */
#include "app/PrefsCommand.h"

#include "platform/analytics/TempProfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

using testing::HasSubstr;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Catches both streams in memory, so a test can tell data on the output from a message on the
// error stream.
Outcome RunPrefs(const std::vector<std::string>& args, const std::filesystem::path& profile) {
    std::ostringstream out, err;
    const int status = app::RunPrefsCommand(args, profile, out, err);
    return {status, out.str(), err.str()};
}

// Brackets each argument so that empty ones and blanks stay visible: {"get", ""} becomes "prefs
// [get] []".
std::string Joined(const std::vector<std::string>& args) {
    std::string line = "prefs";
    for (const auto& a : args)
        line += " [" + a + "]";
    return line;
}

// One row of a table test: out must match exactly, while err needs to hold only a telling
// fragment.
struct Line {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err; // a part of the one-line message; empty: no message at all
};

} // namespace

// One profile edited line after line, as a player or a tester would from the shell.
TEST(PrefsCommand, EditsTheSaveLineByLine) {
    TempProfile temp;
    const auto profile = temp.folder() / "profile";
    const std::string file = (profile / "prefs.db").string();
    // Rows build on the ones before. The first list finds nothing stored and still succeeds.
    // Blanks around a number are accepted, a set with another type replaces the old value, and the
    // refused int "2.5" leaves the float 2.5 in place. The get command prints a string raw, while
    // list writes its newline, tab and backslash as escapes to keep one row a line. An empty key
    // is valid and is listed first.
    const Line lines[] = {
        {{"list"}, 0, "", ""},
        {{"get", "TotalMoney"}, 1, "", "no key \"TotalMoney\" in " + file},
        {{"set", "TotalMoney", "int", "250"}, 0, "", ""},
        {{"get", "TotalMoney"}, 0, "250\n", ""},
        {{"set", "Volume", "float", " -1.5e-1 "}, 0, "", ""},
        {{"get", "Volume"}, 0, "-0.15\n", ""},
        {{"set", "Third", "float", "0.33333334"}, 0, "", ""},
        {{"set", "Name", "string", "Rusty Bucket"}, 0, "", ""},
        {{"set", "Note", "string", "two\nlines\tand \\"}, 0, "", ""},
        {{"get", "Note"}, 0, "two\nlines\tand \\\n", ""},
        {{"set", "Low", "int", " -2147483648 "}, 0, "", ""},
        {{"list"},
         0,
         "Low\tint\t-2147483648\nName\tstring\tRusty Bucket\nNote\tstring\ttwo\\nlines\\tand \\\\\n"
         "Third\tfloat\t0.3333333\nTotalMoney\tint\t250\nVolume\tfloat\t-0.15\n",
         ""},
        {{"set", "TotalMoney", "float", "2.5"}, 0, "", ""},
        {{"get", "TotalMoney"}, 0, "2.5\n", ""},
        {{"set", "TotalMoney", "int", "2.5"}, 2, "", "\"2.5\" is not a valid int value"},
        {{"get", "TotalMoney"}, 0, "2.5\n", ""},
        {{"delete", "TotalMoney"}, 0, "", ""},
        {{"delete", "TotalMoney"}, 1, "", "no key \"TotalMoney\" in " + file},
        {{"get", "TotalMoney"}, 1, "", "no key \"TotalMoney\""},
        {{"set", "", "string", ""}, 0, "", ""},
        {{"get", ""}, 0, "\n", ""},
        {{"delete", "Low"}, 0, "", ""},
        {{"delete", "Note"}, 0, "", ""},
        {{"list"},
         0,
         "\tstring\t\nName\tstring\tRusty Bucket\nThird\tfloat\t0.3333333\nVolume\tfloat\t-0.15\n",
         ""},
    };
    for (const Line& line : lines) {
        const Outcome outcome = RunPrefs(line.args, profile);
        SCOPED_TRACE(Joined(line.args));
        EXPECT_EQ(outcome.status, line.status);
        EXPECT_EQ(outcome.out, line.out);
        // HasSubstr("") would match any message, so an expected silence needs this exact
        // comparison.
        if (line.err.empty()) {
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_THAT(outcome.err, HasSubstr(line.err));
        }
    }
}

// A wrong command line is refused before anything is opened: not even the folder appears.
TEST(PrefsCommand, WrongCommandLinesAreRefusedWithOneLine) {
    TempProfile temp;
    const auto profile = temp.folder() / "never-made";
    // Numbers sit just past the limits: 2147483648 is one more than a 32-bit int holds, and 1e39
    // exceeds the largest float, about 3.4e38. Type names are case-sensitive, so "Int" is unknown.
    const Line lines[] = {
        {{}, 2, "", "missing command"},
        {{"frobnicate"}, 2, "", "unknown command \"frobnicate\""},
        {{"list", "extra"}, 2, "", "wrong number of arguments for list"},
        {{"get"}, 2, "", "wrong number of arguments for get"},
        {{"get", "a", "b"}, 2, "", "wrong number of arguments for get"},
        {{"delete"}, 2, "", "wrong number of arguments for delete"},
        {{"set", "a", "int"}, 2, "", "wrong number of arguments for set"},
        {{"set", "a", "int", "1", "2"}, 2, "", "wrong number of arguments for set"},
        {{"set", "a", "bool", "1"}, 2, "", "unknown type \"bool\"; expected int, float or string"},
        {{"set", "a", "Int", "1"}, 2, "", "unknown type \"Int\""},
        {{"set", "a", "int", "1.5"}, 2, "", "\"1.5\" is not a valid int value"},
        {{"set", "a", "int", "2147483648"}, 2, "", "\"2147483648\" is not a valid int value"},
        {{"set", "a", "int", "0x10"}, 2, "", "not a valid int value"},
        {{"set", "a", "int", ""}, 2, "", "not a valid int value"},
        {{"set", "a", "float", "1,5"}, 2, "", "\"1,5\" is not a valid float value"},
        {{"set", "a", "float", "NaN"}, 2, "", "not a valid float value"},
        {{"set", "a", "float", "1e39"}, 2, "", "not a valid float value"},
        {{"set", "a", "float", "1.5f"}, 2, "", "not a valid float value"},
    };
    for (const Line& line : lines) {
        const Outcome outcome = RunPrefs(line.args, profile);
        SCOPED_TRACE(Joined(line.args));
        EXPECT_EQ(outcome.status, line.status);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr(line.err));
        // The first newline being the last character proves that the message is one finished line.
        // The prefix test comes first, so an empty message fails there before size() - 1 is
        // evaluated.
        EXPECT_TRUE(outcome.err.starts_with("prefs: ") && outcome.err.find('\n') == outcome.err.size() - 1)
            << outcome.err;
    }
    EXPECT_FALSE(std::filesystem::exists(profile));
}

TEST(PrefsCommand, DamagedSaveIsNamedAndLeftAsItIs) {
    TempProfile temp;
    const auto file = temp.folder() / "prefs.db";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the first command runs.
    std::ofstream(file, std::ios::binary) << "not a database at all";
    // Writing commands are included on purpose: set and delete must fail as the reading ones do,
    // not replace the file with a fresh database.
    const std::vector<std::string> commands[] = {
        {"list"}, {"get", "TotalMoney"}, {"set", "TotalMoney", "int", "5"}, {"delete", "TotalMoney"}};
    for (const auto& args : commands) {
        const Outcome outcome = RunPrefs(args, temp.folder());
        SCOPED_TRACE(Joined(args));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr(file.string()));
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
    }
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a database at all");
}

// A row another tool wrote with a value that does not read as its type: hidden, but deletable.
TEST(PrefsCommand, ARowOfTheWrongTypeCanStillBeDeleted) {
    TempProfile temp;
    // This first set creates the database and its table, which the raw INSERT below needs.
    ASSERT_EQ(RunPrefs({"set", "Keep", "int", "1"}, temp.folder()).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((temp.folder() / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('Bad', 'int', 'text')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The unreadable row gives the same status as a missing key; the delete that follows still
    // finds it, and a second delete returns 1 because the row is gone.
    EXPECT_EQ(RunPrefs({"get", "Bad"}, temp.folder()).status, 1);
    EXPECT_EQ(RunPrefs({"delete", "Bad"}, temp.folder()).status, 0);
    EXPECT_EQ(RunPrefs({"delete", "Bad"}, temp.folder()).status, 1);
    EXPECT_EQ(RunPrefs({"list"}, temp.folder()).out, "Keep\tint\t1\n");
}

TEST(PrefsCommand, ControlCharactersInMessagesAreEscaped) {
    TempProfile temp;
    const Outcome outcome = RunPrefs({"get", "a\x1b[31mred\x07"}, temp.folder());
    EXPECT_EQ(outcome.status, 1);
    // The doubled backslashes stand for literal text: the escape byte must arrive as the four
    // characters \x1b, so a key cannot recolour the terminal.
    EXPECT_THAT(outcome.err, HasSubstr("no key \"a\\x1b[31mred\\x07\""));
}
