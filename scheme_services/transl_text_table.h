#pragma once
// The in-memory form of a scheme translation file: one row per distinct text
// with its texts in every language of the table, and for each row the places
// of the scheme that use the text (owners). The two passes over the scheme
// meet here: a collecting pass hands every text to CollectText, which finds
// or makes its row and remembers the owner; a translating pass asks
// TranslateText for the text in the target language.
//
// Texts are UTF-8 and compared byte by byte (unsigned, case-sensitive).
// Lookups go through sorted indexes built lazily once per pass and extended
// in place; an index never holds two equal entries (the first one wins).
// A table serves one direction: collecting and translating build the
// source-text index differently. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scheme/translation_table.h"

struct TTranslTextItem;

// One place in the scheme where a text is used: the owning object's long
// unique id (or a fixed name of a list of named things; empty: none), which
// of its texts (a role code or a number of the list's own) and a text that
// tells apart texts of one object and type.
struct TTranslTextOwner {
  std::string Id;
  int32_t Type = 0;
  std::string Description;
  bool Used = false;
  TTranslTextItem* Item = nullptr;  // the row that holds the owner

  // The owner as ASCII letters and digits only: the id in upper-case hex,
  // "q", "j" for a negative type, the absolute type in lower-case hex, "q",
  // the description with every byte other than a digit or a letter (and the
  // letters j, q, w) written as "j" and two upper-case hex digits, "w".
  std::string Encode() const;
  // Reads one encoded owner from `pos` on and leaves `pos` after it; the
  // owner is emptied first. False for a malformed text.
  bool Decode(const std::string& text, size_t& pos);
};

// By id (none first, a prefix before the longer id), type, description.
int CompareTranslOwners(const TTranslTextOwner& a, const TTranslTextOwner& b);

// One row: one text in every language of the table.
struct TTranslTextItem {
  int32_t Kind = 0;                // 1 may span several lines, 0 one line
  std::vector<std::string> Texts;  // by language position; missing: empty
  int32_t RowNumber = 0;           // among the rows written, or read from a file
  int32_t RowId = -1;              // position in the file read (header = 1); -1 collected
  bool Used = false;
  std::vector<std::unique_ptr<TTranslTextOwner>> Owners;  // front first

  const std::string& Text(int32_t language) const;
  void SetText(int32_t language, const std::string& text);
  // Detaches the owner from its row when it has one and puts it at the front.
  void AddOwner(std::unique_ptr<TTranslTextOwner> owner);
  void AppendOwner(std::unique_ptr<TTranslTextOwner> owner);
  std::unique_ptr<TTranslTextOwner> RemoveOwner(TTranslTextOwner* owner);
  TTranslTextOwner* AddNewOwner();
  // Moves every owner of `other`, in order, in front of this row's owners.
  void TakeOwners(TTranslTextItem& other);
  // Deletes this row's owners.
  void ClearOwners() { Owners.clear(); }
  // Drops this row's owners and copies the kind and texts of `other`.
  void CopyTexts(const TTranslTextItem& other);
};

class TTranslTextTable : public TTranslTextList {
 public:
  TTranslTextTable();
  ~TTranslTextTable() override;
  TTranslTextTable(const TTranslTextTable&) = delete;
  TTranslTextTable& operator=(const TTranslTextTable&) = delete;

  std::vector<std::string> Languages;  // column order
  int32_t SourceLanguage = -1;         // the language the scheme's texts are in
  int32_t TargetLanguage = -1;         // the language to translate into
  bool EmptyTranslationIsError = true;
  char Quote = '"';
  char Separator = ',';
  bool TextsAreUtf8 = true;
  // Called by NotifyChanged (between groups of objects and once per block
  // and connection of a pass); lets a dialog advance its progress bar.
  std::function<void()> OnChanged;

  // The one call of both passes. `collect` true registers the text and gives
  // null; false gives the target-language text (owned by the table) or null,
  // `rowId` (may be null) then telling -1 (nothing to report), -2 (no row
  // holds the text) or the row id of a row whose translation is empty.
  const std::string* ProcessText(bool collect, int32_t kind, const std::string& text,
                                 const std::string* ownerId, int32_t ownerType,
                                 const std::string& ownerDescription, int32_t* rowId);
  void Collect(int32_t kind, const std::string& text, const std::string* ownerId,
               int32_t ownerType, const std::string& ownerDescription);
  const std::string* Translate(int32_t kind, const std::string& text, const std::string* ownerId,
                               int32_t ownerType, const std::string& ownerDescription,
                               int32_t* rowId);

  // The scheme objects' side. An object with a long unique id is the owner;
  // a list of named things passes no id and its key as `ownerData`, which
  // then becomes a fixed owner name.
  void CollectText(bool multiLine, const std::string& text, const TLongUID* owner, int32_t kind,
                   const std::string& ownerData) override;
  bool TranslateText(bool multiLine, const std::string& text, const TLongUID* owner,
                     int32_t kind, const std::string& ownerData, std::string& translation,
                     int32_t& row) override;
  void NotifyChanged() override;
  bool EmptyIsError() const override { return EmptyTranslationIsError; }

  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  TTranslTextItem* Row(int32_t index) const { return rows_[static_cast<size_t>(index)].get(); }
  // An empty row with room for every language, after the last row.
  TTranslTextItem* AddItem();
  TTranslTextItem* AppendItem(std::unique_ptr<TTranslTextItem> item);
  // Deletes every row and owner and empties the indexes; the languages stay.
  void ClearItems();
  void CountItems(int32_t* rows, int32_t* owners) const;
  // Row numbers 1, 2, 3 ... in order (only to used rows with `usedOnly`);
  // how many were numbered.
  int32_t NumberRows(bool usedOnly);
  // A row equal to an earlier one (kind and every text) gives its owners to
  // it and, with `usedOnly`, is no longer used, so that it is not written.
  void MergeDuplicateRows(bool usedOnly);
  // Puts the named languages into the given order, each text staying with
  // its language; names the table lacks are skipped.
  void ReorderLanguages(const std::vector<std::string>& order);

 private:
  void RebuildForCollect();
  void RebuildForTranslate();
  void InvalidateIndexes();
  TTranslTextItem* FindBySource(const std::string& text, int32_t kind) const;
  TTranslTextOwner* FindOwner(const std::string& id, int32_t type,
                              const std::string& description) const;
  void IndexSource(TTranslTextItem* item);
  void IndexFull(TTranslTextItem* item);
  void IndexOwner(TTranslTextOwner* owner);

  std::vector<std::unique_ptr<TTranslTextItem>> rows_;
  std::vector<TTranslTextItem*> sourceIndex_;
  std::vector<TTranslTextOwner*> ownerIndex_;
  std::vector<TTranslTextItem*> fullIndex_;
  bool sourceValid_ = false;
  bool ownerValid_ = false;
  bool fullValid_ = false;
};

// Two rows in the order of the full-row index: for each language position
// the texts, then the kinds; rows without texts are all equal.
int CompareTranslRowsFull(const TTranslTextItem& a, const TTranslTextItem& b);
