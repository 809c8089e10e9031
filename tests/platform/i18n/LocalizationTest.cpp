/*
 * Runs the localization service and its labels against real files in a temporary directory. The
 * fixture writes a small term table, the service is built from it, and the tests switch languages
 * and read back label texts, captured log messages and the remembered language file. The table is
 * read when the service is built, so a test that needs another table, language file or environment
 * sets it up first. Labels share one write counter, which shows whether a switch touched them even
 * when their text would read the same.
 */
#include "platform/i18n/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/i18n/Locales.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/store/KeyValueStore.h"
#include "tests/platform/i18n/I18nTestSupport.h"

namespace compline {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double kFrame = 1.0 / 60.0;

constexpr std::string_view kTable =
    "term\tEnglish\tSpanish\tPortuguese\tRussian\n"
    "door\tDoor\tPuerta\tPorta\tДверь\n"
    "day\tDay {0}\tDía {0}\tDia {0}\tДень {0}\n"
    "untranslated\tOnly in English\n";

class LocalizationTest : public testing::Test {
protected:
    // The members are built before this body runs, so the directory exists and each test starts
    // with a complete table on disk.
    LocalizationTest() { WriteFile(termFile(), kTable); }

    std::filesystem::path contentDirectory() const { return root_.path() / "content"; }
    std::filesystem::path termFile() const { return contentDirectory() / "terms.tsv"; }
    std::filesystem::path dataDirectory() const { return root_.path() / "data"; }

    // The installed form takes the content directory and finds the table in it, while the tests
    // that build a Localization themselves pass the path of the table file.
    Localization& Install() { return InstallLocalization(world_, contentDirectory(), dataDirectory()); }

    // A label on an object of its own, with a text component that counts its writes.
    LocalizedText& AddLabel(const bool active = true) {
        GameObject& object = world_.activeScene().CreateGameObject("label");
        // The object is switched off before it gets its components, so an inactive label has not
        // woken by the time it is returned.
        object.SetActive(active);
        object.AddComponent<TestText>().writes = &writes_;
        return object.AddComponent<LocalizedText>();
    }

    // The language that the device does not prefer, so that a remembered one tells itself apart.
    static std::string NotTheDeviceLanguage(const Localization& localization) {
        // With English as the device language this gives "Portuguese", and with Portuguese it
        // gives "Russian", so the result differs from the device language in either case.
        return localization.DeviceLanguage() == "Portuguese" ? "Russian" : "Portuguese";
    }

    // Declared first and so destroyed last: the world and the log capture are gone before the
    // directory is. The capture in turn precedes the world and outlives it.
    const TemporaryDirectory root_;
    LogCapture log_;
    World world_;
    int writes_ = 0;
};

TEST_F(LocalizationTest, TranslatesIntoEachLanguage) {
    Localization& localization = Install();
    // Neighbouring entries differ, so each step after the first is a real switch whatever language
    // the device prefers.
    const std::pair<const char*, const char*> expected[] = {
        {"Spanish", "Puerta"}, {"Russian", "Дверь"}, {"Portuguese", "Porta"}, {"English", "Door"}};
    for (const auto& [language, door] : expected) {
        localization.SetCurrentLanguage(language);
        EXPECT_EQ(localization.currentLanguage(), language);
        EXPECT_EQ(localization.Translate("door"), door) << language;
    }
    // The order is that of the table's header, not the order in which the languages were chosen
    // above.
    EXPECT_THAT(localization.languages(),
                testing::ElementsAre("English", "Spanish", "Portuguese", "Russian"));
    EXPECT_THAT(log_.warnings(), IsEmpty());
}

TEST_F(LocalizationTest, AMissingTextShowsTheTermItselfAndIsLoggedOnce) {
    Localization& localization = Install();
    localization.SetCurrentLanguage("Spanish");
    // Six lookups must give two warnings, one for each term, so the repeats in later rounds stay
    // silent.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(localization.Translate("nowhere"), "nowhere");
        EXPECT_EQ(localization.Translate("untranslated"), "untranslated");
    }
    ASSERT_THAT(log_.warnings(), SizeIs(2));
    EXPECT_THAT(log_.warnings()[0], HasSubstr("'nowhere'"));
    EXPECT_THAT(log_.warnings()[1], HasSubstr("'untranslated'"));
    EXPECT_THAT(log_.warnings()[1], HasSubstr("Spanish"));

    // The same term does have an English text. In Spanish the lookup still answered with the term
    // and did not borrow that text.
    localization.SetCurrentLanguage("English");
    EXPECT_EQ(localization.Translate("untranslated"), "Only in English");
}

