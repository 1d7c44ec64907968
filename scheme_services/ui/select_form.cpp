#include "scheme_services/ui/select_form.h"

#include <QKeyEvent>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <new>

#include "editor/sys_win_shell_host.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/ui/check_list_box.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "foundation/ui/typed_combo_text.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"
#include "scheme/macro_block.h"
#include "scheme/ui/var_type_frame.h"
#include "scheme_services/criteria_matcher.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/ui/class_list_frame.h"
#include "scheme_services/selection_criteria_text.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"

TSelectForm* SelectForm = nullptr;

namespace {

using K = TCriteriaControlKind;

QString SelectFormText(const char16_t* text) { return QString::fromUtf16(text); }

QGroupBox* NewGroup(QWidget* parent, const char* name, const char16_t* caption) {
  return Named(new QGroupBox(SelectFormText(caption), parent), name);
}

QString SelectFormWord(TInterfaceGroupHolder& holder, const char* key, const char16_t* defaultText) {
  return Utf8ToUStr(InterfaceText(holder, QLatin1String(key), kTextOther, defaultText));
}

QString JoinedNames(const QStringList& names) { return names.join(QLatin1Char(',')); }

}  // namespace

QWidget* TSelectForm::Register(QWidget* control, const char* name) {
  control->setObjectName(QLatin1String(name));
  controls_[QLatin1String(name)] = control;
  return control;
}

QCheckBox* TSelectForm::Box(QWidget* parent, const char* name, const char16_t* caption) {
  auto* box = new QCheckBox(SelectFormText(caption), parent);
  Register(box, name);
  if (parent->layout()) parent->layout()->addWidget(box);
  return box;
}

QRadioButton* TSelectForm::Radio(QWidget* parent, const char* name, const char16_t* caption) {
  auto* radio = new QRadioButton(SelectFormText(caption), parent);
  // The criteria keep the groups; Qt's auto-exclusion would fight them.
  radio->setAutoExclusive(false);
  Register(radio, name);
  if (parent->layout()) parent->layout()->addWidget(radio);
  return radio;
}

QComboBox* TSelectForm::List(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  Register(list, name);
  if (parent->layout()) parent->layout()->addWidget(list);
  return list;
}

QComboBox* TSelectForm::Combo(QWidget* parent, const char* name) {
  QComboBox* combo = List(parent, name);
  KeepTypedComboText(combo);
  return combo;
}

