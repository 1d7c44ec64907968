// Picture sets: equal pictures of a text scheme written once in its
// "pictures" section and referred to by number, and that section read
// back.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text_block.h"
#include "pictures/picture_library_hooks.h"
#include "pictures/picture_list.h"
#include "scheme/bitmap_pool.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/scheme_files/scheme_file_test_support.h"
#include "scheme_files/picture_text_reader.h"
#include "scheme_files/picture_text_writer.h"

namespace {

// The caller owns the container. The box needs no further call, as being constructed with the
// container makes it a child. Two pictures of the same size are equal in content but separate
// objects.
TGraphContainer* BoxPicture(int32_t size) {
  auto* picture = new TGraphContainer;
  (new TGraphBox(picture))->Rect = TERect(0, 0, size, size);
  return picture;
}

// The write position gives the length of the text. The buffer may be null when nothing was
// written, and a string must not be built from a null pointer, hence the fallback.
std::string PictureListText(TPictureList& list, int32_t indent = 0) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(TPictureTextWriter(&out).WritePictureList(list, indent));
  return std::string(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
}

bool ReadPictureList(const std::string& text, TPictureList& list, TTextFileStack& reader) {
  // The copies are kept until the program ends, because the caller's reader outlives this function
  // and was given a pointer into the text. A deque leaves its elements in place when it grows, so
  // pointers handed out by earlier calls stay valid; a vector could move them.
  static std::deque<std::string> kept;
  std::string& copy = kept.emplace_back(text);
  reader.OpenBuffer(copy.data(), int32_t(copy.size()), "t", false);
  // The section reader expects the keyword line to be the current one, so the reader is advanced
  // to it first.
  EXPECT_TRUE(reader.NextLine(true));  // "pictures"
  return TPictureTextReader(reader).ReadPictureList(list, "pictures");
}

TEST(PictureList, EqualPicturesShareOneEntry) {
  // Declared before the list so that it is destroyed after it: the list merely borrows these
  // pictures.
  std::vector<std::unique_ptr<TGraphContainer>> blocks;
  TPictureList list;
  for (int i = 0; i < 10; ++i) {
    blocks.emplace_back(BoxPicture(10));
    // The second argument says the picture is borrowed, the third forbids sharing, the fourth is
    // the key. The result is the index of the entry that now stands for the picture, so ten equal
    // boxes all give 0.
    EXPECT_EQ(list.Add(blocks.back().get(), true, false, -1), 0);
  }
  // Another item, or only other translation ids, make other entries.
  blocks.emplace_back(BoxPicture(11));
  EXPECT_EQ(list.Add(blocks.back().get(), true, false, -1), 1);
  blocks.emplace_back(BoxPicture(10));
  // Same box as entry 0; this one field is enough to keep the pictures apart.
  blocks.back()->LastChildTranslId = 4;
  EXPECT_EQ(list.Add(blocks.back().get(), true, false, -1), 2);
  EXPECT_EQ(list.Count(), 3);
  // Refused sharing appends; an owned picture shared is deleted.
  EXPECT_EQ(list.Add(BoxPicture(10), false, true, 7), 3);
  // Entries 0 and 3 both match here, and the first one is returned. The count therefore stays at
  // 4.
  EXPECT_EQ(list.Add(BoxPicture(10), false, false, -1), 0);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_NE(list.FindByKey(7), nullptr);
  EXPECT_EQ(list.FindByKey(8), nullptr);
}

TEST(PictureList, SectionWritesEachPictureWithItsIndex) {
  std::unique_ptr<TGraphContainer> a(BoxPicture(5)), b(BoxPicture(6));
  TPictureList list;
  list.Add(a.get(), true, false, -1);
  list.Add(b.get(), true, false, -1);
  EXPECT_EQ(PictureListText(list),
            "pictures\r\n begin\r\n  picture id 0\r\n   begin\r\n    rect from 0 0 size 5 5 "
            "solid color 0\r\n   end\r\n  picture id 1\r\n   begin\r\n    rect from 0 0 size 6 6 "
            "solid color 0\r\n   end\r\n end\r\n");
  TPictureList back;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureList(PictureListText(list), back, reader));
  EXPECT_EQ(ErrorCount(reader), 0);
  ASSERT_EQ(back.Count(), 2);
  // The pictures were added with key -1 and written under their index. Reading turns that number
  // into the key, so key 1 finds the second picture.
  EXPECT_TRUE(back.FindByKey(1)->SameAs(b.get()));
  // The reader makes the pictures itself, so nobody but the list can free them.
  EXPECT_TRUE(back.Entry(0).Owned);
}

