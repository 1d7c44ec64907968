#pragma once
// The label editor embedded in the connection and bus dialogs: text, shown
// mark, translation mark and alignment. The widgets mirror a
// TConnUserTextFrameState, which does the reading and writing.

#include <QWidget>

#include <string>

#include "connections/conn_user_text_frame_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TPlainConnection;

class TConnUserText_Frame : public QWidget {
 public:
  explicit TConnUserText_Frame(QWidget* owner);

  QCheckBox* CB_ShowText;
  QPlainTextEdit* Memo1;
  QCheckBox* CB_TextNeedsTranslation;
  QLabel* L_Alignment;
  QComboBox* CB_Alignment;
  QPushButton* B_Clear;

  void Reset();
  void SetEditable(bool editable);
  void LoadFromConnection(const TPlainConnection& conn);
  void StoreToConnection(TPlainConnection& conn);
  std::string SaveToText();
  void LoadFromText(const std::string& text);

  void EnableControls();
  void B_ClearClick();

  // The controls' current values as a state.
  TConnUserTextFrameState State();

 private:
  void ShowState(const TConnUserTextFrameState& state);
  bool editable_ = true;
};
