#pragma once

#include "engine/core/Singleton.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FormField {
    std::string name;
    std::string value;
};

// One form upload under way. The poster's worker writes the outcome and then marks it done;
// the game reads it on its own thread once done.
struct FormUpload {
    std::atomic<bool> done{false};
    std::atomic<bool> succeeded{false};
};

// Posts a URL-encoded form to an address: the first one alive is the instance (the program's
// posts with libcurl; a test makes a fake one).
class FormPoster : public engine::Singleton<FormPoster> {
public:
    FormPoster() { Claim(this); }
    virtual ~FormPoster() { Release(this); }
    FormPoster(const FormPoster&) = delete;
    FormPoster& operator=(const FormPoster&) = delete;

    // Where the game's feedback form goes (the player's settings); empty: nowhere. Never logged.
    std::string formLink;

    // Succeeds on an answer below 400 within the time-out; a refused connection, an error status
    // or no answer in time fail.
    virtual std::shared_ptr<FormUpload> Post(const std::string& address, const std::vector<FormField>& fields,
                                             int timeoutSeconds) = 0;

    // The body of a form post: name=value pairs joined by '&', each part percent-encoded (space
    // as '+').
    static std::string Encode(const std::vector<FormField>& fields);
};

} // namespace platform
