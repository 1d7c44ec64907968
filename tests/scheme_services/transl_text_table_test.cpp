/*
 * Checks the translation table from its smallest part upwards: owners and their text encoding,
 * rows that hold texts and owners, then the table that collects, translates, merges and reorders.
 * Collecting looks for a row by owner and by text, adds one if needed and attaches the owner;
 * translating takes a similar path and returns the target text or a code telling why there is
 * none. The tests work on the table's rows through plain pointers and leave their deletion to the
 * table. Source and target languages have to be set before texts are collected or translated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/long_uid.h"
#include "scheme_services/transl_text_table.h"

namespace {

TTranslTextOwner MakeTableOwner(const std::string& id, int32_t type, const std::string& description) {
  TTranslTextOwner owner;
  owner.Id = id;
  owner.Type = type;
  owner.Description = description;
  return owner;
}

// A table of two languages, the first being the scheme's.
void SetTwoLanguages(TTranslTextTable& table) {
  table.Languages = {"RU", "EN"};
  table.SourceLanguage = 0;
  table.TargetLanguage = 1;
}

// A row read from a file: its texts and its row id.
TTranslTextItem* AddReadRow(TTranslTextTable& table, int32_t kind, const std::string& source,
                            const std::string& target, int32_t rowId) {
  // The table keeps the row, and the pointer stays usable while further rows are added; some tests
  // look at an old row after a new one was made.
  TTranslTextItem* row = table.AddItem();
  row->Kind = kind;
  row->SetText(0, source);
  row->SetText(1, target);
  row->RowId = rowId;
  return row;
}

}  // namespace

TEST(TranslTextOwner, EncodesToLettersAndDigits) {
  // The id is written as two hex digits per byte, then q, the type in hex, q, the description and
  // a closing w. For id 01 2A, type -1 and "a.b" this gives 012A, q, j1, q, aj2Eb, w: j marks a
  // minus sign in the type and a byte in hex in the description. Type 10 is "a". The letters j, q
  // and w are themselves written in hex ("j6A", "j71", "j77"), or they would be read as marks.
  const struct {
    TTranslTextOwner owner;
    const char* encoded;
  } cases[] = {
      {MakeTableOwner("\x01\x2A", -1, "a.b"), "012Aqj1qaj2Ebw"},
      {MakeTableOwner("", 0, ""), "q0qw"},
      {MakeTableOwner("\x05", 10, ""), "05qaqw"},
      {MakeTableOwner("\x05", -10, "jqw"), "05qjaqj6Aj71j77w"},
      {MakeTableOwner("Classes", 3, "x"), "436C6173736573q3qxw"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.owner.Encode(), c.encoded);
    TTranslTextOwner back;
    size_t pos = 0;
    ASSERT_TRUE(back.Decode(c.encoded, pos)) << c.encoded;
    // Decoding leaves the position just behind the closing w.
    EXPECT_EQ(pos, std::string(c.encoded).size());
    EXPECT_EQ(CompareTranslOwners(back, c.owner), 0) << c.encoded;
  }
}

TEST(TranslTextOwner, DescriptionWithPunctuationAndCyrillicSurvives) {
  // Covers a byte above 7F in the id, and quotes, a line break and Cyrillic in the description.
  const TTranslTextOwner owner = MakeTableOwner("\xFF\x01", 7, "a, \"Имя\";\r\n");
  const std::string encoded = owner.Encode();
  for (char c : encoded)
    EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        << encoded;
  TTranslTextOwner back;
  size_t pos = 0;
  // Two encodings stand back to back without a separator; the closing w of the first is what ends
  // it.
  ASSERT_TRUE(back.Decode(encoded + owner.Encode(), pos));
  EXPECT_EQ(back.Description, owner.Description);
  EXPECT_EQ(pos, encoded.size());  // the next owner starts here
}

TEST(TranslTextOwner, MalformedTextsAreRefused) {
  // In "012x" the digit 2 has no partner, so no q follows the id; in "01q0x" an x stands where the
  // q after the type belongs; in "qzq" the type is not a hex number.
  for (const char* text : {"012x", "01q0x", "qzq", "1qjq"}) {
    TTranslTextOwner owner;
    size_t pos = 0;
    // "1qjq" has an odd id: the position stays on the digit, which is no q.
    EXPECT_FALSE(owner.Decode(text, pos)) << text;
  }
}

TEST(TranslTextItem, OwnersAreTakenClearedAndNotCopied) {
  TTranslTextItem row;
  row.Kind = 1;
  row.SetText(0, "Пуск");
  row.AddNewOwner()->Id = "\x01";
  row.AddNewOwner()->Id = "\x02";
  TTranslTextItem other;
  other.AddNewOwner()->Id = "\x03";
  // The owners are moved, not copied: the other row ends up empty, the new ones go in front of
  // those already there, and their Item is set to the row that took them.
  row.TakeOwners(other);
  EXPECT_TRUE(other.Owners.empty());
  ASSERT_EQ(row.Owners.size(), 3u);
  EXPECT_EQ(row.Owners[0]->Id, "\x03");
  EXPECT_EQ(row.Owners[0]->Item, &row);

  TTranslTextItem copy;
  copy.AddNewOwner()->Id = "\x04";
  // Kind and texts are copied, while ownership stays with the source row, so no owner ends up in
  // two rows.
  copy.CopyTexts(row);
  EXPECT_TRUE(copy.Owners.empty());  // its own owners go, the other's stay there
  EXPECT_EQ(copy.Kind, 1);
  EXPECT_EQ(copy.Text(0), "Пуск");
  EXPECT_EQ(row.Owners.size(), 3u);

  row.ClearOwners();
  EXPECT_TRUE(row.Owners.empty());
  row.ClearOwners();  // a row without owners stays so
  EXPECT_TRUE(row.Owners.empty());
  EXPECT_EQ(row.Text(0), "Пуск");
}

TEST(TranslTextTable, CollectingMakesOneRowPerTextAndKind) {
  TTranslTextTable table;
  SetTwoLanguages(table);
  const std::string a = "\x01\x01", b = "\x01\x02";
  table.Collect(0, "Насос", &a, -1, "");
  table.Collect(0, "Насос", &a, -1, "");  // the same owner again
  table.Collect(0, "Насос", &b, -1, "");  // another owner
  table.Collect(1, "Насос", nullptr, 0, "");  // the same text as a multi-line one
  table.Collect(0, "Насос", nullptr, 0, "");  // without an owner: the row is found
  // Five calls give two rows, one for each kind, and two owners: a counts once, b once, and the
  // calls without an owner add none.
  int32_t rows = 0, owners = 0;
  table.CountItems(&rows, &owners);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(owners, 2);
  EXPECT_EQ(table.Row(0)->Kind, 0);
  EXPECT_EQ(table.Row(0)->Owners.size(), 2u);
  EXPECT_EQ(table.Row(0)->Owners[0]->Id, b);  // new owners go to the front
  EXPECT_EQ(table.Row(1)->Kind, 1);
  EXPECT_TRUE(table.Row(1)->Used);
}

TEST(TranslTextTable, ChangedTextMovesItsOwnerToARowKeepingTheTranslations) {
  TTranslTextTable table;
  SetTwoLanguages(table);
  TTranslTextItem* old = AddReadRow(table, 0, "Старый", "Old", 2);
  old->AddNewOwner()->Id = "\x01\x07";
  const std::string id = "\x01\x07";
  // The owner is found by its id although no row has the new text. A row is added with the new
  // source text and the old translation, and the owner moves there, so the translation is not lost
  // when the original is edited.
  table.Collect(0, "Новый", &id, 0, "");
  ASSERT_EQ(table.RowCount(), 2);
  EXPECT_TRUE(old->Owners.empty());
  EXPECT_FALSE(old->Used);  // left as it was
  TTranslTextItem* moved = table.Row(1);
  EXPECT_EQ(moved->Text(0), "Новый");
  EXPECT_EQ(moved->Text(1), "Old");
  ASSERT_EQ(moved->Owners.size(), 1u);
  EXPECT_TRUE(moved->Owners[0]->Used);
  EXPECT_TRUE(moved->Used);
}

TEST(TranslTextTable, ChangedTextJoinsAnEqualRowInsteadOfCopying) {
  TTranslTextTable table;
  SetTwoLanguages(table);
  const std::string first = "\x01\x07", second = "\x01\x08";
  AddReadRow(table, 0, "Старый", "Old", 2)->AddNewOwner()->Id = first;
  AddReadRow(table, 0, "Старый", "Old", 3)->AddNewOwner()->Id = second;
  table.Collect(0, "Новый", &first, 0, "");
  // The first call made row 2 with the new text; this one finds it equal and adds its owner.
  // Copying again would have given 4 rows.
  table.Collect(0, "Новый", &second, 0, "");
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.Row(2)->Owners.size(), 2u);
}

TEST(TranslTextTable, TranslatingFindsTheTargetTextOrReportsTheRow) {
  TTranslTextTable table;
  SetTwoLanguages(table);
  AddReadRow(table, 0, "Пуск", "Start", 2)->AddNewOwner()->Id = "\x01\x05";
  AddReadRow(table, 1, "Стоп", "Stop", 3);
  AddReadRow(table, 0, "Сброс", "", 4);
  const std::string owned = "\x01\x05", stranger = "\x01\x09";
  // The row id tells the outcomes apart: -1 for a translation found, the id of the row whose
  // translation is empty, and -2 for no row. "Пуск!" matches no text, so that case can succeed
  // through its owner alone.
  const struct {
    const char* name;
    int32_t kind;
    std::string text;
    const std::string* owner;
    const char* result;  // null: none
    int32_t rowId;
  } cases[] = {
      {"by text", 0, "Пуск", nullptr, "Start", -1},
      {"by owner although the text changed", 0, "Пуск!", &owned, "Start", -1},
      {"unknown owner falls back to the text", 0, "Пуск", &stranger, "Start", -1},
      {"a one-line text takes a multi-line row's translation", 0, "Стоп", nullptr, "Stop", -1},
      {"empty translation gives its row", 0, "Сброс", nullptr, nullptr, 4},
      {"no row at all", 0, "Нет", nullptr, nullptr, -2},
  };
  for (const auto& c : cases) {
    // 99 is none of the expected results, so a call that left the variable untouched would be
    // noticed.
    int32_t rowId = 99;
    const std::string* found = table.ProcessText(false, c.kind, c.text, c.owner, 0, "", &rowId);
    if (c.result) {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(*found, c.result) << c.name;
    } else {
      EXPECT_EQ(found, nullptr) << c.name;
    }
    EXPECT_EQ(rowId, c.rowId) << c.name;
  }
}

TEST(TranslTextTable, TranslatedRowWinsOverAnUntranslatedRowOfTheSameText) {
  TTranslTextTable table;
  SetTwoLanguages(table);
  // The untranslated row comes first on purpose: a search that stopped at the first equal text
  // would find nothing to return.
  AddReadRow(table, 0, "Вход", "", 2);
  AddReadRow(table, 0, "Вход", "Input", 3);
  int32_t rowId = 0;
  const std::string* found = table.Translate(0, "Вход", nullptr, 0, "", &rowId);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, "Input");
}

TEST(TranslTextTable, SchemeObjectsReachTheTableThroughTheirIdsOrKeys) {
  TTranslTextTable table;
  SetTwoLanguages(table);
  TLongUID uid;
  LongUidIncrement(uid);
  table.CollectText(false, "Блок", &uid, -1, "");
  // Without a uid the key text itself becomes the id of the owner.
  table.CollectText(false, "Конфигурация", nullptr, 0, "WindowConfigs:3");
  ASSERT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.Row(0)->Owners[0]->Id, std::string(uid.Chars));
  EXPECT_EQ(table.Row(0)->Owners[0]->Type, -1);
  EXPECT_EQ(table.Row(1)->Owners[0]->Id, "WindowConfigs:3");
}

TEST(TranslTextTable, MergingGivesEveryOwnerToTheFirstEqualRow) {
  TTranslTextTable table;
  SetTwoLanguages(table);
  // Three used rows with equal texts, owned by "a", "b" and "c".
  for (int i = 0; i < 3; ++i) {
    TTranslTextItem* row = AddReadRow(table, 0, "Да", "Yes", i + 2);
    row->Used = true;
    row->AddNewOwner()->Id = std::string(1, static_cast<char>('a' + i));
  }
  TTranslTextItem* unused = AddReadRow(table, 0, "Да", "Yes", 5);
  unused->AddNewOwner()->Id = "z";
  table.MergeDuplicateRows(true);
  EXPECT_EQ(table.Row(0)->Owners.size(), 3u);
  EXPECT_TRUE(table.Row(0)->Used);
  // Merged rows stay in the table but lose their owners and their Used mark.
  EXPECT_FALSE(table.Row(1)->Used);
  EXPECT_FALSE(table.Row(2)->Used);
  EXPECT_EQ(unused->Owners.size(), 1u);  // rows not used take no part
  // Of the four rows, the first is the one still in use.
  EXPECT_EQ(table.NumberRows(true), 1);
}

TEST(TranslTextTable, ReorderingLanguagesKeepsEveryTextWithItsLanguage) {
  TTranslTextTable table;
  table.Languages = {"A", "B", "C"};
  TTranslTextItem* full = table.AddItem();
  full->Texts = {"a", "b", "c"};
  TTranslTextItem* shorter = table.AddItem();
  shorter->Texts = {"a2", "b2"};
  // "X" is not in the table and is ignored, so three languages remain.
  table.ReorderLanguages({"C", "A", "B", "X"});
  EXPECT_EQ(table.Languages, (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(full->Texts, (std::vector<std::string>{"c", "a", "b"}));
  // The shorter row had no text for C. It gets an empty one in front, and its other texts still
  // move along with A and B.
  EXPECT_EQ(shorter->Text(0), "");
  EXPECT_EQ(shorter->Text(1), "a2");
  EXPECT_EQ(shorter->Text(2), "b2");
}
