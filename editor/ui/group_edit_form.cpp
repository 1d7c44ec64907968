/*
 * Builds and runs a tabbed dialog that edits the parameters of many selected scheme objects at
 * once. The control records in state_ drive it: BuildPages turns them into widgets through
 * MakeControl, and widgets_ finds a widget again by its record's name. Input travels from the
 * widgets to the state in TakeState, the state's own rules then adjust it, and ShowState writes
 * the outcome back while showing_ stops the echo. editor_ fills the state from the selection and
 * on OK applies it with undo. The widgets have to exist before their texts are translated and
 * before the first ShowState, which fixes the constructor's order.
 */
#include "editor/ui/group_edit_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/group_edit_options.h"
#include "editor/sys_win_shell_host.h"
#include "execution/dll_block_props_host.h"
#include "foundation/shell_services.h"
#include "foundation/system_colors.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "foundation/ui/typed_combo_text.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/button_frames.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "interface_texts/ui/two_strings_form.h"
#include "interface_texts/message_boxes.h"
#include "platform/dialog_start_folder.h"
#include "platform/ui/native_file_dialog.h"

namespace {

using K = TGroupEditControlKind;

constexpr int kGroupEditErrorIcon = 16;
constexpr int kGroupEditWarningIcon = 48;

QString GroupEditPageTitle(const QString& page) {
  static const QMap<QString, QString> titles{
      {QStringLiteral("WarningTabSheet"), QStringLiteral("Предупреждение")},
      {QStringLiteral("MiscTabSheet"), QStringLiteral(" Разное")},
      {QStringLiteral("BlockAppearanceTabSheet"), QStringLiteral("Внешний вид (блоки)")},
      {QStringLiteral("ConnAppearanceTabSheet"), QStringLiteral("Связи и шины")},
      {QStringLiteral("DllTabSheet"), QStringLiteral("DLL (блоки)")},
      {QStringLiteral("EditorTabSheet"), QStringLiteral("Окно подсистемы")},
      {QStringLiteral("VarsTabSheet"), QStringLiteral(" Переменные (простые блоки)")},
      {QStringLiteral("RemarkTabSheet"), QStringLiteral("Комментарий (блоки)")},
      {QStringLiteral("AutoCompTabSheet"), QStringLiteral("Компиляция (блоки)")},
      {QStringLiteral("ConnParamsTabSheet"), QStringLiteral("Дополнительно (связи)")},
      {QStringLiteral("ClassesTabSheet"), QStringLiteral("Классы")}};
  // A page missing from the table gets its own object name as the title, so a newly added page
  // still has a readable tab.
  return titles.value(page, page);
}

// COLORREF (red in the low byte) and back.
// A system colour tag shows the palette's colour; the tag itself is kept.
QColor GroupEditColor(int32_t tag) { return ResolveColorRef(static_cast<uint32_t>(tag)); }
// The result is a plain colour with the high byte zero. For example red 255, green 128, blue 0
// gives 255 + 128 * 256 = 33023, or 0x0080FF. A system colour tag therefore does not survive a
// trip through QColor, which is why the tag is replaced only when the user picks a new colour.
int32_t GroupEditColorTag(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void PaintGroupEditSwatch(QPushButton* button, int32_t tag) {
  QPixmap swatch(30, 12);
  swatch.fill(GroupEditColor(tag));
  // The button gets an icon and no colour of its own. The icon size is set to the pixmap's 30 by
  // 12, because the style's default icon size could scale the swatch down.
  button->setIcon(QIcon(swatch));
  button->setIconSize(swatch.size());
}

// Two texts asked together (renames, assignments) in the two-line input
// dialog with its help topic; false when cancelled.
bool AskGroupEditPair(QWidget* owner, const QString (&texts)[3], const char* helpTopic,
                      QString& a, QString& b) {
  // The dialog fills these locals through pointers. The caller's strings are written only after
  // Accepted, so cancelling leaves them as they were.
  std::string first, second;
  // The captions' column 110 points wide, the values' 185.
  TTwoStringsForm dialog(owner, texts[0], texts[1], &first, texts[2], &second, helpTopic, 110, 185,
                         nullptr);
  if (ShowModalForm(&dialog) != QDialog::Accepted) return false;
  a = QString::fromStdString(first);
  b = QString::fromStdString(second);
  return true;
}

// Serves both as the label's first text and as the fallback for the key LibraryBlocksWarning, so
// the two stay the same.
constexpr const char16_t* kGroupEditLibraryWarning =
    u"Внимание! Групповая установка затрагивает параметры библиотечных блоков. Изменение "
    u"некоторых из них (структуры переменных, способа запуска и т.п.) может привести к "
    u"нарушению работы блока. Сейчас изменение важных параметров, управляющих работой блоков, "
    u"запрещено.";

// The option files' filter in the words of the interface language.
QString GroupEditOptionFilter() {
  // The egs suffix also stands in AskOptionFile as the default suffix and in SaveClicked, which
  // appends it. The three have to change together.
  return GeneralWord(gwGroupEditFiles) + QStringLiteral(" (*.egs);;") + GeneralWord(gwAllFiles) +
         QStringLiteral(" (*)");
}

}  // namespace

// A null subsystem is allowed: the window page and the selection are then not read, and the form
// shows the state as it stands after Prepare and UpdateControls.
TGroupEditForm::TGroupEditForm(QWidget* owner, uint32_t mask, TListHelper* list, TMacroBlock* subsystem)
    : QDialog(owner) {
  setObjectName(QStringLiteral("GroupEditForm"));
  setWindowTitle(QStringLiteral("Параметры выделенных объектов"));
  BuildPages();
  BuildOwnedValueControls();
  BuildButtons();
  // The texts of the interface language; what it lacks keeps the texts above.
  {
    TInterfaceGroupHolder holder;
    // The three buttons are looked up by object name, so BuildButtons has to run first and its
    // names must stay in step with these.
    TranslateForm(holder, this, findChild<QPushButton*>(QStringLiteral("OkButton")),
                  findChild<QPushButton*>(QStringLiteral("HelpButton")),
                  findChild<QPushButton*>(QStringLiteral("CancelButton")));
    // Returns the interface text for a key, or the given fallback. It holds the holder by
    // reference and must not outlive this block.
    auto text = [&holder](const char* key, const char16_t* fallback) {
      return Utf8ToUStr(InterfaceText(holder, QLatin1String(key), kTextOther, fallback));
    };
    if (auto* warning = findChild<QLabel*>(QStringLiteral("L_Warning")))
      warning->setText(text("LibraryBlocksWarning", kGroupEditLibraryWarning));
    // Rows 0 to 2 belong to renaming and rows 3 to 5 to assigning. Within each three the order is
    // window title, first caption, second caption, as AskGroupEditPair expects them.
    const std::pair<const char*, const char16_t*> pairTexts[] = {
        {"VarRename_Window", u"Переименовать"},
        {"VarRename_From", u"Старое имя:"},
        {"VarRename_To", u"Новое имя:"},
        {"VarAssign_Window", u"Присвоение"},
        {"VarAssign_VarName", u"Переменная:"},
        {"VarAssign_Value", u"Значение:"}};
    pictureEditorCaption_ = text("PictureEditor", u"Картинка: параметры выделенных блоков");
    varEditorCaption_ = text("VarEditor", u"Структура переменных");
    state_.VarsErrorPrefix = text("ErrorPrefix_Vars", u"Переменные").toStdString();
    state_.WallpaperErrorPrefix = text("ErrorPrefix_Wallpaper", u"Обои").toStdString();
    state_.PictureErrorPrefix = text("ErrorPrefix_Picture", u"Картинка").toStdString();
    state_.ConnParamsErrorPrefix =
        text("ErrorPrefix_ConnParams", u"Дополнительные параметры связи").toStdString();
    // With i = 1, renameTexts_[1] comes from row 1 (VarRename_From) and assignTexts_[1] from row 4
    // (VarAssign_VarName).
    for (int i = 0; i < 3; ++i) {
      renameTexts_[i] = text(pairTexts[i].first, pairTexts[i].second);
      assignTexts_[i] = text(pairTexts[3 + i].first, pairTexts[3 + i].second);
    }
    // BuildPages makes commentGrid_ when it meets SearchRemarkCheckBox among the controls, so that
    // record has to exist.
    commentGrid_->setHorizontalHeaderLabels({QString(), QLatin1Char(' ') + text("Col_Find", u"Найти..."),
                                             QLatin1Char(' ') + text("Col_Replace", u"Заменить на...")});
  }
  ApplyFormFonts(this, false);
  MoveFormByAltArrowsFromAnyControl(this);
  // Library blocks open on the warning page while the setting asks so.
  TDllBlockPropsHost* host = DllBlockPropsHost();
  state_.WarnLibraryBlocks = host->LibBlockPropOn();
  state_.EditingAllowed = host->ModelEditingOn();
  editor_.Prepare(subsystem, list, mask);
  if (subsystem) {
    editor_.LoadWindowPage(subsystem);
    editor_.ReadSelection(false);
  }
  // Has to come before ShowState, which copies the Enabled flags and asks the state for the
  // visible pages.
  state_.UpdateControls();
  ShowReadSelection();
  ShowState();
  // The loop only asks whether any tab is visible, since it stops at the first one found. It then
  // opens tab 0 while the warning stands and tab 1 otherwise; with no visible tab the current
  // index is left alone.
  for (int i = 0; i < pages_->count(); ++i)
    if (pages_->isTabVisible(i)) {
      pages_->setCurrentIndex(state_.Warning ? 0 : 1);
      break;
    }
}

// Makes the widget for one record and connects its change signal to ControlChanged. The lambdas
// keep a copy of the name and not the record, which they look up again when needed. The widget has
// no parent yet; the layout that BuildPages puts it in gives it one.
QWidget* TGroupEditForm::MakeControl(TGroupEditControl& c) {
  QWidget* w = nullptr;
  const QString name = c.Name;
  switch (c.Kind) {
    case K::Check: {
      auto* box = new QCheckBox(c.Caption);
      connect(box, &QCheckBox::toggled, this, [this, name] { ControlChanged(name); });
      w = box;
      break;
    }
    case K::Radio: {
      auto* radio = new QRadioButton(c.Caption);
      connect(radio, &QRadioButton::toggled, this, [this, name] { ControlChanged(name); });
      w = radio;
      break;
    }
    case K::List:
    case K::EditCombo: {
      auto* combo = new QComboBox;
      if (c.Kind == K::EditCombo) KeepTypedComboText(combo);
      // Filled before the signals are connected: the first item added to an empty combo box moves
      // the index from -1 to 0, and ControlChanged would then run on a half-built form.
      combo->addItems(c.Items);
      connect(combo, &QComboBox::currentIndexChanged, this, [this, name] { ControlChanged(name); });
      if (combo->isEditable())
        connect(combo, &QComboBox::editTextChanged, this, [this, name] { ControlChanged(name); });
      w = combo;
      break;
    }
    case K::Edit: {
      auto* edit = new QLineEdit;
      // textEdited reports the user's typing and not setText, so ShowState writing into the field
      // raises nothing here.
      connect(edit, &QLineEdit::textEdited, this, [this, name] { ControlChanged(name); });
      w = edit;
      break;
    }
    case K::Spin: {
      auto* spin = new QSpinBox;
      // Set before the connection for the same reason as the combo items: a range that leaves out
      // the initial 0, such as 5 to 50, moves the value to 5 and emits valueChanged.
      spin->setRange(c.Min, c.Max);
      connect(spin, &QSpinBox::valueChanged, this, [this, name] { ControlChanged(name); });
      w = spin;
      break;
    }
    case K::Memo: {
      auto* memo = new QPlainTextEdit;
      connect(memo, &QPlainTextEdit::textChanged, this, [this, name] { ControlChanged(name); });
      w = memo;
      break;
    }
    case K::Color: {
      auto* button = new QPushButton;
      connect(button, &QPushButton::clicked, this, [this, name, button] {
        // The other widgets are read first, because the ShowState below rewrites them from the
        // state. The colour itself lives only in the record's Pos, so it is stored there directly.
        // An invalid colour means the dialog was cancelled and the old tag stays.
        TakeState();
        TGroupEditControl* control = state_.Find(name);
        const QColor color =
            QColorDialog::getColor(GroupEditColor(control->Pos), this, QString(),
                                   QColorDialog::DontUseNativeDialog);
        if (color.isValid()) control->Pos = GroupEditColorTag(color);
        ShowState();
      });
      w = button;
      break;
    }
  }
  w->setObjectName(name);
  // ShowState and TakeState reach the widget through this map and pass over a record that has no
  // entry in it.
  widgets_.insert(name, w);
  return w;
}

void TGroupEditForm::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(pages_);
  QMap<QString, QGridLayout*>& grids = grids_;
  QMap<QString, QWidget*> pageWidgets;
  // Tabs are added in the order of GroupEditPages, so a tab's index equals its page's index in
  // that list. ShowState depends on this when it shows and hides pages.
  for (const QString& page : GroupEditPages()) {
    auto* scroll = new QScrollArea;
    auto* inner = new QWidget;
    inner->setObjectName(page);
    auto* grid = new QGridLayout(inner);
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    pages_->addTab(scroll, GroupEditPageTitle(page));
    grids.insert(page, grid);
    pageWidgets.insert(page, inner);
  }
  // The counters on the first page.
  auto* selected = new QGroupBox(QStringLiteral(" Выделено "));
  selected->setObjectName(QStringLiteral("GB_Selected"));
  auto* counts = new QFormLayout(selected);
  // The first text of each pair is the object name by which ShowState finds the label again to
  // write the count.
  const char* countNames[][2] = {{"Label2", "блоков:"},     {"Label8", "простых:"},
                                 {"Label10", "подсистем:"}, {"Label12", "входов:"},
                                 {"Label14", "выходов:"},   {"Label17", "вводов шин:"},
                                 {"Label3", "связей:"},     {"Label4", "шин:"}};
  for (const auto& entry : countNames) {
    auto* value = new QLabel(QStringLiteral("-"));
    value->setObjectName(QLatin1String(entry[0]));
    counts->addRow(QString::fromUtf8(entry[1]), value);
  }
  // Row 100 keeps the counters under the controls, whose rows count up from 2. The control rows
  // have to stay below 100 for this to hold.
  grids[QStringLiteral("MiscTabSheet")]->addWidget(selected, 100, 0, 1, 4);

