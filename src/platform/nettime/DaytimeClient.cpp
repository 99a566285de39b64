/*
 * Fetches a short text from a TCP server that sends it and closes the connection, with limits on
 * connecting, reading and size. Read and Parse supply host and port from a profile file, keeping
 * the default for a field that is absent or refused. Fetch resolves the host, tries its addresses
 * in turn through ConnectTo, then collects bytes until the peer closes. Sockets are non-blocking
 * and all waiting goes through WaitFor, which polls against a deadline. Failures travel as text,
 * where an empty string means success.
 */
#include "platform/nettime/DaytimeClient.h"

#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "engine/text/TextFile.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor, closed on every way out of the scope. Close sets fd back to -1, so closing
// again does nothing and cannot hit a descriptor that has since been given the same number;
// copying is barred for the same reason.
struct Socket {
    int fd = -1;
    Socket() = default;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// Owns the list getaddrinfo allocates and frees it as a whole, so the entries are valid only while
// this object lives.
struct AddressList {
    addrinfo* first = nullptr;
    AddressList() = default;
    AddressList(const AddressList&) = delete;
    AddressList& operator=(const AddressList&) = delete;
    ~AddressList() {
        if (first) ::freeaddrinfo(first);
    }
};

// Reads errno, so call it straight after the failing call, before another can overwrite it.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Never negative, because poll takes a negative timeout as waiting without limit. Less than a
// millisecond left counts as 0, which makes poll check once and return.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for the socket to become ready for the events until the deadline; empty when it did.
std::string WaitFor(int fd, short events, Clock::time_point deadline, const char* what) {
    for (;;) {
        pollfd entry{fd, events, 0};
        // The time left is worked out anew on each round, so a signal that interrupts poll does
        // not lengthen the wait.
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        // Also reached when poll reports an error or a hang-up; the caller's next call on the
        // socket brings that to light.
        if (ready > 0) return {};
        if (ready == 0) return std::string(what) + " timed out";
        if (errno != EINTR) return SystemError("poll");
    }
}

// A connected, non-blocking socket to one address, or why not.
std::string ConnectTo(const addrinfo& address, std::chrono::milliseconds timeout, Socket& socket) {
    socket.fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (socket.fd < 0) return SystemError("socket");
    // Without O_NONBLOCK, connect would block for as long as the system likes and the timeout
    // would have no effect.
    if (::fcntl(socket.fd, F_SETFL, ::fcntl(socket.fd, F_GETFL) | O_NONBLOCK) != 0)
        return SystemError("fcntl");
    if (::connect(socket.fd, address.ai_addr, address.ai_addrlen) == 0) return {};
    if (errno != EINPROGRESS) return SystemError("connect");
    if (std::string waited = WaitFor(socket.fd, POLLOUT, Clock::now() + timeout, "connect"); !waited.empty())
        return waited;
    // Becoming writable only means the attempt has ended. SO_ERROR tells how, and it arrives in
    // failure rather than in errno.
    int failure = 0;
    socklen_t size = sizeof failure;
    if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0) return SystemError("getsockopt");
    if (failure != 0) return std::string("connect: ") + std::strerror(failure);
    return {};
}

} // namespace

