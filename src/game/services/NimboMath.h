#pragma once

#include <string>

namespace Nimbo {

// Signed number texts for stat read-outs: "+5", "-3", "0".
class NimboMath {
public:
    // "-" below 0, "+" above 0, nothing for 0.
    static std::string GetNumberSign(float number);
    // The number in the format (empty: the default text form of a float), with "+" in front of a
    // positive one; a negative one keeps its own minus.
    static std::string GetNumberWithSign(float number, const std::string& format);
};

} // namespace Nimbo
