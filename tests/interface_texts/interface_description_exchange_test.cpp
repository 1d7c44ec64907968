/*
 * Checks how interface texts travel between a template, a modification's binary file and a text or
 * CSV description. Each fixture test starts with a newly written template and an empty log of
 * message boxes, then runs an export or import on files under the settings folder. The outcome is
 * read back into a fresh TInterfaceGroups and compared text by text, while a presenter function
 * records the boxes that would have been shown. The tests at the end need no fixture and work on
 * names and on groups built in memory.
 */
#include "interface_texts/interface_description_exchange.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

#include "foundation/interface_binary_file.h"
#include "interface_texts/interface_description.h"
#include "interface_texts/message_boxes.h"
#include "language_fixture.h"

namespace {

// Global because the presenter is a free function that can't reach the fixture. SetUp empties it,
// so the box counts in a test cover that test alone.
std::vector<QString> gExchangeBoxes;

int ExchangeTestPresenter(const QString& text, const QString&, int flags) {
  // Text and flags are joined into one string, as in "text #48", so a single comparison checks
  // both. The second argument is not recorded.
  gExchangeBoxes.push_back(text + QStringLiteral(" #") + QString::number(flags));
  return 1;
}

void WriteExchangeFile(const QString& path, const std::string& bytes) {
  // Makes the folders on the way, so tests can name paths that don't exist yet. The file is opened
  // without text mode, so the "\r\n" in the literals reach the disk unchanged.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A template of the type "Language" with ten texts of one window; "Hidden"
// belongs to another type.
std::string TenTextTemplate() {
  // [$Types] lists the parameters of each type and [$Params] gives each parameter its kind number.
  // Five objects with a Caption and a Hint make the ten texts of "Language"; the five Hidden lines
  // belong to "Other" and must not come out.
  std::string t =
      "[$Descr]\r\nType=Language\r\nMod=Default\r\n\r\n"
      "[$Types]\r\nLanguage=Caption,Hint\r\nOther=Hidden\r\n"
      "[$Params]\r\nCaption=1\r\nHint=3\r\nHidden=6\r\n"
      "[TForm]\r\n";
  for (int i = 0; i < 5; ++i) {
    const std::string o = "C" + std::to_string(i);
    t += o + ".Caption=caption " + std::to_string(i) + "\r\n" + o + ".Hint=hint " +
         std::to_string(i) + "\r\n" + o + ".Hidden=hidden\r\n";
  }
  return t;
}

class InterfaceExchange : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    gExchangeBoxes.clear();
    SetMessageBoxPresenter(ExchangeTestPresenter);
    templatePath_ = ProgramFolder() + QStringLiteral("Description/Main.dat");
    WriteExchangeFile(templatePath_, TenTextTemplate());
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    TLanguageFixture::TearDown();
  }
  QString Settings(const char* rel) const { return SettingsFolder() + QLatin1String(rel); }
  static std::string Text(const TInterfaceGroups& g, const char* o, const char* p) {
    const TInterfaceGroup* group = g.FindGroup("TForm");
    const TInterfaceObject* object = group ? group->FindObject(o) : nullptr;
    const TInterfaceObjectParam* param = object ? object->FindParamByName(p) : nullptr;
    // Any missing step, be it group, object or parameter, ends in "<absent>", so a check can tell
    // a text that isn't there from an empty one.
    return param ? param->ValueText() : "<absent>";
  }
  // The current translation file of the modification "English".
  QString WriteCurrent(bool allTen) {
    TInterfaceGroups groups;
    for (int i = 0; i < 5; ++i) {
      const std::string o = "C" + std::to_string(i);
      TInterfaceObject* object = groups.FindOrAddGroup("TForm")->FindOrAddObject(o.c_str());
      // The kind is set by hand to the template's number, 1 for Caption and 3 for Hint, since the
      // binary file identifies a parameter by kind. With `allTen` false only the five captions are
      // written, which leaves the hints untranslated.
      object->SetTextByName("Caption", ("English caption " + std::to_string(i)).c_str(), false)->Kind = 1;
      if (allTen) object->SetTextByName("Hint", ("English hint " + std::to_string(i)).c_str(), false)->Kind = 3;
    }
    const QString path = Settings("Interface/Language/English/Main.bin");
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(WriteInterfaceBinaryFile(groups, path));
    return path;
  }
  // The binary file keeps kinds; the template's declarations name them.
  TInterfaceParamTable& NamesOfKinds() {
    // Declares the names once, however often a test asks. The numbers must agree with [$Params] in
    // TenTextTemplate, or the texts read back couldn't be found by name.
    if (names_.Count == 0) {
      names_.Declare("Caption", 1, 'S');
      names_.Declare("Hint", 3, 'S');
    }
    return names_;
  }
  QString templatePath_;
  TInterfaceParamTable names_;
};

