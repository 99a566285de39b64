#pragma once

#include "platform/web/FormPoster.h"

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Posts with libcurl, each upload on a worker thread of its own (http and https only). The
// poster waits for its uploads when it goes.
class CurlFormPoster : public FormPoster {
public:
    CurlFormPoster();
    ~CurlFormPoster() override;

    std::shared_ptr<FormUpload> Post(const std::string& address, const std::vector<FormField>& fields,
                                     int timeoutSeconds) override;

    // The form address from feedback.json in the profile folder ({"formLink": "https://..."});
    // empty when there is none.
    static std::string ReadFormLink(const std::filesystem::path& profile);

private:
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

} // namespace platform
