#pragma once
// TFrame_BlockMPoint: the part of a block's property dialog that edits the
// block's position in the scheme and the names of the variables added to
// its x and y (the picture's x and y bindings, or the block's displacement
// when it has no picture). It only shows and returns values; the host
// writes them into the block.

#include <QFrame>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class TBlock;
class TPictureBlockSource;
class TVarNameSource;

class TFrame_BlockMPoint : public QFrame {
 public:
  explicit TFrame_BlockMPoint(QWidget* owner);

  QLabel* Image1;
  QLabel* Label5;  // "X"
  QLineEdit* X_Edit;
  QLabel* Label6;  // "+"
  QComboBox* X_ComboBox;
  QLabel* Label4;  // "Y"
  QLineEdit* Y_Edit;
  QLabel* Label7;  // "+"
  QComboBox* Y_ComboBox;

  // Shows the block's position; with `variables` (the block's names and
  // bindings) also the two variable lists, without them they are hidden.
  void Setup(TBlock* block, TPictureBlockSource* variables);
  int32_t GetX() const;
  int32_t GetY() const;
  std::string GetXVarName() const;
  std::string GetYVarName() const;
  void SetXVarName(const std::string& name);
  void SetYVarName(const std::string& name);
  // Both lists from the variables of an edited structure; the texts are
  // not kept (the host saves and restores them).
  void RefillFromStruct(TVarNameSource* structure);
};

// The type letters of the variables that can move, turn or scale a picture.
inline constexpr const char* kPlacementNumberLetters = "CHIFD";
inline constexpr const char* kPlacementConditionLetters = "SL";
