// The game's own language resource: every file of it is well formed, every text key has its
// text in all five languages, and every caption the scenes show has a key that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/language.h"
#include "content/scene_parts.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scenes.h"
#include "presentation/language_controller.h"
#include "presentation/language_texts.h"
#include "presentation/text_controller.h"
#include "rules/tutorial_cards.h"

namespace quorvell {
namespace {

// Holds the game's language files against the scenes that use them. The texts come from joining
// the files, the keys from walking the objects of both scenes, the templates and the tutorial's
// list, and each key found must have its text in every language code. Other tests run the scenes
// with an empty table, to find words written in code, or on a device of a given language, to read
// the play button. Problems met while joining go into the caller's list, or are dropped when it
// passes null.
LanguageTexts GameTexts(std::vector<std::string>* problems) {
    return LanguageTexts(content::JoinLanguageFiles(content::LanguageFiles(), problems));
}

TEST(LanguageResourceTest, EveryFileJoinsAndEveryKeyHasAllFiveLanguages) {
    std::vector<std::string> problems;
    const LanguageTexts texts = GameTexts(&problems);
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the problems themselves.
    EXPECT_EQ(problems, std::vector<std::string>{});
    // An empty table would let the loop below pass without checking anything.
    EXPECT_FALSE(texts.text.empty());
    for (const auto& [key, languages] : texts.text) {
        for (const std::string& code : content::kLanguageCodes) {
            const auto text = languages.find(code);
            // This must stop the test, because the next line reads through the iterator.
            ASSERT_NE(text, languages.end()) << key << " lacks " << code;
            EXPECT_FALSE(text->second.empty()) << key << " is empty in " << code;
        }
        // Every expected code was found above, so an equal count means that there is no further
        // language beside them.
        EXPECT_EQ(languages.size(), content::kLanguageCodes.size()) << key;
    }
}

TEST(LanguageResourceTest, JoiningReportsABrokenFileAndAKeyTwiceAndKeepsTheRest) {
    std::vector<std::string> problems;
    const std::string joined = content::JoinLanguageFiles(
        {{"a.json", R"({"data": {"yes": {"en": "Yes"}}})"},
         {"b.json", R"({"data": {"yes": {"en": "Aye"}, "no": {"en": "No"}}})"},
         {"c.json", R"({"data": )"}},
        &problems);
    const LanguageTexts texts(joined);
    // The first file to give a key wins: "Aye" from b.json is dropped, while "no" from the same
    // file is still taken, so a repeated key does not cost the file its other texts.
    EXPECT_EQ(texts.text.at("yes").at("en"), "Yes");
    EXPECT_EQ(texts.text.at("no").at("en"), "No");
    // The problems are indexed next, so a wrong count has to end the test here. They come in the
    // order of the files.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("b.json: text key \"yes\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("c.json"), std::string::npos) << problems[1];
}

// Every key the text components of the scenes and templates carry, and the tutorial's.
std::set<std::string> CaptionKeys(Engine& engine) {
    std::set<std::string> keys;
    auto collect = [&](GameObject& root) {
        std::vector<TextController*> controllers;
        root.GetComponentsInChildren(controllers, true);
        for (TextController* c : controllers) keys.insert(c->text);
    };
    for (size_t i = 0; i < engine.rootCount(); ++i) collect(*engine.root(i));
    // Each template is built outside the scene and destroyed at the end of its round, which is
    // fine because the set holds copies of the keys. A name that builds nothing is skipped.
    for (const std::string& name : engine.resources().TemplateNames())
        if (auto tree = engine.resources().BuildDetached(name)) collect(*tree);
    // An empty entry names no text and would fail the lookup later, so it is left out.
    for (const std::string& key : TutorialCards::texts)
        if (!key.empty()) keys.insert(key);
    return keys;
}

// The game launched on a device of `systemLanguage` into scene `scene`, with the services' own
// screens, one frame run.
std::unique_ptr<Engine> GameOn(int systemLanguage, int scene) {
    EngineOptions options;
    options.systemLanguage = systemLanguage;
    auto engine = std::make_unique<Engine>(options);
    content::Launch(*engine, scene);
    engine->Step(1.0f / 60);
    return engine;
}

// A missing button gives a telling string, so the caller's comparison fails with the cause in its
// message.
std::string PlayCaption(Engine& engine) {
    GameObject* play = engine.Find("PlayButton");
    return play ? play->GetComponentInChildren<Text>()->text : "no PlayButton";
}

TEST(LanguageResourceTest, EveryCaptionOfTheScenesHasItsTextInAllFiveLanguages) {
    std::set<std::string> keys;
    // The temporary engine lives until the end of the statement, long enough for the walk, and the
    // merged keys do not depend on it.
    for (int scene : {0, 1}) keys.merge(CaptionKeys(*GameOn(10, scene)));
    const LanguageTexts texts = GameTexts(nullptr);
    // Two keys known to be in use show that the walk did collect captions, since an empty set
    // would pass the loop.
    EXPECT_TRUE(keys.count("tutorial1") && keys.count("play"));
    for (const std::string& key : keys) {
        const auto entry = texts.text.find(key);
        ASSERT_NE(entry, texts.text.end()) << "no text key " << key;
        for (const std::string& code : content::kLanguageCodes)
            EXPECT_EQ(entry->second.count(code), 1u) << key << " lacks " << code;
    }
}

// With a language resource that holds no text at all, every lookup fails and every text shows
// what the scene code wrote into it: a word there without a key behind it is an English
// literal in scene code.
TEST(LanguageResourceTest, NoTextOfTheScenesShowsWordsWithoutAKey) {
    std::vector<std::string> literals;
    auto check = [&](GameObject& root) {
        std::vector<Text*> texts;
        root.GetComponentsInChildren(texts, true);
        for (Text* text : texts) {
            // One letter makes a word, so a text like "12" or "+5" passes. The cast is needed
            // because isalpha is undefined for negative values, which bytes beyond ASCII can have
            // as plain char.
            const bool word = std::any_of(text->text.begin(), text->text.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c));
            });
            if (word && !text->gameObject().GetComponent<TextController>())
                literals.push_back(text->gameObject().name() + ": " + text->text);
        }
    };
    for (int scene : {0, 1}) {
        Engine engine;
        content::RegisterResources(engine);
        content::RegisterScenes(engine);
        content::AddServiceScreens(engine);
        // The empty table has to come after the game's resources, whose texts it replaces, and
        // before the scene loads and its captions are looked up.
        engine.resources().RegisterText("language", R"({"data": {}})");
        engine.scenes().LoadScene(scene);
        engine.Step(1.0f / 60);
        for (size_t i = 0; i < engine.rootCount(); ++i) check(*engine.root(i));
        for (const std::string& name : engine.resources().TemplateNames())
            if (auto tree = engine.resources().BuildDetached(name)) check(*tree);
        // At least one error proves that the lookups really failed, so the texts seen are those
        // from the code.
        EXPECT_FALSE(engine.log().errors().empty()) << "the captions were looked up";
    }
    EXPECT_EQ(literals, std::vector<std::string>{});
}

// The pointer is taken in scene 0 and compared after scene 1 has loaded: the same object must
// still be there, alone, and give the play button its Spanish caption.
TEST(LanguageResourceTest, TheStartUpScenesControllerServesTheGameScene) {
    auto engine = GameOn(34, 0);
    LanguageController* first = LanguageController::instance();
    ASSERT_NE(first, nullptr);
    engine->scenes().LoadScene(1);
    engine->Step(1.0f / 60);
    std::vector<LanguageController*> controllers;
    for (size_t i = 0; i < engine->rootCount(); ++i)
        engine->root(i)->GetComponentsInChildren(controllers, true);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0], first);
    EXPECT_EQ(PlayCaption(*engine), "Jugar");
}

TEST(LanguageResourceTest, ADutchDeviceGetsDutchCaptionsWithoutAFailedLookup) {
    auto engine = GameOn(9, 1);
    // The whole list is compared, so that a failed lookup shows its message.
    EXPECT_EQ(engine->log().errors(), std::vector<std::string>{});
    EXPECT_EQ(PlayCaption(*engine), "Spelen");
}

}  // namespace
}  // namespace quorvell
