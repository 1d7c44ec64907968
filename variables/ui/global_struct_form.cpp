/*
 * Runs the dialog that lists the structure types and lets the user reorder, edit, add and delete
 * them. List holds the rows, the selection and the rules for what is allowed; a handler that
 * changes the list passes the action to it and then calls ShowRows to bring the grid and buttons
 * back in line. List.Selected counts from 1 while grid rows count from 0, so the two are converted
 * wherever they meet. The edit button only closes the dialog with kIdYes, and EditSelected is the
 * separate step that opens the editor.
 */
#include "variables/ui/global_struct_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/command_icons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/wait_cursor.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_users.h"
#include "variables/ui/struct_alert_form.h"
#include "variables/ui/struct_edit_form.h"

namespace {

QToolButton* GlobalStructButton(QWidget* parent, const char* name, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

// Without registered services the answer is the same as for no open scheme.
bool GlobalStructSchemeOpen() {
  TStructEditServices* services = StructEditServices();
  return services && services->SchemeOpen();
}

}  // namespace

TGlobalStructForm::TGlobalStructForm(QWidget* owner, bool serviceFunctions,
                                     const QString& defaultTypesPath)
    : QDialog(owner) {
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  StringGrid1 = Named(new QTableWidget(GroupBox1), "StringGrid1");
  Bevel1 = Named(new QFrame(GroupBox1), "Bevel1");
  Bevel1->setFrameShape(QFrame::StyledPanel);
  B_Up = GlobalStructButton(GroupBox1, "B_Up", "Поменять местами с предыдущей");
  B_Down = GlobalStructButton(GroupBox1, "B_Down", "Поменять местами со следующей");
  B_Edit = GlobalStructButton(GroupBox1, "B_Edit", "Редактировать");
  B_Add = GlobalStructButton(GroupBox1, "B_Add", "Добавить");
  B_Del = GlobalStructButton(GroupBox1, "B_Del", "Удалить");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  B_Save = Named(new QPushButton(QStringLiteral("Сохранить"), this), "B_Save");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");

  StringGrid1->setColumnCount(2);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(17);
  StringGrid1->horizontalHeader()->setFixedHeight(18);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* side = new QVBoxLayout();
  for (QToolButton* b : {B_Up, B_Down, B_Edit, B_Add, B_Del}) side->addWidget(b);
  side->addStretch();
  auto* groupLayout = new QHBoxLayout(GroupBox1);
  groupLayout->addWidget(StringGrid1, 1);
  groupLayout->addWidget(Bevel1, 1);
  groupLayout->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1, 1);
  // The buttons row is placed by hand: without the service functions OK
  // sits in the middle.
  auto* buttonRow = new QWidget(this);
  buttonRow->setObjectName(QStringLiteral("ButtonRow"));
  buttonRow->setMinimumHeight(Button2->sizeHint().height() + 8);
  for (QPushButton* b : {Button2, B_Save, Button5}) {
    // PlaceButtons and eventFilter find the row through Button2->parentWidget(), so the buttons
    // must stay direct children of this widget.
    b->setParent(buttonRow);
    b->setFixedSize(b->sizeHint().expandedTo(QSize(80, 0)));
  }
  layout->addWidget(buttonRow);
  // From here on eventFilter can run, and it reads StringGrid1 and Button2, so both have to exist
  // by now.
  buttonRow->installEventFilter(this);

  connect(B_Up, &QToolButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QToolButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Edit, &QToolButton::clicked, this, [this] { B_EditClick(); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { B_EditClick(); });
  connect(B_Add, &QToolButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Del, &QToolButton::clicked, this, [this] { B_DelClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(B_Save, &QPushButton::clicked, this, [this] { List.SaveAsDefault(); });
  connect(Button5, &QPushButton::clicked, this, [this] {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_GlobalStruct", 0);
    FocusButtonFallback(Button5, Button2);
  });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
    // When the grid has no current cell the row is -1, which makes Selected 0, meaning nothing is
    // selected.
    List.Selected = row + 1;
    UpdateButtons();
  });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, nullptr);
  ApplyFormFonts(this, false);
  ApplyCommandIcons(this);
  headType_ = Utf8ToUStr(InterfaceText(holder, QStringLiteral("Col_Type"), 2, u"Тип"));
  // Kept in a member because FitColumns measures this text to get the width of the second column.
  headCount_ = Utf8ToUStr(InterfaceText(holder, QStringLiteral("Col_BlockCnt"), 2, u"В блоках"));
  StringGrid1->setHorizontalHeaderLabels({headType_, headCount_});
  // The caption is the program-wide word for structures, the prefix of the
  // structure types' load messages too.
  setWindowTitle(GeneralWord(gwStructuresList));
  Button5->setVisible(HelpTopicAvailable != 0);
  // PlaceButtons chooses its arrangement by this flag, so it must be set before that call.
  B_Save->setVisible(serviceFunctions);
  PlaceButtons();

