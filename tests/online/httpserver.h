/*
 * Plays the web site for the version-check tests. The constructor lets the kernel pick a port and
 * starts a thread running serve(), which takes one connection after another, reads the request
 * header, stores it and writes what the mode prescribes. The test's thread reads the stored
 * request under the mutex, and the destructor ends the loop through the atomic flag and the shut
 * listener. The port is known once the constructor returns, so site() can be used from then on.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A one-request-at-a-time HTTP server on 127.0.0.1 in a thread of its own, since the program's request
// blocks the test's thread. Each mode answers differently; the last request seen is kept.
class HttpServer
{
public:
    enum class Mode { Exact, LineBreak, NotFound, Redirect, Silent, Endless };

    explicit HttpServer(Mode mode) : m_mode(mode)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces zero the port as well, and port 0 lets the kernel choose a free one;
        // getsockname() below reads back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_listener, 4);
        m_thread = std::thread([this] { serve(); });
    }

    ~HttpServer()
    {
        // The flag goes first, as it ends the waits in Silent and Endless. Shutting the listener
        // then wakes a blocked accept(), without which join() would go on waiting.
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }

    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QByteArray lastRequest()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastRequest;
    }

private:
    void serve()
    {
        while (!m_stopping) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t got = ::read(client, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                request.append(buffer, got);
            }
            {
                // Stored before the answer goes out, so a client that has its answer finds its
                // request here. After a followed redirect this holds the second request, for
                // /moved.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_lastRequest = request;
            }
            // A request line "GET /moved HTTP/1.1" has /moved at index 1; value() gives an empty
            // path if the request broke off before that.
            answer(client, request.split(' ').value(1));
            ::close(client);
        }
    }

    // MSG_NOSIGNAL: a client that hung up must not end the test with SIGPIPE.
    void send(int client, const QByteArray &bytes)
    {
        [[maybe_unused]] ssize_t sent = ::send(client, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }

    void answer(int client, const QByteArray &path)
    {
        const auto reply = [&](const QByteArray &status, const QByteArray &body, const QByteArray &extra = {}) {
            send(client, "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n" + extra + "\r\n" + body);
        };
        switch (m_mode) {
        case Mode::Exact: reply("200 OK", "2.7.1"); break;
        case Mode::LineBreak: reply("200 OK", "2.7.1\n"); break;
        case Mode::NotFound: reply("404 Not Found", "<h1>Not here</h1>"); break;
        case Mode::Redirect:
            if (path.startsWith("/moved"))
                reply("200 OK", "2.8.0");
            else
                reply("302 Found", "", "Location: /moved\r\n");
            break;
        case Mode::Silent:
            while (!m_stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            break;
        case Mode::Endless: {
            // Without a Content-Length the body lasts as long as the connection. Chunks of 8192
            // bytes reach 65536 with the eighth, and the ninth goes past it.
            send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const QByteArray chunk(8192, 'v');
            while (!m_stopping && ::send(client, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL) > 0) {
            }
            break;
        }
        }
    }

    Mode m_mode;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    QByteArray m_lastRequest;
    std::thread m_thread;
};
