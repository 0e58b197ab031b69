// The HTTP side of the platform on Boost.Beast: one io_context, a small thread pool, one acceptor per
// port. It reads a request, asks `Dispatch` what to do, and does it (answer, close, cut body, delay).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct Outcome {
    enum class Kind { Answer, Close, Cut };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    int delayMs = 0;
    std::string contentType = "text/html; charset=gbk";
    std::string interim;        // written before the answer (an interim "100 Continue")
    std::string location;       // a "Location" header (a redirect)
    std::size_t paddedTo = 0;   // the body is followed by filler lines up to this length
    int pieceBytes = 0;         // > 0: the answer goes this many bytes at a time,
    int pieceEveryMs = 0;       // with this pause before each piece after the first
};

// servicePort, raw target -> what to send back. Called on io threads.
using Dispatch = std::function<Outcome(int servicePort, const std::string& target)>;

class Server {
public:
    Server();
    ~Server();
    // ports: (listen port, service port); listen port 0 takes any free port. False if the address is not
    // in 127.0.0.0/8 or a port cannot be bound (then nothing stays bound).
    bool start(const std::string& address, const std::vector<std::pair<int, int>>& ports, int threads,
               Dispatch dispatch);
    void stop();
    bool running() const;
    int boundPort(int servicePort) const;  // the port that service listens on; 0 when not listening

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace sim