  List.DefaultTypesPath = defaultTypesPath;
  // Copied from the title, so it has to come after setWindowTitle.
  List.Caption = windowTitle().toStdU16String();
  List.AskUsedByOtherTypes = [this](const std::string& name, const QStringList& names,
                                    const QStringList& counts) {
    return AskEditUsedStruct(this, name, names, counts);
  };
  // The wait cursor object exists from the call with true until the call with false, or until the
  // form itself goes.
  List.ShowBusy = [this](bool busy) {
    if (busy)
      busy_ = std::make_unique<TWaitCursor>();
    else
      busy_.reset();
  };
  StringGrid1->viewport()->installEventFilter(this);
  FillGrid();
  resize(420, 320);
  CentreOnScreenWhenShown(this);
  // The window's keys come before those of the grid and the buttons: F1 and
  // Alt+arrows, then Delete and the numeric pad's plus for the list.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    constexpr int32_t kVkDelete = 0x2E, kVkAdd = 0x6B;
    // A hidden help button is passed as null, so the key handling is not given a button the user
    // cannot see.
    FormKeyHelpButton(this, Button5->isVisibleTo(this) ? Button5 : nullptr, key, handled, shift);
    if (handled) return;
    // Delete is claimed only when the grid is usable and the list permits it; otherwise handled
    // stays false and the key goes on to the focused control.
    if (key == kVkDelete && StringGrid1->isVisible() && StringGrid1->isEnabled() &&
        List.CanEditOrDelete()) {
      B_DelClick();
      handled = true;
    } else if (key == kVkAdd) {
      B_AddClick();
      handled = true;
    }
  });
}

TGlobalStructForm::~TGlobalStructForm() = default;

void TGlobalStructForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The same event also arrives when the window loses activation, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FitColumns();
}

void TGlobalStructForm::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  FitColumns();
}

void TGlobalStructForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

bool TGlobalStructForm::eventFilter(QObject* watched, QEvent* event) {
  // The type names take the room the grid's cells have once it is laid
  // out, and again whenever that room changes.
  if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize) FitColumns();
  // Neither resize branch returns, so the watched widget still receives its event through the base
  // call at the end.
  if (watched == Button2->parentWidget() && event->type() == QEvent::Resize) PlaceButtons();
  if (watched == StringGrid1->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
       event->type() == QEvent::MouseButtonRelease))
    return StringGrid1MouseEvent(static_cast<QMouseEvent*>(event));
  return QDialog::eventFilter(watched, event);
}

// With a row 400 wide and buttons 80 wide, OK stands at 116 and B_Save at 204, leaving 8 between
// them around the middle; without B_Save, OK stands at 160. The help button is at 316 either way.
void TGlobalStructForm::PlaceButtons() {
  QWidget* row = Button2->parentWidget();
  const int top = 4;
  // isHidden reads the button's own flag. isVisible would be false for as long as the dialog is
  // not shown, and the constructor already calls this method then.
  if (!B_Save->isHidden()) {
    Button2->move(row->width() / 2 - Button2->width() - 4, top);
    B_Save->move(row->width() / 2 + 4, top);
  } else {
    Button2->move((row->width() - Button2->width()) / 2, top);
  }
  Button5->move(row->width() - Button5->width() - 4, top);
}

void TGlobalStructForm::FillGrid() {
  List.Fill();
  ShowRows();
}

void TGlobalStructForm::ShowRows() {
  // Resizing the grid or setting its current cell would otherwise emit currentCellChanged, whose
  // handler overwrites List.Selected in the middle of the rebuild. As that handler is silenced,
  // UpdateButtons is called explicitly at the end.
  const QSignalBlocker quiet(StringGrid1);
  StringGrid1->setRowCount(static_cast<int>(List.Rows.size()));
  for (int i = 0; i < static_cast<int>(List.Rows.size()); ++i) {
    const TStructTypeRow& row = List.Rows[static_cast<size_t>(i)];
    // The table owns its items and deletes the one it replaces, so repeated calls do not pile up
    // old items.
    StringGrid1->setItem(i, 0, new QTableWidgetItem(Utf8ToUStr(row.Name)));
    StringGrid1->setItem(i, 1, new QTableWidgetItem(Utf8ToUStr(row.BlockCount)));
  }
  if (List.Selected > 0) StringGrid1->setCurrentCell(List.Selected - 1, 0);
  StringGrid1->setVisible(List.GridVisible());
  // The frame takes the grid's place in the layout, so exactly one of the two is shown.
  Bevel1->setVisible(!List.GridVisible());
  FitColumns();
  UpdateButtons();
}

