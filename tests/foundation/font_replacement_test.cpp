/*
 * Checks replacing the face, and optionally the size, of fonts in the user interface, and putting
 * the old ones back. The parameters come from a section of an ini file or from Set, and the
 * storage applies them to a font or remembers a font under a key. The constructor flag of the
 * parameters decides whether sizes take part at all; without it just the face counts. Reading,
 * writing, comparing and applying all depend on that flag.
 */
#include "foundation/font_replacement.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QTemporaryDir>

#include "foundation/app_ini_file.h"
#include "foundation/font_faces.h"
#include "foundation/font_heights.h"
#include "file_test_support.h"

namespace {

// Goes through the same helpers as the tested code, so FontFaceOf and FontHeightOf read back
// exactly what was put in.
QFont ReplacementTestFont(const QString& face, int32_t height) {
  QFont font;
  SetFontFace(font, face);
  SetFontHeight(font, height);
  return font;
}

}  // namespace

TEST(FontReplacementParams, SettingsAndFactor) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Zpx.ini"));
  // The first percentage is above the upper limit and the second is negative, to show how
  // differently the two are treated.
  file_test::MakeFile(path,
                      "[UIHintFontReplacement]\r\nAllow=1\r\nFontName=Arial\r\nFontSizePercent=250\r\n"
                      "[Small]\r\nAllow=1\r\nFontSizePercent=-5\r\n");
  TAppIniFile ini;
  ASSERT_TRUE(ini.OpenFile(path, false));

  TFontTempStorageParams hint(true);
  hint.Load(QStringLiteral("UIHintFontReplacement"), &ini);
  EXPECT_TRUE(hint.Allowed);
  EXPECT_EQ(hint.FaceName.GetUnicode(), QStringLiteral("Arial"));
  // 250 is cut to 200, and the factor is the percentage divided by 100.
  EXPECT_EQ(hint.SizePercent, 200);
  EXPECT_EQ(hint.SizeFactor, 2.0);

  TFontTempStorageParams small(true);
  small.Load(QStringLiteral("Small"), &ini);
  EXPECT_EQ(small.SizePercent, -5);
  // A negative percentage is kept as read, but the factor becomes -1.0 and not -0.05.
  EXPECT_EQ(small.SizeFactor, -1.0);

  // Without the size option the percent is neither read nor written.
  TFontTempStorageParams window(false);
  window.Load(QStringLiteral("UIHintFontReplacement"), &ini);
  // The section does contain a percentage of 250, so the -1 shows that it was passed over.
  EXPECT_EQ(window.SizePercent, -1);
  window.Save(QStringLiteral("Window"), &ini);
  hint.Set(true, QStringLiteral("Liberation Serif"), 150);
  hint.Save(QStringLiteral("Hint2"), &ini);
  // 77 is the default handed to the read. Getting it back proves that Save wrote no such key,
  // since -1 would have come back otherwise.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Window"), QStringLiteral("FontSizePercent"), 77), 77);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Window"), QStringLiteral("FontName"), {}),
            QStringLiteral("Arial"));
  TFontTempStorageParams reread(true);
  reread.Load(QStringLiteral("Hint2"), &ini);
  EXPECT_TRUE(reread.Equals(hint));
  EXPECT_EQ(reread.SizeFactor, 1.5);
}

TEST(FontReplacementParams, SetAndEquals) {
  TFontTempStorageParams a(true), b(true), names(false);
  a.Set(true, QString(), 100);
  EXPECT_FALSE(a.Allowed);  // no face, no replacement
  // Two replacements that are not allowed have the same effect, none, so their other fields do not
  // matter.
  EXPECT_TRUE(a.Equals(b));  // neither allowed

  a.Set(true, QStringLiteral("Arial"), 100);
  EXPECT_FALSE(a.Equals(b));
  // Asked both ways round, because the answer must not depend on which side is allowed.
  EXPECT_FALSE(b.Equals(a));
  b.Set(true, QStringLiteral("Arial"), 120);
  EXPECT_FALSE(a.Equals(b));  // both change sizes: percents count
  names.Set(true, QStringLiteral("Arial"), 10);
  // One side leaves sizes alone, so 100 against 10 percent makes no difference.
  EXPECT_TRUE(a.Equals(names));  // names only: faces count
  // Here letter case counts, unlike in ApplyToFont, which sees no change between faces that differ
  // just in case.
  names.Set(true, QStringLiteral("arial"), 10);
  EXPECT_FALSE(a.Equals(names));
}

