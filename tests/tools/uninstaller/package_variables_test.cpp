// Variable references in the texts of package records.
#include <gtest/gtest.h>

#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/package_variables.h"
#include "tools/uninstaller/update_package.h"

namespace uninstaller {
namespace {

class PackageVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    core_ = list_.FindOrAddPackage(QStringLiteral("Core"));
    core_->Title.SetText(QString(), QStringLiteral("Ядро"));
    core_->Title.SetText(QStringLiteral("en"), QStringLiteral("Core"));
    core_->Title.SetText(QStringLiteral("de"), QStringLiteral("Kern"));
    entry_ = core_->AllPlatformsEntry();
    entry_->PackageFile.FileName = QStringLiteral("core.zip");
    entry_->PackageFile.DownloadLocations = QStringLiteral("http://a/core.zip\r\nhttp://b");
    other_ = list_.FindOrAddPackage(QStringLiteral("Other"));
    other_->Title.SetText(QString(), QStringLiteral("Другой"));
    other_->FindOrAddPlatform(QStringLiteral("win32"));
  }
  QString Expand(const char* text, const char* language = "") {
    return ExpandPackageText(QString::fromUtf8(text), &list_, core_, entry_,
                             QString::fromUtf8(language), params_, true);
  }

  TUpdatePackageList list_;
  TUpdatePackage* core_ = nullptr;
  TUpdatePackage* other_ = nullptr;
  TUpdatePackagePlatformData* entry_ = nullptr;
  const TGlobalParams* params_ = nullptr;
};

TEST_F(PackageVariables, ReferencesTable) {
  core_->NamedTexts.FindOrAdd(QStringLiteral("Self")).SetText(QString(), QStringLiteral("<[[Self]]>"));
  core_->NamedTexts.FindOrAdd(QStringLiteral("Two")).SetText(QString(), QStringLiteral("[[$FILE]]+[[Self]]"));
  struct TCase {
    const char* Text;
    const char* Language;
    const char* Expected;
  } cases[] = {
      {"[[$TITLE]]", "en", "Ядро"},
      {"[[$TITLE.*]]", "en", "Core"},
      {"[[$TITLE.de]]", "en", "Kern"},
      {"[[ $TITLE.* | pkg = Other ]]", "en", "Другой"},
      {"[[$TITLE|pkg=Missing]]", "", ""},
      {"[[$FILE|pkg=Other]]", "", "core.zip"},
      {"[[$FILE|pl=win64]]", "", ""},
      {"[[$FILE|pl=all]]", "", "core.zip"},
      {"[[$URL]]", "", "http://a/core.zip"},
      {"[[$PLATFORMID]]", "", "all"},
      {"[[(]]x[[)]]", "", "[x]"},
      {"a[[Undefined]]b[[]]c", "", "abc"},
      {"[[$FILE]] [[tail", "", "core.zip [[tail"},
      {"[[Self]]", "", "<>"},
      {"[[Two]]", "", "core.zip+<>"},
      {"[[$GROUPTITLE]]", "", ""},
      {"[[$PLATFORMCOUNT|list]]", "", "0"},
      {"[[$ICONID]]", "", "-1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Expand(c.Text, c.Language), QString::fromUtf8(c.Expected));
  }
}

TEST_F(PackageVariables, SizesAndDates) {
  struct TCase {
    uint64_t A, B;
    const char* Expected;
  } sizes[] = {{1000, 24, "1024"}, {3ull << 30, 2ull << 30, "-1"}, {0xFFFFFFFFull, 0, "4294967295"}};
  for (const TCase& c : sizes) {
    entry_->Sizes[0] = TTwoDWordsSize::From(c.A);
    entry_->Sizes[1] = TTwoDWordsSize::From(c.B);
    EXPECT_EQ(Expand("[[$UNPSIZE]]"), QString::fromUtf8(c.Expected));
  }
  EXPECT_EQ(Expand("[[$YMD]] [[$YEAR2]]"), QStringLiteral("00000000 00"));
  entry_->Year = 2024;
  entry_->Month = 5;
  entry_->Day = 7;
  EXPECT_EQ(Expand("[[$YMD]] [[$YEAR2]] [[$MONTH]] [[$DAY2]]"), QStringLiteral("20240507 24 5 07"));
}

TEST_F(PackageVariables, GroupTitleFallsThroughToTheParameterSet) {
  TGlobalParams params;
  params.InstallDir = QStringLiteral("/opt/zpx/");
  params_ = &params;
  list_.GlobalTexts.FindOrAdd(QStringLiteral("Shared")).SetText(QString(), QStringLiteral("list"));
  EXPECT_EQ(Expand("[[Shared]]"), QStringLiteral("list"));
  // No group: the name is not defined at the package level, and the
  // parameter set resolves it as a path.
  EXPECT_EQ(Expand("[[$GROUPTITLE]]"), QStringLiteral("$GROUPTITLE"));
  EXPECT_EQ(Expand("[[$ZPX$/bin|global]]"), QStringLiteral("/opt/zpx/bin"));
}

TEST_F(PackageVariables, MultiLanguageTextsExpandInTheirOwnLanguage) {
  TMultiLangString source;
  source.SetText(QString(), QStringLiteral("[[$TITLE.*]]"));
  source.SetText(QStringLiteral("de"), QStringLiteral("[[$TITLE.*]]!"));
  source.SetText(QStringLiteral("ru"), QStringLiteral("Ядро"));
  TMultiLangString result;
  ExpandPackageMultiLangText(result, source, &list_, core_, entry_, nullptr, true);
  EXPECT_EQ(result.DefaultText(), QStringLiteral("Ядро"));
  EXPECT_EQ(result.Text(QStringLiteral("de")), QStringLiteral("Kern!"));
  EXPECT_EQ(result.FindItem(QStringLiteral("ru")), nullptr);
}

}  // namespace
}  // namespace uninstaller
