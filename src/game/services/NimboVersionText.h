#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Nimbo {

// The version label: "v" + the app's version + " " + the remote difficulty value.
class NimboVersionText : public engine::Component {
public:
    static const char* AppVersion();
    // The label for a version and a remote value ("1.4.2", "1" -> "v1.4.2 1"); a value that is
    // no number leaves "v" and the version.
    static std::string LabelOf(const std::string& version, const std::string& remoteDifficulty);

    void Start() override;
};

} // namespace Nimbo
