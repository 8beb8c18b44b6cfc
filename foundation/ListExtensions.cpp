/*
 * Provides one shared random generator, seeded from the clock at its first use.
 */
#include "foundation/ListExtensions.h"

#include <chrono>

namespace gridlark {

std::mt19937& ListExtensions::Generator() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace gridlark
