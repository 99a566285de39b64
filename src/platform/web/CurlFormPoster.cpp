/*
 * Sends each form on its own thread, so the caller goes on at once and polls the shared upload
 * record for the outcome. The body is encoded on the calling thread, and the worker owns copies of
 * all it needs. The mutex guards only the list of threads, which the destructor joins.
 */
#include "platform/web/CurlFormPoster.h"

#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "engine/text/TextFile.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// The answer is kept in memory and not looked at: only the status tells.
size_t KeepAnswer(char* data, size_t size, size_t count, void* answer) {
    static_cast<std::string*>(answer)->append(data, size * count);
    // Any other count would make libcurl abort the transfer with a write error.
    return size * count;
}

bool Send(const std::string& address, const std::string& body, int timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl keeps only the pointer, so the body has to outlive the transfer; the worker's
    // closure holds it until then.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    // Without this libcurl may use signals for its time-outs, which does not work on worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Status 0 means no HTTP answer came. With redirects followed, the status is that of the last
    // answer.
    return result == CURLE_OK && status > 0 && status < 400;
}

} // namespace

CurlFormPoster::CurlFormPoster() {
    // The static makes the global start run once, however many posters are made, and before a
    // worker uses libcurl.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) engine::Log::Warning("CurlFormPoster: libcurl could not start");
}

CurlFormPoster::~CurlFormPoster() {
    std::lock_guard lock(mutex_);
    // Workers never take the mutex, so joining while holding it cannot deadlock. A thread
    // destroyed unjoined would end the program.
    for (std::thread& worker : workers_)
        worker.join();
}

std::shared_ptr<FormUpload> CurlFormPoster::Post(const std::string& address,
                                                 const std::vector<FormField>& fields, int timeoutSeconds) {
    auto upload = std::make_shared<FormUpload>();
    std::lock_guard lock(mutex_);
    workers_.emplace_back([upload, address, body = Encode(fields), timeoutSeconds] {
        upload->succeeded.store(Send(address, body, timeoutSeconds));
        // Stored last, so a reader that sees done also sees the final outcome.
        upload->done.store(true);
    });
    return upload;
}

std::string CurlFormPoster::ReadFormLink(const std::filesystem::path& profile) {
    const engine::TextFileResult read = engine::ReadTextFile(profile / "feedback.json");
    if (read.missing) return {};
    const engine::JsonTextResult parsed = engine::ParseJsonText(read.text.value_or(""));
    // Text that does not parse becomes a JSON null, which fails the object check below and gets
    // the same warning as a missing field.
    const nlohmann::json settings = parsed.document.value_or(nlohmann::json());
    if (!settings.is_object() || !settings.contains("formLink") || !settings["formLink"].is_string()) {
        engine::Log::Warning(
            "CurlFormPoster: feedback.json holds no \"formLink\" text; feedback cannot be sent");
        return {};
    }
    return settings["formLink"].get<std::string>();
}

} // namespace platform
