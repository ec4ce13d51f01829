/*
 * Turns stored JSON into MoveEndState values and collects descriptions of problems instead of
 * throwing on bad text. The two text readers parse the string and pass what they find to
 * ReadStoredRecord, which fills a record through the member readers. A bad member costs only its
 * own value, so a caller that needs a complete record must check the problems as well as the
 * result.
 */
#include "flow/stored_records.h"

#include <climits>

namespace quorvell {

using Json = nlohmann::json;

void ReadStoredInt(const Json& object, const char* key, int& field,
                   std::vector<std::string>& problems) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // A fraction, a string or a boolean enters neither branch below and stays unfit; so does 1.0,
    // which the parser holds as a floating-point number.
    bool fits = false;
    // Non-negative numbers are parsed as unsigned, and is_number_integer() is true for them too,
    // so this test must come first: 18446744073709551615 read as int64_t would become -1 and pass
    // the range check.
    if (it->is_number_unsigned())
        fits = it->get<uint64_t>() <= uint64_t(INT_MAX);
    else if (it->is_number_integer())
        fits = it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX;
    if (!fits) {
        problems.push_back(std::string(key) + " is not an int: " + it->dump());
        return;
    }
    field = static_cast<int>(it->get<int64_t>());
}

void ReadStoredBool(const Json& object, const char* key, bool& field,
                    std::vector<std::string>& problems) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // The numbers 0 and 1 are not taken as booleans; they are reported and the field keeps its
    // value.
    if (!it->is_boolean()) {
        problems.push_back(std::string(key) + " is not true or false: " + it->dump());
        return;
    }
    field = it->get<bool>();
}

void ReadStoredString(const Json& object, const char* key, std::string& field,
                      std::vector<std::string>& problems) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_string()) {
        problems.push_back(std::string(key) + " is not a string: " + it->dump());
        return;
    }
    // An empty string is a value like any other and replaces the field.
    field = it->get<std::string>();
}

std::optional<MoveEndState> ReadStoredRecord(const Json& value,
                                             std::vector<std::string>& problems) {
    if (!value.is_object()) {
        problems.push_back("not a JSON object: " + value.dump());
        return std::nullopt;
    }
    // Members that are absent or bad keep the defaults of MoveEndState, so an empty object gives a
    // default record and no problem.
    MoveEndState s;
    ReadStoredInt(value, "score", s.score, problems);
    ReadStoredInt(value, "comboindex", s.comboindex, problems);
    ReadStoredBool(value, "jokerused", s.jokerused, problems);
    ReadStoredInt(value, "keysfound", s.keysfound, problems);
    ReadStoredInt(value, "undos", s.undos, problems);
    ReadStoredBool(value, "keyfound", s.keyfound, problems);
    ReadStoredInt(value, "numberOfPilesRemoved", s.numberOfPilesRemoved, problems);
    ReadStoredInt(value, "addedScore", s.addedScore, problems);
    ReadStoredInt(value, "highestCombo", s.highestCombo, problems);
    ReadStoredString(value, "date", s.date, problems);
    return s;
}

std::optional<MoveEndState> ReadStoredRecordText(const std::string& text,
                                                 std::vector<std::string>& problems) {
    if (text.empty()) return std::nullopt;
    // The last argument turns exceptions off; bad syntax gives a discarded value, which has to be
    // tested before any other use.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        problems.push_back("not valid JSON");
        return std::nullopt;
    }
    return ReadStoredRecord(value, problems);
}

std::vector<MoveEndState> ReadStoredScoreboard(const std::string& text,
                                               std::vector<std::string>& problems) {
    std::vector<MoveEndState> entries;
    if (text.empty()) return entries;
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_array()) {
        // Both failures leave the list empty, and only the message tells them apart from a
        // scoreboard without entries.
        problems.push_back(value.is_discarded() ? "not valid JSON" : "not a JSON array");
        return entries;
    }
    // An element is dropped only if it is not an object: [{"score": 5}, 7] gives one entry and one
    // problem. An object with a bad member is still entered, with the default in that place.
    for (const Json& element : value)
        if (auto record = ReadStoredRecord(element, problems)) entries.push_back(*record);
    return entries;
}

}  // namespace quorvell
