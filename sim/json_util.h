#pragma once
// JSON helpers for the headless host: floats printed as their shortest decimal form, settings
// values as their stored type.

#include <nlohmann/json.hpp>

#include "platform/settings_store.h"

namespace quorvell::sim {

using Json = nlohmann::ordered_json;

// A float as the JSON number that reads back to the same float (293.5, not 293.500000001).
Json FloatJson(float value);
Json SettingJson(const SettingValue& value);

}  // namespace quorvell::sim