// Each problem is appended as a line of its own and checking goes on, so one bad field does not
// spoil the other: a valid host with port 70000 keeps the host, leaves the port at its default and
// reports one line.
DaytimeServer DaytimeServer::Parse(const std::string& text, std::string& problems) {
    DaytimeServer server;
    const engine::JsonTextResult parsed = engine::ParseJsonText(text);
    if (!parsed.document || !parsed.document->is_object()) {
        problems +=
            parsed.document ? "must be a JSON object\n" : "is not valid JSON: " + parsed.error.rule + "\n";
        return server;
    }
    const nlohmann::json& root = *parsed.document;
    for (const auto& [key, value] : root.items())
        if (key != "host" && key != "port") problems += "unknown field \"" + key + "\"\n";
    if (auto host = root.find("host"); host != root.end()) {
        if (host->is_string() && !host->get<std::string>().empty())
            server.host = host->get<std::string>();
        else
            problems += "host: must be a non-empty text\n";
    }
    if (auto port = root.find("port"); port != root.end()) {
        // A number written as 13.0 is not an integer to the JSON library and is refused. The range
        // is checked in long long, before narrowing to int.
        if (port->is_number_integer() && port->get<long long>() >= 1 && port->get<long long>() <= 65535)
            server.port = static_cast<int>(port->get<long long>());
        else
            problems += "port: must be a whole number from 1 to 65535\n";
    }
    return server;
}

DaytimeServer DaytimeServer::Read(const std::filesystem::path& profileFolder) {
    const std::filesystem::path file = profileFolder / FileName;
    const engine::TextFileResult read = engine::ReadTextFile(file);
    if (read.missing) return {};
    std::string problems;
    DaytimeServer server;
    if (read.text)
        server = Parse(*read.text, problems);
    else
        problems = read.problem + "\n";
    // Splits the collected problems so that each gets its own warning with the file's name.
    std::istringstream lines(problems);
    for (std::string line; std::getline(lines, line);)
        engine::Log::Warning("DaytimeServer: " + file.string() + ": " + line);
    return server;
}

DaytimeClient::DaytimeClient(DaytimeServer server, std::chrono::milliseconds connectTimeout,
                             std::chrono::milliseconds readTimeout)
    : server(std::move(server)), connectTimeout(connectTimeout), readTimeout(readTimeout) {}

// Blocks the caller. connectTimeout applies to each address separately, so three silent addresses
// can take three times as long, and the name lookup comes under neither timeout.
DaytimeReply DaytimeClient::Fetch() {
    addrinfo hints{};
    // Accepts both IPv4 and IPv6 addresses.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    AddressList addresses;
    const std::string port = std::to_string(server.port);
    if (int failed = ::getaddrinfo(server.host.c_str(), port.c_str(), &hints, &addresses.first); failed != 0)
        return {std::nullopt, server.host + ": " + ::gai_strerror(failed)};
    Socket socket;
    std::string error = "no address";
    for (const addrinfo* address = addresses.first; address; address = address->ai_next) {
        // ConnectTo overwrites fd, so the socket of a failed attempt has to be closed first or it
        // would leak.
        socket.Close();
        error = ConnectTo(*address, connectTimeout, socket);
        if (error.empty()) break;
    }
    // Holds the failure of the last address tried, or "no address" if the list was empty.
    if (!error.empty()) return {std::nullopt, server.host + ":" + port + ": " + error};

    std::string reply;
    // One deadline for the whole reply: a server that trickles single bytes cannot keep extending
    // it.
    const Clock::time_point deadline = Clock::now() + readTimeout;
    char buffer[256];
    for (;;) {
        if (std::string waited = WaitFor(socket.fd, POLLIN, deadline, "read"); !waited.empty())
            return {std::nullopt, waited};
        const ssize_t got = ::recv(socket.fd, buffer, sizeof buffer, 0);
        // The peer closing the connection marks the end of the reply; closing without sending
        // gives an empty text, not an error.
        if (got == 0) return {reply, {}};
        if (got < 0) {
            // A non-blocking socket may have nothing to read even after poll said it was ready, so
            // go back to waiting under the same deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return {std::nullopt, SystemError("read")};
        }
        reply.append(buffer, static_cast<std::size_t>(got));
        // Tested after each piece, so a reply of exactly MaxReplyBytes passes and the text
        // outgrows the limit by at most one buffer before it is refused.
        if (reply.size() > MaxReplyBytes)
            return {std::nullopt, "reply longer than " + std::to_string(MaxReplyBytes) + " bytes"};
    }
}

} // namespace platform
