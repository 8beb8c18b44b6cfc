#pragma once
// HTTP(S) GET on a worker thread (libcurl); every result is handed to the main thread through
// MainThreadQueue. TLS peers and host names are always verified.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace gridlark::platform {

struct HttpResponse {
    long status = 0;    // the HTTP status; 0 when no answer arrived
    std::string body;   // the raw bytes of the body: text or image data alike
    std::string error;  // empty when an answer arrived (whatever its status)

    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpOptions {
    std::string caFile;                        // PEM trust anchors; empty uses the system trust store
    std::chrono::milliseconds timeout{10000};  // the whole request, connect included
    size_t maxBodyBytes = 32 * 1024 * 1024;    // larger bodies fail instead of filling memory
};

class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpOptions p_options = {});
    // Abandons requests still running and joins the worker; their completions never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http and https addresses are fetched; redirects are followed within those two.
    void Get(std::string p_url, Completion p_onDone);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace gridlark::platform
