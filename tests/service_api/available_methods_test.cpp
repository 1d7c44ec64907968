// Descriptions of outside modules: reading "*.acm"/"*.ext" files, the
// platform rules, titles by language, and the order file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "foundation/shell_services.h"
#include "foundation/text_keywords.h"
#include "interface_texts/general_words.h"
#include "service_api/available_methods.h"

namespace {

class AvailableMethodsTest : public ::testing::Test {
 protected:
  ~AvailableMethodsTest() override { CurrentInterfaceLanguage.SetUtf8(""); }

  QString Write(const QString& relative, const std::string& text) {
    const QString path = Dir.path() + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
  }
  bool Load(const std::string& header = "autocomp", const QString& mask = "*.acm") {
    return Holder.LoadFolder(true, Dir.path(), false, mask, header, true);
  }
  TAvailableMethod* ByFile(const char* relative) {
    for (int32_t i = 0; i < Holder.Count(); ++i)
      if (Holder.Get(i)->RelativeFileName == QLatin1String(relative)) return Holder.Get(i);
    return nullptr;
  }

  QTemporaryDir Dir;
  TAvailableMethodsHolder Holder;
};

TEST_F(AvailableMethodsTest, DllMacroWithAndWithoutSeparatorNormaliseAlike) {
  Write("a.acm", "autocomp\nfile \"$DLL$m.so\"\nfunc F\n");
  Write("b.acm", "autocomp\nfile \"$DLL$\\\\m.so\"\nfunc F\n");
  ASSERT_TRUE(Load());
  ASSERT_EQ(Holder.Count(), 2);
  EXPECT_FALSE(ByFile("a.acm")->NormPath[0].isEmpty());
  EXPECT_EQ(ByFile("a.acm")->NormPath[0], ByFile("b.acm")->NormPath[0]);
}

TEST_F(AvailableMethodsTest, BareDllMacroFailsThatDescriptionOnly) {
  Write("bad.acm", "autocomp\nfile \"$DLL$\"\nfunc F\n");
  Write("good.acm", "autocomp\nfile m.so\nfunc F\n");
  EXPECT_FALSE(Load());
  ASSERT_EQ(Holder.Count(), 1);
  EXPECT_EQ(Holder.Get(0)->RelativeFileName, "good.acm");
}

TEST_F(AvailableMethodsTest, HeaderWordMustStandAloneAndInItsCase) {
  struct TCase {
    const char* Text;
    bool Listed;
  } cases[] = {
      {"; comment\n\nautocomp\nfunc F\n", true},
      {"autocomp some words\nfunc F\n", true},
      {"autocomp+\nfunc F\n", true},
      {"autocompx\nfunc F\n", false},
      {"Autocomp\nfunc F\n", false},
      {"func F\n", false},
  };
  for (const TCase& c : cases) {
    Write("x.acm", c.Text);
    ASSERT_TRUE(Load()) << c.Text;
    EXPECT_EQ(Holder.Count(), c.Listed ? 1 : 0) << c.Text;
  }
}

TEST_F(AvailableMethodsTest, OptionsExtendCompilerFunctionsOnly) {
  const std::string text = "H\nfile m.so\nfunc F\nfile64 m.so\nfunc64 G\noptions \"x y\"\n";
  Write("m.acm", "autocomp" + text.substr(1));
  ASSERT_TRUE(Load());
  EXPECT_EQ(DualStringText(Holder.Get(0)->Function.Pair32.Func), "F/x y");
  EXPECT_EQ(DualStringText(Holder.Get(0)->Function.Pair64.Func), "G/x y");
  Write("m.ext", "tools" + text.substr(1));
  ASSERT_TRUE(Load("tools", "*.ext"));
  EXPECT_EQ(DualStringText(Holder.Get(0)->Function.Pair32.Func), "F");
}

TEST_F(AvailableMethodsTest, PlatformsAreNamedByTheTranslatedGeneralWords) {
  const QString before32 = GeneralWord(gw32BitVersion);
  const QString before64 = GeneralWord(gw64BitVersion);
  SetGeneralWord(gw32BitVersion, QStringLiteral("x86"));
  SetGeneralWord(gw64BitVersion, QStringLiteral("x64"));
  TAvailableMethod both;
  both.Win32 = 1;
  both.Win64 = 1;
  TAvailableMethod only64;
  only64.Win64 = 1;
  const QString texts[] = {both.PlatformsText(), only64.PlatformsText()};
  SetGeneralWord(gw32BitVersion, before32);
  SetGeneralWord(gw64BitVersion, before64);
  EXPECT_EQ(texts[0], QStringLiteral("x86, x64"));
  EXPECT_EQ(texts[1], QStringLiteral("x64"));
}

TEST_F(AvailableMethodsTest, PlatformWordsDecideWhatIsUsableHere) {
  struct TCase {
    const char* Words;
    bool Usable;
    uint8_t Win32;
    uint8_t Win64;
  } cases[] = {
      {"", true, 1, 1},
      {"win64", true, 0, 1},
      {"win32 win64", true, 1, 1},
      {"win32", false, 1, 0},
  };
  for (const TCase& c : cases) {
    Write("p.acm", std::string("autocomp\nfunc F\nfile m.so\n") + c.Words + "\n");
    ASSERT_TRUE(Load());
    ASSERT_EQ(Holder.Count(), 1);
    const TAvailableMethod* entry = Holder.Get(0);
    EXPECT_EQ(entry->Usable(), c.Usable) << c.Words;
    EXPECT_EQ(entry->Win32, c.Win32) << c.Words;
    EXPECT_EQ(entry->Win64, c.Win64) << c.Words;
    EXPECT_EQ(Holder.GetUsable(0) != nullptr, c.Usable) << c.Words;
  }
}

TEST_F(AvailableMethodsTest, TitleFollowsTheInterfaceLanguage) {
  Write("t.acm",
        "autocomp\nfile lib.so\nfunc F\ntitle DEFAULT \"Built-in\"\ntitle en \"English\"\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Holder.Get(0)->DisplayName(false), "Built-in");
  CurrentInterfaceLanguage.SetUtf8("EN");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Holder.Get(0)->DisplayName(false), "English");
  CurrentInterfaceLanguage.SetUtf8("de");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Holder.Get(0)->DisplayName(false), "F@lib.so");
  EXPECT_EQ(Holder.Get(0)->DisplayName(true), "F @ lib.so");
  // A description of the 64-bit slot only is named by that slot's function.
  Write("t.acm", "autocomp\nfile64 lib64.so\nfunc64 F64\ntitle DEFAULT \"Built-in\"\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Holder.Get(0)->DisplayName(false), "F64@lib64.so");
}

TEST_F(AvailableMethodsTest, OrderFileComesFirstThenSequenceThenTheRest) {
  Write("a.acm", "autocomp\nfunc A\nfile a.so\n");
  Write("b.acm", "autocomp\nfunc B\nfile b.so\nseq 5\n");
  Write("c.acm", "autocomp\nfunc C\nfile c.so\nseq 2\n");
  Write("d.acm", "autocomp\nfunc D\nfile d.so\ntitle DEFAULT \"Dee\"\n");
  Write("e.acm", "autocomp\nfunc E\nfile e.so\nseq 1\n");
  ASSERT_TRUE(Load());
  const QString order = Dir.path() + "/order/AutoComp.dat";
  QDir().mkpath(Dir.path() + "/order");
  const std::string lines =
      "\xEF\xBB\xBF; the user's order\n"
      "name " + EscapeTextValueW(ByFile("d.acm")->DescriptionPath, true) + " title \"Dee\"\n"
      "\n"
      "name \"no/such/file.acm\"\n"
      "name " + EscapeTextValueW(ByFile("b.acm")->DescriptionPath.toLower(), true) +
      " title \"Bee\" off\n";
  Write("order/AutoComp.dat", lines);
  ASSERT_TRUE(Holder.ApplyOrderFile(order));
  std::string sequence;
  for (int32_t i = 0; i < Holder.Count(); ++i)
    sequence += DualStringText(Holder.Get(i)->Function.Pair32.Func).toStdString();
  EXPECT_EQ(sequence, "DBECA");
  EXPECT_TRUE(Holder.Get(0)->OtherName.isEmpty());  // equal to its own title
  EXPECT_EQ(Holder.Get(1)->OtherName, "Bee");
  EXPECT_FALSE(Holder.Get(1)->Enabled);
  EXPECT_EQ(DualStringText(Holder.GetUsable(1)->Function.Pair32.Func), "E");

  // Written back: mark, one line per entry, no title where none differs.
  const QString saved = Dir.path() + "/order/saved.dat";
  ASSERT_TRUE(Holder.SaveOrderFile(saved));
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QList<QByteArray> written = bytes.mid(3).split('\n');
  ASSERT_GE(written.size(), 5);
  EXPECT_EQ(written[0].trimmed().toStdString(),
            "name " + EscapeTextValueW(ByFile("d.acm")->DescriptionPath, true));
  EXPECT_EQ(written[1].trimmed().toStdString(),
            "name " + EscapeTextValueW(ByFile("b.acm")->DescriptionPath, true) +
                " title \"Bee\" off");

  // Read again on a fresh list the saved order gives the same sequence.
  ASSERT_TRUE(Load());
  ASSERT_TRUE(Holder.ApplyOrderFile(saved));
  std::string again;
  for (int32_t i = 0; i < Holder.Count(); ++i)
    again += DualStringText(Holder.Get(i)->Function.Pair32.Func).toStdString();
  EXPECT_EQ(again, "DBECA");
}

TEST_F(AvailableMethodsTest, MissingOrderFileKeepsDefaultsAndStillSorts) {
  Write("a.acm", "autocomp\nfunc A\nfile a.so\n");
  Write("b.acm", "autocomp\nfunc B\nfile b.so\nseq -3\n");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(Holder.ApplyOrderFile(Dir.path() + "/none.dat"));
  EXPECT_EQ(DualStringText(Holder.Get(0)->Function.Pair32.Func), "B");
  EXPECT_TRUE(Holder.Get(1)->Enabled);
}

TEST_F(AvailableMethodsTest, LoadAllReadsUserFolderAfterStandardOne) {
  Write("std/a.acm", "autocomp\nfunc A\nfile a.so\n");
  Write("user/sub/u.acm", "autocomp\nfunc U\nfile u.so\n");
  ASSERT_TRUE(Holder.LoadAll(Dir.path() + "/std", Dir.path() + "/user", "*.acm", "autocomp",
                             QString()));
  ASSERT_EQ(Holder.Count(), 2);
  EXPECT_FALSE(Holder.Get(0)->InUserFolder);
  EXPECT_TRUE(Holder.Get(1)->InUserFolder);
  EXPECT_EQ(Holder.Get(1)->RelativeFileName, "sub/u.acm");
  EXPECT_TRUE(Holder.Get(1)->DataFile().endsWith("UserExtData/sub/u.acm"));
  EXPECT_TRUE(Holder.Get(0)->DataFile().endsWith("StdExtData/a.acm"));
}

TEST_F(AvailableMethodsTest, LookupsByFormatPathAndFunction) {
  Write("a.acm", "autocomp\nfunc A\nfile a.so\nformat one\nhidden\n");
  Write("b.acm", "autocomp\nfunc B\nfile \"$DLL$b.so\"\nfunc64 B64\nfile64 b64.so\ntype two\n");
  ASSERT_TRUE(Load());
  int32_t index = -2;
  EXPECT_EQ(Holder.FindByFormat("two", &index), ByFile("b.acm"));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Holder.FindByFormat("TWO", &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Holder.FindByDescriptionPath(ByFile("a.acm")->DescriptionPathUC, &index),
            ByFile("a.acm"));

  // The same library spelled with the macro's separator, with expansion.
  EXPECT_EQ(Holder.FindByDllFunction("$DLL$\\b.so", "B", &index, 2), ByFile("b.acm"));
  EXPECT_EQ(Holder.FindByDllFunction("$DLL$\\b.so", "B", &index, 0), nullptr);
  // Usable-only index: the hidden entry does not count, and is itself -1.
  EXPECT_EQ(Holder.FindByDllFunction("$DLL$\\b.so", "B", &index, 2 | 4), ByFile("b.acm"));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Holder.FindByDllFunction("a.so", "A", &index, 2 | 4), ByFile("a.acm"));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Holder.FindByDllFunction("", "A", &index, 2), nullptr);

  TDllFunction wanted;
  wanted.Pair64.File.SetUtf8("b64.so");
  wanted.Pair64.Func.SetUtf8("B64");
  EXPECT_EQ(Holder.FindByModelFunction(wanted, &index, 2), ByFile("b.acm"));
  wanted.Pair64.Func.SetUtf8("b64");
  EXPECT_EQ(Holder.FindByModelFunction(wanted, &index, 2), nullptr);

  QStringList names{"old"};
  Holder.FillNames(names, true);
  EXPECT_EQ(names, QStringList{"B@$DLL$b.so"});

  TAvailableMethodsHolder visible;
  visible.CopyEntries(Holder, true, true, false);
  ASSERT_EQ(visible.Count(), 1);
  EXPECT_EQ(visible.Get(0)->RelativeFileName, "b.acm");
}

}  // namespace