QWidget* TSelectForm::Control(const QString& name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

TSelectForm::TSelectForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Выделить"));
  CentreOnScreenWhenShown(this);
  PageControl = Named(new QTabWidget(this), "PageControl");
  BuildGeneralPage();
  BuildAdditionalPage();
  BuildErrorsPage();
  BuildCompilationPage();
  BuildClassesPage();

  OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
  OkButton->setDefault(true);
  CancelButton = Named(new QPushButton(QStringLiteral("Отмена"), this), "CancelButton");
  OptLoadButton = Named(new QPushButton(QStringLiteral("Загрузить..."), this), "OptLoadButton");
  OptSaveButton = Named(new QPushButton(QStringLiteral("Сохранить..."), this), "OptSaveButton");
  ResetButton = Named(new QPushButton(QStringLiteral("Сброс"), this), "ResetButton");
  HelpButton = Named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {OptLoadButton, OptSaveButton, ResetButton}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {OkButton, CancelButton, HelpButton}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, OkButton, HelpButton, CancelButton);
  ApplyFormFonts(this, true);
  MoveFormByAltArrowsFromAnyControl(this);
  titleRoot_ = SelectFormWord(holder, "Window_RootSysSel", u"Выделить в главной системе");
  titleAny_ = SelectFormWord(holder, "Window_AnySysSel", u"Выделить в %NAME");
  titleSearch_ = SelectFormWord(holder, "Window_Search", u"Выборка для поиска блоков");
  paramTitle_ = SelectFormWord(holder, "ConnParamWin_Title", u"Параметр связи");
  paramName_ = SelectFormWord(holder, "ConnParamWin_Name", u"Имя:");
  paramValue_ = SelectFormWord(holder, "ConnParamWin_Value", u"Значение:");
  SGCommentSearch->setHorizontalHeaderLabels({SelectFormWord(holder, "Col_Search", u"Поиск")});

  const QString filter = GeneralWord(gwCritFiles) +
                         QStringLiteral(" (*.sel);;") +
                         GeneralWord(gwAllFiles) +
                         QStringLiteral(" (*)");
  OptOpenDialog = Named(new TFileDialog(this, QStringLiteral("Загрузка установок")), "OptOpenDialog");
  OptOpenDialog->setNameFilter(filter);
  OptOpenDialog->setFileMode(QFileDialog::ExistingFile);
  OptOpenDialog->setDefaultSuffix(QStringLiteral("sel"));
  OptSaveDialog = Named(new TFileDialog(this, QStringLiteral("Сохранение установок")), "OptSaveDialog");
  OptSaveDialog->setNameFilter(filter);
  OptSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  OptSaveDialog->setDefaultSuffix(QStringLiteral("sel"));

  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
  connect(OptSaveButton, &QPushButton::clicked, this, [this] { OptSaveButtonClick(); });
  connect(OptLoadButton, &QPushButton::clicked, this, [this] { OptLoadButtonClick(); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  connect(BSourceType, &QPushButton::clicked, this, [this] { BSourceTypeClick(); });
  connect(BIOType, &QPushButton::clicked, this, [this] { BIOTypeClick(); });
  connect(B_AddFragment, &QPushButton::clicked, this, [this] { AddFragmentClick(); });
  connect(B_DeleteFragment, &QPushButton::clicked, this, [this] { DeleteFragmentClick(); });
  connect(B_AddParam, &QPushButton::clicked, this, [this] { AddParamClick(); });
  connect(B_DeleteParam, &QPushButton::clicked, this, [this] { DeleteParamClick(); });
  connect(SGCommentSearch, &QTableWidget::cellChanged, this,
          [this](int row, int) { FragmentCellChanged(row); });
  connect(SGCommentSearch, &QTableWidget::currentCellChanged, this, [this] { EnableControls(); });
  connect(ConnparamListBox, &QListWidget::currentRowChanged, this, [this] { EnableControls(); });
  auto followChecks = [this](QListWidget* list, std::vector<bool>& checks) {
    connect(list, &QListWidget::itemChanged, this, [this, list, &checks](QListWidgetItem* item) {
      if (showing_) return;
      const int row = list->row(item);
      if (row >= 0 && static_cast<size_t>(row) < checks.size())
        checks[static_cast<size_t>(row)] = item->checkState() == Qt::Checked;
      EnableControls();
    });
  };
  followChecks(CLBLayersList, criteria_.LayerChecks);
  followChecks(ClassList, criteria_.ClassChecks);
  ConnectRegistryControls();

  RecallCriteria(criteria_);
  ShowCriteria();
}

TSelectForm::~TSelectForm() {
  RememberCriteria(criteria_);
  if (SelectForm == this) SelectForm = nullptr;
}

void TSelectForm::BuildGeneralPage() {
  auto* page = Named(new QWidget(PageControl), "Tab_General");
  PageControl->addTab(page, QStringLiteral("Основные параметры"));
  auto* grid = new QGridLayout(page);

  QGroupBox* action = NewGroup(page, "GB_SelectAction", u" Способ выделения ");
  new QVBoxLayout(action);
  Radio(action, "RBSelect", u"Сделать выделенными");
  Radio(action, "RBAddToSelection", u"Добавить к выделению");
  Radio(action, "RBRemoveFromSelection", u"Исключить из выделения");

  QGroupBox* objects = NewGroup(page, "GB_ObjectsToSelect", u" Выделить ");
  new QVBoxLayout(objects);
  Box(objects, "CBBlocks", u"Блоки:");
  Box(objects, "CBSimpleBlocks", u"Простые блоки");
  Box(objects, "CBSystems", u"Подсистемы");
  Box(objects, "CBExtInputs", u"Внешние входы");
  Box(objects, "CBExtOutputs", u"Внешние выходы");
  Box(objects, "CBPorts", u"Вводы шин");
  Box(objects, "CBConns", u"Связи");
  Box(objects, "CBBuses", u"Шины");

  QGroupBox* layers = NewGroup(page, "GB_Layers", u" Слои ");
  new QVBoxLayout(layers);
  Box(layers, "CBLayers", u"Только на слоях:");
  CLBLayersList = new TCheckListBox(layers);
  Register(CLBLayersList, "CLBLayersList");
  layers->layout()->addWidget(CLBLayersList);

  QGroupBox* blocks = NewGroup(page, "GB_Blocks", u" Блоки ");
  new QVBoxLayout(blocks);
  Box(blocks, "CBBlockMask", u"По шаблону имени блока:");
  blocks->layout()->addWidget(Register(new QLineEdit(blocks), "EBlockMask"));
  Box(blocks, "CBDllName", u"По файлу DLL:");
  Combo(blocks, "CmBDllName");
  Box(blocks, "CBDllFun", u"По функции DLL:");
  Combo(blocks, "CmBDllFunc");
  Box(blocks, "CBBlockUsingStruct", u"Использующие структуру:");
  List(blocks, "CmBBlockStruct");

  QGroupBox* conns = NewGroup(page, "GB_Connections", u" Связи ");
  new QVBoxLayout(conns);
  Box(conns, "CBSourceType", u"По типу источника данных:");
  BSourceType = new QPushButton(QStringLiteral("(нет)"), conns);
  Register(BSourceType, "BSourceType");
  conns->layout()->addWidget(BSourceType);
  Box(conns, "CBConnStyle", u"По стилю:");
  List(conns, "CmBConnStyle");
  Box(conns, "CBConnState", u"По состоянию:");
  Box(conns, "CBConnStateOn", u"Включенные");
  Box(conns, "CBConnStateOff", u"Выключенные");

  QGroupBox* buses = NewGroup(page, "GB_Buses", u" Шины ");
  new QVBoxLayout(buses);
  Box(buses, "CBBusMask", u"По шаблону имени шины:");
  buses->layout()->addWidget(Register(new QLineEdit(buses), "EBusMask"));
  Box(buses, "CBBusUsingStruct", u"Использующие структуру:");
  List(buses, "CmBBusStruct");
  Box(buses, "CBBusStyle", u"По стилю:");
  List(buses, "CmBBusStyle");

  grid->addWidget(action, 0, 0);
  grid->addWidget(objects, 1, 0);
  grid->addWidget(layers, 2, 0);
  grid->addWidget(blocks, 0, 1, 2, 1);
  grid->addWidget(conns, 2, 1);
  grid->addWidget(buses, 0, 2, 3, 1);
}

void TSelectForm::BuildAdditionalPage() {
  auto* page = Named(new QWidget(PageControl), "Tab_Additional");
  PageControl->addTab(page, QStringLiteral("Дополнительно"));
  auto* grid = new QGridLayout(page);

  QGroupBox* remark = NewGroup(page, "GB_Remark", u" Комментарий блока ");
  new QVBoxLayout(remark);
  Box(remark, "CBComment", u"Выделять блоки с комментарием:");
  Radio(remark, "RBCommentOr", u"Содержащим один из фрагментов");
  Radio(remark, "RBCommentAnd", u"Содержащим все фрагменты");
  SGCommentSearch = new QTableWidget(0, 1, remark);
  Register(SGCommentSearch, "SGCommentSearch");
  SGCommentSearch->setHorizontalHeaderLabels({QStringLiteral("Поиск")});
  SGCommentSearch->horizontalHeader()->setStretchLastSection(true);
  remark->layout()->addWidget(SGCommentSearch);
  auto* fragmentButtons = Named(new QWidget(remark), "ButtonFrame_Remark");
  auto* fragmentRow = new QHBoxLayout(fragmentButtons);
  B_AddFragment = Named(new QPushButton(QStringLiteral("+"), fragmentButtons), "B_AddFragment");
  B_AddFragment->setToolTip(QStringLiteral("Добавить фрагмент для поиска"));
  B_DeleteFragment = Named(new QPushButton(QStringLiteral("−"), fragmentButtons), "B_DeleteFragment");
  B_DeleteFragment->setToolTip(QStringLiteral("Удалить фрагмент"));
  fragmentRow->addWidget(B_AddFragment);
  fragmentRow->addWidget(B_DeleteFragment);
  fragmentRow->addStretch();
  remark->layout()->addWidget(fragmentButtons);
  Box(remark, "CBCommentCase", u"С учетом регистра");

  QGroupBox* hidden = NewGroup(page, "GB_Hidden", u" Принудительно скрытые объекты");
  new QVBoxLayout(hidden);
  Box(hidden, "CBHidden", u"Выделять по признаку скрытости:");
  List(hidden, "CmBHidden");

  QGroupBox* look = NewGroup(page, "GB_BlockAppearance", u" Внешний вид блока ");
  new QVBoxLayout(look);
  Box(look, "CBPictureExists", u"По наличию картинки:");
  List(look, "CmBPictureExists");
  Box(look, "CBDrawer", u"По способу рисования:");
  List(look, "CmBDrawer");

  QGroupBox* links = NewGroup(page, "GB_BlockConnections", u" Наличие соединений ");
  new QVBoxLayout(links);
  Box(links, "CBBlockLinks", u"Выделять блоки по подключению:");
  List(links, "CmBBlockLinks");

  QGroupBox* start = NewGroup(page, "GB_BlockStart", u" Запуск модели блока ");
  new QVBoxLayout(start);
  Box(start, "CBModelStart", u"Выделять блоки по способу запуска:");
  List(start, "CmBModelStart");

  QGroupBox* io = NewGroup(page, "GB_IOTypes", u" Внешние входы и выходы ");
  new QVBoxLayout(io);
  Box(io, "CBIOType", u"По типу:");
  BIOType = new QPushButton(QStringLiteral("(нет)"), io);
  Register(BIOType, "BIOType");
  io->layout()->addWidget(BIOType);

  QGroupBox* params = NewGroup(page, "GB_ConnParams", u" Параметры связей ");
  new QVBoxLayout(params);
  Box(params, "CBConnParam", u"Выделить по значениям параметров:");
  List(params, "CmBConnParamMode");
  Box(params, "CBConnParamWild", u"Использовать метасимволы");
  ConnparamListBox = new QListWidget(params);
  Register(ConnparamListBox, "ConnparamListBox");
  params->layout()->addWidget(ConnparamListBox);
  auto* paramButtons = Named(new QWidget(params), "ButtonFrame_ConnParam");
  auto* paramRow = new QHBoxLayout(paramButtons);
  B_AddParam = Named(new QPushButton(QStringLiteral("+"), paramButtons), "B_AddParam");
  B_DeleteParam = Named(new QPushButton(QStringLiteral("−"), paramButtons), "B_DeleteParam");
  paramRow->addWidget(B_AddParam);
  paramRow->addWidget(B_DeleteParam);
  paramRow->addStretch();
  params->layout()->addWidget(paramButtons);

  grid->addWidget(remark, 0, 0, 3, 1);
  grid->addWidget(hidden, 0, 1);
  grid->addWidget(look, 1, 1);
  grid->addWidget(links, 2, 1);
  grid->addWidget(start, 0, 2);
  grid->addWidget(io, 1, 2);
  grid->addWidget(params, 2, 2);
}

void TSelectForm::BuildErrorsPage() {
  auto* page = Named(new QWidget(PageControl), "Tab_Errors");
  PageControl->addTab(page, QStringLiteral("Ошибки"));
  auto* column = new QVBoxLayout(page);
  QGroupBox* dll = NewGroup(page, "GB_BlockDllState", u" Выделение блоков по состоянию функции DLL ");
  new QVBoxLayout(dll);
  Box(dll, "CBDllErrors", u"Выделять только блоки с ошибками:");
  Box(dll, "CBDllErrorVar", u"Блоки, функция отклика которых не совместима со структурой переменных");
  Box(dll, "CBDllErrorFunc", u"Блоки, функция отклика которых не найдена в библиотеке");
  Box(dll, "CBDllErrorLib", u"Блоки, для которых не найдена библиотека");
  QGroupBox* conns = NewGroup(page, "GB_ConnErrors", u" Выделение связей с ошибками подключения ");
  new QVBoxLayout(conns);
  Box(conns, "CBConnErrors", u"Выделять только связи с ошибками подключения:");
  Box(conns, "CBConnErrorTypes",
      u"Недопустимое соединение (несовместимые типы или несколько источников)");
  Box(conns, "CBConnErrorMissing", u"Одна из соединяемых переменных не найдена");
  column->addWidget(dll);
  column->addWidget(conns);
  column->addStretch();
}

void TSelectForm::BuildCompilationPage() {
  auto* page = Named(new QWidget(PageControl), "Tab_Compilation");
  PageControl->addTab(page, QStringLiteral("Автокомпиляция"));
  auto* column = new QVBoxLayout(page);
  QGroupBox* group = NewGroup(page, "GB_Compilation", u"");
  new QVBoxLayout(group);
  Box(group, "CBAutoComp", u"Выделять блоки, функция которых компилируется автоматически:");
  Box(group, "CBAutoCompAll", u"Все автокомпилируемые блоки");
  Box(group, "CBAutoCompModule", u"По используемому модулю компиляции:");
  Box(group, "CBAutoCompMName", u"По названию модуля:");
  List(group, "CmBAutoCompMName");
  Box(group, "CBAutoCompDllName", u"По файлу DLL модуля:");
  Combo(group, "CmBAutoCompDllName");
  Box(group, "CBAutoCompDllFunc", u"По функции DLL модуля:");
  Combo(group, "CmBAutoCompDllFunc");
  Box(group, "CBAutoCompModel", u"По имени модели:");
  Combo(group, "CmBAutoCompModel");
  Box(group, "CBAutoCompModelMask", u"Использовать метасимволы");
  column->addWidget(group);
  column->addStretch();
}

void TSelectForm::BuildClassesPage() {
  auto* page = Named(new QWidget(PageControl), "Tab_Classes");
  PageControl->addTab(page, QStringLiteral("Классы"));
  auto* column = new QVBoxLayout(page);
  QGroupBox* group = NewGroup(page, "GB_Classes", u"");
  new QVBoxLayout(group);
  Box(group, "CB_Classes", u"Выделять объекты, принадлежащие");
  List(group, "CmBClassMode");
  Fr_ClassListEdit1 = new TFr_ClassListEdit(group);
  Register(Fr_ClassListEdit1, "Fr_ClassListEdit1");
  ClassList = Fr_ClassListEdit1->CheckListBox1;
  // The criteria pick among the scheme's classes; they do not edit them.
  Fr_ClassListEdit1->SB_ClassesEdit->hide();
  // The frame's own buttons change its list; the criteria follow it.
  for (QPushButton* button : {Fr_ClassListEdit1->SB_AllOn, Fr_ClassListEdit1->SB_AllOff})
    connect(button, &QPushButton::clicked, this, [this] { TakeClassFrame(); });
  group->layout()->addWidget(Fr_ClassListEdit1);
  L_ClassesCount = new QLabel(QStringLiteral("Число классов:"), group);
  Register(L_ClassesCount, "L_ClassesCount");
  group->layout()->addWidget(L_ClassesCount);
  auto* count = new QSpinBox(group);
  count->setRange(0, 32767);
  Register(count, "UD_ClassesCount");
  group->layout()->addWidget(count);
  column->addWidget(group);
  column->addStretch();
}

void TSelectForm::ConnectRegistryControls() {
  for (const TCriteriaControl& entry : criteria_.Controls()) {
    QWidget* widget = Control(QLatin1String(entry.Name));
    const char* name = entry.Name;
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      connect(box, &QCheckBox::clicked, this, [this, name](bool on) {
        criteria_.SetChecked(name, on);
        ShowCriteria();
      });
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      connect(radio, &QRadioButton::clicked, this, [this, name] {
        criteria_.SetChecked(name, true);
        ShowCriteria();
      });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      if (combo->isEditable())
        connect(combo, &QComboBox::editTextChanged, this, [this, name](const QString& text) {
          if (!showing_) criteria_.SetText(name, text);
        });
      else
        connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int index) {
          if (showing_) return;
          criteria_.SetPos(name, index);
          ShowCriteria();
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
        if (!showing_) criteria_.SetText(name, text);
      });
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      connect(spin, &QSpinBox::valueChanged, this, [this, name](int value) {
        if (!showing_) criteria_.SetPos(name, value);
      });
    }
  }
}

