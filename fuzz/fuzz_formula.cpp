// Formulas come from outside (configuration and the host): any text must give
// a number or a clear error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "prepare_require/LayerError.h"
#include "util/tavu/qz_formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first 40 bytes give a to e; the rest is the formula.
    double numbers[5] = {};
    std::size_t n = size < sizeof numbers ? size : sizeof numbers;
    std::memcpy(numbers, data, n);
    std::string_view formula(reinterpret_cast<const char*>(data) + n, size - n);
    try {
        (void)layer::qz::FormulaCalculation(formula, numbers);
    } catch (const layer::LayerError&) {
    }
    return 0;
}
