/*
 * Checks the helper that supplies translated interface texts, working on one object both through
 * its handle and through a direct pointer. Texts come from binary language files, from description
 * files or from parameters added by hand, and are then found by group, object and parameter kind,
 * position or name. Many lookups pass a null object name, which means the current object, so the
 * selecting calls must come first. Property 4 holds the outcome of the last load or export and is
 * read right after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

#include "../interface_texts/language_fixture.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/interface_mod_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

// The first part is replaced by the folder of the current language. The file is looked for in the
// user's settings folder before the program folder.
const char kLangFile[] = "$CURLANG$\\zpx.bin";

class InterfaceModHelperTest : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    // The set of helper objects holds the new object and deletes it in TearDown, so mods_ is a
    // borrowed pointer to the same object as handle_.
    handle_ = LinkNewHelperObject(new TUIModsHelper());
    mods_ = HelperObjectAs<TUIModsHelper>(handle_, hocUIMods);
    ASSERT_NE(mods_, nullptr);
  }
  void TearDown() override {
    HelperObjects().DeleteAll();
    TLanguageFixture::TearDown();
  }
  // Russian as the current language, with English beside it.
  void WriteTwoLanguages() {
    UseLanguage("Russian");
    WriteLanguageFile(ProgramFolder(), "Russian",
                      {{"Model", "Form", 1, "Форма"}, {"Model", "Other", 1, "Другое"}});
    // The two files differ on purpose: English alone has a text of kind 3 for "Form", and it lacks
    // the object "Other". The fallback checks rest on these gaps.
    WriteLanguageFile(ProgramFolder(), "English",
                      {{"Model", "Form", 1, "Form"}, {"Model", "Form", 3, "Hint of the form"}});
  }

  void* handle_ = nullptr;
  TUIModsHelper* mods_ = nullptr;
};

TEST_F(InterfaceModHelperTest, LanguageFileOfTheUserWinsOverTheInstalledOne) {
  UseLanguage("Russian");
  WriteLanguageFile(ProgramFolder(), "Russian", {{"Model", "Form", 1, "installed"}});
  EXPECT_EQ(mods_->LoadGroup(kLangFile, "Model"), 1);
  EXPECT_EQ(zpxGetObjectInt(handle_, 4, 0), 1);
  EXPECT_STREQ(mods_->ParamText("Form", 1, "def"), "installed");

  WriteLanguageFile(SettingsFolder(), "Russian", {{"Model", "Form", 1, "user"}});
  EXPECT_EQ(mods_->LoadGroup(kLangFile, "Model"), 1);
  EXPECT_STREQ(mods_->ParamText("Form", 1, "def"), "user");

  // Missing group, missing file, missing arguments.
  EXPECT_EQ(mods_->LoadGroup(kLangFile, "Absent"), 0);
  EXPECT_EQ(zpxGetObjectInt(handle_, 4, 0), 0);
  // A failed load also discards the group loaded before, so the earlier "user" text is gone and
  // lookups give the default.
  EXPECT_EQ(zpxGetObjectInt(handle_, 10, 0), 0);
  EXPECT_STREQ(mods_->ParamText("Form", 1, "def"), "def");
  EXPECT_EQ(mods_->LoadGroup("$CURLANG$\\none.bin", "Model"), 0);
  EXPECT_EQ(mods_->LoadGroup(nullptr, "Model"), 0);
  EXPECT_EQ(mods_->LoadGroup(kLangFile, nullptr), 0);

  EXPECT_EQ(mods_->LoadSingleObject(kLangFile, "Model", "Form"), 1);
  EXPECT_EQ(zpxGetObjectInt(handle_, 2, 0), 1);
  // Loading a single object makes it current, which is why the null name finds "Form".
  EXPECT_STREQ(mods_->ParamText(nullptr, 1, "def"), "user");
  EXPECT_EQ(mods_->LoadSingleObject(kLangFile, "Model", "Nothing"), 0);
}

TEST_F(InterfaceModHelperTest, FallbackLanguageFillsTheMissingTexts) {
  WriteTwoLanguages();
  // The language has to be set before the load, since it is LoadGroup that fills the fallback
  // holder.
  zpxSetObjectStrA(handle_, 13, 0, "English");
  EXPECT_EQ(mods_->FallbackLanguage(), "English");
  ASSERT_EQ(mods_->LoadGroup(kLangFile, "Model"), 1);
  ASSERT_NE(mods_->FallbackHolder(), nullptr);

  // Property 1 selects the object in both holders.
  zpxSetObjectStrA(handle_, 1, 0, "Form");
  EXPECT_STREQ(mods_->ParamText(nullptr, 1, "def"), "Форма");
  EXPECT_STREQ(mods_->ParamText(nullptr, 3, "def"), "Hint of the form");
  EXPECT_EQ(std::u16string(mods_->ParamTextW(nullptr, 3, u"def")), u"Hint of the form");
  EXPECT_STREQ(mods_->ParamText(nullptr, 5, "def"), "def");
  // An object named in the lookup is selected in the main holder only.
  EXPECT_STREQ(mods_->ParamText("Other", 3, "def"), "Hint of the form");
  zpxSetObjectStrA(handle_, 1, 0, "Other");
  EXPECT_STREQ(mods_->ParamText(nullptr, 3, "def"), "def");

  // A load that has no fallback leaves none of the earlier one behind.
  const QString plain = ProgramFolder() + QStringLiteral("Interface/Language/Russian/zpx.bin");
  // A full path without the language placeholder loads the same Russian file but brings no
  // fallback with it.
  ASSERT_EQ(mods_->LoadGroup(plain.toUtf8().constData(), "Model"), 1);
  zpxSetObjectStrA(handle_, 1, 0, "Form");
  EXPECT_STREQ(mods_->ParamText(nullptr, 3, "def"), "def");

  // Changing the language drops the fallback holder.
  zpxSetObjectStrA(handle_, 13, 0, "German");
  EXPECT_EQ(mods_->FallbackHolder(), nullptr);
}

TEST_F(InterfaceModHelperTest, NoFallbackToTheCurrentLanguageInAnyLetterCase) {
  WriteTwoLanguages();
  for (const char* language : {"Russian", "rUSSIAN", "RUSSIAN"}) {
    SCOPED_TRACE(language);
    zpxSetObjectStrA(handle_, 13, 0, language);
    // A fallback equal to the current language is stored as an empty name.
    EXPECT_EQ(mods_->FallbackLanguage(), "");
    ASSERT_EQ(mods_->LoadGroup(kLangFile, "Model"), 1);
    EXPECT_EQ(mods_->FallbackHolder(), nullptr);
  }
  // No current language: nothing is loaded and no fallback made.
  UseLanguage("");
  zpxSetObjectStrA(handle_, 13, 0, "English");
  EXPECT_EQ(mods_->LoadGroup(kLangFile, "Model"), 0);
  EXPECT_EQ(mods_->FallbackHolder(), nullptr);
}

TEST_F(InterfaceModHelperTest, ParametersByNumberAndByName) {
  // Property 9 adds a group and property 11 an object in it, each becoming current; without them
  // there would be no object to take parameters.
  zpxSetObjectStrA(handle_, 9, 0, "G");
  zpxSetObjectStrA(handle_, 11, 0, "O");
  TInterfaceObject* object = mods_->MainHolder().Object;
  ASSERT_NE(object, nullptr);
  TInterfaceObjectParam* text = object->AddParam();
  text->SetName("Caption");
  text->Kind = 1;
  text->SetText("Шапка");
  TInterfaceObjectParam* number = object->AddParam();
  number->SetName("Width");
  number->Kind = 6;
  number->SetInt(120);
  TInterfaceObjectParam* empty = object->AddParam();
  empty->SetName("Empty");
  empty->Kind = 2;
  EXPECT_EQ(zpxGetObjectInt(handle_, 2, 0), 3);

  // A position outside 0..2 gives the default and sets the kind to -1. The kind starts as 99
  // before each call, so a call that left it unset would be noticed.
  const struct {
    int32_t Position;
    const char* TextA;
    const char16_t* TextW;
    int32_t Kind;
  } cases[] = {
      {-1, "def", u"def", -1},
      {3, "def", u"def", -1},
      {0, "Шапка", u"Шапка", 1},
      {1, "def", u"", 6},  // an integer: no text in UTF-8, an empty one in UTF-16
      {2, "", u"", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Position);
    int32_t kind = 99;
    EXPECT_STREQ(mods_->ParamTextByNumber(nullptr, c.Position, &kind, "def"), c.TextA);
    EXPECT_EQ(kind, c.Kind);
    kind = 99;
    EXPECT_EQ(std::u16string(mods_->ParamTextByNumberW("O", c.Position, &kind, u"def")), c.TextW);
    EXPECT_EQ(kind, c.Kind);
  }
  EXPECT_STREQ(mods_->ParamTextByNumber("Absent", 0, nullptr, "def"), "def");

  // Looked up by name, the integer comes back as the text "120", whereas by position the UTF-8
  // call gave the default. An empty parameter counts as found and gives "", not the default.
  EXPECT_STREQ(mods_->ParamTextByName("O", "Width", "def"), "120");
  EXPECT_STREQ(mods_->ParamTextByName(nullptr, "Empty", "def"), "");
  EXPECT_STREQ(mods_->ParamTextByName(nullptr, "Absent", "def"), "def");
  EXPECT_EQ(std::u16string(mods_->ParamTextByNameW(nullptr, u"Caption", u"def")), u"Шапка");

  // Setting by name adds the object and the parameter; without a current
  // group nothing happens.
  mods_->SetParamTextByName("New", "Title", "Заголовок");
  EXPECT_STREQ(mods_->ParamTextByName("New", "Title", "def"), "Заголовок");
  EXPECT_EQ(zpxCommandObject(handle_, 3), 1);
  // Command 3 has emptied the holder, so no group is current and the next call must add nothing.
  EXPECT_EQ(zpxGetObjectInt(handle_, 10, 0), 0);
  mods_->SetParamTextByName("New", "Title", "x");
  EXPECT_EQ(mods_->MainHolder().Count, 0);
  EXPECT_EQ(zpxGetObjectInt(handle_, 2, 0), 0);
}

TEST_F(InterfaceModHelperTest, ReplacementLinesGoIntoTheDefaultList) {
  zpxSetObjectStrA(handle_, 9, 0, "G");
  zpxSetObjectStrA(handle_, 11, 0, "Combo");
  TInterfaceObjectParam* items = mods_->MainHolder().Object->AddParam();
  items->Kind = 7;
  // Each line is a zero-based index, an equals sign and the new text; the order of lines does not
  // matter. With the default one, two, three, "1=" replaces "two", "0=" replaces "one", and
  // "three" stays. Indexes 3, 7 and -1 fall outside the list and are skipped.
  const struct {
    const char* Lines;
    const char* Expected;
  } cases[] = {
      {"1=Второй\r\n0=Первый", "Первый\r\nВторой\r\nthree"},
      {"3=four\r\n7=eight", "one\r\ntwo\r\nthree"},  // beyond the list: no change
      {"-1=x", "one\r\ntwo\r\nthree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines);
    items->SetText(c.Lines);
    // The trailing blanks and line break of this default do not reach the result.
    EXPECT_STREQ(mods_->ParamListText(nullptr, 7, "one\r\ntwo\r\nthree  \r\n"), c.Expected);
    EXPECT_EQ(QString::fromUtf16(mods_->ParamListTextW(nullptr, 7, u"one\r\ntwo\r\nthree")),
              QString::fromUtf8(c.Expected));
  }
  // No parameter of the kind, or no object: the default itself.
  const char* list = "a\r\nb";
  // These compare addresses: the caller's own pointer comes back, not a copy.
  EXPECT_EQ(mods_->ParamListText(nullptr, 1, list), list);
  EXPECT_EQ(mods_->ParamListText("Absent", 7, list), list);
}

TEST_F(InterfaceModHelperTest, DescriptionsRoundTripThroughFiles) {
  zpxSetObjectStrA(handle_, 16, 0, "Language");
  zpxSetObjectStrA(handle_, 17, 0, "MyMod");
  zpxSetObjectStrA(handle_, 9, 0, "Model");
  mods_->SetParamTextByName("Form", "Caption", "Заголовок");
  mods_->SetParamTextByName("Form", "Hint", "Подсказка");

  for (int32_t format : {0, 1}) {
    SCOPED_TRACE(format);
    // The format must be set first, because setting property 7 writes the file at once.
    zpxSetObjectInt(handle_, 5, 0, format);
    const QString path = SettingsFolder() + QStringLiteral("descr%1.txt").arg(format);
    zpxSetObjectStrA(handle_, 7, 0, path.toUtf8().constData());
    ASSERT_EQ(zpxGetObjectInt(handle_, 4, 0), 1);

    // A separate reader with no texts of its own, so whatever it returns came from the file,
    // including the type and mod names.
    TUIModsHelper reader;
    reader.SetInt(5, 0, -1);  // either form is recognised
    reader.SetStr(6, 0, path.toUtf8().constData());
    ASSERT_EQ(reader.GetInt(4, 0), 1);
    EXPECT_STREQ(reader.GetStr(16, 0), "Language");
    EXPECT_STREQ(reader.GetStr(17, 0), "MyMod");
    // Loading does not make a group current; property 8 selects it before the objects are counted
    // or looked up.
    reader.SetStr(8, 0, "Model");
    EXPECT_EQ(reader.GetInt(10, 0), 1);
    EXPECT_STREQ(reader.ParamTextByName("Form", "Hint", "def"), "Подсказка");
  }

  // An export in an unknown format fails and leaves an existing file alone.
  const QString kept = SettingsFolder() + QStringLiteral("descr0.txt");
  const qint64 size = QFileInfo(kept).size();
  // Formats 0 and 1 were written above; 2 is unknown. The size taken beforehand shows that the
  // file was not truncated by the failed export.
  zpxSetObjectInt(handle_, 5, 0, 2);
  zpxSetObjectStrA(handle_, 7, 0, kept.toUtf8().constData());
  EXPECT_EQ(zpxGetObjectInt(handle_, 4, 0), 0);
  EXPECT_EQ(QFileInfo(kept).size(), size);
  zpxSetObjectStrA(handle_, 7, 0, nullptr);
  EXPECT_EQ(zpxGetObjectInt(handle_, 4, 0), 0);

  // Ids 14 and 15 place the file under "Interface/<Type>/<Mod>/": written
  // to the user's folder, read back from there.
  zpxSetObjectInt(handle_, 5, 0, 1);
  zpxSetObjectStrA(handle_, 15, 0, "texts.csv");
  ASSERT_EQ(zpxGetObjectInt(handle_, 4, 0), 1);
  EXPECT_TRUE(QFileInfo::exists(SettingsFolder() + QStringLiteral("Interface/Language/MyMod/texts.csv")));
  // Emptying the holder makes sure the caption read below comes from the file. The type and mod
  // names outlast it, as the load still finds the same folder.
  EXPECT_EQ(zpxCommandObject(handle_, 3), 1);
  zpxSetObjectStrA(handle_, 14, 0, "texts.csv");
  ASSERT_EQ(zpxGetObjectInt(handle_, 4, 0), 1);
  zpxSetObjectStrA(handle_, 8, 0, "Model");
  EXPECT_STREQ(mods_->ParamTextByName("Form", "Caption", "def"), "Заголовок");
  zpxSetObjectStrA(handle_, 14, 0, "missing.csv");
  EXPECT_EQ(zpxGetObjectInt(handle_, 4, 0), 0);
}

}  // namespace