TEST(FontTempStorage, HintReplacementScalesAgainEachTime) {
  TFontTempStorageParams hint(true);
  hint.Set(true, QStringLiteral("Liberation Sans"), 150);
  TFontTempStorage storage;
  QFont font = ReplacementTestFont(QStringLiteral("Tahoma"), -12);
  // The address serves as the key; the value is not looked at.
  const int key = 0;
  EXPECT_TRUE(storage.ApplyToFont(&key, &font, TFontTempStorage::ModeReplace, &hint));
  // 12 * 1.5 = 18, with the sign kept.
  EXPECT_EQ(FontHeightOf(font), -18);
  EXPECT_EQ(FontFaceOf(font), QStringLiteral("Liberation Sans"));
  EXPECT_TRUE(storage.ApplyToFont(&key, &font, TFontTempStorage::ModeReplace, &hint));
  // The factor works on the font as it is now: 18 * 1.5 = 27. A caller that applies the
  // replacement twice to one font therefore enlarges it twice.
  EXPECT_EQ(FontHeightOf(font), -27);

  // As a walk over controls sees it: faces only.
  QFont other = ReplacementTestFont(QStringLiteral("Tahoma"), -12);
  // The last argument holds the size back even though these parameters carry a factor of 1.5.
  EXPECT_TRUE(storage.ApplyToFont(&key, &other, TFontTempStorage::ModeReplace, &hint, true));
  EXPECT_EQ(FontHeightOf(other), -12);

  // 100 percent with the same face changes nothing.
  hint.Set(true, QStringLiteral("tahoma"), 100);
  QFont same = ReplacementTestFont(QStringLiteral("Tahoma"), -12);
  // False means that the font was left untouched, so it keeps its own spelling of the face.
  EXPECT_FALSE(storage.ApplyToFont(&key, &same, TFontTempStorage::ModeReplace, &hint));
  EXPECT_EQ(FontFaceOf(same), QStringLiteral("Tahoma"));
}

TEST(FontTempStorage, NamesOnlyReplacementIgnoresLetterCase) {
  TFontTempStorageParams window(false);
  window.Set(true, QStringLiteral("TAHOMA"), -1);
  TFontTempStorage storage;
  const int key = 0;
  QFont font = ReplacementTestFont(QStringLiteral("Tahoma"), -11);
  EXPECT_FALSE(storage.ApplyToFont(&key, &font, TFontTempStorage::ModeReplace, &window));
  EXPECT_EQ(FontFaceOf(font), QStringLiteral("Tahoma"));

  window.Set(true, QStringLiteral("Liberation Serif"), -1);
  EXPECT_TRUE(storage.ApplyToFont(&key, &font, TFontTempStorage::ModeReplace, &window));
  EXPECT_EQ(FontFaceOf(font), QStringLiteral("Liberation Serif"));
  // Parameters without sizes leave the height as it was, whatever their percentage.
  EXPECT_EQ(FontHeightOf(font), -11);

  // Not allowed, an unknown mode or no font: nothing.
  window.Allowed = false;
  EXPECT_FALSE(storage.ApplyToFont(&key, &font, TFontTempStorage::ModeReplace, &window));
  window.Allowed = true;
  EXPECT_FALSE(storage.ApplyToFont(&key, &font, 3, &window));
  // A null font is accepted and reported as nothing done.
  EXPECT_FALSE(storage.ApplyToFont(&key, nullptr, TFontTempStorage::ModeReplace, &window));
}

TEST(FontTempStorage, RemembersOnceAndRestores) {
  TFontTempStorage storage;
  // Both hold 0, so a lookup that compared values instead of addresses would mix them up.
  const int a = 0, b = 0;
  QFont font = ReplacementTestFont(QStringLiteral("Tahoma"), -11);
  storage.ApplyToFont(&a, &font, TFontTempStorage::ModeRemember, nullptr);
  font = ReplacementTestFont(QStringLiteral("Arial"), -14);
  // Remembering under a known key updates the item instead of adding another, so the count stays
  // at 1 and a later restore gives Arial at -14.
  storage.Remember(&a, font);  // the latest face and height
  EXPECT_EQ(storage.Count(), 1);
  ASSERT_NE(storage.FindItem(&a), nullptr);
  EXPECT_EQ(storage.FindItem(&a)->FaceName, QStringLiteral("Arial"));
  EXPECT_EQ(storage.FindItem(&a)->Height, -14);
  EXPECT_EQ(storage.FindItem(&b), nullptr);

  QFont changed = ReplacementTestFont(QStringLiteral("Liberation Mono"), -30);
  // Restoring needs no parameters, as face and height come from the remembered item.
  EXPECT_TRUE(storage.ApplyToFont(&a, &changed, TFontTempStorage::ModeRestore, nullptr));
  EXPECT_EQ(FontFaceOf(changed), QStringLiteral("Arial"));
  EXPECT_EQ(FontHeightOf(changed), -14);
  // An unknown key gives false, so a caller can tell that there was nothing to restore.
  EXPECT_FALSE(storage.Restore(&b, changed));  // never remembered
  storage.Clear();
  EXPECT_EQ(storage.Count(), 0);
}
