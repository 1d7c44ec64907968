#pragma once
// TVarTypeFrame: the type chooser frame, six stacked drop-down lists over
// TVarTypeChain; TVarTypeSelForm: the small dialog that holds one.

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "variables/var_type_chain.h"

class QComboBox;
class QFrame;
class QKeyEvent;
class QPushButton;
class TVar;

class TVarTypeFrame : public QWidget {
 public:
  explicit TVarTypeFrame(QWidget* owner);

  void Init(bool allowRuntime, bool allowMatrix, int32_t typeMask, int32_t levels,
            const std::string& structName, bool allowStructures, bool allowArray);
  void Reset();
  void SetTypeText(const std::string& types, const std::string& structName);
  void SetTypeByLevels(char letter, int32_t levels, bool firstIsArray,
                       const std::string& structName);
  void GetTypeText(std::string& types, std::string& structName) const {
    Chain.GetTypeText(types, structName);
  }
  void GetTypeInfo(char& letter, int32_t& levels, bool& firstIsArray,
                   std::string& structName) const {
    Chain.GetTypeInfo(letter, levels, firstIsArray, structName);
  }
  TVar* BuildVar() const { return Chain.BuildVar(); }
  void SetEnabled(bool enabled);
  void SetAllWidths(int32_t width);
  void UpdateHeight();
  int32_t FullHeight() const;
  // The list `list` was changed by the user.
  void ComboBox2Change(int32_t list);

  TVarTypeChain Chain;
  std::array<QComboBox*, TVarTypeChain::ListCount> Boxes{};
  // Told after every change of a list (the model dialogs' owner form).
  std::function<void()> OnChanged;
  bool AutoWidth = false;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowChain();
};

class TVarTypeSelForm : public QDialog {
 public:
  TVarTypeSelForm(QWidget* owner, const std::string& structName, const std::string& types,
                  int32_t top, int32_t left);

  QFrame* Panel1;
  TVarTypeFrame* VarTypeFrame1;
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

  void VarTypeFrame1Resize();
};
