#include "sim/json_util.h"

#include <cmath>
#include <cstdlib>

#include "platform/float_text.h"

namespace quorvell::sim {

Json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

Json SettingJson(const SettingValue& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return FloatJson(*f);
    return std::get<std::string>(value);
}

}  // namespace quorvell::sim
