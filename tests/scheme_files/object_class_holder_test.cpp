// The scheme's class holder: new ids, merging by name, the "classes" text
// section (positions written as numbers that later class lists are read
// against) and the binary form of the memory transfer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/object_class_holder.h"
#include "scheme_files/object_classes_form.h"

namespace {

void AddNamed(TObjectClassHolder& holder, const char* name, int32_t id = -2) {
  TObjectClass* c = holder.AddClass(nullptr, id == -2);
  c->Name.SetUtf8(name);
  if (id != -2) c->ClassId = id;
}

std::string HolderText(const TObjectClassHolder& holder, bool markedOnly, int32_t indent) {
  TLocalMemIO out;
  out.Create(0, 256);
  EXPECT_TRUE(holder.WriteText(&out, markedOnly, indent));
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

// Reads the section text (starting on its "classes" line) into the holder.
bool ReadHolderText(TObjectClassHolder& holder, std::string text, QStringList* errors = nullptr) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("t"), false);
  EXPECT_TRUE(reader.NextLine(true));
  const bool ok = ReadObjectClassesText(holder, reader);
  if (errors && reader.ErrorList()) *errors = *reader.ErrorList();
  return ok;
}

TEST(ObjectClassHolderTest, NewIdsFillDownwardsBeforeGrowing) {
  struct Case {
    std::vector<int32_t> ids;
    int32_t next;
  } cases[] = {{{}, 0}, {{3, 5}, 2}, {{0, 4}, 5}, {{-1}, 0}};
  for (const Case& c : cases) {
    TObjectClassHolder holder;
    for (int32_t id : c.ids) AddNamed(holder, "x", id);
    EXPECT_EQ(holder.NewId(), c.next) << c.ids.size();
  }
}

TEST(ObjectClassHolderTest, ImportReusesExactNamesAndAppendsOthers) {
  TObjectClassHolder scheme;
  AddNamed(scheme, "Pumps");
  TObjectClassHolder file;
  AddNamed(file, "pumps");    // differs in letter case: a new class
  AddNamed(file, "Pumps");    // the scheme's class
  AddNamed(file, "Unused");   // not marked: not imported
  file.At(0)->Marked = true;
  file.At(1)->Marked = true;
  EXPECT_TRUE(scheme.ImportClasses(&file, true));
  ASSERT_EQ(scheme.Count(), 2);
  EXPECT_EQ(scheme.NameAt(1), "pumps");
  EXPECT_EQ(file.At(0)->NewIndex, 1);
  EXPECT_EQ(file.At(1)->NewIndex, 0);
  EXPECT_EQ(file.At(2)->NewIndex, -1);
  EXPECT_NE(scheme.At(1)->ClassId, scheme.At(0)->ClassId);

  // The lists follow; entries of classes that were not imported drop out.
  TObjectClassList list;
  list.Add(2);
  list.Add(0);
  list.Add(1);
  file.Renumber(list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(0), 1);
  EXPECT_EQ(list.At(1), 0);
  // A second import creates nothing.
  EXPECT_FALSE(scheme.ImportClasses(&file, true));
}

TEST(ObjectClassHolderTest, MarkedOnlySectionKeepsPositionsForLaterLists) {
  TObjectClassHolder holder;
  AddNamed(holder, "A");
  AddNamed(holder, "B");
  AddNamed(holder, "Quote \"q\"\nline");
  holder.At(2)->TranslId = 12;
  holder.At(2)->Marked = true;
  const std::string text = HolderText(holder, true, 1);
  EXPECT_EQ(text,
            " classes\r\n  begin\r\n   class id 2 name \"Quote \\\"q\\\"\\nline\" transid 12\r\n"
            "  end\r\n\r\n");

  TObjectClassHolder read;
  ASSERT_TRUE(ReadHolderText(read, text));
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.NameAt(0), "Quote \"q\"\nline");
  EXPECT_EQ(read.At(0)->ClassId, 0);
  EXPECT_EQ(read.At(0)->NewIndex, 2);
  EXPECT_EQ(read.LastTranslId, 12u);  // the largest read when none is stored

  // A list written against the writer's positions finds the class.
  std::string listText = "size 3 2 7 end";
  TTextFileStack reader;
  reader.OpenBuffer(listText.data(), static_cast<int32_t>(listText.size()), QStringLiteral("l"),
                    false);
  ASSERT_TRUE(reader.NextLine(true));
  const char* cursor = reader.LineChars();
  TObjectClassList list;
  list.FromText(reader, cursor, &read);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0), 0);
}

