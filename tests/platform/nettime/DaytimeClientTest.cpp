/*
 * Tests a daytime client against real sockets on the loopback address, and the parsing of its
 * server settings. A small server thread accepts one visitor and either sends a fixed reply and
 * closes, or stays silent. The client's Fetch() returns either the text or an error, and the tests
 * check both, including the size cap, the time-out and a closed port.
 */
#include "platform/nettime/DaytimeClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

using platform::DaytimeClient;
using platform::DaytimeReply;
using platform::DaytimeServer;

namespace {

// A daytime server on 127.0.0.1 for one visitor: it sends its reply and hangs up, or, when told to
// keep quiet, says nothing until the visitor gives up.
class LocalServer {
public:
    // Binds to port 0, so the system picks a free port and getsockname reads it back. The socket
    // is already listening when the thread starts, so a client can connect as soon as the
    // constructor returns.
    explicit LocalServer(std::string reply, bool quiet = false) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        serving = std::thread([this, reply = std::move(reply), quiet] {
            const int visitor = ::accept(listener, nullptr, nullptr);
            // Reached when the destructor shuts the listener down before a visitor has come.
            if (visitor < 0) return;
            // The flag keeps a visitor who has already hung up from ending the test process with
            // SIGPIPE.
            if (!quiet) ::send(visitor, reply.data(), reply.size(), MSG_NOSIGNAL);
            char ignored[64];
            if (quiet) // until the visitor hangs up
                while (::recv(visitor, ignored, sizeof ignored, 0) > 0) {
                }
            ::close(visitor);
        });
    }
    // The shutdown wakes a thread still waiting in accept, so the join can't hang. The descriptor
    // is closed only after the join, when the thread no longer uses it.
    ~LocalServer() {
        ::shutdown(listener, SHUT_RDWR);
        serving.join();
        ::close(listener);
    }

    DaytimeServer Address() const { return {"127.0.0.1", port}; }

private:
    int listener = -1;
    int port = 0;
    std::thread serving;
};

const std::string nist = "\n61033 26-12-24 08:30:00 00 0 0 585.3 UTC(NIST) * \n";

TEST(DaytimeClient, ReadsTheWholeReplyUntilTheServerHangsUp) {
    LocalServer server(nist);
    const DaytimeReply reply = DaytimeClient(server.Address()).Fetch();
    ASSERT_TRUE(reply.text) << reply.error;
    EXPECT_EQ(*reply.text, nist);
}

// The cap is inclusive: 1024 bytes are accepted and 1025 are refused, with no shortened text
// returned.
TEST(DaytimeClient, RefusesRepliesLongerThanTheCap) {
    LocalServer exact(std::string(DaytimeClient::MaxReplyBytes, 'x'));
    EXPECT_TRUE(DaytimeClient(exact.Address()).Fetch().text);
    LocalServer over(std::string(DaytimeClient::MaxReplyBytes + 1, 'x'));
    const DaytimeReply reply = DaytimeClient(over.Address()).Fetch();
    EXPECT_FALSE(reply.text);
    EXPECT_EQ(reply.error, "reply longer than 1024 bytes");
}

TEST(DaytimeClient, GivesUpOnAServerThatNeverAnswers) {
    LocalServer server("", true);
    // Short limits keep the test quick. Once the client gives up and closes its socket, the
    // server's read loop ends and its thread can be joined.
    const DaytimeReply reply =
        DaytimeClient(server.Address(), std::chrono::milliseconds(500), std::chrono::milliseconds(50))
            .Fetch();
    EXPECT_FALSE(reply.text);
    EXPECT_EQ(reply.error, "read timed out");
}

TEST(DaytimeClient, NamesTheServerItCouldNotReach) {
    std::optional<DaytimeServer> closed;
    {
        // Borrows a port the system has just handed out, so that after this block it is known but
        // nobody listens on it.
        LocalServer gone(nist);
        closed = gone.Address();
        // Uses up the server's single visit; the result doesn't matter here.
        DaytimeClient(*closed).Fetch();
    } // the port is closed again
    const DaytimeReply reply = DaytimeClient(*closed).Fetch();
    EXPECT_FALSE(reply.text);
    // Searching only at position 0 makes this a prefix check, since the system's wording after
    // "connect" may vary.
    EXPECT_EQ(reply.error.rfind("127.0.0.1:" + std::to_string(closed->port) + ": connect", 0), 0u)
        << reply.error;
}

TEST(DaytimeServer, SettingsFromTimeJson) {
    struct Case {
        std::string json;
        std::string host;
        int port;
        bool problem;
    };
    // An empty object means the defaults, without complaint. An empty host, a port above 65535, a
    // port given as text, an unknown key or broken JSON also lead to the defaults, but with a
    // problem reported.
    const Case cases[] = {
        {R"({})", "time.nist.gov", 13, false},
        {R"({"host": "127.0.0.1", "port": 1313})", "127.0.0.1", 1313, false},
        {R"({"host": ""})", "time.nist.gov", 13, true},
        {R"({"port": 70000})", "time.nist.gov", 13, true},
        {R"({"port": "13"})", "time.nist.gov", 13, true},
        {R"({"server": "x"})", "time.nist.gov", 13, true},
        {R"([1, 2])", "time.nist.gov", 13, true},
        {R"({"host": )", "time.nist.gov", 13, true},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from one case can't count for the next.
        std::string problems;
        const DaytimeServer server = DaytimeServer::Parse(c.json, problems);
        EXPECT_EQ(server.host, c.host) << c.json;
        EXPECT_EQ(server.port, c.port) << c.json;
        EXPECT_EQ(!problems.empty(), c.problem) << c.json << ": " << problems;
    }
}

} // namespace
