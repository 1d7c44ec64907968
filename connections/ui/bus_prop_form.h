#pragma once
// The dialog that views and changes one bus: appearance and line style,
// layer, movability and visibility, name, channels (on a working copy,
// TBusPropEditing), the links of each channel, classes and label. OK
// applies everything to the bus and its linked buses; a show button ends
// the dialog with 6 and the id text of the object to show.

#include <QDialog>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/bus_prop_editing.h"
#include "connections/ui/appearance_spin_boxes.h"
#include "foundation/strings_with_ids.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBus;
class TConnUserText_Frame;
class TLayerComboDelegate;
class TVar;

// What the channel dialog is asked: help key, add or edit, the channel's
// variable (edit), its name and remark (in and out) and the names taken.
struct TBusChannelRequest {
  std::string HelpKey;
  bool Add = false;
  const TVar* Var = nullptr;
  std::string Name;
  std::string Remark;
  std::vector<std::string> Taken;
};
// The add-channel dialog as the bus dialog calls it: the new variable, or
// null on cancel. The dialog's own form installs it.
using TBusChannelDialog =
    std::function<std::unique_ptr<TVar>(QWidget* owner, TBusChannelRequest& request)>;
TBusChannelDialog InstallBusChannelDialog(TBusChannelDialog dialog);
bool BusChannelDialogInstalled();
// Asks the name of a style made from the controls (default: an input box).
using TBusStyleNameAsker =
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& name)>;
TBusStyleNameAsker InstallBusStyleNameAsker(TBusStyleNameAsker asker);
bool BusStyleNameAskerInstalled();

class TBusPropForm : public QDialog {
 public:
  TBusPropForm(QWidget* owner, TBus* bus);
  ~TBusPropForm() override;

  QTabWidget* PageControl1;
  QWidget* Tab_Appearance;
  QWidget* Tab_NameAndChannels;
  QWidget* Tab_Connections;
  QWidget* Tab_Classes;
  QWidget* Tab_Text;

  QComboBox* ComboBox2;  // line styles
  QPushButton* B_Styles;
  QCheckBox* CB_LinkToStyle;
  QComboBox* ComboBox1;  // line type
  QSpinBox* UpDown1;     // width
  QPushButton* BitBtn2;  // colour
  QSpinBox* UpDown2;     // dot size
  QSpinBox* UpDown4;     // arrow length
  QSpinBox* UpDown5;     // arrow width
  QWidget* Panel1;
  QWidget* PaintBox1;
  QPushButton* B_CreateNewStyle;
  QComboBox* ComboBox3;  // layer
  QPushButton* B_Current;
  QCheckBox* CB_AllowMove;
  QCheckBox* CB_HideBus;
  QColorDialog* ColorDialog1;

  QLineEdit* Edit1;
  QCheckBox* CB_NameNeedsTranslation;
  QLabel* Label6;
  QTableWidget* StringGrid1;
  QToolButton* B_Up;
  QToolButton* B_Down;
  QToolButton* B_Properties;
  QToolButton* B_Add;
  QToolButton* B_Delete;

  QGroupBox* GB_Channels;
  QTreeWidget* TreeView1;
  QLabel* Label2;
  QGroupBox* GB_Connections;
  QTreeWidget* TreeView2;
  QToolButton* SB_ShowConnAndBlock;
  QToolButton* SB_ShowConn;
  QToolButton* SB_ShowBlock;

  QWidget* Fr_ClassListEdit1;
  TConnUserText_Frame* ConnUserText_Frame1;

  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button5;  // Help

  // --- Handlers ---
  void MatchStyle();
  void ComboBox2Change();
  void B_StylesClick();
  void B_CreateNewStyleClick();
  void BitBtn2Click();
  void B_CurrentClick();
  void Edit1Exit();
  void Label6DblClick();
  void StringGrid1SelectCell();
  void B_UpClick();
  void B_DownClick();
  void B_PropertiesClick();
  void B_AddClick();
  void B_DeleteClick();
  // A dragged row dropped on row `to` (-1: below the last row).
  void DropRow(int32_t from, int32_t to);
  void TreeView1Change();
  void TreeView2Change();
  void SB_ShowConnAndBlockClick();
  void SB_ShowConnClick();
  void SB_ShowBlockClick();
  void Button2Click();
  void Button5Click();

  TBusPropEditing& Editing() { return editing_; }
  // The working channels' rows from first to last selected; empty when none.
  std::vector<int32_t> SelectedRows() const;
  void SelectRows(int32_t first, int32_t last);
  // The controls' appearance.
  TBusAppearanceControls AppearanceControls() const;
  TAppearanceSpinBoxes SpinBoxes() const;

  // The show request of result 6.
  std::string ShowIdText;
  bool ShowBlock = false;
  bool ShowConnection = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowAppearance(const TBusAppearanceControls& c);
  void FillStyles();
  void FillGrid();
  void SizeGridColumns();
  void UpdateGridButtons();
  void FillChannelTree();
  void UpdateChannelTreeStatuses();
  void EndWithShowRequest(bool block, bool connection);
  void PaintPreview();
  std::u16string CaptionText() const;

  TBus* bus_;
  // Whether the classes page holds the scheme's class list frame.
  bool classFrame_ = false;
  TBusPropEditing editing_;
  TBusStatusTexts statusTexts_;
  QString titles_[4];
  uint32_t color_ = 0;
  bool filling_ = false;
  TStringsWithIds treeIds_;
  std::vector<QTreeWidgetItem*> channelNodes_;
  TLayerComboDelegate* layerDelegate_ = nullptr;
  int32_t dragRow_ = -1;
  QPoint pressAt_;
  bool dragging_ = false;
};