void TSelectForm::ShowCriteria() {
  showing_ = true;
  for (const TCriteriaControl& entry : criteria_.Controls()) {
    QWidget* widget = Control(QLatin1String(entry.Name));
    if (!widget) continue;
    const QSignalBlocker blocker(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setChecked(entry.Checked);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QStringList shown;
      for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
      if (shown != entry.Items) {
        combo->clear();
        combo->addItems(entry.Items);
      }
      if (combo->isEditable())
        combo->setEditText(entry.Text);
      else
        combo->setCurrentIndex(entry.Pos);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (edit->text() != entry.Text) edit->setText(entry.Text);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      spin->setValue(entry.Pos);
    }
  }
  auto showChecks = [](QListWidget* list, const QStringList& items, const std::vector<bool>& checks) {
    const QSignalBlocker blocker(list);
    if (list->count() != items.size()) {
      list->clear();
      for (const QString& item : items) {
        auto* row = new QListWidgetItem(item, list);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
      }
    }
    for (int i = 0; i < list->count(); ++i) {
      list->item(i)->setText(items[i]);
      const bool on = static_cast<size_t>(i) < checks.size() && checks[static_cast<size_t>(i)];
      list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
  };
  showChecks(CLBLayersList, criteria_.LayerItems, criteria_.LayerChecks);
  ShowClassFrame();
  BSourceType->setText(criteria_.SourceType.empty()
                           ? QStringLiteral("(нет)")
                           : TypeStringDisplayText(criteria_.SourceType, criteria_.SourceStruct));
  BIOType->setText(criteria_.PortType.empty()
                       ? QStringLiteral("(нет)")
                       : TypeStringDisplayText(criteria_.PortType, criteria_.PortStruct));
  ShowFragments();
  ShowParams();
  const int classesPage = PageControl->indexOf(findChild<QWidget*>(QStringLiteral("Tab_Classes")));
  SetPageShown(PageControl, classesPage, criteria_.ClassesShown());
  showing_ = false;
  EnableControls();
}

void TSelectForm::ShowFragments() {
  const QSignalBlocker blocker(SGCommentSearch);
  SGCommentSearch->setRowCount(static_cast<int>(criteria_.CommentRows.size()));
  for (int row = 0; row < SGCommentSearch->rowCount(); ++row) {
    QTableWidgetItem* cell = SGCommentSearch->item(row, 0);
    if (!cell) SGCommentSearch->setItem(row, 0, cell = new QTableWidgetItem);
    cell->setText(criteria_.CommentRows[row]);
  }
}

void TSelectForm::ShowParams() {
  const QSignalBlocker blocker(ConnparamListBox);
  const int current = ConnparamListBox->currentRow();
  ConnparamListBox->clear();
  for (qsizetype i = 0; i < criteria_.ParamNames.size() && i < criteria_.ParamValues.size(); ++i)
    ConnparamListBox->addItem(criteria_.ParamNames[i] + QStringLiteral(" = ") +
                              criteria_.ParamValues[i]);
  if (current < ConnparamListBox->count()) ConnparamListBox->setCurrentRow(current);
}

void TSelectForm::ShowClassFrame() {
  // The frame lists the scheme's classes; the checks are the criteria's.
  Fr_ClassListEdit1->LoadNames();
  for (int i = 0; i < ClassList->count(); ++i) {
    const int at = criteria_.ClassItems.indexOf(ClassList->item(i)->text());
    const bool on = at >= 0 && static_cast<size_t>(at) < criteria_.ClassChecks.size() &&
                    criteria_.ClassChecks[static_cast<size_t>(at)];
    ClassList->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  // A click on a row then changes the criteria's entry of that row.
  if (criteria_.ClassesShown()) TakeClassChecks();
}

void TSelectForm::TakeClassFrame() {
  TakeClassChecks();
  EnableControls();
}

void TSelectForm::TakeClassChecks() {
  criteria_.ClassItems.clear();
  criteria_.ClassChecks.clear();
  for (int i = 0; i < ClassList->count(); ++i) {
    criteria_.ClassItems << ClassList->item(i)->text();
    criteria_.ClassChecks.push_back(ClassList->item(i)->checkState() == Qt::Checked);
  }
}

void TSelectForm::EnableControls() {
  for (const auto& [name, widget] : controls_)
    widget->setEnabled(criteria_.Enabled(name.toLatin1().constData()));
  OkButton->setEnabled(criteria_.CanApply());
  B_AddFragment->setEnabled(criteria_.Enabled("SGCommentSearch"));
  const int row = SGCommentSearch->currentRow();
  B_DeleteFragment->setEnabled(criteria_.Checked("CBComment") && row >= 0 &&
                               SGCommentSearch->rowCount() > 1 &&
                               row != SGCommentSearch->rowCount() - 1);
  B_AddParam->setEnabled(criteria_.Enabled("ConnparamListBox"));
  B_DeleteParam->setEnabled(criteria_.Enabled("ConnparamListBox") &&
                            ConnparamListBox->count() > 0 && ConnparamListBox->currentRow() >= 0);
  Fr_ClassListEdit1->SetListEnabled(criteria_.Enabled("Fr_ClassListEdit1"));
  const bool countMode = criteria_.Pos("CmBClassMode") == cmClassCount;
  Fr_ClassListEdit1->setVisible(!countMode);
  L_ClassesCount->setVisible(countMode);
  Control(QStringLiteral("UD_ClassesCount"))->setVisible(countMode);
}

void TSelectForm::FragmentCellChanged(int row) {
  if (row < 0) return;
  while (criteria_.CommentRows.size() <= row) criteria_.CommentRows << QString();
  QTableWidgetItem* cell = SGCommentSearch->item(row, 0);
  criteria_.CommentRows[row] = cell ? cell->text() : QString();
  // The grid always ends with an empty row for typing.
  if (!criteria_.CommentRows.last().isEmpty()) criteria_.CommentRows << QString();
  ShowFragments();
  EnableControls();
}

void TSelectForm::AddFragmentClick() {
  const int row = SGCommentSearch->currentRow();
  if (row < 0)
    criteria_.CommentRows.append(QString());
  else
    criteria_.CommentRows.insert(row, QString());
  ShowFragments();
  EnableControls();
  SGCommentSearch->setFocus();
}

void TSelectForm::DeleteFragmentClick() {
  const int row = SGCommentSearch->currentRow();
  if (row < 0 || row >= criteria_.CommentRows.size() - 1) return;
  criteria_.CommentRows.removeAt(row);
  criteria_.KeepEmptyCommentRow();
  ShowFragments();
  EnableControls();
  SGCommentSearch->setFocus();
}

bool TSelectForm::AddParamPair(const QString& name, const QString& value) {
  if (name.trimmed().isEmpty()) {
    const std::u16string caption = windowTitle().toStdU16String();
    MessageBoxByKey("ConnExtParameterNameCantBeBlank", u"Введено пустое имя параметра",
                    caption.c_str(), 48);
    return false;
  }
  criteria_.ParamNames << name.trimmed();
  criteria_.ParamValues << value.trimmed();
  ShowParams();
  EnableControls();
  return true;
}

void TSelectForm::AddParamClick() {
  QDialog input(this);
  input.setObjectName(QStringLiteral("TTwoStringsForm"));
  input.setWindowTitle(paramTitle_);
  auto* name = Named(new QLineEdit(&input), "Edit1");
  auto* value = Named(new QLineEdit(&input), "Edit2");
  auto* form = new QFormLayout(&input);
  form->addRow(paramName_, name);
  form->addRow(paramValue_,
               value);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &input);
  connect(buttons, &QDialogButtonBox::accepted, &input, [&input] { input.done(kIdOk); });
  connect(buttons, &QDialogButtonBox::rejected, &input, [&input] { input.done(kIdCancel); });
  form->addRow(buttons);
  if (ShowModalForm(&input) == kIdOk) AddParamPair(name->text(), value->text());
}

void TSelectForm::DeleteParamClick() {
  const int row = ConnparamListBox->currentRow();
  if (row < 0 || row >= criteria_.ParamNames.size()) return;
  criteria_.ParamNames.removeAt(row);
  criteria_.ParamValues.removeAt(row);
  ShowParams();
  EnableControls();
}

bool TSelectForm::ChooseType(QPushButton* button, std::string& type, std::string& structName) {
  const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
  // A chooser that cannot be made is reported and the type stays; the
  // user's scheme is never at stake for it.
  std::unique_ptr<TVarTypeSelForm> chooser;
  try {
    chooser = std::make_unique<TVarTypeSelForm>(this, structName, type, at.y(), at.x());
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(false);
    return false;
  }
  if (ShowModalForm(chooser.get()) != kIdOk) return false;
  chooser->VarTypeFrame1->GetTypeText(type, structName);
  // A structure the scheme knows is stored with its own members.
  if (!structName.empty() && !type.empty())
    if (TStructVar* known = SchemeStructTypes.FindByName(structName)) {
      type.pop_back();
      type += known->TypeText();
    }
  return true;
}

void TSelectForm::BSourceTypeClick() {
  if (ChooseType(BSourceType, criteria_.SourceType, criteria_.SourceStruct)) ShowCriteria();
}

void TSelectForm::BIOTypeClick() {
  if (ChooseType(BIOType, criteria_.PortType, criteria_.PortStruct)) ShowCriteria();
}

void TSelectForm::ResetButtonClick() {
  criteria_.Reset();
  ShowCriteria();
}

void TSelectForm::OptSaveButtonClick() {
  if (!ExecuteCommonDialog(OptSaveDialog) || ChosenFileNames(*OptSaveDialog).isEmpty()) return;
  const QString file = ChosenFileName(*OptSaveDialog);
  OptOpenDialog->setDirectory(QFileInfo(file).absolutePath());
  OptSaveDialog->setDirectory(QFileInfo(file).absolutePath());
  SaveCriteriaFileReporting(file, criteria_, true);
}

void TSelectForm::OptLoadButtonClick() {
  if (!ExecuteCommonDialog(OptOpenDialog) || ChosenFileNames(*OptOpenDialog).isEmpty()) return;
  const QString file = ChosenFileName(*OptOpenDialog);
  OptOpenDialog->setDirectory(QFileInfo(file).absolutePath());
  OptSaveDialog->setDirectory(QFileInfo(file).absolutePath());
  OptSaveDialog->selectFile(QFileInfo(file).fileName());
  LoadCriteriaFileReporting(file, criteria_, true);
  ShowCriteria();
}

void TSelectForm::HelpButtonClick() {
  static const char* const kPageSuffixes[] = {"", "Extra", "Errors", "AC", "Classes"};
  const int page = PageControl->currentIndex();
  std::string topic = "m_SelectCrit";
  if (page >= 0 && page < static_cast<int>(std::size(kPageSuffixes))) topic += kPageSuffixes[page];
  SysWinShellHost().OpenHelpTopic(topic);
  if (HelpButton->hasFocus()) CancelButton->setFocus();
}

void TSelectForm::OkButtonClick() {
  if (!OkButton->isEnabled()) return;
  if (!criteria_.SearchMode) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int32_t marked = ApplyCriteriaToSubsystem(criteria_);
    QApplication::restoreOverrideCursor();
    if (marked == 0) {
      const std::u16string caption = windowTitle().toStdU16String();
      MessageBoxByKey("ObjectNotFoundByCrit", u"Ни один объект не удовлетворяет критериям выделения",
                      caption.c_str(), 64);
    }
  }
  done(kIdOk);
}