TEST(ObjectClassHolderTest, EmptyOrUnmarkedHolderWritesNothing) {
  TObjectClassHolder holder;
  EXPECT_EQ(HolderText(holder, false, 0), "");
  AddNamed(holder, "A");
  EXPECT_EQ(HolderText(holder, true, 0), "");
  EXPECT_EQ(HolderText(holder, false, -1),
            "classes\r\nbegin\r\nclass id 0 name \"A\"\r\nend\r\n\r\n");
}

TEST(ObjectClassHolderTest, UnknownWordEndsTheSectionWithAnError) {
  TObjectClassHolder holder;
  QStringList errors;
  const bool ok = ReadHolderText(holder,
                                 "classes\r\n begin\r\n  transid 4\r\n  class id 0 name \"A\" odd 1\r\n"
                                 "  bogus 1\r\n  class id 1 name \"B\"\r\n end\r\nnext\r\n",
                                 &errors);
  EXPECT_TRUE(ok);
  ASSERT_EQ(holder.Count(), 1);
  EXPECT_EQ(holder.NameAt(0), "A");
  EXPECT_EQ(holder.LastTranslId, 4u);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(QStringLiteral("\"bogus\""))) << errors[0].toStdString();

  // A text that ends inside the section fails.
  TObjectClassHolder cut;
  EXPECT_FALSE(ReadHolderText(cut, "classes\r\n begin\r\n  class id 0 name \"A\"\r\n"));
}

TEST(ObjectClassHolderTest, ASectionCutShortTakesItsLastTranslationIdAsAWholeOneDoes) {
  // No last id stored (a stored 0 is none): the classes' largest stands in,
  // so what is written from the cut text reads back the same.
  const char* const cutTexts[] = {
      "classes\r\n begin\r\n  class id 0 name \"A\" transid 3\r\n  class id 1 name \"B\"\r\n",
      "classes\r\n begin\r\n  transid 9\r\n  class id 0 name \"A\" transid 3\r\n  transid 0\r\n"};
  for (const char* text : cutTexts) {
    SCOPED_TRACE(text);
    TObjectClassHolder cut;
    EXPECT_FALSE(ReadHolderText(cut, text));
    EXPECT_EQ(cut.LastTranslId, 3u);
    const std::string written = HolderText(cut, false, 0);
    TObjectClassHolder back;
    ASSERT_TRUE(ReadHolderText(back, written));
    EXPECT_EQ(back.LastTranslId, 3u);
    EXPECT_EQ(HolderText(back, false, 0), written);
  }
}

TEST(ObjectClassHolderTest, BinaryFormRoundTripsAndStopsOnDamage) {
  TObjectClassHolder holder;
  AddNamed(holder, "Pumps", 7);
  AddNamed(holder, "", 2);
  holder.At(0)->TranslId = 5;
  holder.LastTranslId = 9;
  TLocalMemIO out;
  out.Create(0, 256);
  ASSERT_TRUE(holder.SaveBin(&out));

  TObjectClassHolder read;
  out.Seek(0);
  ASSERT_TRUE(ReadObjectClassesBin(read, &out));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.NameAt(0), "Pumps");
  EXPECT_EQ(read.At(0)->ClassId, 7);
  EXPECT_EQ(read.At(0)->TranslId, 5u);
  EXPECT_EQ(read.At(1)->ClassId, 2);
  EXPECT_EQ(read.LastTranslId, 9u);

  // Cut inside the second class: the first stays, the read fails.
  TLocalMemIO cut;
  cut.Attach(out.Buffer(), out.GetPosition() - 3);
  EXPECT_FALSE(ReadObjectClassesBin(read, &cut));
  EXPECT_EQ(read.Count(), 1);

  // A negative count fails without classes; a huge one claims nothing.
  for (int32_t count : {-1, 0x7FFFFFFF}) {
    int32_t words[2] = {count, 0};
    TLocalMemIO bad;
    bad.Attach(words, sizeof words);
    EXPECT_FALSE(ReadObjectClassesBin(read, &bad));
    EXPECT_EQ(read.Count(), 0);
  }
}

}  // namespace