TEST_F(InterfaceExchange, ExportWithoutCurrentFileWritesTheTemplateTexts) {
  const QString out = Settings("out.csv");
  // "none.bin" doesn't exist, and that is no error: no box appears and every text falls back to
  // the template's.
  ASSERT_TRUE(ExportInterfaceDescription(templatePath_, "Language", Settings("none.bin"), false, false,
                                         InterfaceDescrCsv, QStringLiteral("Main.dat"), "English", out));
  EXPECT_TRUE(gExchangeBoxes.empty());
  TInterfaceGroups back;
  QString dat;
  std::string mod, type;
  ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrCsv, out, &dat, &mod, &type, false));
  EXPECT_EQ(type, "Language");
  // The modification comes from the call and not from the template, whose own header says Default.
  EXPECT_EQ(mod, "English");
  EXPECT_EQ(dat, QStringLiteral("Main.dat"));
  EXPECT_EQ(Text(back, "C3", "Caption"), "caption 3");
  EXPECT_EQ(Text(back, "C3", "Hint"), "hint 3");
  EXPECT_EQ(Text(back, "C3", "Hidden"), "<absent>");  // a parameter of another type
}

TEST_F(InterfaceExchange, ExportPutsTheModificationsTextsInPlace) {
  const QString current = WriteCurrent(false);
  const QString out = Settings("out.txt");
  // The second flag asks for new texts only. The current file has C0.Caption but no C0.Hint, so
  // the caption is left out and the hint goes out with the template's text.
  ASSERT_TRUE(ExportInterfaceDescription(templatePath_, "Language", current, false, true,
                                         InterfaceDescrText, QString(), "English", out));
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrText, out, nullptr, nullptr, nullptr, false));
  // New only: the captions are in the current file, the hints are not.
  EXPECT_EQ(Text(back, "C0", "Caption"), "<absent>");
  EXPECT_EQ(Text(back, "C0", "Hint"), "hint 0");

  ASSERT_TRUE(ExportInterfaceDescription(templatePath_, "Language", current, false, false,
                                         InterfaceDescrText, QString(), "English", out));
  // A fresh set of groups, because texts left from the first reading could hide a text missing
  // from the second file.
  TInterfaceGroups all;
  ASSERT_TRUE(ReadInterfaceDescription(all, InterfaceDescrText, out, nullptr, nullptr, nullptr, false));
  EXPECT_EQ(Text(all, "C0", "Caption"), "English caption 0");
  EXPECT_EQ(Text(all, "C0", "Hint"), "hint 0");
}

TEST_F(InterfaceExchange, ExportOfNothingNewDeletesTheFileAndWarns) {
  const QString current = WriteCurrent(true);
  const QString out = Settings("out.csv");
  // An old file is put in place first, so the check below shows that the export removes it and not
  // merely that it wrote nothing.
  WriteExchangeFile(out, "old");
  // All ten texts are already translated, so nothing is new. The export still returns true: an
  // empty result is a warning in a box, not a failure.
  EXPECT_TRUE(ExportInterfaceDescription(templatePath_, "Language", current, true, true,
                                         InterfaceDescrCsv, QString(), "English", out));
  EXPECT_FALSE(QFile::exists(out));
  ASSERT_EQ(gExchangeBoxes.size(), 1u);
  EXPECT_EQ(gExchangeBoxes[0], QStringLiteral("Экспорт текстового файла\nНичего не записано в файл:\n") +
                                   out + QStringLiteral(" #48"));
}

TEST_F(InterfaceExchange, ImportChangesOneOfTenTexts) {
  const QString current = WriteCurrent(true);
  // Only C2.Hint exists in the template. The other lines name an unknown parameter, an unknown
  // object and an unknown group, one for each level at which a text can be dropped.
  WriteExchangeFile(Settings("in.txt"),
                    "[$Descr]\r\nType=Language\r\nMod=English\r\n\r\n[TForm]\r\nC2.Hint=changed\r\n"
                    "C2.Undeclared=ignored\r\nNew.Caption=ignored\r\n[NewGroup]\r\nx.Caption=ignored\r\n");
  // Current file and output are the same path, so the import replaces the file it has read; the
  // former one remains as Main.bak.
  ASSERT_TRUE(ImportInterfaceDescription(templatePath_, "Language", current, current,
                                         InterfaceDescrAuto, Settings("in.txt")));
  EXPECT_TRUE(gExchangeBoxes.empty());
  EXPECT_TRUE(QFile::exists(Settings("Interface/Language/English/Main.bak")));
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceBinaryFile(back, current, &NamesOfKinds(), false));
  // The counts prove that nothing was added: one group, five objects and two parameters in each,
  // even though the description named more.
  ASSERT_EQ(back.Count, 1);
  const TInterfaceGroup* form = back.FindGroup("TForm");
  ASSERT_EQ(form->Count, 5);
  for (int i = 0; i < 5; ++i) {
    const std::string o = "C" + std::to_string(i);
    const TInterfaceObject* object = form->FindObject(o.c_str());
    ASSERT_EQ(object->ParamCount(), 2) << o;
    EXPECT_EQ(Text(back, o.c_str(), "Caption"), "English caption " + std::to_string(i));
    EXPECT_EQ(Text(back, o.c_str(), "Hint"), i == 2 ? "changed" : "English hint " + std::to_string(i));
    EXPECT_EQ(object->FindParamByName("Hint")->Kind, 3);
  }
}