void TSelectForm::showEvent(QShowEvent* event) {
  HelpButton->setVisible(HelpTopicAvailable != 0);
  // Every interactive use starts by replacing the selection.
  criteria_.SetChecked("RBSelect", true);
  for (const QString& name : savedLayers_.split(QLatin1Char(','), Qt::SkipEmptyParts))
    TSelectionCriteria::CheckItemByName(criteria_.LayerItems, criteria_.LayerChecks, name);
  for (const QString& name : savedClasses_.split(QLatin1Char(','), Qt::SkipEmptyParts))
    TSelectionCriteria::CheckItemByName(criteria_.ClassItems, criteria_.ClassChecks, name);
  PageControl->setCurrentIndex(0);
  ShowCriteria();
  // The criteria files are looked for beside the scheme.
  if (!SchemeFilePath.NoFile && !SchemeFilePath.FileName.IsEmpty()) {
    const QString folder = QFileInfo(SchemeFilePath.FileName.GetUnicode()).absolutePath();
    OptOpenDialog->setDirectory(folder);
    OptSaveDialog->setDirectory(folder);
  }
  QDialog::showEvent(event);
}

void TSelectForm::done(int result) {
  savedLayers_ = JoinedNames(TSelectionCriteria::CheckedItems(criteria_.LayerItems, criteria_.LayerChecks));
  savedClasses_ = JoinedNames(TSelectionCriteria::CheckedItems(criteria_.ClassItems, criteria_.ClassChecks));
  QDialog::done(result);
}