TEST(PictureList, DuplicateIdsUnknownWordsAndACutSection) {
  TPictureList list;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureList("pictures\r\n begin\r\n  picture id 3\r\n   begin\r\n    rect from "
                              "0 0 size 5 5\r\n   end\r\n  blah\r\n  picture id 3\r\n   begin\r\n"
                              "    rect from 0 0 size 9 9\r\n   end\r\n end\r\n",
                              list, reader));
  // A repeated id does not fail the section: the first picture stays, with width 5 rather than 9,
  // and reading goes on to the section's end.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(static_cast<TGraphBox*>(list.FindByKey(3)->First)->Rect.Width, 5);
  // One error is for the unknown word, the other for the repeated id. The messages are joined
  // below so that the check does not depend on their order.
  ASSERT_EQ(ErrorCount(reader), 2);
  EXPECT_NE(reader.ErrorList()->join("|").indexOf(QStringLiteral("повторное использование id 3")),
            -1);
  // Cut inside the last picture, or before the section's "end": false, and
  // the pictures read so far stay.
  for (const char* cut : {"pictures\r\n begin\r\n  picture id 0\r\n   begin\r\n    rect from 0 0 "
                          "size 5 5\r\n   end\r\n  picture id 1\r\n   begin\r\n",
                          "pictures\r\n begin\r\n  picture id 0\r\n   begin\r\n    rect from 0 0 "
                          "size 5 5\r\n   end\r\n"}) {
    TPictureList part;
    TTextFileStack cutReader;
    EXPECT_FALSE(ReadPictureList(cut, part, cutReader)) << cut;
    EXPECT_NE(part.FindByKey(0), nullptr) << cut;
    EXPECT_GE(ErrorCount(cutReader), 1) << cut;
  }
}

// Whole text schemes with the picture library installed.
class SharedSchemePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPictureLibraryHooks();
    // A fatal failure in SetUp keeps the test body from running, so no test writes into a
    // directory that was not created.
    ASSERT_TRUE(dir_.isValid());
  }
  // The pool is reached through a global function and outlives the fixture, so it is emptied to
  // keep one test's bitmaps from the next.
  void TearDown() override { BitmapPool().Clear(); }
  // Overwrites the file name and flags in params, and leaves the problems found in params.Errors
  // for the caller. The result is null when loading fails, so callers assert it before use.
  std::unique_ptr<TBlock> Load(const std::string& bytes, TFileLoadParameters& params) {
    params.FileName = dir_.filePath("in.txt");
    WriteWholeFile(params.FileName, bytes);
    params.ShowMessages = false;
    params.WholeScheme = true;
    return std::unique_ptr<TBlock>(LoadSchemeFile(nullptr, params));
  }
  // The root must be a subsystem, as the cast is unchecked. Each call writes the same out.txt, so
  // the text is returned rather than the path.
  std::string Save(TBlock* root) {
    const QString out = dir_.filePath("out.txt");
    EXPECT_TRUE(SaveSchemeText(true, static_cast<TMacroBlock*>(root), 0, nullptr, out, nullptr,
                               false, false, nullptr));
    return ReadWholeFile(out);
  }

  // As a fixture member this outlives the blocks a test body holds in its local variables.
  TFileTestCreation creation_;
  QTemporaryDir dir_;
};

