// Every scenario file under tests/scenarios/ runs on the headless host; its dumps must match
// the expected file beside it (NAME.expected.jsonl: one JSON object per dump, in order; only
// the keys given there are compared, recursively, so an expectation names what it is about).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

namespace fs = std::filesystem;

// Whether `actual` has every key of `expected` with an equal value (objects recursively;
// arrays element by element, of the same length).
bool Matches(const Json& expected, const Json& actual, const std::string& path, std::string& why) {
    if (expected.is_object()) {
        if (!actual.is_object()) return why = path + " is not an object", false;
        for (auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) return why = path + "." + key + " is missing", false;
            if (!Matches(value, actual[key], path + "." + key, why)) return false;
        }
        return true;
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size())
            return why = path + ": expected " + expected.dump() + ", got " + actual.dump(), false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!Matches(expected[i], actual[i], path + "[" + std::to_string(i) + "]", why))
                return false;
        return true;
    }
    if (expected.is_number() && actual.is_number()) {
        if (std::abs(expected.get<double>() - actual.get<double>()) <= 1e-6) return true;
    } else if (expected == actual) {
        return true;
    }
    return why = path + ": expected " + expected.dump() + ", got " + actual.dump(), false;
}

std::vector<fs::path> ScenarioFiles() {
    std::vector<fs::path> files;
    for (auto& entry :
         fs::directory_iterator(fs::path(QUORVELL_SOURCE_DIR) / "tests" / "scenarios")) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".jsonl" && name.find(".expected.") == std::string::npos)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ScenarioFile : public ::testing::TestWithParam<fs::path> {};

TEST_P(ScenarioFile, DumpsMatchTheExpectation) {
    fs::path file = GetParam();
    std::ostringstream out, err;
    int status = RunScenarioFile(file.string(), {}, out, err);
    ASSERT_EQ(status, 0) << err.str();

    fs::path expectedPath = file;
    expectedPath.replace_extension(".expected.jsonl");
    std::ifstream expectedFile(expectedPath);
    ASSERT_TRUE(expectedFile) << "no " << expectedPath;
    std::istringstream actualLines(out.str());
    std::string expectedLine, actualLine;
    int dump = 0;
    while (std::getline(expectedFile, expectedLine)) {
        if (expectedLine.empty() || expectedLine[0] == '#') continue;
        ++dump;
        ASSERT_TRUE(std::getline(actualLines, actualLine)) << "dump " << dump << " is missing";
        std::string why;
        EXPECT_TRUE(Matches(Json::parse(expectedLine), Json::parse(actualLine),
                            "dump " + std::to_string(dump), why))
            << why;
    }
}

// The scenario with the device asking for reduced motion from its launch on.
std::string WithReducedMotion(const fs::path& file) {
    std::ifstream in(file);
    std::string text, line;
    while (std::getline(in, line)) {
        Json command = line.empty() || line[0] == '#' ? Json() : Json::parse(line);
        if (command.is_object() && command.contains("launch")) {
            command["launch"]["reducedMotion"] = true;
            line = command.dump();
        }
        text += line + "\n";
    }
    return text;
}

// Reduced motion changes how things move, never when: every dump of every scenario (the
// board, the score, the reports, what is under way and the sounds) is as without it, but for
// where things are drawn.
TEST_P(ScenarioFile, ReducedMotionChangesNothingButWhereThingsAre) {
    std::ostringstream out, err, reducedOut, reducedErr;
    ASSERT_EQ(RunScenarioFile(GetParam().string(), {}, out, err), 0) << err.str();
    std::istringstream reducedIn(WithReducedMotion(GetParam()));
    ASSERT_EQ(RunScenario(reducedIn, {}, reducedOut, reducedErr), 0) << reducedErr.str();
    std::istringstream lines(out.str()), reducedLines(reducedOut.str());
    std::string line, reduced;
    int dump = 0;
    while (std::getline(lines, line)) {
        ++dump;
        ASSERT_TRUE(std::getline(reducedLines, reduced)) << "dump " << dump << " is missing";
        Json a = Json::parse(line), b = Json::parse(reduced);
        a.erase("layout");
        b.erase("layout");
        EXPECT_EQ(a, b) << "dump " << dump;
    }
    EXPECT_FALSE(std::getline(reducedLines, reduced)) << "more dumps with reduced motion";
}

INSTANTIATE_TEST_SUITE_P(All, ScenarioFile, ::testing::ValuesIn(ScenarioFiles()),
                         [](const auto& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace quorvell::sim