TEST_F(InterfaceExchange, ImportWithoutCurrentFileKeepsOnlyWhatTheDescriptionGives) {
  const QString out = Settings("Interface/Language/German/Main.bin");  // folder made on the way
  // The header field holds names and values in turn, separated by backslashes. Each later row
  // pairs a Group.Object.Parameter path with its text.
  WriteExchangeFile(Settings("in.csv"),
                    "\"ZPXINTERFACEDESCRIPTION\",\"CODING\\\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94"
                    "\\TYPE\\Language\\MOD\\German\"\r\n\"TForm.C1.Caption\",\"Titel\"\r\n");
  // The path of the current file is empty, so there are no earlier translations to keep. The other
  // nine texts are not filled in from the template, and the result holds C1.Caption alone.
  ASSERT_TRUE(ImportInterfaceDescription(templatePath_, "Language", QString(), out, InterfaceDescrCsv,
                                         Settings("in.csv")));
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceBinaryFile(back, out, &NamesOfKinds(), false));
  EXPECT_EQ(Text(back, "C1", "Caption"), "Titel");
  EXPECT_EQ(back.FindGroup("TForm")->Count, 1);
  EXPECT_EQ(back.FindGroup("TForm")->FindObject("C1")->ParamCount(), 1);
}

TEST_F(InterfaceExchange, FailedStepsShowTheirHeadingAndReason) {
  const QString bad = Settings("bad.csv");
  // The header has the usual shape, but its coding value XX is not accepted, so reading the header
  // and importing both fail for the same reason.
  WriteExchangeFile(bad, "\"ZPXINTERFACEDESCRIPTION\",\"CODING\\XX\\TYPE\\Language\\MOD\\M\"\r\n");
  const QString reason = QStringLiteral(
      "Ошибка заголовка CSV в файле (файл, вероятно, неверного формата):\n") + bad + QStringLiteral(" #48");
  std::string type;
  EXPECT_FALSE(ReadInterfaceDescriptionHeader(bad, InterfaceDescrCsv, &type, nullptr, nullptr));
  EXPECT_FALSE(ImportInterfaceDescription(templatePath_, "Language", QString(), Settings("x.bin"),
                                          InterfaceDescrCsv, bad));
  EXPECT_FALSE(ExportInterfaceDescription(Settings("missing.dat"), "Language", QString(), false, false,
                                          InterfaceDescrCsv, QString(), "M", Settings("o.csv")));
  // One box for each failed call, in call order. The first two share the reason and differ only in
  // the heading, which names the step that failed.
  ASSERT_EQ(gExchangeBoxes.size(), 3u);
  EXPECT_EQ(gExchangeBoxes[0], QStringLiteral("Загрузка заголовка файла\n") + reason);
  EXPECT_EQ(gExchangeBoxes[1], QStringLiteral("Импорт данных\n") + reason);
  EXPECT_EQ(gExchangeBoxes[2], QStringLiteral("Загрузка шаблона\nНет файла:\n") +
                                   Settings("missing.dat") + QStringLiteral(" #48"));
  // The import failed on the header, so no output file may be left behind.
  EXPECT_FALSE(QFile::exists(Settings("x.bin")));
}

TEST_F(InterfaceExchange, ResultTexts) {
  const struct {
    int32_t code;
    const char* text;
  } cases[] = {
      {3, "Неизвестная ошибка"}, {4, "Неизвестная ошибка"}, {5, "Неизвестная ошибка"},
      {7, "Внутренняя ошибка"},  {10, "Ошибка формата CSV (не везде две колонки):\nf"},
  };
  // Codes 3, 4 and 5 share one text. Only the text of code 10 takes in ResultName, here "f"; the
  // other rows leave it out.
  for (const auto& c : cases) {
    gExchangeBoxes.clear();
    TInterfaceGroups groups;
    groups.ResultCode = c.code;
    groups.ResultName = "f";
    // The second argument is empty, and the expected box starts directly with the reason, with no
    // heading line before it.
    groups.ShowResult("Header_DataImport", u"");
    ASSERT_EQ(gExchangeBoxes.size(), 1u);
    EXPECT_EQ(gExchangeBoxes[0], QString::fromUtf8(c.text) + QStringLiteral(" #48")) << c.code;
  }
}