TEST_F(LocalizationTest, SwitchingTheLanguageResolvesEveryEnabledLabelAgain) {
    Localization& localization = Install();
    localization.SetCurrentLanguage("English");
    LocalizedText& door = AddLabel();
    LocalizedText& day = AddLabel();
    LocalizedText& guestLine = AddLabel();
    LocalizedText& hidden = AddLabel(false);

    door.SetTerm("door");
    EXPECT_EQ(door.text(), "Door");  // resolved at once
    day.SetTerm("day", "3");
    EXPECT_EQ(day.text(), "Day 3");
    guestLine.SetTerm("door");
    // Here the component is disabled while its object stays active; `hidden` is the reverse. A
    // switch leaves the first alone and reaches the second.
    guestLine.SetEnabled(false);
    guestLine.SetTextRaw("A line of a guest's own");
    hidden.SetTerm("door");

    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(door.text(), "Дверь");
    EXPECT_EQ(day.text(), "День 3");
    EXPECT_EQ(guestLine.text(), "A line of a guest's own");
    EXPECT_EQ(hidden.text(), "Дверь");
    // The disabled label counts too: it is passed over by a switch but stays registered.
    EXPECT_EQ(localization.labelCount(), 4u);

    // Comparing texts would not reveal a needless second pass, because it would write the same
    // words again. The counter does.
    const int writesBefore = writes_;
    localization.SetCurrentLanguage("Russian");  // not a switch
    EXPECT_EQ(writes_, writesBefore);
}

TEST_F(LocalizationTest, ALabelDestroyedBeforeTheSwitchIsNotTouched) {
    Localization& localization = Install();
    localization.SetCurrentLanguage("English");
    LocalizedText& kept = AddLabel();
    kept.SetTerm("door");
    int doomedWrites = 0;
    for (const bool awake : {true, false}) {  // a label that never woke is not told of its end
        LocalizedText& doomed = AddLabel(awake);
        doomed.SetTerm("door");
        // The counter is replaced after SetTerm has resolved the text, so only writes made from
        // here on count as touching a doomed label.
        doomed.gameObject().GetComponent<TestText>()->writes = &doomedWrites;
        Destroy(doomed.gameObject());
    }
    // A frame passes between the destruction and the switch, so the switch meets the labels after
    // their end has been carried out.
    world_.Step(kFrame);
    localization.SetCurrentLanguage("Spanish");

    EXPECT_EQ(kept.text(), "Puerta");
    EXPECT_EQ(doomedWrites, 0);
    // Three labels were made and one remains, so the label that never woke was dropped from the
    // count as well.
    EXPECT_EQ(localization.labelCount(), 1u);
}

TEST_F(LocalizationTest, LabelsResolveWhenTheyWakeWithoutUndoingWhatWasWritten) {
    Install().SetCurrentLanguage("English");
    LocalizedText& fromScene = AddLabel(false);
    // Writing the field directly resolves nothing, unlike SetTerm, so the text has to come from
    // the waking.
    fromScene.term = "door";  // as a scene file sets it
    LocalizedText& message = AddLabel(false);
    // Waking must not resolve this term again, or the finished "Day 2" would turn back into the
    // text with its open placeholder.
    message.SetTerm("day");
    message.SetTextRaw("Day 2");  // the caller filled in "{0}" while the label was hidden

    fromScene.gameObject().SetActive(true);
    message.gameObject().SetActive(true);

    EXPECT_EQ(fromScene.text(), "Door");
    EXPECT_EQ(message.text(), "Day 2");
}

TEST_F(LocalizationTest, TheChosenLanguageIsRememberedAcrossRunsAndNotInTheSettingsStore) {
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(dataDirectory());
    std::string chosen;
    {
        // The inner scope ends this first run before the second one is built, so the choice can
        // pass between them only through the data directory.
        Localization first(termFile(), dataDirectory());
        EXPECT_EQ(first.currentLanguage(), first.DeviceLanguage());  // nothing remembered yet
        // A language other than the device's is needed here. Otherwise the second run would show
        // the same result with nothing remembered.
        chosen = NotTheDeviceLanguage(first);
        first.SetCurrentLanguage(chosen);
    }
    EXPECT_FALSE(store->HasKey("lang"));
    store->DeleteAll();  // the game's "delete every saved key"
    EXPECT_EQ(Localization(termFile(), dataDirectory()).currentLanguage(), chosen);
    // The file holds the bare language name and a line feed, and no temporary file stays beside it
    // after the write.
    EXPECT_EQ(ReadFile(dataDirectory() / "language"), chosen + "\n");
    EXPECT_FALSE(std::filesystem::exists(dataDirectory() / "language.tmp"));
}

