#pragma once
// What the translation of scheme texts (by a table of translations) reports:
// which texts can be translated at all, and the list of problems found while
// a translation table is read. The list belongs to the caller (a window's
// list, a plain QStringList ...); a line beginning with "****" closes it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

// The line operations the problem list needs. Add may refuse a line by
// throwing (a list that holds no more lines).
class TTextLines {
 public:
  virtual ~TTextLines() = default;
  virtual int32_t Count() const = 0;
  virtual QString Line(int32_t index) const = 0;
  virtual void Add(const QString& line) = 0;
  virtual void Delete(int32_t index) = 0;
};

// A QStringList as a problem list.
class TStringListLines : public TTextLines {
 public:
  explicit TStringListLines(QStringList& list) : list_(list) {}
  int32_t Count() const override { return static_cast<int32_t>(list_.size()); }
  QString Line(int32_t index) const override { return list_.value(index); }
  void Add(const QString& line) override { list_.append(line); }
  void Delete(int32_t index) override { list_.removeAt(index); }

 private:
  QStringList& list_;
};

// True when the text holds a Latin letter, DEL or any byte from 128 on,
// not counting "e", "E", "g", "G" after a digit (exponents): only such texts
// are worth translating. Null or empty: false.
bool ScanNumberText(const char* text);

// Adds " " + text (UTF-8) and gives true. A null or closed list gives false.
// A list that refuses the line is closed with "**** " and the translated
// "Слишком много ошибок" (dropping lines from its end until that fits).
bool AddProblemLine(TTextLines* list, const std::string& text);

// Reports one problem of a translation table: the main line by `code` (-2 no
// translation for the text; 0 or more the line of an empty translation, only
// with `reportEmpty`; other negatives unknown; -1 reports nothing), then the
// current text, the owner's description (may be null) and, unless `kindCode`
// is -100000, what the text is (by `kindCode`). Stops at the first refused
// line.
void ReportTranslationProblem(TTextLines* list, bool multiLine, const char* currentText,
                              bool reportEmpty, int32_t code, int32_t kindCode,
                              const char* owner);
