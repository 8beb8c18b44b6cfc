/*
 * Fetches addresses with one worker thread that drives a libcurl multi handle. Get queues a
 * Transfer under the mutex and wakes the worker, which configures an easy handle for it, runs it
 * beside the others and posts the finished response to the main thread. The incoming queue is the
 * state shared under the lock; the map of running transfers belongs to the worker alone. On
 * destruction the worker must be joined before the multi handle is freed.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/MainThreadQueue.h"

namespace gridlark::platform {

namespace {

// One request from Get to its completion. libcurl holds raw pointers into it, so it lives on the
// heap, where its address stays the same while the unique_ptr moves from queue to map.
struct Transfer {
    std::string url;
    HttpClient::Completion onDone;
    HttpResponse response;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t AppendBody(char* p_data, size_t p_size, size_t p_count, void* p_transfer) {
    auto* transfer = static_cast<Transfer*>(p_transfer);
    size_t bytes = p_size * p_count;
    // Checked before appending, so the body does not grow past the limit: 10 bytes held, 3
    // arriving and a limit of 12 fail the transfer.
    if (transfer->response.body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl fail the transfer
    }
    transfer->response.body.append(p_data, bytes);
    return bytes;
}

void InitCurlOnce() {
    static std::once_flag once;
    // Several clients may be created; the global set-up runs for the first one.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Impl {
    HttpOptions options;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // reset by the destructor
    // A separate weak pointer lets the worker copy it while the destructor resets alive on another
    // thread.
    std::weak_ptr<bool> aliveWatch = alive;                      // copied by the worker
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::atomic<bool> stopping{false};
    std::thread worker;

    void Run() {
        std::map<CURL*, std::unique_ptr<Transfer>> running;
        while (!stopping.load()) {
            StartIncoming(running);
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            CollectFinished(running);
            // Sleeps until a socket is ready, a wakeup comes or a second has passed. A wakeup sent
            // before the call still ends it at once, so a request queued just earlier does not
            // wait.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Handles must leave the multi handle before they are freed. These transfers are dropped
        // without a completion.
        for (auto& [easy, transfer] : running) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
    }

    void StartIncoming(std::map<CURL*, std::unique_ptr<Transfer>>& io_running) {
        std::deque<std::unique_ptr<Transfer>> batch;
        {
            std::lock_guard lock(mutex);
            // Swapping keeps the lock short: Get does not wait while handles are set up.
            batch.swap(incoming);
        }
        for (auto& transfer : batch) {
            CURL* easy = curl_easy_init();
            if (!easy) {
                transfer->response.error = "cannot create a transfer";
                Deliver(std::move(transfer));
                continue;
            }
            Configure(easy, *transfer);
            curl_multi_add_handle(multi, easy);
            io_running.emplace(easy, std::move(transfer));
        }
    }

    void Configure(CURL* p_easy, Transfer& p_transfer) {
        curl_easy_setopt(p_easy, CURLOPT_URL, p_transfer.url.c_str());
        curl_easy_setopt(p_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(p_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(p_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(p_easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps libcurl from using signals for time-outs, which does not suit a program with
        // threads.
        curl_easy_setopt(p_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(p_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
        curl_easy_setopt(p_easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(p_easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) curl_easy_setopt(p_easy, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(p_easy, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(p_easy, CURLOPT_WRITEDATA, &p_transfer);
        curl_easy_setopt(p_easy, CURLOPT_ERRORBUFFER, p_transfer.errorText);
        p_transfer.maxBodyBytes = options.maxBodyBytes;
    }

    void CollectFinished(std::map<CURL*, std::unique_ptr<Transfer>>& io_running) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            auto found = io_running.find(easy);
            if (found == io_running.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            io_running.erase(found);
            // The result is read before the handle is removed, because removal invalidates the
            // message.
            Finish(easy, message->data.result, *transfer);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            Deliver(std::move(transfer));
        }
    }

    static void Finish(CURL* p_easy, CURLcode p_result, Transfer& io_transfer) {
        HttpResponse& response = io_transfer.response;
        if (p_result == CURLE_OK) {
            // An HTTP error such as 404 also lands here: it is an answer, with its status and body
            // kept.
            curl_easy_getinfo(p_easy, CURLINFO_RESPONSE_CODE, &response.status);
            return;
        }
        response.status = 0;
        // Drops a partly received body, so a failed response carries just its error.
        response.body.clear();
        if (io_transfer.tooLarge) {
            response.error = "body too large";
        } else {
            response.error = io_transfer.errorText[0] ? io_transfer.errorText : curl_easy_strerror(p_result);
        }
    }

    void Deliver(std::unique_ptr<Transfer> p_transfer) {
        std::shared_ptr<Transfer> done(std::move(p_transfer));
        // The check runs when the post is delivered, so a client destroyed in between gets no
        // callback. The shared_ptr keeps the lambda copyable, which a captured unique_ptr would
        // not.
        MainThreadQueue::Shared().Post([weak = aliveWatch, done] {
            if (weak.expired() || !done->onDone) return;
            done->onDone(done->response);
        });
    }
};

HttpClient::HttpClient(HttpOptions p_options) : _impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    _impl->options = std::move(p_options);
    _impl->multi = curl_multi_init();
    _impl->worker = std::thread([impl = _impl.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    _impl->alive.reset();
    // The flag is set before the wakeup, so the worker sees it as soon as its poll returns.
    _impl->stopping.store(true);
    curl_multi_wakeup(_impl->multi);
    _impl->worker.join();
    curl_multi_cleanup(_impl->multi);
}

void HttpClient::Get(std::string p_url, Completion p_onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = std::move(p_url);
    transfer->onDone = std::move(p_onDone);
    {
        std::lock_guard lock(_impl->mutex);
        _impl->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_impl->multi);
}

}  // namespace gridlark::platform
