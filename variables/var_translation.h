#pragma once
// What a variable needs of a scheme-text translation run: the translation
// table's process call for its texts, the undo record of the object that owns
// the variable, the caller's changed flag and its problem list. The block,
// connection or structure-type holder that translates its variables passes an
// implementation; the translation table itself belongs to the scheme-wide
// services.

#include <cstdint>
#include <string>

// Text kind of a variable remark in the translation table.
inline constexpr int32_t VarRemarkTextKind = -12;

class TVarTranslation {
 public:
  virtual ~TVarTranslation();

  // True while texts are only collected; false while translations are applied.
  virtual bool Collecting() const = 0;

  // The table's process call for one text of the owner, `ownerPath` naming
  // the variable. Collecting: the text is registered; false. Applying: true
  // with the non-empty translation of the current language; else false with
  // `row` = -2 when the table lacks the text, the id of the text's row when
  // that row has no translation, or -1.
  virtual bool ProcessText(int32_t kind, const std::string& text, const std::string& ownerPath,
                           std::string& translation, int32_t& row) = 0;

  // Called before a text of the owner changes: starts the undo record of the
  // owning block (or, for a bus channel, the owning connection).
  virtual void BeginOwnerChange() = 0;
  // Raises the caller's changed flag.
  virtual void SetChanged() = 0;

  // True when the caller collects translation problems.
  virtual bool CollectsProblems() const = 0;
  // A text whose row in the table has no translation: reported for the owning
  // block, the owning connection, or with the scheme as owner.
  virtual void ReportMissingTranslation(int32_t kind, const std::string& text, int32_t row,
                                        const std::string& ownerPath) = 0;
};
