/*
 * Checks form posting: the URL encoding of the fields, the upload on a worker thread, and reading
 * the form address from a profile folder. Post() returns an upload object at once, and the worker
 * sets its flags later. Tests therefore wait for done before they look at succeeded. A local HTTP
 * server records the requests and plays the failing cases.
 */
#include "platform/web/CurlFormPoster.h"

#include "LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace platform;

namespace {

// Waits for the worker to finish (the upload itself is bounded by its time-out).
bool Finish(const FormUpload& upload) {
    // Polls for at least ten seconds, well above the time-outs of 1 and 3 used below, so a stuck
    // worker fails the test instead of hanging it.
    for (int i = 0; i < 2000 && !upload.done.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return upload.done.load();
}

// The body starts after the first blank line; a request without one yields an empty string.
std::string Body(const std::string& request) {
    const auto end = request.find("\r\n\r\n");
    return end == std::string::npos ? "" : request.substr(end + 4);
}

// Covers a space, reserved characters and a letter that takes two bytes in UTF-8.
const std::vector<FormField> feedback{{"entry.539228215", "Great game! & more ä"}, {"entry.327163471", "3"}};

} // namespace

TEST(FormPosterTest, TheBodyIsUrlEncoded) {
    struct Case {
        std::vector<FormField> fields;
        std::string body;
    };
    // Spaces become "+", and "ä" is escaped byte by byte as %C3%A4. Names are escaped like values,
    // and an empty value keeps its "=".
    const Case cases[] = {
        {feedback, "entry.539228215=Great+game%21+%26+more+%C3%A4&entry.327163471=3"},
        {{{"entry.539228215", ""}, {"entry.327163471", "0"}}, "entry.539228215=&entry.327163471=0"},
        {{{"a=b", "x/y?z\n"}}, "a%3Db=x%2Fy%3Fz%0A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormPoster::Encode(c.fields), c.body);
}

TEST(CurlFormPosterTest, BothFieldsArrivePostedAsAForm) {
    LocalHttpServer server(200);
    CurlFormPoster poster;
    const auto upload = poster.Post(server.Address(), feedback, 3);
    ASSERT_TRUE(Finish(*upload));
    EXPECT_TRUE(upload->succeeded.load());
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Looks only at the start of the request, which fixes the method, the path and the protocol
    // version.
    EXPECT_EQ(requests[0].rfind("POST /formResponse HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(Body(requests[0]), FormPoster::Encode(feedback));
}

TEST(CurlFormPosterTest, AnErrorStatusARefusedConnectionAndNoAnswerAllFail) {
    CurlFormPoster poster;
    {
        LocalHttpServer server(500);
        const auto upload = poster.Post(server.Address(), feedback, 3);
        ASSERT_TRUE(Finish(*upload));
        EXPECT_FALSE(upload->succeeded.load()) << "server error";
    }
    int closedPort = 0;
    {
        LocalHttpServer gone(200);
        // Saved while the server is alive; after the block nothing listens on this port, so the
        // connection is refused.
        closedPort = gone.port;
    }
    const auto refused = poster.Post("http://127.0.0.1:" + std::to_string(closedPort) + "/", feedback, 3);
    ASSERT_TRUE(Finish(*refused));
    EXPECT_FALSE(refused->succeeded.load()) << "refused";
    // This server takes the request but sends no answer, so only the time-out can end the upload.
    LocalHttpServer silent(0);
    const auto start = std::chrono::steady_clock::now();
    const auto late = poster.Post(silent.Address(), feedback, 1);
    ASSERT_TRUE(Finish(*late));
    EXPECT_FALSE(late->succeeded.load()) << "no answer in time";
    // Slightly less than the full second, which leaves room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900))
        << "the time-out ran out";
    EXPECT_EQ(silent.Requests().size(), 1u);
}

TEST(CurlFormPosterTest, OnlyWebAddressesAreTried) {
    CurlFormPoster poster;
    // A local file that normally exists, so the failure comes from the kind of address and not
    // from a missing target. The upload must still be marked done, or a waiting caller would never
    // learn the result.
    const auto upload = poster.Post("file:///etc/passwd", feedback, 1);
    ASSERT_TRUE(Finish(*upload));
    EXPECT_FALSE(upload->succeeded.load());
}

TEST(CurlFormPosterTest, TheFormAddressComesFromTheProfile) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("feedback" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    EXPECT_EQ(CurlFormPoster::ReadFormLink(folder), "") << "none";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. The next write replaces it.
    std::ofstream(folder / "feedback.json") << R"({"formLink": "https://forms.example/formResponse"})";
    EXPECT_EQ(CurlFormPoster::ReadFormLink(folder), "https://forms.example/formResponse");
    std::ofstream(folder / "feedback.json") << R"({"formLink": 3})";
    EXPECT_EQ(CurlFormPoster::ReadFormLink(folder), "") << "not a text";
    // Reached even after a failed check, because EXPECT macros let the test go on.
    std::filesystem::remove_all(folder);
}
