#pragma once
// Reading the stored results ("BESTSTATS" and "boardScores") without trusting them: text that
// is not JSON of the right shape reads as nothing, and a member of the wrong type or out of
// range (a score beyond an int, a fraction) reads as absent. Each problem is described in
// `problems`, for the log.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/move_records.h"

namespace quorvell {

// The member readers the records are read with, for other stored objects: an absent or null
// member leaves the field as it was, and so does one of the wrong type or out of range (with
// a problem).
void ReadStoredInt(const nlohmann::json& object, const char* key, int& field,
                   std::vector<std::string>& problems);
void ReadStoredBool(const nlohmann::json& object, const char* key, bool& field,
                    std::vector<std::string>& problems);
void ReadStoredString(const nlohmann::json& object, const char* key, std::string& field,
                      std::vector<std::string>& problems);

// One record from a JSON object; nothing when `value` is not an object.
std::optional<MoveEndState> ReadStoredRecord(const nlohmann::json& value,
                                             std::vector<std::string>& problems);
// One record from stored text; nothing for the empty string (silently) or for text that is
// not a JSON object.
std::optional<MoveEndState> ReadStoredRecordText(const std::string& text,
                                                 std::vector<std::string>& problems);
// The scoreboard's entries in array order; empty for the empty string or text that is not a
// JSON array. Elements that are not objects are left out.
std::vector<MoveEndState> ReadStoredScoreboard(const std::string& text,
                                               std::vector<std::string>& problems);

}  // namespace quorvell