  auto* warning = new QLabel(QString::fromUtf16(kGroupEditLibraryWarning));
  warning->setObjectName(QStringLiteral("L_Warning"));
  warning->setWordWrap(true);
  auto* allow = new QPushButton(QStringLiteral("Разрешить изменение параметров"));
  allow->setObjectName(QStringLiteral("B_AllowParametersEdit"));
  // The state is read first because Checked looks at the state and not at the box. The setting is
  // switched off at once, so cancelling the form later does not turn it on again. With Warning
  // cleared, UpdateControls works out anew what is enabled, and ShowState brings that to the
  // widgets before tab 1 opens.
  connect(allow, &QPushButton::clicked, this, [this] {
    TakeState();
    if (state_.Checked("NoMoreWarningCheckBox")) DllBlockPropsHost()->SwitchLibBlockPropOff();
    state_.Warning = false;
    state_.UpdateControls();
    ShowState();
    pages_->setCurrentIndex(1);
  });
  grids[QStringLiteral("WarningTabSheet")]->addWidget(warning, 0, 0, 1, 4);
  grids[QStringLiteral("WarningTabSheet")]->addWidget(allow, 1, 0);

  QMap<QString, QButtonGroup*> radioGroups;
  // Maps a placed control's name to its grid row. Owned controls are entered as well, so a control
  // may belong to one that is itself owned and still land in the same row.
  QMap<QString, int> rowOf;
  QMap<int, int> nextColumn;  // per row: where the next value control goes
  QMap<QString, QGroupBox*> frames;
  // Starts at 2 because the warning page already uses rows 0 and 1. One counter serves all pages,
  // so a page's row numbers have gaps; empty grid rows take no height.
  int row = 2;
  for (TGroupEditControl& c : state_.Controls()) {
    QWidget* w = MakeControl(c);
    if (c.Kind == K::Radio) {
      // One group per Group name, made at its first radio button. It makes the buttons exclusive
      // by that name, whichever frame or page they stand in.
      QButtonGroup*& group = radioGroups[c.Group];
      if (!group) group = new QButtonGroup(this);
      group->addButton(static_cast<QRadioButton*>(w));
    }
    QGridLayout* grid = grids.value(c.Page);
    if (!c.Frame.isEmpty()) {
      // The first control naming a frame creates the box, on that control's page; later ones line
      // up beside it. Framed controls are not entered in rowOf, so they cannot serve as the owner
      // of a later control.
      QGroupBox*& frame = frames[c.Frame];
      if (!frame) {
        frame = new QGroupBox;
        frame->setObjectName(c.Frame);
        new QHBoxLayout(frame);
        grid->addWidget(frame, row++, 0, 1, 4);
      }
      frame->layout()->addWidget(w);
      continue;
    }
    // An owned control goes into its owner's row, in the next free column from 1 on. The owner has
    // to come earlier in the list; otherwise the control falls through and gets a row of its own.
    if (!c.Owner.isEmpty() && rowOf.contains(c.Owner)) {
      const int at = rowOf.value(c.Owner);
      const int column = nextColumn.value(at, 1);
      nextColumn.insert(at, column + 1);
      grid->addWidget(w, at, column);
      rowOf.insert(c.Name, at);
      // The buttons that go beside their list.
      QPushButton* beside = nullptr;
      if (c.Name == QLatin1String("LayerComboBox")) {
        beside = new QPushButton(QStringLiteral("Текущий"));
        beside->setObjectName(QStringLiteral("CurLayerButton"));
        connect(beside, &QPushButton::clicked, this, &TGroupEditForm::CurLayerButtonClick);
      } else if (c.Name == QLatin1String("DllNameComboBox32") || c.Name == QLatin1String("DllNameComboBox64")) {
        const int which = c.Name.endsWith(QLatin1String("64")) ? 1 : 0;
        beside = new QPushButton(QStringLiteral("Обзор..."));
        beside->setObjectName(which ? QStringLiteral("DllBrowseButton64") : QStringLiteral("DllBrowseButton32"));
        connect(beside, &QPushButton::clicked, this, [this, which] { DllBrowseButtonClick(which); });
      }
      if (beside) {
        // Overwrites the column + 1 stored above, as the button takes a column too. For example a
        // combo box in column 1 puts its button in column 2, and the next control of that row goes
        // to column 3.
        nextColumn.insert(at, column + 2);
        grid->addWidget(beside, at, column + 1);
      }
      // The grid step reads "<x> X <y>".
      if (c.Name == QLatin1String("GridXUpDown")) {
        auto* times = new QLabel(QStringLiteral("X"));
        times->setObjectName(QStringLiteral("Label16"));
        nextColumn.insert(at, column + 2);
        grid->addWidget(times, at, column + 1);
      }
      continue;
    }
    // The subsystem window's own reactions stand under their heading.
    if (c.Name == QLatin1String("DllWinMouseCheckBox"))
      grid->addWidget(new QLabel(QStringLiteral(" Реакции окна подсистемы (при отсутствии реакции блоков) ")),
                      row++, 0, 1, 4);
    rowOf.insert(c.Name, row);
    grid->addWidget(w, row++, 0);
    // Each of these two boxes gets a list and an add/delete button pair in the rows beneath it.
    // Both sets share this code, and renames chooses the texts, the member pointers and the
    // handlers.
    if (c.Name == QLatin1String("VarRenameCheckBox") || c.Name == QLatin1String("VarSetCheckBox")) {
      const bool renames = c.Name == QLatin1String("VarRenameCheckBox");
      auto* list = new QListWidget;
      list->setObjectName(renames ? QStringLiteral("VarRenameListBox") : QStringLiteral("VarSetListBox"));
      auto* frame = new TButtonsHorz_AX_Frame;
      frame->setObjectName(renames ? QStringLiteral("ButtonsHorz_AX_Frame1")
                                   : QStringLiteral("ButtonsHorz_AX_Frame2"));
      frame->AddButton->setToolTip(renames ? QStringLiteral("Новое переименование")
                                           : QStringLiteral("Новое присвоение"));
      frame->DeleteButton->setToolTip(renames ? QStringLiteral("Отменить переименование")
                                              : QStringLiteral("Отменить присвоение"));
      QToolButton* add = frame->AddButton;
      QToolButton* del = frame->DeleteButton;
      grid->addWidget(list, row++, 0, 1, 4);
      grid->addWidget(frame, row++, 0);
      (renames ? renameList_ : assignList_) = list;
      (renames ? renameButtons_ : assignButtons_) = frame;
      connect(add, &QToolButton::clicked, this, renames ? &TGroupEditForm::AskRename : &TGroupEditForm::AskAssignment);
      connect(del, &QToolButton::clicked, this, [this, renames, list] {
        // The list's row is used directly as the index into both KeyList and ValueList, so the
        // lines must keep the order of the pairs. With nothing selected the row is -1 and nothing
        // is removed.
        const int at = list->currentRow();
        TStringPairs& pairs = renames ? state_.Renames : state_.Assignments;
        if (at < 0 || at >= pairs.Count()) return;
        pairs.KeyList.removeAt(at);
        pairs.ValueList.removeAt(at);
        ShowState();
      });
      // Whether Delete is enabled depends on the selected row, so a new selection redraws the
      // state. ShowState refills the list with its signals blocked and does not come back here.
      connect(list, &QListWidget::currentRowChanged, this, [this] { ShowState(); });
    }
    if (c.Name == QLatin1String("SearchRemarkCheckBox")) {
      // Column 0 is the narrow fixed column; the header is the table's own.
      commentGrid_ = new QTableWidget(1, 3);
      commentGrid_->setObjectName(QStringLiteral("SGCommentSearch"));
      commentGrid_->setHorizontalHeaderLabels(
          {QString(), QStringLiteral(" Найти..."), QStringLiteral(" Заменить на...")});
      commentGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      commentGrid_->setColumnWidth(0, 12);
      commentGrid_->setDragDropMode(QAbstractItemView::NoDragDrop);
      grid->addWidget(commentGrid_, row++, 0, 1, 4);
      connect(commentGrid_, &QTableWidget::cellChanged, this, [this] { CommentCellChanged(); });
      connect(commentGrid_, &QTableWidget::currentCellChanged, this, [this] { ShowCommentButtons(); });
      auto* buttons = new TButtonsHorz_AUDX_Frame;
      buttons->setObjectName(QStringLiteral("ButtonsHorz_AUDX_Frame1"));
      buttons->AddButton->setToolTip(QStringLiteral("Добавить поиск/замену"));
      buttons->UpButton->setToolTip(QStringLiteral("Наверх"));
      buttons->DownButton->setToolTip(QStringLiteral("Вниз"));
      buttons->DeleteButton->setToolTip(QStringLiteral("Удалить поиск/замену"));
      connect(buttons->AddButton, &QToolButton::clicked, this, &TGroupEditForm::CommentAddClick);
      connect(buttons->UpButton, &QToolButton::clicked, this, &TGroupEditForm::CommentUpClick);
      connect(buttons->DownButton, &QToolButton::clicked, this, &TGroupEditForm::CommentDownClick);
      connect(buttons->DeleteButton, &QToolButton::clicked, this, &TGroupEditForm::CommentDeleteClick);
      commentButtons_ = buttons;
      grid->addWidget(buttons, row++, 0);
    }
  }
  (void)pageWidgets;

