// The language controller, its texts and the text components that show them.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "presentation/language_controller.h"
#include "presentation/language_texts.h"
#include "presentation/text_controller.h"

namespace quorvell {
namespace {

// Works up from the parsed texts through the choice of a language to captions in a running engine.
// The first tests need no engine: they give JSON strings or language numbers and read the result.
// The others launch a controller and then add captions, in that order, because a caption looks its
// text up as soon as it becomes active. A lookup that fails leaves the caption as it was and
// writes an error to the log, so those tests check both.
TEST(LanguageTextsTest, ReadsEveryKeyAndLanguageAsPlainText) {
    const LanguageTexts texts(R"({"version": 3, "data": {
        "play": {"en": "Play", "de": "Spielen"},
        "lives": {"en": 3, "de": true},
        "odd": "not an object",
        "mixed": {"en": "Fine", "de": ["a list"], "fr": null}}})");
    EXPECT_EQ(texts.text.at("play").at("de"), "Spielen");
    // Numbers, booleans and null are turned into text.
    EXPECT_EQ(texts.text.at("lives").at("en"), "3");
    EXPECT_EQ(texts.text.at("lives").at("de"), "true");
    // An entry that is not an object keeps its key but has no languages, whereas a list in place
    // of one text drops just that language.
    EXPECT_TRUE(texts.text.at("odd").empty());
    EXPECT_EQ(texts.text.at("mixed").count("de"), 0u);
    EXPECT_EQ(texts.text.at("mixed").at("fr"), "null");
    EXPECT_EQ(texts.text.count("version"), 0u);
}

TEST(LanguageTextsTest, RefusesAFileWithoutTexts) {
    // In turn: nothing at all, JSON cut short, a list at the top, no "data", and "data" that is
    // not an object. The braces below are needed, since LanguageTexts(data) as a statement would
    // declare a variable named data.
    for (const char* data : {"", "{\"data\": {", "[]", "{\"texts\": {}}", "{\"data\": [1]}"})
        EXPECT_THROW(LanguageTexts{data}, LanguageFileError) << data;
}

TEST(LanguageControllerTest, ChoosesTheDevicesLanguageOrEnglish) {
    struct Case {
        int systemLanguage;
        const char* code;
    };
    // 28 is Portuguese, a language without texts of its own; 42 an unreported one.
    const Case cases[] = {{9, "nl"},  {10, "en"}, {14, "fr"}, {15, "de"},
                          {34, "es"}, {28, "en"}, {42, "en"}, {-1, "en"}};
    for (const Case& c : cases)
        EXPECT_EQ(LanguageController::LanguageCodeFor(c.systemLanguage), c.code)
            << c.systemLanguage;
}

// A scene with a controller over a small language file and a few captions.
class LocalisationTest : public ::testing::Test {
  protected:
    // The language must be in the options before the engine exists, and the texts registered
    // before the controller is added. A second call builds the new engine first and then destroys
    // the old one, which ends the life of every Text& from it.
    void Launch(int systemLanguage, const std::string& data = kTexts) {
        EngineOptions options;
        options.systemLanguage = systemLanguage;
        engine = std::make_unique<Engine>(options);
        engine->resources().RegisterText("language", data);
        GameObject* object = engine->CreateObject("LanguageController");
        object->AddComponent<LanguageController>();
    }
    // A text showing `initial`, with a controller for `key`, made active at once.
    Text& Caption(const std::string& key, const std::string& initial = "as built") {
        // Built outside the scene so that the text and its key are in place before AddRoot makes
        // the object active and the lookup runs. The returned reference is good as long as the
        // engine keeps the object.
        auto object = engine->CreateDetached("Caption " + key);
        Text& text = object->AddComponent<Text>();
        text.text = initial;
        object->AddComponent<TextController>().text = key;
        engine->AddRoot(std::move(object));
        return text;
    }
    bool Logged(const std::string& fragment) {
        for (const std::string& line : engine->log().errors())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    // Being static lets it serve as Launch's default argument, which a plain member could not.
    // "onlyEnglish" lacks the other languages on purpose.
    static inline const std::string kTexts = R"({"data": {
        "play": {"en": "Play", "de": "Spielen", "nl": "Spelen", "es": "Jugar", "fr": "Jouer"},
        "onlyEnglish": {"en": "Only English"}}})";
    std::unique_ptr<Engine> engine;
};

TEST_F(LocalisationTest, AGermanDeviceShowsTheGermanTextAndAPortugueseOneTheEnglish) {
    Launch(15);
    EXPECT_EQ(Caption("play").text, "Spielen");
    Launch(28);
    EXPECT_EQ(Caption("play").text, "Play");
}

TEST_F(LocalisationTest, AKeyLackingTheChosenLanguageFailsWithoutFallingBackToEnglish) {
    Launch(15);
    Text& lacking = Caption("onlyEnglish");
    EXPECT_EQ(lacking.text, "as built");
    EXPECT_TRUE(Logged("\"onlyEnglish\" has no \"de\" text"));
    // A direct call throws, while the same failure inside a caption ends up in the log.
    EXPECT_THROW(LanguageController::instance()->SetText("onlyEnglish"), TextLookupError);
    // The failure stops nothing else: the next caption is looked up as usual.
    EXPECT_EQ(Caption("play").text, "Spielen");
}

TEST_F(LocalisationTest, AMissingKeyFailsAndLeavesTheTextAsItWas) {
    Launch(10);
    EXPECT_EQ(Caption("nowhere").text, "as built");
    EXPECT_TRUE(Logged("no text key \"nowhere\""));
    // Lookup reports a missing key by an empty result and does not throw, unlike SetText.
    EXPECT_FALSE(LanguageController::instance()->Lookup("nowhere").has_value());
    EXPECT_EQ(LanguageController::instance()->SetText("play"), "Play");
}

TEST_F(LocalisationTest, ATextLooksItsTextUpEachTimeItBecomesActive) {
    Launch(9);
    Text& text = Caption("play");
    EXPECT_EQ(text.text, "Spelen");
    // The text is overwritten first, so that seeing "Spelen" again proves a new lookup and not
    // merely an unchanged string.
    text.text = "changed meanwhile";
    text.gameObject().SetActive(false);
    text.gameObject().SetActive(true);
    EXPECT_EQ(text.text, "Spelen");
}

TEST_F(LocalisationTest, WithoutAControllerOrWithABrokenFileTextsStayAsTheyAre) {
    // The JSON is cut short, so there is a controller but it has no texts to offer.
    Launch(15, "{\"data\": ");
    EXPECT_EQ(Caption("play").text, "as built");
    EXPECT_TRUE(Logged("not valid JSON"));

    // Replacing the engine destroys the one with the controller, and the new one gets none, so
    // instance() has to be null.
    engine = std::make_unique<Engine>();
    EXPECT_EQ(LanguageController::instance(), nullptr);
    EXPECT_EQ(Caption("play").text, "as built");
}

TEST_F(LocalisationTest, ASecondControllerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    Launch(14);
    LanguageController* first = LanguageController::instance();
    GameObject* second = engine->CreateObject("AnotherLanguageController");
    second->AddComponent<LanguageController>();
    // The second controller's object is gone from the scene once a frame has run.
    engine->Step(1.0f / 60);
    EXPECT_EQ(LanguageController::instance(), first);
    EXPECT_EQ(engine->Find("AnotherLanguageController"), nullptr);
    EXPECT_TRUE(first->gameObject().keptAcrossScenes());
    EXPECT_EQ(first->language(), "fr");
}

}  // namespace
}  // namespace quorvell
