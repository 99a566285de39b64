/*
 * Runs a loopback server on one background thread, which takes connections in turn, reads a
 * request from each and stores it before any answer goes out. The test's thread reads those
 * requests through a mutex-guarded copy. Destruction stops the thread first and only then closes
 * the sockets.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 that keeps each request it gets and answers with the given status,
// or, with no status, never answers (it holds the connection until it is destroyed).
class LocalHttpServer {
public:
    explicit LocalHttpServer(int status) : status_(status) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays 0, so the kernel picks a free one, which getsockname reads back below.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        // Started last, because Serve uses the listening socket and the members declared after
        // serving_.
        serving_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);
        // The shutdown makes the blocked accept fail, which ends Serve; after the join, held_ can
        // be read without a lock.
        serving_.join();
        ::close(listener_);
        for (int visitor : held_)
            ::close(visitor);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/formResponse"; }
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    int port = 0;

private:
    void Serve() {
        for (int visitor; (visitor = ::accept(listener_, nullptr, nullptr)) >= 0;) {
            std::string request = ReadRequest(visitor);
            {
                // Stored before answering, so a client that has its answer will find its request
                // in Requests().
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            // Status 0 means no answer: the socket stays open in held_ until the destructor.
            if (status_ == 0) {
                held_.push_back(visitor);
                continue;
            }
            const std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                                       " Answer\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(visitor, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(visitor);
        }
    }
    // The head and as much body as its length says.
    static std::string ReadRequest(int visitor) {
        std::string request;
        char buffer[4096];
        for (;;) {
            const auto end = request.find("\r\n\r\n");
            if (end != std::string::npos) {
                const auto length = request.find("Content-Length: ");
                const std::size_t body =
                    length == std::string::npos ? 0 : std::stoul(request.substr(length + 16));
                // With the blank line at offset 100 and a length of 20, this waits for 124 bytes.
                if (request.size() >= end + 4 + body) return request;
            }
            const ssize_t got = ::recv(visitor, buffer, sizeof buffer, 0);
            // On a close or error, whatever arrived is returned, even if partial or empty.
            if (got <= 0) return request;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }

    int status_;
    int listener_ = -1;
    std::thread serving_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> held_;
};
