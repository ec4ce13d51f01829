#include "sim/json_util.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quorvell::sim {

Json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

Json SettingJson(const SettingValue& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return FloatJson(*f);
    return std::get<std::string>(value);
}

}  // namespace quorvell::sim
