/*
 * Joins file, path and rule, dropping the path when empty.
 */
#include "game/content/ContentError.h"

namespace game {

std::string ContentError::Message() const {
    return path.empty() ? file + ": " + rule : file + ": " + path + ": " + rule;
}

} // namespace game
