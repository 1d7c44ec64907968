#pragma once
// TVarTypeChain: the chained type lists behind the type chooser frame, kept
// without widgets. Each of the six lists offers the plain types, the
// scheme's structure types and, where allowed, the matrix entry (a matrix of
// the type chosen in the next list) or, in the first list only, the array
// entry (a one-index matrix). Choosing either opens the next list; any other
// choice closes the chain below it.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

class TVar;

class TVarTypeChain {
 public:
  static constexpr int32_t ListCount = 6;

  // Refills every list; which lists are visible does not change. A non-zero
  // `typeMask` (FillVarTypeList flags) is used as given and decides matrices
  // and arrays by its bits 0x02 and 0x04; 0 means every plain type from int
  // to string, structures and run-time values as allowed. `levels` below 0
  // means as many as the lists allow; more than five are limited to five,
  // so the last list never offers the matrix entry.
  void Init(bool allowRuntime, bool allowMatrix, int32_t typeMask, int32_t levels,
            const std::string& structName, bool allowStructures, bool allowArray);
  // Back to the first list on its first line.
  void Reset();
  // Chooses line `row` of list `list` and opens or closes the lists below.
  void Choose(int32_t list, int32_t row);
  // Chooses by display text; false when the list has no such line.
  bool ChooseText(int32_t list, const QString& text);

  void SetTypeText(const std::string& types, const std::string& structName);
  void SetTypeByLevels(char letter, int32_t levels, bool firstIsArray,
                       const std::string& structName);
  void GetTypeText(std::string& types, std::string& structName) const;
  void GetTypeInfo(char& letter, int32_t& levels, bool& firstIsArray,
                   std::string& structName) const;
  // A new, empty variable of the chosen type (owned by the caller); null
  // when the element type has no variable kind.
  TVar* BuildVar() const;

  const QStringList& Items(int32_t list) const { return items_[list]; }
  int32_t Selected(int32_t list) const { return selected_[list]; }
  QString SelectedText(int32_t list) const;
  bool IsVisible(int32_t list) const { return visible_[list]; }
  // Lists shown from the first on, up to the first hidden one.
  int32_t VisibleCount() const;
  int32_t MaxLevels() const { return maxLevels_; }

  static QString MatrixEntryText();
  static QString ArrayEntryText();
  static bool IsMatrixEntry(const QString& text);
  static bool IsArrayEntry(const QString& text);

 private:
  void SelectText(int32_t list, const QString& text);

  std::array<QStringList, ListCount> items_;
  std::array<int32_t, ListCount> selected_{-1, -1, -1, -1, -1, -1};
  std::array<bool, ListCount> visible_{true, false, false, false, false, false};
  QString chosenText_;
  int32_t maxLevels_ = 5;
};
