// Scenario files written to break the runner: each gives its exit status and one short error
// line, and none hangs, exhausts memory or overflows the stack.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "sim/json_util.h"
#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

// Feeds scenario text to the runner in memory and judges it by its exit status, its output and its
// error text, which RunText gathers into one value. In the table of refused scenarios, status 1
// goes with a value out of range in a readable command, and status 2 with a line that cannot be
// taken as one known command. ExpectOneShortLine then checks the form of the message, whatever its
// content. Other tests compare the line reader with the general JSON parser, bound the frames of
// an advance, read from paths instead of text, and load a very large settings object.
struct Outcome {
    int status;
    std::string out, err;
};

// Each call has streams of its own, so no output of one scenario can satisfy a check on another.
Outcome RunText(const std::string& scenario) {
    std::istringstream in(scenario);
    std::ostringstream out, err;
    const int status = RunScenario(in, {}, out, err);
    return {status, out.str(), err.str()};
}

void ExpectOneShortLine(const Outcome& o, const std::string& about) {
    // rfind from position 0 can match only at the start, so this tests the prefix. The cuts to 300
    // characters keep a failure readable when the message itself is huge.
    EXPECT_EQ(o.err.rfind("quorvell: ", 0), 0u) << about << ": " << o.err.substr(0, 300);
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << about;
    EXPECT_LT(o.err.size(), 400u) << about << ": " << o.err.substr(0, 300);
    // Printable ASCII and whole UTF-8 characters only: the message is what it says.
    EXPECT_EQ(Excerpt(o.err, o.err.size()), o.err.substr(0, o.err.size() - 1) + "?") << about;
}

const std::string kLaunch = "{\"launch\": {\"scene\": 1}}\n";