void TGlobalStructForm::FitColumns() {
  const QFontMetrics metrics(font());
  const int count = metrics.horizontalAdvance(QLatin1Char(' ') + headCount_ + QLatin1Char(' '));
  StringGrid1->setColumnWidth(1, count);
  // The first column gets what the second leaves: a viewport of 300 and a count column of 60 give
  // 238. The lower bound of 0 covers a viewport narrower than the count column.
  StringGrid1->setColumnWidth(0, std::max(0, StringGrid1->viewport()->width() - count - 2));
}

void TGlobalStructForm::UpdateButtons() {
  B_Up->setEnabled(List.CanMoveUp());
  B_Down->setEnabled(List.CanMoveDown());
  B_Edit->setEnabled(List.CanEditOrDelete());
  B_Del->setEnabled(List.CanEditOrDelete());
}

void TGlobalStructForm::B_UpClick() {
  List.MoveUp();
  ShowRows();
}

void TGlobalStructForm::B_DownClick() {
  List.MoveDown();
  ShowRows();
}

void TGlobalStructForm::StringGrid1DragDrop(int row) {
  List.DropOn(row);
  ShowRows();
}

// The result counts from 1 like List.Selected, with 0 for a point above the first row. In a grid
// of five rows, a point on grid row 2 gives 3, and a point below the last row gives 5.
int TGlobalStructForm::DropRowAt(const QPoint& at) const {
  if (at.y() < 0) return 0;
  const int row = StringGrid1->rowAt(at.y());
  return row < 0 ? StringGrid1->rowCount() : row + 1;
}

// A press on a row arms the drag, a move of at least the platform's drag distance starts it, and
// the left button's release drops the row. Returning true keeps the event from the grid; false
// lets the grid handle it as usual.
bool TGlobalStructForm::StringGrid1MouseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The grid selects the pressed row itself.
      armed_ = event->button() == Qt::LeftButton && StringGrid1->rowAt(at.y()) >= 0;
      pressAt_ = at;
      return false;
    case QEvent::MouseMove:
      // Only a press that began on a row can lead to a drag, and only while the left button is
      // still held.
      if (!armed_ || !(event->buttons() & Qt::LeftButton)) return false;
      if (!dragging_ &&
          (at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        StringGrid1->viewport()->setCursor(Qt::DragMoveCursor);
      }
      return true;  // the selection stays on the dragged row
    case QEvent::MouseButtonRelease: {
      armed_ = false;
      // A release that ends no drag is an ordinary click and belongs to the grid.
      if (!dragging_ || event->button() != Qt::LeftButton) return false;
      const int target = DropRowAt(at);
      StringGrid1EndDrag();
      // Both numbers count from 1, so equality means the row was dropped on itself and nothing has
      // to move.
      if (target != List.Selected) StringGrid1DragDrop(target);
      return true;
    }
    default:
      return false;
  }
}

void TGlobalStructForm::StringGrid1EndDrag() {
  dragging_ = false;
  StringGrid1->viewport()->unsetCursor();
}

void TGlobalStructForm::B_EditClick() {
  // If the list refuses, the dialog simply stays open. Otherwise kIdYes tells the caller that
  // editing was asked for, as distinct from the kIdOk of Button2Click.
  if (List.MayEditSelected()) done(kIdYes);
}

void TGlobalStructForm::B_AddClick() {
  // The empty name at the end goes where EditSelected passes the name of an existing type.
  TStructEditForm editor(this, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false,
                         std::string());
  ShowModalForm(&editor);
  // Called whatever the editor returned, unlike SelectedEdited, which is told whether the editor
  // ended with OK.
  List.TypeAdded();
  ShowRows();
}

void TGlobalStructForm::EditSelected() {
  if (!List.CanEditOrDelete()) return;
  // A copy, not a reference, so the row's name and count stay valid even if List.Rows is rebuilt
  // while the editor is open.
  const TStructTypeRow row = List.Rows[static_cast<size_t>(List.Selected - 1)];
  TStructEditForm editor(this, nullptr, nullptr, nullptr, 0, 0, nullptr,
                         BusesUseStructType(row.Name), !row.BlockCount.empty(), row.Name);
  List.SelectedEdited(ShowModalForm(&editor) == kIdOk);
  ShowRows();
}

void TGlobalStructForm::B_DelClick() {
  List.DeleteSelected();
  ShowRows();
}

void TGlobalStructForm::Button2Click() {
  // The list has its say before the dialog closes, and the dialog then closes with kIdOk in every
  // case.
  List.OkPressed(GlobalStructSchemeOpen());
  done(kIdOk);
}

void TGlobalStructForm::keyPressEvent(QKeyEvent* event) {
  // OK is the cancel button too: Escape warns about changes without a
  // scheme as OK does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Going through the button runs Button2Click. The base class would reject the dialog on
    // Escape, and OkPressed would be skipped.
    Button2->click();
    return;
  }
  QDialog::keyPressEvent(event);
}
