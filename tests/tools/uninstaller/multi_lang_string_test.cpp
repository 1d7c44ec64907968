// Texts with variants per language: lookup, changes and the stored form.
#include <gtest/gtest.h>

#include "record_fakes.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/multi_lang_string.h"

namespace uninstaller {
namespace {

// An empty language name sets the default text. The "*" item is there to show that lookups pass
// over it.
TMultiLangString Sample() {
  TMultiLangString s;
  s.SetText(QString(), QStringLiteral("Титул"));
  s.SetText(QStringLiteral("de"), QStringLiteral("Titel"));
  s.SetText(QStringLiteral("*"), QStringLiteral("star"));
  return s;
}

TEST(MultiLangString, LookupFallsBackToTheDefaultText) {
  const TMultiLangString s = Sample();
  // The language is tried first, then the alternative, then the default. For "*" and "de" the
  // result is "Titel"; for "de" and "en" the alternative is never needed.
  struct TCase {
    const char16_t* Language;
    const char16_t* Alternative;
    const char16_t* Expected;
  } cases[] = {
      {u"", u"", u"Титул"},        {u"*", u"", u"Титул"},  // "*" never looks up its item
      {u"de", u"", u"Titel"},      {u"en", u"", u"Титул"},
      {u"*", u"de", u"Titel"},     {u"*", u"en", u"Титул"},
      {u"de", u"en", u"Titel"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.Language).toStdString() + "/" +
                 QString::fromUtf16(c.Alternative).toStdString());
    EXPECT_EQ(s.TextFor(QString::fromUtf16(c.Language), QString::fromUtf16(c.Alternative)),
              QString::fromUtf16(c.Expected));
  }
  EXPECT_EQ(s.Text(QStringLiteral("*")), QStringLiteral("Титул"));
}

TEST(MultiLangString, ATextEqualToTheDefaultKeepsNoItem) {
  TMultiLangString s = Sample();
  // The "de" item existed with another text. Setting it to the default text removes it, and
  // lookups for "de" then fall back to the same words.
  s.SetText(QStringLiteral("de"), QStringLiteral("Титул"));
  EXPECT_EQ(s.FindItem(QStringLiteral("de")), nullptr);
  EXPECT_EQ(s.Items().size(), 1u);  // the "*" item

  TMultiLangString source;
  source.SetText(QString(), QStringLiteral("x"));
  // AddItem does not compare with the default, so the source really holds an "en" item equal to
  // it. Assign filters such items out, and only "fr" reaches the copy.
  source.AddItem() = {QStringLiteral("en"), QStringLiteral("x")};
  source.AddItem() = {QStringLiteral("fr"), QStringLiteral("y")};
  TMultiLangString copy;
  copy.Assign(&source);
  ASSERT_EQ(copy.Items().size(), 1u);
  EXPECT_EQ(copy.Items()[0].Language, QStringLiteral("fr"));
  // Assigning null empties the target instead of leaving the old texts in place.
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.DefaultText().isEmpty());
  EXPECT_TRUE(copy.Items().empty());
}

TEST(MultiLangString, StoredFormReadsBackAndRefusesDifferingCounts) {
  TBytesWrite empty;
  TMultiLangString none;
  ASSERT_TRUE(none.Write(empty));
  // Even an object with no texts is written as an empty default string and a count of zero, so a
  // reader always finds both.
  EXPECT_EQ(empty.Bytes, LeString("") + LeChecked(0));

  TBytesWrite w;
  ASSERT_TRUE(Sample().Write(w));
  TBytesRead r(w.Bytes.data(), w.Bytes.size());
  TMultiLangString back;
  ASSERT_TRUE(back.Read(r));
  EXPECT_EQ(back.Text(QStringLiteral("de")), QStringLiteral("Titel"));
  EXPECT_EQ(back.Items().size(), 2u);

  // The count is stored twice, here as 1 and 2. The record is refused although its first item is
  // complete.
  const std::string bad = LeString("a") + LeWord(1) + LeWord(2) + LeString("de") + LeString("b");
  TBytesRead rb(bad.data(), bad.size());
  EXPECT_FALSE(back.Read(rb));
  // A count the record cannot hold fails before anything is made for it.
  const std::string huge = LeString("a") + LeChecked(0x10000000);
  TBytesRead rh(huge.data(), huge.size());
  EXPECT_FALSE(back.Read(rh));
  // The object held two items after the good read above, so a failed read does not bring back the
  // earlier contents.
  EXPECT_TRUE(back.Items().empty());
}

TEST(MultiLangStrings, KeysAreExactAndMissingKeysGiveNothing) {
  TMultiLangStrings list;
  list.FindOrAdd(QStringLiteral("Name")) = Sample();
  bool found = false;
  EXPECT_EQ(list.Text(QStringLiteral("Name"), QStringLiteral("*"), QStringLiteral("de"), &found),
            QStringLiteral("Titel"));
  EXPECT_TRUE(found);
  // The flag is still true from the call before, so this also shows that a miss writes false to
  // it.
  EXPECT_TRUE(list.Text(QStringLiteral("name"), QString(), QString(), &found).isEmpty());
  EXPECT_FALSE(found);
  EXPECT_EQ(list.Find(QStringLiteral("name")), nullptr);
}

}  // namespace
}  // namespace uninstaller