// Opens and closes the same number of arrays: a depth of 3 gives "[[[]]]".
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(HostileScenario, EachIsRefusedWithItsStatusAndAShortMessage) {
    // The message is a fragment to be found in the error text, not all of it. Values such as
    // 4294967297 are 2^32 + 1 and would pass as 1 if cut to 32 bits, so they prove that the range
    // is checked before any narrowing. Byte positions count from 1: the object cut short after 13
    // bytes is reported at byte 14. In the last row the literal is split before "31m" because a \x
    // escape would otherwise take those digits in, and each multi-byte character there becomes a
    // single "?".
    struct Case {
        const char* about;
        std::string scenario;
        int status;
        const char* message;
    } cases[] = {
        {"deep argument", kLaunch + "{\"tap\": " + Nested(20000) + "}\n", 2,
         "line 2: nested deeper than 32 levels: {\"tap\": [[[[[[[["},
        {"deep inside a string is fine",
         kLaunch + "{\"dump\": \"" + std::string(5000, '[') + "\"}\n", 0, ""},
        {"huge step", kLaunch + "{\"frames\": 1, \"dt\": 1e10}\n", 1,
         "line 2: frames: dt must be a number from 0 to 0.1"},
        {"negative step", "{\"dt\": -0.01}\n", 1, "line 1: dt must be a number from 0 to 0.1"},
        {"endless advance", kLaunch + "{\"advance\": 1e30}\n", 1,
         "line 2: advance must be a number from 0 to"},
        {"tiny step then advance", kLaunch + "{\"dt\": 1e-45}\n{\"advance\": 1}\n", 1,
         "line 3: advance: 1 s at a step of 1e-45 s is more than 100000 frames"},
        {"too many frames", kLaunch + "{\"frames\": 100001}\n", 1,
         "frames must be an integer from 0 to 100000"},
        {"frames beyond 32 bits", kLaunch + "{\"frames\": 4294967297}\n", 1,
         "line 2: frames must be an integer from 0 to 100000"},
        {"pile beyond 32 bits",
         kLaunch + "{\"frames\": 3}\n{\"gameType\": 1}\n"
                   "{\"open\": \"GameScreen\"}\n{\"frames\": 30}\n"
                   "{\"tap\": {\"pile\": 4294967296}}\n",
         1, "line 6: tap pile 4294967296 must be an integer from 0 to 6"},
        {"width beyond 32 bits", "{\"launch\": {\"width\": 4294967297}}\n", 1,
         "line 1: launch: width must be an integer from 1 to"},
        {"scene beyond 32 bits", "{\"launch\": {\"scene\": 4294967297}}\n", 1,
         "launch: scene must be an integer from 0 to 1"},
        {"gameType beyond 32 bits", kLaunch + "{\"gameType\": 4294967296}\n", 1,
         "line 2: gameType: needs 0"},
        {"setting beyond 32 bits", "{\"settings\": {\"Voice\": 4294967297}}\n", 1,
         "line 1: settings: Voice must be an integer from -2147483648 to 2147483647"},
        {"setting beyond a float", "{\"settings\": {\"Volume\": 1e39}}\n", 1,
         "line 1: settings: Volume must be a number from"},
        {"huge screen", "{\"launch\": {\"width\": 50000, \"height\": 50000}}\n", 1,
         "line 1: launch: the screen must be from 1 x 1 to 8192 x 8192 pixels"},
        {"huge resize", kLaunch + "{\"resize\": {\"width\": 1080, \"height\": 9000}}\n", 1,
         "line 2: resize: the screen must be from 1 x 1 to 8192 x 8192 pixels"},
        {"fractional resize", kLaunch + "{\"resize\": {\"width\": 10.5, \"height\": 90}}\n", 1,
         "line 2: resize: width must be an integer"},
        {"two commands", kLaunch + "{\"frames\": 1, \"tap\": \"deck\"}\n", 2,
         "line 2: more than one command (frames, tap): {\"frames\": 1, \"tap\": \"deck\"}"},
        {"two commands, dt first", kLaunch + "{\"dt\": 0.1, \"advance\": 1}\n", 2,
         "line 2: more than one command"},
        {"an unknown key beside a command", kLaunch + "{\"tap\": \"deck\", \"dT\": 0.5}\n", 2,
         "line 2: tap: unknown key \"dT\""},
        {"a long line of no command",
         kLaunch + "{\"jump\": \"" + std::string(200000, 'x') + "\"}\n", 2,
         "line 2: no known command: {\"jump\": \"xxxx"},
        {"a line beyond the limit", kLaunch + "{\"dump\": \"" + std::string(2 << 20, 'y') + "\"}\n",
         2, "line 2: longer than 1048576 bytes: {\"dump\": \"yyy"},
        {"not JSON", "{\"launch\": {}\n", 2,
         "line 1: not JSON: syntax error while parsing object - unexpected end of input; "
         "expected '}' (at byte 14): {\"launch\": {}"},
        // What is wrong is named, and no byte of the line reaches the message as it was.
        {"a command riding on frames", kLaunch + "{\"frames\":1,\"dt\":0.016,\"tap\":\"deck\"}\n", 2,
         "line 2: more than one command (frames, tap)"},
        {"invalid UTF-8", kLaunch + "{\"dump\": \"caf\xe9\x1b[2J\"}\n", 2,
         "line 2: not valid UTF-8 (at byte 14): {\"dump\": \"caf??[2J\"}"},
        {"a lone surrogate", kLaunch + "{\"dump\": \"\\ud800\"}\n", 2,
         "line 2: not JSON: syntax error while parsing value - invalid string: surrogate "
         "U+D800..U+DBFF must be followed by U+DC00..U+DFFF (at byte 17)"},
        {"a number beyond a double", kLaunch + "{\"frames\": 1e999}\n", 2,
         "line 2: not JSON: a number beyond the range of a double"},
        {"NaN", kLaunch + "{\"frames\": 1, \"dt\": NaN}\n", 2, "line 2: not JSON: NaN is no JSON number"},
        {"Infinity", kLaunch + "{\"advance\": -Infinity}\n", 2,
         "line 2: not JSON: -Infinity is no JSON number"},
        {"controls and reordering characters",
         kLaunch + "{\"jump\": 1, \"x\": \"\xc2\x9b" "31m\xe2\x80\xae\"}\n", 2,
         "line 2: no known command: {\"jump\": 1, \"x\": \"?31m?\"}"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunText(c.scenario);
        EXPECT_EQ(o.status, c.status) << c.about << ": " << o.err.substr(0, 300);
        // An accepted scenario must leave the error stream empty, and there is no message to
        // examine further.
        if (c.status == 0) {
            EXPECT_EQ(o.err, "") << c.about;
            continue;
        }
        EXPECT_NE(o.err.find(c.message), std::string::npos)
            << c.about << ": " << o.err.substr(0, 300);
        ExpectOneShortLine(o, c.about);
        // A line that cannot be read stops the scenario before its first command, even when the
        // launch above it is good. With status 1 earlier commands may have run, so their output is
        // not checked.
        if (c.status == 2) {
            EXPECT_EQ(o.out, "") << c.about << ": nothing runs";
        }
    }
}

// Frame lines take a shorter way through the reader: whatever their spelling, they must read
// as the general JSON parser reads them, or be refused where it refuses them.
TEST(HostileScenario, FrameLinesReadAsTheGeneralParserReadsThem) {
    // The spellings sit at the edges of the short way: numbers too large or too small for a
    // double, a negative zero, counts above 32 bits, extra spaces, a repeated key, and forms JSON
    // does not allow, such as 01, .5 and 1. with no digit after the point.
    const char* const lines[] = {
        R"({"frames":1,"dt":0.01666666753590107})",
        R"({"frames":250,"dt":0.0})",
        R"({"frames":1,"dt":-0.0})",
        R"({"frames":1,"dt":1.5e-3})",
        R"({"frames":1,"dt":2E+2})",
        R"({"frames":1,"dt":1e999})",
        R"({"frames":1,"dt":1e-400})",
        R"({"frames":1,"dt":4.9e-324})",
        R"({"frames":1,"dt":2.2250738585072011e-308})",
        R"({"frames":1,"dt":0.1})",
        R"({"frames":1,"dt":123456789012345678901234567890.5})",
        R"({"frames":1,"dt":0.050000000745058059692382812500000000001})",
        R"({"frames":1,"dt":4})",
        R"({"frames":0,"dt":0.5})",
        R"({"frames":4294967296,"dt":0.5})",
        R"({"frames":1, "dt":0.5})",
        R"({"frames":1,"dt":0.5 })",
        R"({"frames":1,"dt":0.5}x)",
        R"({"frames":01,"dt":0.5})",
        R"({"frames":1,"dt":00.5})",
        R"({"frames":1,"dt":.5})",
        R"({"frames":1,"dt":1.})",
        R"({"frames":1,"dt":+0.5})",
        R"({"frames":1,"dt":0x10})",
        R"({"frames":1,"dt":1e})",
        R"({"frames":1,"dt":-})",
        R"({"frames":1,"dt":})",
        R"({"frames":1,"dt":0.5,"dt":0.25})",
        R"({"frames":-1,"dt":0.5})",
    };
    for (const std::string line : lines) {
        std::string why;
        const std::optional<Json> read = ParseLine(line, why);
        // The last argument turns exceptions off, so a refused line comes back as a discarded
        // value and can be compared with an empty optional.
        const nlohmann::json general = nlohmann::json::parse(line, nullptr, false);
        // Both readers must agree on whether the line is valid at all; where both refuse it, there
        // are no values to compare.
        ASSERT_EQ(read.has_value(), !general.is_discarded()) << line << ": " << why;
        if (!read) continue;
        EXPECT_EQ(read->dump(), Json(general).dump()) << line;
        // The printed text alone is not enough: a signed and an unsigned 1 both print as "1", so
        // the stored types are compared as well.
        for (auto& [key, value] : read->items())
            EXPECT_EQ(value.type(), general[key].type()) << line << ": " << key;
    }
}

TEST(HostileScenario, AnAdvanceNeverRunsMoreFramesThanItsBoundAllows) {
    // At a step the clock no longer moves by (1e-9 s at 5 s of play), the advance stops at
    // its count instead of running for ever.
    const Outcome o = RunText(kLaunch +
                              "{\"frames\": 50}\n{\"dt\": 1e-12}\n{\"advance\": 1e-8}\n"
                              "{\"dump\": \"after\"}\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const Json dump = Json::parse(o.out);
    // 50 frames ran before the advance, and its 10000 may become 10001 by rounding.
    EXPECT_LE(dump["frame"].get<long long>(), 50 + 10001);
}

TEST(HostileScenario, FilesThatNeverEndOrAreNoFilesAreRefused) {
    std::ostringstream out, err;
    // This source has no end and no newline, so the reader must give up at the length limit while
    // still reading; collecting the whole line first would never finish.
    EXPECT_EQ(RunScenarioFile("/dev/zero", {}, out, err), 2);
    EXPECT_NE(err.str().find("line 1: longer than 1048576 bytes"), std::string::npos) << err.str();
    EXPECT_LT(err.str().size(), 400u);

    // New streams keep the first message out of the second check.
    std::ostringstream out2, err2;
    // The path names a directory, which must be reported as unreadable and not taken for an empty
    // scenario.
    EXPECT_EQ(RunScenarioFile(::testing::TempDir(), {}, out2, err2), 2);
    EXPECT_NE(err2.str().find("quorvell: cannot read the scenario"), std::string::npos)
        << err2.str();
}

TEST(HostileScenario, AnObjectOfManyKeysParsesInOrderOnce) {
    std::string settings = "{\"settings\": {";
    // Writes "k0": 0, "k1": 1 and so on, with a comma before all but the first. The line comes to
    // about 830000 bytes, under the limit of 1048576; many more keys would be refused for length
    // and no longer test the parsing.
    for (int i = 0; i < 50000; ++i)
        settings += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    settings += "}}\n";
    const Outcome o = RunText(settings + kLaunch + "{\"dump\": \"all\"}\n");
    ASSERT_EQ(o.status, 0) << o.err.substr(0, 300);
    // Read back with sorted objects: an ordered object's parse is the quadratic one.
    const nlohmann::json dump = nlohmann::json::parse(o.out);
    // The full count shows that no key was lost or merged, and the last key is then checked for
    // its own value.
    ASSERT_EQ(dump["settings"].size(), 50000u);
    EXPECT_EQ(dump["settings"]["k49999"], 49999);
}

}  // namespace
}  // namespace quorvell::sim