  // The "?" beside the boxes the warning locks: why they are locked.
  const std::pair<const char*, const char*> locked[] = {{"Button1", "VarStructCheckBox"},
                                                        {"Button2", "DoubleClickCheckBox"},
                                                        {"Button3", "ModelStartCheckBox"},
                                                        {"Button7", "DrawTypeCheckBox"}};
  // Runs after all controls are placed, because a widget has its parent and layout only then. A
  // box that is not among the controls is skipped.
  for (const auto& [name, box] : locked) {
    QWidget* w = widgets_.value(QLatin1String(box));
    if (!w || !w->parentWidget() || !w->parentWidget()->layout()) continue;
    auto* why = new QPushButton(QStringLiteral("?"));
    why->setObjectName(QLatin1String(name));
    why->setFixedWidth(why->sizeHint().height());
    QLayout* holder = w->parentWidget()->layout();
    if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
      // In a grid the "?" goes into the box's own row, found from its position, in column 4, just
      // past the columns 0 to 3 that the frames and lists span. A box inside a frame has a plain
      // horizontal layout, and the button is appended there instead.
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
      grid->addWidget(why, row, 4);
    } else {
      holder->addWidget(why);
    }
    connect(why, &QPushButton::clicked, this, [this] {
      MessageBoxByKey("LibBlocksEditForbidden",
                      u"Изменение важных для работы параметров библиотечных блоков сейчас запрещено",
                      nullptr, 48);
      // Tab 0 carries the button that allows the changes.
      pages_->setCurrentIndex(0);
    });
  }
}