TEST_F(LocalizationTest, UnknownLanguagesAreLoggedAndIgnored) {
    // Written before the service is built, because the remembered language is read during
    // construction. The name is not in the table, so the device language takes its place.
    WriteFile(dataDirectory() / "language", "Klingon\n");
    Localization localization(termFile(), dataDirectory());
    EXPECT_EQ(localization.currentLanguage(), localization.DeviceLanguage());
    ASSERT_THAT(log_.warnings(), SizeIs(1));
    EXPECT_THAT(log_.warnings().front(), HasSubstr((dataDirectory() / "language").string()));

    const std::string before = localization.currentLanguage();
    localization.SetCurrentLanguage("Latin");
    EXPECT_EQ(localization.currentLanguage(), before);
    EXPECT_THAT(log_.warnings(), SizeIs(2));
    // Neither the fallback at the start nor the refused "Latin" is written back, so the file keeps
    // its old content.
    EXPECT_EQ(ReadFile(dataDirectory() / "language"), "Klingon\n");
}

TEST_F(LocalizationTest, AMissingTableGivesOneMessageAndTheTermsShowThemselves) {
    std::filesystem::remove(termFile());
    Localization& localization = Install();
    LocalizedText& label = AddLabel();
    label.SetTerm("door");

    EXPECT_EQ(label.text(), "door");
    EXPECT_EQ(localization.Translate("day"), "day");
    // Without a table there are no languages to match against the device's, and English is
    // expected whatever the locale.
    EXPECT_EQ(localization.currentLanguage(), "English");
    ASSERT_THAT(log_.errors(), SizeIs(1));
    EXPECT_THAT(log_.errors().front(), HasSubstr(termFile().string()));
    // Two different terms were looked up without a text, yet neither adds a warning to the one
    // error about the file.
    EXPECT_THAT(log_.warnings(), IsEmpty());
}

TEST_F(LocalizationTest, AMalformedTableReportsTheLineAndKeepsItsGoodRows) {
    // The row has six cells under a header of five, so it is rejected. It follows the four lines
    // of the table, hence the ":5:" below.
    WriteFile(termFile(), std::string(kTable) + "broken\tOne\tTwo\tThree\tFour\tFive\n");
    Localization& localization = Install();
    localization.SetCurrentLanguage("Portuguese");
    EXPECT_EQ(localization.Translate("door"), "Porta");
    ASSERT_THAT(log_.errors(), SizeIs(1));
    EXPECT_THAT(log_.errors().front(), HasSubstr(termFile().string() + ":5:"));
}

TEST(DeviceLanguageTest, TheFirstShippedLanguageOfTheLocalesElseEnglish) {
    const std::vector<std::string> shipped = {"English", "Spanish", "Portuguese", "Russian"};
    struct Case {
        std::vector<std::string> locales;
        const char* language;
    };
    // Region, encoding, modifier and letter case do not matter: "PT-pt" and "pt_BR" both give
    // Portuguese. The list is in order of preference, so {"de_DE", "ru_RU"} passes over German,
    // which is not shipped, and gives Russian, while {"es", "en"} stops at Spanish.
    const Case cases[] = {
        {{"es_ES.UTF-8"}, "Spanish"},
        {{"pt_BR"}, "Portuguese"},
        {{"ru"}, "Russian"},
        {{"de_DE"}, "English"},
        {{""}, "English"},
        {{}, "English"},
        {{"C"}, "English"},
        {{"PT-pt"}, "Portuguese"},
        {{"ru_RU@latin"}, "Russian"},
        {{"de_DE", "ru_RU"}, "Russian"},
        {{"es", "en"}, "Spanish"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(ChooseLanguage(testCase.locales, shipped), testCase.language)
            << testing::PrintToString(testCase.locales);
    }
}

// Sets environment variables for its lifetime.
class ScopedEnvironment {
public:
    // A null `value` removes the variable. The old value is copied before the change, since the
    // pointer from getenv may not survive a later setenv.
    void Set(const char* const name, const char* const value) {
        const char* const old = std::getenv(name);
        // An empty optional means that the variable was not set at all, which differs from being
        // set to an empty text.
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Newest first, so a name that was set twice gets its oldest value back. If X was "a" and
        // was set to "b" and then "c", the saved values are "a" and "b", and restoring "b" and
        // then "a" ends at the start.
        for (auto entry = saved_.rbegin(); entry != saved_.rend(); ++entry) {
            if (entry->second) {
                setenv(entry->first.c_str(), entry->second->c_str(), 1);
            } else {
                unsetenv(entry->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LocalizationTest, TheDeviceLanguageComesFromTheSystemLocale) {
    ScopedEnvironment environment;
    // These three take precedence over LANG in the usual locale lookup, so they are cleared to let
    // LANG decide.
    for (const char* const name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.Set(name, nullptr);
    environment.Set("LANG", "ru_RU.UTF-8");
    EXPECT_THAT(PreferredLocales(), Contains(HasSubstr("ru")));
    // Installed only after the environment is in place. The temporary data directory holds no
    // remembered language that could outrank the locale.
    EXPECT_EQ(Install().currentLanguage(), "Russian");
}

}  // namespace
}  // namespace compline
