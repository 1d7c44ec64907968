/*
 * Exercises the shared bitmap pool: equal pictures share a handler, handlers get ids for saving,
 * and those ids are resolved again while a file is read. TSharedBmpInstance objects take a handler
 * by picture or by id, and its RefCount follows them. MarkSharedUse must number a handler before
 * the section or a binary reference to it is written. On reading, ids are looked up in a
 * TBitmapIdSets that belongs to one load, not in the pool at large. The pool is common to the
 * tests, so the fixture empties it around them.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/bitmap_pool.h"
#include "scheme_file_test_support.h"
#include "scheme_files/bitmaps_section_form.h"

namespace {

TBitmapPicture PoolBitmap(QRgb colour, bool transparent = false, uint32_t transparentColour = 0) {
  TBitmapPicture b;
  b.Image = FilledImage(4, 3, colour);
  b.Transparent = transparent;
  b.FixedTransparentColor = transparent;
  b.TransparentColor = transparentColour;
  return b;
}

std::string PoolSectionText(int32_t level) {
  TLocalMemIO out;
  out.CreateAdaptive(1024, 0, 0);
  EXPECT_TRUE(SaveBitmapsText(&out, "bitmaps", level));
  return std::string(out.Buffer(), size_t(out.GetPosition()));
}

// Reads a "bitmaps" section (the text starts at its keyword line) into the
// load's id sets; the errors come back.
QStringList LoadPoolSection(std::string text, TBitmapIdSets* ids) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), int32_t(text.size()), QStringLiteral("t"), false);
  // LoadBitmapsText starts from the reader's current line, so the keyword line has to be read
  // before the call.
  reader.NextLine(true);
  EXPECT_TRUE(LoadBitmapsText(reader, "bitmaps", ids));
  return reader.ErrorList() ? *reader.ErrorList() : QStringList();
}

class BitmapPoolTest : public ::testing::Test {
 protected:
  // A picture left by another test would change Count() and could answer a lookup by id, so the
  // pool is emptied before a test as well as after it.
  void SetUp() override { BitmapPool().Clear(); }
  void TearDown() override { BitmapPool().Clear(); }
};

TEST_F(BitmapPoolTest, EqualBitmapsShareOneHandlerUntilTheLastRelease) {
  const TBitmapPicture red = PoolBitmap(qRgb(255, 0, 0));
  auto a = std::make_unique<TSharedBmpInstance>();
  auto b = std::make_unique<TSharedBmpInstance>();
  a->SetBitmap(&red);
  b->SetBitmap(&red);
  ASSERT_EQ(a->Handler(), b->Handler());
  EXPECT_EQ(a->Handler()->RefCount, 2);
  EXPECT_EQ(BitmapPool().Count(), 1);
  // Ending an instance gives back its reference: RefCount falls from 2 to 1, and with the last
  // holder gone the handler leaves the pool.
  a.reset();
  EXPECT_EQ(b->Handler()->RefCount, 1);
  b.reset();
  EXPECT_EQ(BitmapPool().Count(), 0);
}

TEST_F(BitmapPoolTest, PicturesThatDifferInKindOrTransparencyAreNotShared) {
  const TBitmapPicture plain = PoolBitmap(qRgb(0, 0, 255));
  struct Case {
    const char* what;
    std::function<void(TSharedBmpInstance&)> set;
  } cases[] = {
      {"the same pixels as PNG", [&](TSharedBmpInstance& i) { i.SetPng(&plain.Image); }},
      {"another transparent colour",
       [&](TSharedBmpInstance& i) {
         const TBitmapPicture t = PoolBitmap(qRgb(0, 0, 255), true, 0x00FF00);
         i.SetBitmap(&t);
       }},
      {"other pixels",
       [&](TSharedBmpInstance& i) {
         const TBitmapPicture other = PoolBitmap(qRgb(0, 0, 254));
         i.SetBitmap(&other);
       }},
  };
  for (const Case& c : cases) {
    TSharedBmpInstance first;
    first.SetBitmap(&plain);
    TSharedBmpInstance second;
    c.set(second);
    EXPECT_NE(first.Handler(), second.Handler()) << c.what;
    EXPECT_EQ(BitmapPool().Count(), 2) << c.what;
  }
}

TEST_F(BitmapPoolTest, SectionKeepsTheFirstOfTwoIdsAndDropsLinesWithoutId) {
  // Two pictures of the pool, numbered and written, make the section read
  // back below under other circumstances.
  const TBitmapPicture red = PoolBitmap(qRgb(255, 0, 0));
  TSharedBmpInstance a;
  a.SetBitmap(&red);
  int32_t counter = 3;
  a.MarkSharedUse(counter);
  const std::string section = PoolSectionText(0);
  const size_t line = section.find("  bmp id 3");
  ASSERT_NE(line, std::string::npos);
  // The piece runs up to the blank before "end", so it takes its line break and any continuation
  // lines of the picture with it and can be repeated as it stands.
  std::string bmpLine = section.substr(line, section.find(" end") - line);
  std::string noId = bmpLine;
  noId.replace(noId.find("id 3 "), 5, "");
  a.Release();
  BitmapPool().Clear();

  TBitmapIdSets ids;
  // Of the three entries, the first creates the picture, the second repeats id 3 and gives the
  // single error, and the third has no id and is dropped without a message.
  const QStringList errors =
      LoadPoolSection("bitmaps\r\n begin\r\n" + bmpLine + bmpLine + noId + " end\r\n", &ids);
  ASSERT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
  EXPECT_EQ(errors[0].toStdString(), "bitmaps: повторное использование id 3");
  EXPECT_EQ(BitmapPool().Count(), 1);
  // Reading alone puts the picture into the pool without a holder; SetById below finds it by its
  // id and binds it.
  EXPECT_EQ(BitmapPool().First()->RefCount, 0);
  TSharedBmpInstance bound;
  bound.SetById(3, &ids);
  ASSERT_NE(bound.Bitmap(), nullptr);
  EXPECT_EQ(bound.Bitmap()->Image.pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(BitmapPoolTest, IdsResolveOnlyAmongTheFileBeingRead) {
  // A bitmap kept from an earlier save carries id 0.
  const TBitmapPicture old = PoolBitmap(qRgb(1, 2, 3));
  TSharedBmpInstance kept;
  kept.SetBitmap(&old);
  int32_t counter = 0;
  kept.MarkSharedUse(counter);
  ASSERT_EQ(kept.PoolId(), 0);

  TBitmapIdSets ids;  // a load begins
  TSharedBmpInstance probe;
  // The load's sets are still empty, so id 0 must stay unresolved here although a picture in the
  // pool carries that number; otherwise a file could show a picture of another file.
  probe.SetById(0, &ids);
  EXPECT_TRUE(probe.IsEmpty());
  // Outside a load the pool's own ids find it.
  probe.SetById(0);
  EXPECT_EQ(probe.Handler(), kept.Handler());
}

TEST_F(BitmapPoolTest, APushedSetHidesTheOuterFilesIdsUntilItIsPopped) {
  const TBitmapPicture outer = PoolBitmap(qRgb(10, 0, 0));
  const TBitmapPicture inner = PoolBitmap(qRgb(0, 10, 0));
  TBitmapIdSets ids;
  TSharedBmpInstance a, b, probe;
  a.SetBitmap(outer, 0, &ids);
  {
    // The push opens a fresh id scope that lasts as long as this object. Inside it id 0 is free
    // again and can name another picture; at the closing brace the outer meaning of id 0 returns.
    const TBitmapIdSetPush nested(&ids);
    probe.SetById(0, &ids);
    EXPECT_TRUE(probe.IsEmpty());
    b.SetBitmap(inner, 0, &ids);
    probe.SetById(0, &ids);
    EXPECT_EQ(probe.Handler(), b.Handler());
  }
  probe.SetById(0, &ids);
  EXPECT_EQ(probe.Handler(), a.Handler());
}

TEST_F(BitmapPoolTest, AHandlerDeletedDuringALoadLeavesItsIdSets) {
  const TBitmapPicture red = PoolBitmap(qRgb(255, 0, 0));
  const TBitmapPicture blue = PoolBitmap(qRgb(0, 0, 255));
  TBitmapIdSets ids;
  {
    // This instance is the handler's only holder, so the end of the block deletes the handler. Its
    // entry for id 4 must go too, or the sets would keep a pointer to a deleted object.
    TSharedBmpInstance gone;
    gone.SetBitmap(red, 4, &ids);
    ASSERT_NE(ids.FindInIdSet(4), nullptr);
  }
  EXPECT_EQ(BitmapPool().Count(), 0);
  EXPECT_EQ(ids.FindInIdSet(4), nullptr);
  // The id is free for the next image and names it.
  TSharedBmpInstance next, probe;
  next.SetBitmap(blue, 4, &ids);
  probe.SetById(4, &ids);
  EXPECT_EQ(probe.Handler(), next.Handler());
}

TEST_F(BitmapPoolTest, IdSetsThatEndBeforeTheirHandlersAreForgottenByThem) {
  const TBitmapPicture red = PoolBitmap(qRgb(255, 0, 0));
  TSharedBmpInstance kept;
  {
    TBitmapIdSets ids;
    kept.SetBitmap(red, 1, &ids);
    {
      const TBitmapIdSetPush nested(&ids);
      TSharedBmpInstance again;
      // The same picture under id 2 in the nested set yields the same handler, which is now known
      // to two sets. Both sets end before the handler does.
      again.SetBitmap(red, 2, &ids);
      EXPECT_EQ(again.Handler(), kept.Handler());
    }
  }
  // The handler outlives the load's sets; its deletion must not reach them.
  kept.Release();
  EXPECT_EQ(BitmapPool().Count(), 0);
}

TEST_F(BitmapPoolTest, BinaryReferencesInsideOneReadFindTheirPicture) {
  // A picture written twice into one stream: the second as a reference.
  const TBitmapPicture green = PoolBitmap(qRgb(0, 255, 0));
  TSharedBmpInstance a;
  a.SetBitmap(&green);
  int32_t counter = 7;
  a.MarkSharedUse(counter);
  TLocalMemIO out;
  out.CreateAdaptive(1024, 0, 0);
  ASSERT_TRUE(WriteSharedPicture(&out, a, false));
  ASSERT_TRUE(WriteSharedPicture(&out, a, false));
  std::string bytes(out.Buffer(), size_t(out.GetPosition()));
  a.Release();
  BitmapPool().Clear();

  TBitmapIdSets ids;
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  TSharedBmpInstance first, second;
  // Both references use the same id sets. With the pool emptied, the second picture can be
  // resolved only through what the first read entered there, so the order of the two reads
  // matters.
  TLoadSharedPictureRef firstRef(first, &ids), secondRef(second, &ids);
  ASSERT_TRUE(ReadSharedPicture(&in, firstRef));
  ASSERT_TRUE(ReadSharedPicture(&in, secondRef));
  EXPECT_EQ(first.Handler(), second.Handler());
  EXPECT_EQ(first.Handler()->RefCount, 2);
}

TEST_F(BitmapPoolTest, HexLinesFollowTheIndentationSetting) {
  TSharedBmpInstance a;
  TBitmapPicture big;
  big.Image = FilledImage(40, 30, qRgb(9, 9, 9));
  a.SetBitmap(&big);
  int32_t counter = 0;
  a.MarkSharedUse(counter);
  for (int32_t level : {0, -1}) {
    const std::string text = PoolSectionText(level);
    size_t lines = 0;
    bool continued = false;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      std::string line = text.substr(at, end - at);
      at = end + 2;
      // A '+' at the end of a line says that the value goes on in the next one. It is taken off
      // before the length is measured.
      const bool continues = !line.empty() && line.back() == '+';
      if (continues) line.pop_back();
      if (level >= 0) {
        // Indented: a line is broken before two more digits pass 100
        // characters, and its continuations stand one level deeper.
        EXPECT_LE(line.size(), 100u);
        if (continued) {
          // The closing '+' is already gone, so the first one found opens the continuation: it
          // follows three blanks, where the picture's own line has two.
          EXPECT_EQ(line.find('+'), 3u);
        }
      } else {
        EXPECT_NE(line.front(), ' ');
        // Flat: 998 digits on every line that goes on.
        if (continues) {
          // Digits are what follows the last blank or '+'. In a continuation of 999 characters
          // with its '+' at 0, that is 999 - 0 - 1 = 998.
          const size_t digits = line.size() - line.find_last_of(" +") - 1;
          EXPECT_EQ(digits, 998u);
        }
      }
      continued = continues;
      ++lines;
    }
    EXPECT_GT(lines, 6u) << level;
    // The section reads back to the same picture.
    a.Release();
    BitmapPool().Clear();
    {
      TBitmapIdSets ids;
      EXPECT_TRUE(LoadPoolSection(text, &ids).isEmpty());
      a.SetById(0, &ids);
    }
    ASSERT_NE(a.Bitmap(), nullptr) << level;
    EXPECT_EQ(a.Bitmap()->Image.pixel(3, 2), qRgb(9, 9, 9));
    // The next pass writes the pool again and looks the picture up as id 0, so numbering restarts
    // from 0.
    a.MarkSharedUse(counter = 0);
  }
}

}  // namespace
