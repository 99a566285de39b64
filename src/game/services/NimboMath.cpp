#include "game/services/NimboMath.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace Nimbo {

namespace {
// The number forms the game's texts use; anything else falls back to the default form.
std::string Formatted(float number, const std::string& format) {
    if (format.empty()) return engine::NumberFormat::General(number);
    if (format == "0") return engine::NumberFormat::Whole(number);
    if (format == "0.0") return engine::NumberFormat::OneDecimal(number);
    engine::Log::Warning("NimboMath: Unknown number format \"" + format + "\", using the default form");
    return engine::NumberFormat::General(number);
}
} // namespace

std::string NimboMath::GetNumberSign(float number) {
    if (number < 0.0f) return "-";
    if (number > 0.0f) return "+";
    return "";
}

std::string NimboMath::GetNumberWithSign(float number, const std::string& format) {
    const std::string text = Formatted(number, format);
    return number > 0.0f ? "+" + text : text;
}

} // namespace Nimbo