void TGroupEditForm::BuildButtons() {
  auto* row = new QHBoxLayout;
  auto add = [this, row](const char* name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    row->addWidget(button);
    return button;
  };
  QPushButton* load = add("OptLoadButton", QStringLiteral("Загрузить..."));
  QPushButton* save = add("OptSaveButton", QStringLiteral("Сохранить..."));
  QPushButton* menuButton = add("B_Menu", QStringLiteral("..."));
  row->addStretch(1);
  QPushButton* help = add("HelpButton", QStringLiteral("Справка"));
  // Without a help file the button is hidden but still made, so the constructor can find it for
  // TranslateForm.
  help->setVisible(SysWinShellHost().HelpFileExists());
  connect(help, &QPushButton::clicked, this, &TGroupEditForm::HelpButtonClick);
  QPushButton* ok = add("OkButton", QStringLiteral("OK"));
  QPushButton* cancel = add("CancelButton", QStringLiteral("Отмена"));
  ok->setDefault(true);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* all = menu->addAction(QStringLiteral("Включить все"));
  all->setObjectName(QStringLiteral("M_SelectAll"));
  QAction* none = menu->addAction(QStringLiteral("Выключить все"));
  none->setObjectName(QStringLiteral("M_DeselectAll"));
  connect(all, &QAction::triggered, this, &TGroupEditForm::SelectAllCommon);
  connect(none, &QAction::triggered, this, &TGroupEditForm::DeselectAll);
  connect(menuButton, &QPushButton::clicked, this,
          [menu, menuButton] { menu->popup(menuButton->mapToGlobal(QPoint(0, 0))); });
  connect(load, &QPushButton::clicked, this, &TGroupEditForm::LoadClicked);
  connect(save, &QPushButton::clicked, this, &TGroupEditForm::SaveClicked);
  connect(ok, &QPushButton::clicked, this, &TGroupEditForm::OkClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Relies on BuildPages having set a QVBoxLayout as the form's layout, so it cannot run before
  // it.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Writes the whole state to the widgets. It reads nothing back, so a caller that may have unread
// input calls TakeState first, or that input is overwritten.
void TGroupEditForm::ShowState() {
  if (showing_) return;
  showing_ = true;
  for (const TGroupEditControl& c : state_.Controls()) {
    QWidget* w = widgets_.value(c.Name);
    if (!w) continue;
    // Silences this widget only. Checking a radio button also unchecks another one in its group,
    // whose signal still goes out; ControlChanged drops it because showing_ is set.
    const QSignalBlocker block(w);
    w->setEnabled(c.Enabled);
    switch (c.Kind) {
      case K::Check:
      case K::Radio:
        // In an exclusive group Qt ignores unchecking the button that is on. The switch happens
        // when the loop reaches the newly checked one, so the order of the records does not
        // matter.
        static_cast<QAbstractButton*>(w)->setChecked(c.Checked);
        break;
      case K::List: {
        auto* combo = static_cast<QComboBox*>(w);
        if (combo->count() != c.Items.size() || (combo->count() > 0 && combo->itemText(0) != c.Items.value(0))) {
          combo->clear();
          combo->addItems(c.Items);
        }
        // Comes after the refill, which resets the index. A Pos of -1 shows no choice, and
        // TakeState reads it back as -1.
        combo->setCurrentIndex(c.Pos);
        break;
      }
      case K::EditCombo:
        static_cast<QComboBox*>(w)->setEditText(c.Text);
        break;
      case K::Edit:
        // Equal text is not written again: setText would move the cursor to the end while the user
        // types in the middle. The memo below is compared for the same reason.
        if (static_cast<QLineEdit*>(w)->text() != c.Text) static_cast<QLineEdit*>(w)->setText(c.Text);
        break;
      case K::Spin:
        // The spin box clamps a Pos outside Min to Max, and the next TakeState carries the clamped
        // value into the state.
        static_cast<QSpinBox*>(w)->setValue(c.Pos);
        break;
      case K::Memo:
        if (static_cast<QPlainTextEdit*>(w)->toPlainText() != c.Text)
          static_cast<QPlainTextEdit*>(w)->setPlainText(c.Text);
        break;
      case K::Color:
        w->setProperty("Tag", c.Pos);
        PaintGroupEditSwatch(static_cast<QPushButton*>(w), c.Pos);
        break;
    }
  }
  const QStringList& pages = GroupEditPages();
  // Page i of the list is tab i, as BuildPages added them.
  for (int i = 0; i < pages.size() && i < pages_->count(); ++i)
    SetPageShown(pages_, i, state_.PageVisible(pages[i]));

  const TGroupEditCounts& n = state_.Counts;
  const std::pair<const char*, int32_t> counts[] = {
      {"Label2", n.Blocks},       {"Label8", n.Simple},   {"Label10", n.Subsystems},
      {"Label12", n.Inputs},      {"Label14", n.Outputs}, {"Label17", n.BusPorts},
      {"Label3", n.Connections},  {"Label4", n.Buses}};
  for (const auto& [name, count] : counts)
    if (auto* label = findChild<QLabel*>(QLatin1String(name)))
      label->setText(count == 0 ? QStringLiteral("-") : QString::number(count));

  auto fillList = [this](QListWidget* list, const QStringList& lines, const char* box,
                         TButtonsHorz_AX_Frame* buttons) {
    if (!list) return;
    const QSignalBlocker block(list);
    // The selected row is kept across the refill and cut to the new length. For example, deleting
    // row 2 of three lines leaves two, so min(2, 1) selects row 1. An empty list gives -1, and
    // Delete is then disabled.
    const int current = list->currentRow();
    list->clear();
    list->addItems(lines);
    list->setCurrentRow(std::min(current, static_cast<int>(lines.size()) - 1));
    const bool on = state_.Checked(box) && state_.Enabled(box);
    if (buttons) buttons->SetButtons(on, on && list->currentRow() >= 0);
  };
  fillList(renameList_, state_.RenameLines(), "VarRenameCheckBox", renameButtons_);
  fillList(assignList_, state_.AssignmentLines(), "VarSetCheckBox", assignButtons_);
  if (commentGrid_) {
    const QSignalBlocker block(commentGrid_);
    commentGrid_->setRowCount(static_cast<int>(state_.CommentRows.size()));
    for (int r = 0; r < commentGrid_->rowCount(); ++r) {
      const auto& pair = state_.CommentRows[static_cast<size_t>(r)];
      // Rows added by setRowCount have no items yet, so they are made here on first use. The item
      // in column 0 is enabled but neither selectable nor editable, which makes that column a
      // fixed margin.
      if (!commentGrid_->item(r, 0)) {
        auto* fixed = new QTableWidgetItem;
        fixed->setFlags(Qt::ItemIsEnabled);
        commentGrid_->setItem(r, 0, fixed);
      }
      for (int col = 1; col < 3; ++col) {
        const QString& text = col == 1 ? pair.first : pair.second;
        QTableWidgetItem* item = commentGrid_->item(r, col);
        if (!item) commentGrid_->setItem(r, col, item = new QTableWidgetItem);
        if (item->text() != text) item->setText(text);
      }
    }
    commentGrid_->setEnabled(state_.Checked("SearchRemarkCheckBox") && state_.Enabled("SearchRemarkCheckBox"));
  }
  // Called while showing_ is still set, so a change signal it causes in a control is not taken for
  // the user's.
  ShowOwnedValues();
  showing_ = false;
  ShowCommentButtons();
}

// The reverse of ShowState, for values only: Enabled flags and page visibility are decided in the
// state and never read from the widgets. The owned values are fetched last.
void TGroupEditForm::TakeState() {
  for (TGroupEditControl& c : state_.Controls()) {
    QWidget* w = widgets_.value(c.Name);
    if (!w) continue;
    switch (c.Kind) {
      case K::Check:
      case K::Radio:
        c.Checked = static_cast<QAbstractButton*>(w)->isChecked();
        break;
      case K::List:
        c.Pos = static_cast<QComboBox*>(w)->currentIndex();
        break;
      case K::EditCombo:
        c.Text = static_cast<QComboBox*>(w)->currentText();
        break;
      case K::Edit:
        c.Text = static_cast<QLineEdit*>(w)->text();
        break;
      case K::Spin:
        c.Pos = static_cast<QSpinBox*>(w)->value();
        break;
      case K::Memo:
        c.Text = static_cast<QPlainTextEdit*>(w)->toPlainText();
        break;
      case K::Color:
        break;  // kept in the state
    }
  }
  PullOwnedValues();
}

// Every control's change arrives here. All widgets are read, the rule for the changed control runs
// on the state, and the result is shown, so one box can switch others. A click that moves a radio
// choice comes here twice, once for each button that toggled; the second pass just reads the state
// again.
void TGroupEditForm::ControlChanged(const QString& name) {
  if (showing_) return;
  TakeState();
  // Keeps the Latin-1 bytes alive for the state methods below, which are given a bare pointer into
  // them.
  const QByteArray key = name.toLatin1();
  if (name == QLatin1String("PictureCheckBox"))
    state_.PictureBoxClicked();
  else if (name == QLatin1String("SimpleDispCheckBox"))
    state_.SimpleDispBoxClicked();
  else if (name == QLatin1String("RemarkCheckBox") || name == QLatin1String("AddRemarkCheckBox") ||
           name == QLatin1String("SearchRemarkCheckBox"))
    state_.RemarkBoxClicked(key.constData());
  else if (name == QLatin1String("ACOnCheckBox") || name == QLatin1String("ACOffCheckBox"))
    state_.AutoCompBoxClicked(key.constData());
  else if (name == QLatin1String("ACModuleComboBox"))
    ModuleChanged();
  else
    state_.UpdateControls();
  ShowState();
}

void TGroupEditForm::CommentCellChanged() {
  if (showing_) return;
  // The pairs are rebuilt from the whole grid, so the changed cell need not be known. A cell
  // without an item counts as empty text. KeepEmptyCommentRow may change the number of rows, and
  // ShowState then resizes the grid to match.
  state_.CommentRows.clear();
  for (int r = 0; r < commentGrid_->rowCount(); ++r) {
    auto text = [this, r](int col) {
      QTableWidgetItem* item = commentGrid_->item(r, col);
      return item ? item->text() : QString();
    };
    state_.CommentRows.emplace_back(text(1), text(2));
  }
  state_.KeepEmptyCommentRow();
  ShowState();
}

void TGroupEditForm::SelectAllCommon() {
  // Reading many objects may take a while.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TakeState();
  // The constructor reads the selection with false; this command asks the same reader with true.
  // The widgets are taken over first, so the reading starts from what the form shows.
  editor_.ReadSelection(true);
  ShowReadSelection();
  ShowState();
  QApplication::restoreOverrideCursor();
}

void TGroupEditForm::DeselectAll() {
  TakeState();
  state_.UncheckSetBoxes();
  ShowState();
}

namespace {

void GroupEditBlankNameMessage() {
  MessageBoxByKeyFmt(kGroupEditWarningIcon, "VarNameCantBeBlank", u"Введено пустое имя переменной",
                     nullptr);
}

}  // namespace

// Kept apart from AskRename so that a pair can be added without the dialog. A rejected pair brings
// the blank name message and leaves the lists on the form as they are.
void TGroupEditForm::AddRename(const QString& from, const QString& to) {
  if (!state_.AddRename(from, to)) {
    GroupEditBlankNameMessage();
    return;
  }
  ShowState();
}

void TGroupEditForm::AddAssignment(const QString& name, const QString& value) {
  if (!state_.AddAssignment(name, value)) {
    GroupEditBlankNameMessage();
    return;
  }
  ShowState();
}

void TGroupEditForm::AskRename() {
  QString from, to;
  // Cancelling the dialog adds nothing and shows no message.
  if (AskGroupEditPair(this, renameTexts_, "m_TSI_VarRen", from, to)) AddRename(from, to);
}

void TGroupEditForm::AskAssignment() {
  QString name, value;
  if (AskGroupEditPair(this, assignTexts_, "m_TSI_VarSet", name, value)) AddAssignment(name, value);
}

namespace {

// A message of the group "Messages" naming the file.
void GroupEditFileMessage(const char* key, const char16_t* defaultText, const QString& fileName) {
  // The local string keeps the bytes behind c_str() alive until the message box returns. The list
  // holds the placeholder and its replacement and ends with a null.
  const std::string name = fileName.toStdString();
  const char* const list[] = {"%s", name.c_str(), nullptr};
  MessageBoxByKeyFmt(kGroupEditErrorIcon, key, defaultText, list);
}

// The folder and the name the option dialogs start from: the last ones
// chosen in either while the program runs.
QString& OptionFolder() {
  // A function-local static: it starts empty, is shared by all instances of the form, and is
  // assigned through the returned reference.
  static QString folder;
  return folder;
}
QString& OptionSaveName() {
  static QString name;
  return name;
}

}  // namespace

// The file is read into state_, so the state first takes what the widgets show. The form is
// redrawn after a failed load too, and so shows whatever the loader left in the state. With
// showMessages false a failure is reported by the return value alone.
bool TGroupEditForm::LoadOptions(const QString& fileName, bool showMessages) {
  TakeState();
  const TGroupEditLoadResult result = LoadGroupEditOptions(fileName, state_);
  PushOwnedValues();
  ShowState();
  if (showMessages) {
    if (result == TGroupEditLoadResult::NotFound)
      GroupEditFileMessage("FileNotFound", u"Файл \"%s\" не существует", fileName);
    else if (result == TGroupEditLoadResult::BadFormat)
      GroupEditFileMessage("FileBadFormatMsg", u"Неверный формат файла:\n%s", fileName);
    else if (result == TGroupEditLoadResult::ReadError)
      GroupEditFileMessage("FileReadErrorMsg", u"Ошибка чтения файла:\n%s", fileName);
  }
  return result == TGroupEditLoadResult::Ok;
}

bool TGroupEditForm::SaveOptions(const QString& fileName) {
  TakeState();
  if (SaveGroupEditOptions(fileName, state_)) return true;
  // Unlike LoadOptions, a failure here is always reported to the user as well as returned.
  GroupEditFileMessage("FileWriteErrorMsg", u"Ошибка записи файла:\n%s", fileName);
  return false;
}

QString TGroupEditForm::SchemeFolder() {
  const QString file = SchemeFilePath.FileName.GetUnicode();
  // A scheme without a file name gives an empty folder, which OptionDialogStart hands on to
  // DialogStartFolder.
  return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

QString TGroupEditForm::OptionDialogStart(bool save) {
  const QString folder = DialogStartFolder(OptionFolder(), SchemeFolder());
  if (!save || OptionSaveName().isEmpty()) return folder;
  // With folder "D:/sets" and name "a.egs" a save starts at "D:/sets/a.egs" and a load at
  // "D:/sets". Without a folder the name stands alone.
  return folder.isEmpty() ? OptionSaveName() : folder + u'/' + OptionSaveName();
}

// An empty result means that the user cancelled or chose nothing; both callers then stop without
// touching the remembered folder.
QString TGroupEditForm::AskOptionFile(bool save, const QString& start) {
  TFileDialog dialog(this,
                     save ? QStringLiteral("Сохранение установок") : QStringLiteral("Загрузка установок"),
                     start, GroupEditOptionFilter());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The dialog's own overwrite question then asks about the file written.
  dialog.setDefaultSuffix(QStringLiteral("egs"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!ExecuteCommonDialog(&dialog) || ChosenFileNames(dialog).isEmpty()) return QString();
  return ChosenFileName(dialog);
}

void TGroupEditForm::LoadClicked() {
  // ChooseOptionFile, when set, stands in for the file dialog and gets the same start path. As
  // with the dialog, an empty answer ends the command.
  const QString name = ChooseOptionFile ? ChooseOptionFile(false, OptionDialogStart(false))
                                         : AskOptionFile(false, OptionDialogStart(false));
  if (name.isEmpty()) return;
  // Remembered before loading, so the next dialog starts here even when the file turns out to be
  // unreadable.
  OptionFolder() = QFileInfo(name).absolutePath();
  OptionSaveName() = QFileInfo(name).fileName();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LoadOptions(name, true);
  QApplication::restoreOverrideCursor();
}

void TGroupEditForm::SaveClicked() {
  QString name = ChooseOptionFile ? ChooseOptionFile(true, OptionDialogStart(true))
                                   : AskOptionFile(true, OptionDialogStart(true));
  if (name.isEmpty()) return;
  // A name from ChooseOptionFile has not passed through the dialog's default suffix. "set" becomes
  // "set.egs", while "set.v2" already has a suffix and stays as it is.
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".egs");
  OptionFolder() = QFileInfo(name).absolutePath();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SaveOptions(name);
  QApplication::restoreOverrideCursor();
}

void TGroupEditForm::OkClicked() {
  TakeState();
  // Covers the user who ticked the box but confirms without pressing the button that allows
  // changes. That button clears Warning, so after it the setting is not switched a second time
  // here.
  if (state_.Warning && state_.Checked("NoMoreWarningCheckBox") && LibBlockEditWarning())
    DllBlockPropsHost()->SwitchLibBlockPropOff();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList errors;
  editor_.ApplyWithUndo(errors);
  QApplication::restoreOverrideCursor();
  // Shown after the wait cursor is gone, since the user has to work with the list. Errors do not
  // keep the form open: it is accepted either way.
  if (!errors.isEmpty()) MainFormServices()->ShowErrorList(errors);
  accept();
}