bool TSelectForm::Run(TMacroBlock* subsystem) {
  if (!subsystem) return false;
  criteria_.SearchMode = false;
  criteria_.PrepareLists(subsystem);
  if (subsystem->Parent == nullptr) {
    setWindowTitle(titleRoot_);
  } else {
    QString title = titleAny_;
    title.replace(QStringLiteral("%NAME"), Utf8ToUStr(subsystem->GetFullName()));
    setWindowTitle(title);
  }
  SelectForm = this;
  const int result = ShowModalForm(this);
  SelectForm = nullptr;
  return result == kIdOk;
}

void TSelectForm::EditSearchCriteria() {
  // The lists first, then the criteria the search will use, so that their
  // classes and list choices show.
  criteria_.SearchMode = true;
  criteria_.PrepareLists(nullptr);
  RecallCriteria(criteria_);
  setWindowTitle(titleSearch_);
  const std::string snapshot = WriteCriteriaText(criteria_);
  ShowCriteria();
  SelectForm = this;
  const int result = ShowModalForm(this);
  SelectForm = nullptr;
  if (result != kIdOk) {
    ReadCriteriaText(criteria_, snapshot, QString());
    ShowCriteria();
  }
}

void TSelectForm::keyPressEvent(QKeyEvent* event) {
  if (FormKeyHelpButton(this, HelpButton, event)) return;
  QDialog::keyPressEvent(event);
}
