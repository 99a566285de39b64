/*
 * Turns a type's mangled name into a readable one where the ABI header exists and demangling
 * succeeds, and otherwise returns the raw name.
 */
#include "engine/core/Singleton.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace engine {

std::string TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    // The demangler allocates with malloc, hence free.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return type.name();
}

} // namespace engine
