/*
 * Converts the state after a move to JSON text and back. Both directions spell out the same keys
 * by hand, so a key renamed or added on one side must change on the other too. Reading fills a
 * fresh state field by field through one typed helper.
 */
#include "rules/move_records.h"

#include <nlohmann/json.hpp>

namespace quorvell {

std::string MoveEndState::ToJson() const {
    // The ordered variant keeps insertion order; the plain json type would sort the keys.
    nlohmann::ordered_json j;
    j["score"] = score;
    j["comboindex"] = comboindex;
    j["jokerused"] = jokerused;
    j["keysfound"] = keysfound;
    j["undos"] = undos;
    j["keyfound"] = keyfound;
    j["numberOfPilesRemoved"] = numberOfPilesRemoved;
    j["addedScore"] = addedScore;
    j["highestCombo"] = highestCombo;
    j["date"] = date;
    return j.dump();
}

namespace {
template <class T>
bool Read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    // Absent and null both count as success and leave the field's default.
    if (it == j.end() || it->is_null()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, int>) {
        if (!it->is_number_integer()) return false;
    } else {
        if (!it->is_string()) return false;
    }
    field = it->get<T>();
    return true;
}
}  // namespace

std::optional<MoveEndState> MoveEndState::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    MoveEndState s;
    // The chain stops at the first wrong type, and the partly filled state is then dropped.
    bool ok = Read(j, "score", s.score) && Read(j, "comboindex", s.comboindex) &&
              Read(j, "jokerused", s.jokerused) && Read(j, "keysfound", s.keysfound) &&
              Read(j, "undos", s.undos) && Read(j, "keyfound", s.keyfound) &&
              Read(j, "numberOfPilesRemoved", s.numberOfPilesRemoved) &&
              Read(j, "addedScore", s.addedScore) && Read(j, "highestCombo", s.highestCombo) &&
              Read(j, "date", s.date);
    if (!ok) return std::nullopt;
    return s;
}

}  // namespace quorvell