TEST_F(InterfaceExchange, ModificationFilePath) {
  QString first;
  const QString settings = Settings("Interface/Main/Default/Main.bin");
  const QString program = ProgramFolder() + QStringLiteral("Interface/Main/Default/Main.bin");
  // Neither file exists yet, so the settings path is the answer, with the extension .ini turned
  // into .bin. The checks below add the program's file, which then wins, and after it the settings
  // file, which takes precedence over both. `first` gives the settings path whichever file is
  // found.
  EXPECT_EQ(InterfaceModFilePath("Main", "Default", "Main.ini", &first), settings);
  EXPECT_EQ(first, settings);
  WriteExchangeFile(program, "x");
  EXPECT_EQ(InterfaceModFilePath("Main", "Default", "Main.ini", &first), program);
  EXPECT_EQ(first, settings);
  WriteExchangeFile(settings, "x");
  EXPECT_EQ(InterfaceModFilePath("Main", "Default", "Main.ini"), settings);
  EXPECT_EQ(InterfaceModFilePath("Main", "Default", "Main"), settings);  // no extension: ".bin" added
}

TEST(InterfaceModName, OnlyPlainFolderNames) {
  // A dot inside a name is allowed, as in "a.b"; "." and ".." are refused as whole names, and so
  // is anything with a slash or backslash.
  for (const char* ok : {"English", "Deutsch 2", "a.b"}) EXPECT_TRUE(IsPlainInterfaceModName(QString::fromUtf8(ok))) << ok;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"})
    EXPECT_FALSE(IsPlainInterfaceModName(QString::fromUtf8(bad))) << bad;
}

TEST(InterfaceTextPruning, UnseenTextsAreExcluded) {
  TInterfaceGroups groups;
  TInterfaceObject* seen = groups.FindOrAddGroup("A")->FindOrAddObject("seen");
  seen->SetTextByName("p", "x", false)->Seen = 1;
  seen->SetTextByName("q", "y", false);
  groups.FindOrAddGroup("A")->FindOrAddObject("unseen")->SetTextByName("p", "x", false);
  groups.FindOrAddGroup("B")->FindOrAddObject("o")->SetTextByName("p", "x", false);
  TInterfaceObject* excluded = groups.FindOrAddGroup("C")->FindOrAddObject("o");
  excluded->SetTextByName("p", "x", false)->Seen = 1;
  // Excluded beforehand although it was seen, so the group can stay only if exclusion is ignored
  // when seen texts are looked for.
  excluded->Params[0]->Excluded = 1;
  ExcludeUnseenTexts(groups);
  EXPECT_FALSE(seen->Params[0]->Excluded);
  EXPECT_TRUE(seen->Params[1]->Excluded);
  EXPECT_TRUE(groups.FindGroup("A")->FindObject("unseen")->Excluded);
  // Exclusion moves upwards only when nothing is left below: group A loses the object "unseen" but
  // stays because of "seen", while B has no seen text and goes as a whole.
  EXPECT_FALSE(groups.FindGroup("A")->Excluded);
  EXPECT_TRUE(groups.FindGroup("B")->Excluded);
  EXPECT_TRUE(groups.FindGroup("C")->Excluded);  // its only seen text was excluded before

  ClearInterfaceSeenFlags(groups);
  EXPECT_FALSE(seen->Params[0]->Seen);
  EXPECT_FALSE(excluded->Params[0]->Seen);

  TInterfaceGroups exportable;
  exportable.FindOrAddGroup("Empty")->FindOrAddObject("o");
  // The question has a side effect: a group without texts is marked as excluded while it is being
  // checked.
  EXPECT_FALSE(HasExportableTexts(exportable));
  EXPECT_TRUE(exportable.FindGroup("Empty")->Excluded);
  // This text is never marked as seen and still counts, so Seen matters to ExcludeUnseenTexts but
  // not here.
  exportable.FindOrAddGroup("Full")->FindOrAddObject("o")->SetTextByName("p", "x", false);
  EXPECT_TRUE(HasExportableTexts(exportable));
  EXPECT_FALSE(exportable.FindGroup("Full")->Excluded);
}

}  // namespace