// The given lines go in as they are, so they must bring their own indentation and line ends. Block
// n is named b followed by n and placed at n * 50, so the third one is b2 at 100 0. An empty list
// gives a subsystem with empty content.
std::string SchemeOfBlockPictures(const std::vector<std::string>& pictureLines) {
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit that
  // follows: joined up, the E of the signature would become part of the last escape.
  std::string text = "\xEF\xBB\xBF" "EXPSYSUT8\r\nversion 1\r\n\r\nsystem\r\n begin\r\n  content\r\n"
                     "   begin\r\n";
  for (size_t n = 0; n < pictureLines.size(); ++n) {
    text += "    dllblock name \"b" + std::to_string(n) + "\"\r\n     begin\r\n      pos " +
            std::to_string(n * 50) + " 0\r\n      picture\r\n       begin\r\n" +
            pictureLines[n] + "       end\r\n     end\r\n";
  }
  return text + "   end\r\n end\r\n";
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(SharedSchemePictures, TextSavesShareEqualPicturesByNumber) {
  const std::string box = "        rect from 0 0 size 10 10\r\n";
  const std::string speed =
      "        textblock from 0 0 size 30 10 text \"v\" var \"speed\"\r\n";
  const std::string level =
      "        textblock from 0 0 size 30 10 text \"v\" var \"level\"\r\n";
  std::vector<std::string> pictures(10, box);
  pictures.push_back(speed);
  pictures.push_back(level);
  TFileLoadParameters params;
  auto root = Load(SchemeOfBlockPictures(pictures), params);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();

  const std::string saved = Save(root.get());
  // A block's reference has "end" on the same line, while the entry in the section breaks the line
  // after the number, so this counts the ten references without the definition.
  EXPECT_EQ(CountOf(saved, "picture id 0 end\r\n"), 10u) << saved;
  EXPECT_EQ(CountOf(saved, "picture id 1 end\r\n"), 1u) << saved;
  // Pictures that differ only in the variable a text block shows stay apart.
  EXPECT_EQ(CountOf(saved, "picture id 2 end\r\n"), 1u) << saved;
  EXPECT_EQ(CountOf(saved, "rect from 0 0 size 10 10"), 1u) << saved;
  // The section has to precede the blocks that refer to it by number. A missing section fails here
  // as well, since npos is larger than any position.
  EXPECT_LT(saved.find("pictures\r\n begin\r\n  picture id 0\r\n"), saved.find("system"));

  // Read back, every block has its own copy of its entry.
  TFileLoadParameters again;
  auto back = Load(saved, again);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(again.Errors.isEmpty()) << again.Errors.join("\n").toStdString();
  auto* subsystem = static_cast<TMacroBlock*>(back.get());
  std::vector<TBlock*> blocks;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) blocks.push_back(b);
  ASSERT_EQ(blocks.size(), 12u);
  for (TBlock* b : blocks) {
    ASSERT_NE(b->Picture, nullptr) << b->NameUtf8();
    // After loading, a block no longer refers to an entry by number; its picture stands alone.
    EXPECT_EQ(b->PictureIndex, -1);
  }
  EXPECT_TRUE(blocks[0]->Picture->SameAs(blocks[9]->Picture));
  // Equal content in distinct objects: changing the picture of one block must not change the
  // others.
  EXPECT_NE(blocks[0]->Picture, blocks[9]->Picture);
  EXPECT_EQ(static_cast<TGraphTextBlock*>(blocks[10]->Picture->First)->Var.Name, "speed");
  EXPECT_EQ(static_cast<TGraphTextBlock*>(blocks[11]->Picture->First)->Var.Name, "level");
  // And the next save gives the same text.
  EXPECT_EQ(WithoutVersionLine(Save(back.get())), WithoutVersionLine(saved));
}

TEST_F(SharedSchemePictures, NoPicturesWriteNoSection) {
  TFileLoadParameters params;
  auto root = Load(SchemeOfBlockPictures({}), params);
  ASSERT_NE(root, nullptr);
  // No block means no picture to collect, and the keyword must then be absent altogether, not
  // followed by an empty section.
  EXPECT_EQ(Save(root.get()).find("pictures"), std::string::npos);
}

}  // namespace
