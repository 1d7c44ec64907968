/*
 * Builds and runs the dialog that creates an example record or edits an existing one. The
 * constructor lays out three pages, translates them, fills the lists from the examples, loads the
 * edited record and connects the signals last, so that the filling starts no handlers. While the
 * dialog is open, the Updating flag keeps changes made by code from being handled like the user's.
 * OK gathers the widgets into one input structure, has it checked, asks before a changed key is
 * accepted and then hands it over for saving; the handlers here leave the example list itself
 * alone.
 */
#include "library/ui/example_edit_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/key_state.h"
#include "foundation/own_copy_arguments.h"
#include "foundation/path_macros.h"
#include "foundation/ui/typed_combo_text.h"
#include "foundation/utf_codec.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "interface_texts/ui/two_strings_form.h"
#include "library/example_edit_save.h"
#include "platform/file_dialog_filters.h"
#include "platform/message_box_flags.h"
#include "platform/native_file_names.h"
#include "platform/process_launch.h"
#include "platform/readable_file.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"
#include "platform/virtual_keys.h"

namespace {

// Marks tree rows added in this dialog. Only these can be renamed or deleted; rows that come from
// the existing examples have no such data, which reads as false.
constexpr int kExampleRowAddedRole = Qt::UserRole + 1;

// Sets the flag for one scope and then restores the earlier value, not false. FillSeeAlsoList
// relies on this when the constructor calls it: Updating was already true and must still be true
// afterwards.
class TExampleEditUpdating {
 public:
  explicit TExampleEditUpdating(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~TExampleEditUpdating() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};

// Converts case while the text is still a QString, so Cyrillic letters are folded too. The filter
// and the titles both pass through here, which makes the search ignore case.
std::string UpperExampleText(const QString& text) { return text.toUpper().toUtf8().toStdString(); }

QString ExampleBaseWithExtension(const TExampleRecord& example) {
  return example.UiBaseName + QStringLiteral(".ui");
}

// On failure loaded is false and the text empty; an empty file also gives empty text, but with
// loaded true. A leading UTF-8 byte order mark is dropped.
QString LoadExampleTextFile(const QString& path, bool* loaded) {
  QFile file;
  *loaded = OpenReadableFile(file, path);
  if (!*loaded) return QString();
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return QString::fromUtf8(bytes);
}

// The group is both the suggested value and the result, while the category starts empty. The
// dialog gets pointers to the local strings, so these have to outlive it. Unless it ends with
// kIdOk, the caller's two values stay untouched.
bool ExampleAskCategoryDefault(QWidget* owner, const QString& caption, const QString& groupLabel,
                               const QString& categoryLabel, const QStringList& groups,
                               QString& group, QString& category) {
  std::string first = group.toStdString();
  std::string second;
  const std::string choices = groups.join(u'\n').toStdString();
  TTwoStringsForm dialog(owner, caption, groupLabel, &first, categoryLabel, &second, std::string(),
                         110, 300, choices.c_str());
  if (ShowModalForm(&dialog) != kIdOk) return false;
  group = QString::fromStdString(first);
  category = QString::fromStdString(second);
  return true;
}

}  // namespace

// A null reference means a new example. The pointer to the examples is kept and read by later
// handlers, so the list must outlive the dialog. The order below matters: lists first, then the
// edited record, then the similar examples, and the signals at the end.
TExampleEditForm::TExampleEditForm(QWidget* owner, const std::string& emptyCategoryText,
                                   const std::string* reference, TExampleRecords* examples)
    : QDialog(owner) {
  setObjectName(QStringLiteral("TExampleEditForm"));
  CentreOnScreenWhenShown(this);
  setFont(FormFont());
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1, 1);

  // The ".ui" file and identifier page.
  Tab_FileTopic = Named(new QWidget, "Tab_FileTopic");
  PageControl1->addTab(Tab_FileTopic, QStringLiteral("Файл UI"));
  auto* fileLayout = new QVBoxLayout(Tab_FileTopic);
  auto* gbFile = Named(new QGroupBox(QStringLiteral(" Файл UI и идентификатор в нем "), Tab_FileTopic),
                       "GB_UIFileAndTopic");
  auto* gbFileGrid = new QGridLayout(gbFile);
  gbFileGrid->addWidget(Named(new QLabel(QStringLiteral("Файл UI:"), gbFile), "L_UIFile"), 0, 0);
  ComboBox1 = Named(new QComboBox(gbFile), "ComboBox1");
  KeepTypedComboText(ComboBox1);
  gbFileGrid->addWidget(ComboBox1, 0, 1);
  Button4 = Named(new QPushButton(QStringLiteral("Обзор..."), gbFile), "Button4");
  gbFileGrid->addWidget(Button4, 0, 2);
  gbFileGrid->addWidget(Named(new QLabel(QStringLiteral("Идентификатор:"), gbFile), "L_UIIdentifier"),
                        1, 0);
  Edit9 = Named(new QLineEdit(gbFile), "Edit9");
  gbFileGrid->addWidget(Edit9, 1, 1, 1, 2);
  fileLayout->addWidget(gbFile);
  auto* gbReference = Named(
      new QGroupBox(QStringLiteral(" Существующие файлы UI и идентификаторы (для справки) "),
                    Tab_FileTopic),
      "GB_Reference");
  auto* gbReferenceGrid = new QGridLayout(gbReference);
  gbReferenceGrid->addWidget(Named(new QLabel(QStringLiteral("Файлы:"), gbReference), "L_Files"), 0, 0);
  gbReferenceGrid->addWidget(
      Named(new QLabel(QStringLiteral("Идентификаторы в выбранном файле:"), gbReference),
            "L_Identifiers"),
      0, 1);
  ListBox1 = Named(new QListWidget(gbReference), "ListBox1");
  ListBox1->setSortingEnabled(true);
  ListBox2 = Named(new QListWidget(gbReference), "ListBox2");
  ListBox2->setSortingEnabled(true);
  gbReferenceGrid->addWidget(ListBox1, 1, 0);
  gbReferenceGrid->addWidget(ListBox2, 1, 1);
  fileLayout->addWidget(gbReference, 1);

  // The scheme page.
  Tab_Scheme = Named(new QWidget, "Tab_Scheme");
  PageControl1->addTab(Tab_Scheme, QStringLiteral("Файл схемы"));
  auto* schemeLayout = new QVBoxLayout(Tab_Scheme);
  auto* gbScheme = Named(new QGroupBox(QStringLiteral(" Файл схемы "), Tab_Scheme), "GB_SchemeFile");
  auto* gbSchemeGrid = new QGridLayout(gbScheme);
  gbSchemeGrid->addWidget(Named(new QLabel(QStringLiteral("Файл схемы:"), gbScheme), "L_SchemeFile"),
                          0, 0);
  Edit3 = Named(new QLineEdit(gbScheme), "Edit3");
  gbSchemeGrid->addWidget(Edit3, 0, 1, 1, 3);
  Button3 = Named(new QPushButton(QStringLiteral("Обзор..."), gbScheme), "Button3");
  B_LoadScheme = Named(new QPushButton(QStringLiteral("Загрузить"), gbScheme), "B_LoadScheme");
  B_FileExplorer = Named(new QPushButton(QStringLiteral("Проводник"), gbScheme), "B_FileExplorer");
  gbSchemeGrid->addWidget(Button3, 1, 1);
  gbSchemeGrid->addWidget(B_LoadScheme, 1, 2);
  gbSchemeGrid->addWidget(B_FileExplorer, 1, 3);
  schemeLayout->addWidget(gbScheme);
  auto* gbParams = Named(new QGroupBox(QStringLiteral(" Дополнительные параметры "), Tab_Scheme),
                         "GB_AdditionalParams");
  auto* gbParamsGrid = new QGridLayout(gbParams);
  CB_SelectBlockByName =
      Named(new QCheckBox(QStringLiteral("Выделить блок по имени"), gbParams), "CB_SelectBlockByName");
  L_FullBlockName = Named(new QLabel(QStringLiteral("Полное имя блока:"), gbParams), "L_FullBlockName");
  Edit4 = Named(new QLineEdit(gbParams), "Edit4");
  CB_SelectBlockByFunc = Named(
      new QCheckBox(QStringLiteral("Выделить блок по функции модели"), gbParams), "CB_SelectBlockByFunc");
  L_DLLName = Named(new QLabel(QStringLiteral("Имя файла DLL:"), gbParams), "L_DLLName");
  Edit5 = Named(new QLineEdit(gbParams), "Edit5");
  L_FunctionName = Named(new QLabel(QStringLiteral("Имя функции модели:"), gbParams), "L_FunctionName");
  Edit6 = Named(new QLineEdit(gbParams), "Edit6");
  CB_AdditionalKeys = Named(
      new QCheckBox(QStringLiteral("Дополнительные параметры запуска ZPX"), gbParams), "CB_AdditionalKeys");
  L_AdditionalKeys = Named(new QLabel(QStringLiteral("Параметры:"), gbParams), "L_AdditionalKeys");
  Edit7 = Named(new QLineEdit(gbParams), "Edit7");
  CB_AutoRun = Named(
      new QCheckBox(QStringLiteral("Запускать расчет при загрузке из списка примеров"), gbParams),
      "CB_AutoRun");
  gbParamsGrid->addWidget(CB_SelectBlockByName, 0, 0, 1, 2);
  gbParamsGrid->addWidget(L_FullBlockName, 1, 0);
  gbParamsGrid->addWidget(Edit4, 1, 1);
  gbParamsGrid->addWidget(CB_SelectBlockByFunc, 2, 0, 1, 2);
  gbParamsGrid->addWidget(L_DLLName, 3, 0);
  gbParamsGrid->addWidget(Edit5, 3, 1);
  gbParamsGrid->addWidget(L_FunctionName, 4, 0);
  gbParamsGrid->addWidget(Edit6, 4, 1);
  gbParamsGrid->addWidget(CB_AdditionalKeys, 5, 0, 1, 2);
  gbParamsGrid->addWidget(L_AdditionalKeys, 6, 0);
  gbParamsGrid->addWidget(Edit7, 6, 1);
  gbParamsGrid->addWidget(CB_AutoRun, 7, 0, 1, 2);
  schemeLayout->addWidget(gbParams);
  schemeLayout->addStretch();

  // The description page.
  Tab_Description = Named(new QWidget, "Tab_Description");
  PageControl1->addTab(Tab_Description, QStringLiteral("Описание примера"));
  auto* descrLayout = new QGridLayout(Tab_Description);
  auto* gbName = Named(new QGroupBox(QStringLiteral(" Название примера "), Tab_Description), "GB_Name");
  auto* gbNameLayout = new QHBoxLayout(gbName);
  gbNameLayout->addWidget(
      Named(new QLabel(QStringLiteral("Название примера в списке:"), gbName), "L_ExampleName"));
  Edit1 = Named(new QLineEdit(gbName), "Edit1");
  gbNameLayout->addWidget(Edit1, 1);
  descrLayout->addWidget(gbName, 0, 0, 1, 2);
  auto* gbCategories = Named(new QGroupBox(QStringLiteral(" Категории "), Tab_Description), "GB_Categories");
  auto* gbCategoriesLayout = new QVBoxLayout(gbCategories);
  CatFrame = Named(new QTreeWidget(gbCategories), "CatFrame");
  CatFrame->setHeaderHidden(true);
  CatFrame->setProperty("EmptyText", Utf8StrToUnicode(emptyCategoryText));
  gbCategoriesLayout->addWidget(CatFrame, 1);
  auto* categoryButtons = new QHBoxLayout;
  B_Add = Named(new QPushButton(QStringLiteral("+"), gbCategories), "B_Add");
  B_Add->setToolTip(QStringLiteral("Добавить категорию"));
  B_EditName = Named(new QPushButton(QStringLiteral("…"), gbCategories), "B_EditName");
  B_EditName->setToolTip(QStringLiteral("Изменить название категории"));
  B_Delete = Named(new QPushButton(QStringLiteral("−"), gbCategories), "B_Delete");
  B_Delete->setToolTip(QStringLiteral("Удалить категорию"));
  categoryButtons->addWidget(B_Add);
  categoryButtons->addWidget(B_EditName);
  categoryButtons->addWidget(B_Delete);
  categoryButtons->addStretch();
  gbCategoriesLayout->addLayout(categoryButtons);
  descrLayout->addWidget(gbCategories, 1, 0);
  auto* gbSeeAlso = Named(new QGroupBox(QStringLiteral(" Похожие примеры "), Tab_Description), "GB_SeeAlso");
  auto* gbSeeAlsoLayout = new QGridLayout(gbSeeAlso);
  gbSeeAlsoLayout->addWidget(Named(new QLabel(QStringLiteral("Фильтр:"), gbSeeAlso), "L_Filter"), 0, 0);
  Edit8 = Named(new QLineEdit(gbSeeAlso), "Edit8");
  gbSeeAlsoLayout->addWidget(Edit8, 0, 1);
  B_ClearFilter = Named(new QPushButton(QStringLiteral("×"), gbSeeAlso), "B_ClearFilter");
  B_ClearFilter->setToolTip(QStringLiteral("Очистить фильтр"));
  gbSeeAlsoLayout->addWidget(B_ClearFilter, 0, 2);
  CheckListBox1 = Named(new QListWidget(gbSeeAlso), "CheckListBox1");
  // Without this policy the list would not send customContextMenuRequested, and PopupMenu1 would
  // never open.
  CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  gbSeeAlsoLayout->addWidget(CheckListBox1, 1, 0, 1, 3);
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  M_ResetAll = Named(PopupMenu1->addAction(QStringLiteral("Сбросить все")), "M_ResetAll");
  descrLayout->addWidget(gbSeeAlso, 1, 1);
  auto* gbDescr = Named(new QGroupBox(QStringLiteral(" Краткое описание примера "), Tab_Description),
                        "GB_ExampleDescriprion");
  auto* gbDescrGrid = new QGridLayout(gbDescr);
  gbDescrGrid->addWidget(Named(new QLabel(QStringLiteral("Файл описания:"), gbDescr), "L_DescriptionFile"),
                         0, 0);
  Edit2 = Named(new QLineEdit(gbDescr), "Edit2");
  gbDescrGrid->addWidget(Edit2, 0, 1);
  B_Browse = Named(new QPushButton(QStringLiteral("Обзор..."), gbDescr), "B_Browse");
  gbDescrGrid->addWidget(B_Browse, 0, 2);
  Memo1 = Named(new QPlainTextEdit(gbDescr), "Memo1");
  // The text is for reading only; it is filled from the description file named in Edit2.
  Memo1->setReadOnly(true);
  gbDescrGrid->addWidget(Memo1, 1, 0, 1, 3);
  descrLayout->addWidget(gbDescr, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  Button1 = Named(new QPushButton(GeneralWord(gwOKButton), this), "Button1");
  Button1->setDefault(true);
  Button2 = Named(new QPushButton(GeneralWord(gwCancelButton), this), "Button2");
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);

  // Texts, fonts and the texts built at run time.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button1, nullptr, Button2);
  ApplyFormFonts(this, true);
  // Captures the local holder by reference, so it may be used only inside the constructor.
  // Captions needed later are therefore copied into members.
  auto text = [&holder](const char* key, const char16_t* def) {
    return Utf8StrToUnicode(InterfaceText(holder, QLatin1String(key), kTextOther, def));
  };
  AddCategoryCaption = text("AddCategoryWindow", u"Добавить категорию");
  GroupLabel = text("Label_GroupName", u"Группа:");
  CategoryLabel = text("Label_CatName", u"Категория:");
  EditCategoryCaption = text("EditCategoryWindow", u"Название");
  UiFilterName = text("UIFileFilterName", u"Файлы описаний примеров");
  // These copies have to follow TranslateForm, so that both buttons take over the final caption of
  // B_Browse.
  Button3->setText(B_Browse->text());
  Button4->setText(B_Browse->text());

  Updating = true;
  DescriptionChanged = false;
  // -1 stands for no edited record. It equals no index, so FillSeeAlsoList then leaves out no
  // example on its account.
  EditedIndex = -1;
  Examples = examples;
  // Depends on the reference being given, not on its being found in the list below.
  Editing = reference != nullptr;
  if (reference) ResultReference = *reference;
  setWindowTitle(Editing ? text("TExampleEditForm_Edit", u"Редактирование примера")
                         : text("TExampleEditForm_New", u"Новый пример"));

  const TExampleRecord* found = nullptr;
  if (Examples) {
    if (reference)
      for (size_t i = 0; i < Examples->size(); ++i)
        if (MakeExampleReference((*Examples)[i]) == *reference) {
          EditedIndex = static_cast<int32_t>(i);
          found = &(*Examples)[i];
          break;
        }
    for (const TExampleRecord& example : *Examples) {
      const QString name = ExampleBaseWithExtension(example);
      // Several examples can share one file, which should be listed once: three records with the
      // base name "motors" give a single "motors.ui".
      if (ListBox1->findItems(name, Qt::MatchExactly).isEmpty()) {
        ListBox1->addItem(name);
        ComboBox1->addItem(name);
      }
    }
    ComboBox1->model()->sort(0);
    // QComboBox selects the first item added to an empty box. This undoes it, so a new example
    // starts without a chosen file.
    ComboBox1->setCurrentIndex(-1);
    FillCategoryRows();
  }
  // LoadExample looks up rows in ListBox1 and CatFrame, so both must be filled by now. It also
  // sets SeeAlso, from which FillSeeAlsoList takes its ticks further down.
  if (found) LoadExample(*found);
  else ListBox1->setCurrentItem(nullptr);

  CatFrame->expandAll();
  if (CatFrame->topLevelItemCount() > 0) CatFrame->setCurrentItem(CatFrame->topLevelItem(0));
  ListBox2->setCurrentItem(nullptr);
  FillSeeAlsoList();
  // An existing example opens on its description; a new one starts with the file and identifier it
  // needs first.
  PageControl1->setCurrentWidget(Editing ? Tab_Description : Tab_FileTopic);
  Memo1->setFont(ListBox1->font());
  UpdateEditState();
  Updating = false;

  // The three prompts are callable members, so the handlers see just an answer. False, or an empty
  // path from RunFileDialog, means the user cancelled and nothing is to change.
  AskCategory = [this](const QStringList& groups, QString& group, QString& category) {
    return ExampleAskCategoryDefault(this, AddCategoryCaption, GroupLabel, CategoryLabel, groups,
                                     group, category);
  };
  AskCategoryName = [this](const QString& prompt, QString& value) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(this, EditCategoryCaption, prompt, QLineEdit::Normal, value, &ok);
    // On Cancel getText returns an empty string, so ok has to decide whether the value is taken
    // over.
    if (ok) value = answer;
    return ok;
  };
  RunFileDialog = [](QFileDialog* dialog) {
    if (!ExecuteCommonDialog(dialog) || ChosenFileNames(*dialog).isEmpty()) return QString();
    return ChosenFileName(*dialog);
  };

  // Attached to the widgets whose state UpdateEditState reads: the three check boxes, the scheme
  // and description names and the current category row.
  auto changed = [this] {
    if (!Updating) UpdateEditState();
  };
  for (QCheckBox* box : {CB_SelectBlockByName, CB_SelectBlockByFunc, CB_AdditionalKeys})
    connect(box, &QCheckBox::toggled, this, changed);
  connect(Edit3, &QLineEdit::textChanged, this, changed);
  connect(Edit2, &QLineEdit::textChanged, this, changed);
  connect(CatFrame, &QTreeWidget::currentItemChanged, this, changed);
  connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(B_Browse, &QPushButton::clicked, this, [this] { B_BrowseClick(); });
  connect(B_LoadScheme, &QPushButton::clicked, this, [this] { B_LoadSchemeClick(); });
  connect(B_FileExplorer, &QPushButton::clicked, this, [this] { B_FileExplorerClick(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddCategoryClick(); });
  connect(B_EditName, &QPushButton::clicked, this, [this] { B_EditClick(); });
  connect(B_Delete, &QPushButton::clicked, this, [this] { B_DeleteClick(); });
  // itemChanged is sent for check marks set by code as well. FillSeeAlsoList holds Updating while
  // it builds the rows, and the handler then does nothing.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBox1ClickCheck(); });
  connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(CheckListBox1->mapToGlobal(at)); });
  connect(M_ResetAll, &QAction::triggered, this, [this] { M_ResetAllClick(); });
  connect(Edit8, &QLineEdit::textChanged, this, [this] { Edit8Change(); });
  connect(B_ClearFilter, &QPushButton::clicked, this, [this] { B_ClearFilterClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    MoveFormByAltArrows(this, shift, key, handled);
  });
}

void TExampleEditForm::FillCategoryRows() {
  // Every group and category the list knows, sorted; categories named
  // before any group belong to the group without a name.
  for (const TExampleRecord& example : *Examples) {
    // Starts empty for each example, so a group named in one record does not carry over to the
    // next. In the order group A, x, y, group B, x the entries give A the rows x and y, and B the
    // row x.
    QString group;
    for (const std::string& entry : example.Categories) {
      const QString text = Utf8StrToUnicode(entry);
      if (std::string inside; ExampleCategoryGroupEntry(entry, &inside)) {
        group = Utf8StrToUnicode(inside);
        continue;
      }
      // Without the recursive flag findItems looks at top-level rows only, which are the groups,
      // and MatchFixedString ignores case. A group row is created with its first category, so a
      // group entry with nothing after it adds no row.
      QList<QTreeWidgetItem*> groups = CatFrame->findItems(group, Qt::MatchFixedString);
      QTreeWidgetItem* groupRow = groups.isEmpty() ? new QTreeWidgetItem(CatFrame, {group}) : groups.first();
      bool have = false;
      for (int i = 0; i < groupRow->childCount(); ++i)
        have = have || groupRow->child(i)->text(0).compare(text, Qt::CaseInsensitive) == 0;
      if (!have) {
        auto* row = new QTreeWidgetItem(groupRow, {text});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // Setting a check state is what makes the box appear. Group rows get none and so show no
        // box.
        row->setCheckState(0, Qt::Unchecked);
      }
    }
  }
  CatFrame->sortItems(0, Qt::AscendingOrder);
}

// Fills the pages from the record and keeps the original file name, identifier and description
// path aside. Input passes these on so that the check and the save can compare old with new.
void TExampleEditForm::LoadExample(const TExampleRecord& example) {
  UiFileName = ExampleBaseWithExtension(example);
  ComboBox1->setCurrentText(UiFileName);
  OldIdentifier = example.Identifier;
  Edit9->setText(Utf8StrToUnicode(example.Identifier));
  const QList<QListWidgetItem*> files = ListBox1->findItems(UiFileName, Qt::MatchExactly);
  // FillIdentifiers works from the current row of ListBox1, so the row has to be set before the
  // call.
  ListBox1->setCurrentItem(files.isEmpty() ? nullptr : files.first());
  FillIdentifiers();

  std::string scheme;
  TExampleStartParams params;
  // The stored run value is a single string. It is split here into the scheme path and the start
  // options that fill the second page.
  ParseExampleRunValue(example.RunValue, scheme, params);
  Edit3->setText(Utf8StrToUnicode(scheme));
  CB_SelectBlockByName->setChecked(params.ByName);
  Edit4->setText(Utf8StrToUnicode(params.BlockName));
  CB_SelectBlockByFunc->setChecked(params.ByFunc);
  Edit6->setText(Utf8StrToUnicode(params.Function));
  Edit5->setText(Utf8StrToUnicode(params.Dll));
  CB_AdditionalKeys->setChecked(params.Additional);
  Edit7->setText(Utf8StrToUnicode(params.AdditionalKeys));

  Edit1->setText(Utf8StrToUnicode(example.Title));
  // Walks the entries with the same group rule as FillCategoryRows. The comparison ignores case
  // because spellings such as "Drives" and "drives" were merged there into one row.
  QString group;
  for (const std::string& entry : example.Categories) {
    const QString text = Utf8StrToUnicode(entry);
    if (std::string inside; ExampleCategoryGroupEntry(entry, &inside)) {
      group = Utf8StrToUnicode(inside);
      continue;
    }
    for (QTreeWidgetItem* groupRow : CatFrame->findItems(group, Qt::MatchFixedString))
      for (int i = 0; i < groupRow->childCount(); ++i)
        if (groupRow->child(i)->text(0).compare(text, Qt::CaseInsensitive) == 0)
          groupRow->child(i)->setCheckState(0, Qt::Checked);
  }
  Edit2->setText(Utf8StrToUnicode(example.Description));
  if (!example.Description.empty()) {
    // The path is resolved against the record's own UI file and kept, so that the save still knows
    // the old description file after Edit2 has changed.
    OldDescriptionPath = ResolveExamplePath(UiFileName, Edit2->text());
    LoadDescriptionText(OldDescriptionPath);
  }
  CB_AutoRun->setChecked(example.Run);
  SeeAlso = example.SeeAlso;
}

void TExampleEditForm::LoadDescriptionText(const QString& path) {
  bool loaded = false;
  const QString text = QFileInfo(path).isFile() ? LoadExampleTextFile(path, &loaded) : QString();
  // A missing or unreadable file empties the memo, so the text of an earlier file does not stay
  // behind.
  Memo1->setPlainText(loaded ? text : QString());
}

// Derives the enabled state from the current values and changes no values itself. A disabled field
// keeps its text, so clearing and setting a check box again loses nothing, and Input still reads
// the text along with the check box.
void TExampleEditForm::UpdateEditState() {
  const bool byName = CB_SelectBlockByName->isChecked();
  L_FullBlockName->setEnabled(byName);
  Edit4->setEnabled(byName);
  const bool byFunc = CB_SelectBlockByFunc->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(L_DLLName), static_cast<QWidget*>(Edit5),
                     static_cast<QWidget*>(L_FunctionName), static_cast<QWidget*>(Edit6)})
    w->setEnabled(byFunc);
  L_AdditionalKeys->setEnabled(CB_AdditionalKeys->isChecked());
  Edit7->setEnabled(CB_AdditionalKeys->isChecked());
  // A name made up of blanks counts as empty, in line with the trimming in Input.
  const bool scheme = !Edit3->text().trimmed().isEmpty();
  B_LoadScheme->setEnabled(scheme);
  B_FileExplorer->setEnabled(scheme);
  Memo1->setEnabled(!Edit2->text().trimmed().isEmpty());
  const QTreeWidgetItem* row = CatFrame->currentItem();
  // Rows without the mark, or no current row at all, leave both buttons disabled.
  const bool added = row && row->data(0, kExampleRowAddedRole).toBool();
  B_EditName->setEnabled(added);
  B_Delete->setEnabled(added);
}

// Lists the identifiers used in the file selected in ListBox1, each once. The list is cleared
// before the tests, so it ends up empty when no file is selected.
void TExampleEditForm::FillIdentifiers() {
  ListBox2->clear();
  const QListWidgetItem* file = ListBox1->currentItem();
  // A list can have a current row that is not selected, so both are required.
  if (!Examples || !file || !file->isSelected()) return;
  QString base = file->text();
  // Records store the name without extension: "motors.ui" is cut to "motors" before the
  // comparison.
  if (base.endsWith(QStringLiteral(".ui"), Qt::CaseInsensitive)) base.chop(3);
  for (const TExampleRecord& example : *Examples) {
    if (FileNameInUpperCase(example.UiBaseName) != FileNameInUpperCase(base)) continue;
    const QString id = Utf8StrToUnicode(example.Identifier);
    if (ListBox2->findItems(id, Qt::MatchExactly).isEmpty()) ListBox2->addItem(id);
  }
  ListBox2->setCurrentItem(nullptr);
}

void TExampleEditForm::ComboBox1Change() {
  if (Updating) return;
  // Selecting a row in ListBox1 below would call ListBox1Click. With the flag held it does nothing
  // there, and FillIdentifiers runs once, by the direct call.
  TExampleEditUpdating updating(Updating);
  const QList<QListWidgetItem*> found = ListBox1->findItems(ComboBox1->currentText(), Qt::MatchExactly);
  if (found.isEmpty()) {
    ListBox1->setCurrentItem(nullptr);
    ListBox1->clearSelection();
  } else {
    ListBox1->setCurrentItem(found.first());
    FillIdentifiers();
  }
  ListBox2->setCurrentItem(nullptr);
  ListBox2->clearSelection();
}

// ListBox1 is there for reference: choosing a row shows its identifiers but does not change the
// file name in ComboBox1.
void TExampleEditForm::ListBox1Click() {
  if (!Updating) FillIdentifiers();
}

// Starts in the folder of startPath with that file preselected, or in the examples folder if the
// path is empty. The result is a full choice from the dialog or an empty string after Cancel;
// turning it into the stored form is up to the callers.
QString TExampleEditForm::BrowseFile(bool save, const QString& startPath, const QString& filter,
                                     const QString& extension) {
  const QString folder = ExamplesFolder();
  TFileDialog dialog(this);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setDirectory(startPath.isEmpty() ? folder : QFileInfo(startPath).path());
  if (!startPath.isEmpty()) dialog.selectFile(startPath);
  dialog.setNameFilters(StoredFilterToNameFilters(filter));
  dialog.setDefaultSuffix(extension);
  return RunFileDialog(&dialog);
}

void TExampleEditForm::Button4Click() {
  // ComboBox1 may hold a short form of the path, so it is expanded before the dialog opens and
  // collapsed again after the choice. The dialog runs in save mode, which allows the name of a
  // file that does not exist yet.
  const QString current = ExpandInExamplesFolder(ComboBox1->currentText(), ExamplesFolder());
  const QString chosen =
      BrowseFile(true, current,
                 UiFilterName + QStringLiteral(" (*.ui)|*.ui|") + GeneralWord(gwAllFiles) +
                     QStringLiteral("|*.*"),
                 QStringLiteral("ui"));
  if (chosen.isEmpty()) return;
  ComboBox1->setCurrentText(CollapsePathMacros(chosen, true, ExamplesFolder(), false));
}

void TExampleEditForm::Button3Click() {
  // Edit3 holds the stored form of the path. ResolveExamplePath turns it into a real path for the
  // dialog, and StoreExamplePath turns the choice back; both are given the UI file from ComboBox1.
  const QString current = ResolveExamplePath(ComboBox1->currentText(), Edit3->text());
  const QString chosen =
      BrowseFile(false, current,
                 GeneralWord(gwSystemFiles) + QStringLiteral(" (*.zpx)|*.zpx|") +
                     GeneralWord(gwAllFiles) + QStringLiteral("|*.*"),
                 QStringLiteral("zpx"));
  if (chosen.isEmpty()) return;
  Edit3->setText(StoreExamplePath(
      ExpandInExamplesFolder(ComboBox1->currentText(), ExamplesFolder()), chosen));
}

void TExampleEditForm::B_BrowseClick() {
  const QString current = ResolveExamplePath(ComboBox1->currentText(), Edit2->text());
  const QString chosen =
      BrowseFile(false, current,
                 GeneralWord(gwTextFiles) + QStringLiteral(" (*.txt)|*.txt|") +
                     GeneralWord(gwAllFiles) + QStringLiteral("|*.*"),
                 QStringLiteral("txt"));
  if (chosen.isEmpty()) return;
  Edit2->setText(StoreExamplePath(
      ExpandInExamplesFolder(ComboBox1->currentText(), ExamplesFolder()), chosen));
  // The dialog can return a name that has no file behind it, in which case the memo is left as it
  // is.
  if (QFileInfo::exists(chosen)) {
    TExampleEditUpdating updating(Updating);
    LoadDescriptionText(chosen);
    // Memo1 now shows what the file contains, so the text does not count as edited.
    DescriptionChanged = false;
  }
}

void TExampleEditForm::B_LoadSchemeClick() {
  const QString scheme = ResolveExamplePath(ComboBox1->currentText(), Edit3->text());
  // Returns without a message if the path is no existing file. The button itself is enabled by
  // text in Edit3 alone, so this case can occur.
  if (!QFileInfo(scheme).isFile()) return;
  int error = 0;
  TProcessHandle* process =
      SpawnProcess(OwnCopyArguments({scheme}), QString(), &error);
  if (!process) {
    ShowMessageBoxUStr(SystemErrorText(error), nullptr, kMbIconError);
    return;
  }
  // Nothing here waits for the started process, so its handle is given back right away.
  CloseProcessHandle(process);
}

void TExampleEditForm::B_FileExplorerClick() {
  const QString scheme = ResolveExamplePath(ComboBox1->currentText(), Edit3->text());
  if (scheme.isEmpty()) return;
  // Opens the folder that contains the scheme, not the scheme itself: for "/ex/a/m.zpx" that is
  // "/ex/a". fromLocalFile takes care of blanks and special characters in the path.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(scheme).path()));
}

// The tree has two levels, so a row with a parent is a category and its parent is the group. The
// result is null when there is no current row.
QTreeWidgetItem* TExampleEditForm::CurrentGroupRow() const {
  QTreeWidgetItem* row = CatFrame->currentItem();
  if (row && row->parent()) row = row->parent();
  return row;
}

// Finds or creates the group and then the category, ignoring case, ticks the category and makes it
// current. Only rows created here get the added mark: a new category in an existing group can be
// deleted later, while the group cannot.
void TExampleEditForm::AddCategory(const QString& group, const QString& category) {
  QTreeWidgetItem* groupRow = nullptr;
  for (int i = 0; i < CatFrame->topLevelItemCount() && !groupRow; ++i)
    if (CatFrame->topLevelItem(i)->text(0).compare(group, Qt::CaseInsensitive) == 0)
      groupRow = CatFrame->topLevelItem(i);
  if (!groupRow) {
    groupRow = new QTreeWidgetItem(CatFrame, {group});
    groupRow->setData(0, kExampleRowAddedRole, true);
  }
  QTreeWidgetItem* row = nullptr;
  for (int i = 0; i < groupRow->childCount() && !row; ++i)
    if (groupRow->child(i)->text(0).compare(category, Qt::CaseInsensitive) == 0)
      row = groupRow->child(i);
  if (!row) {
    row = new QTreeWidgetItem(groupRow, {category});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setData(0, kExampleRowAddedRole, true);
  }
  // Sorting moves the rows without recreating them, so the row pointers stay valid for the lines
  // below.
  CatFrame->sortItems(0, Qt::AscendingOrder);
  row->setCheckState(0, Qt::Checked);
  groupRow->setExpanded(true);
  CatFrame->setCurrentItem(row);
  // Called directly because the current-row signal does not come if the row was current already.
  UpdateEditState();
}

void TExampleEditForm::B_AddCategoryClick() {
  QStringList groups;
  for (int i = 0; i < CatFrame->topLevelItemCount(); ++i) groups << CatFrame->topLevelItem(i)->text(0);
  // The group of the current row is suggested, so a category can be added beside the selected one
  // without typing the group again.
  QString group = CurrentGroupRow() ? CurrentGroupRow()->text(0) : QString();
  QString category;
  if (!AskCategory(groups, group, category)) return;
  // Both names are required; with either one empty the tree stays as it was.
  if (group.isEmpty() || category.isEmpty()) return;
  AddCategory(group, category);
}

void TExampleEditForm::B_EditClick() {
  QTreeWidgetItem* row = CatFrame->currentItem();
  if (!row || !row->data(0, kExampleRowAddedRole).toBool()) return;
  QString value = row->text(0);
  // The prompt names what is being renamed: a row with a parent is a category, one without is a
  // group.
  if (!AskCategoryName(row->parent() ? CategoryLabel : GroupLabel, value)) return;
  row->setText(0, value);
}

void TExampleEditForm::B_DeleteClick() {
  QTreeWidgetItem* row = CatFrame->currentItem();
  if (!row || !row->data(0, kExampleRowAddedRole).toBool()) return;
  // The row below takes the current position; at the end the one above.
  QTreeWidgetItem* next = CatFrame->itemBelow(row);
  if (next && next->parent() == row) next = nullptr;  // a group's own rows go with it
  if (!next) next = CatFrame->itemAbove(row);
  // Deleting a tree item takes it out of the widget together with its child rows. next is never
  // one of those, thanks to the parent test above.
  delete row;
  CatFrame->setCurrentItem(next);
  UpdateEditState();
}

// Flattens the tree into one list in which each group row is followed by its categories: {true,
// "Drives", false}, then {false, "DC", true} for a ticked category. Unticked rows are included as
// well, so the reader of the list has to look at the tick.
std::vector<TExampleCategoryRow> TExampleEditForm::CategoryRows() const {
  std::vector<TExampleCategoryRow> rows;
  for (int i = 0; i < CatFrame->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* group = CatFrame->topLevelItem(i);
    rows.push_back({true, group->text(0).toUtf8().toStdString(), false});
    for (int j = 0; j < group->childCount(); ++j)
      rows.push_back({false, group->child(j)->text(0).toUtf8().toStdString(),
                      group->child(j)->checkState(0) == Qt::Checked});
  }
  return rows;
}

// Rebuilds the list of similar examples from the filter. A title is shown if it contains every
// word, in whatever order: "motor,dc" finds "DC motor start". The ticks come from SeeAlso and not
// from the old rows, so they survive while a row is filtered out.
void TExampleEditForm::FillSeeAlsoList() {
  TExampleEditUpdating updating(Updating);
  const std::vector<std::string> words = CommaTextToStrings(UpperExampleText(Edit8->text()));
  const int selectedRow = CheckListBox1->currentRow();
  // Remembers the position in Examples, because row numbers change with the filter. If rows stand
  // for examples 2, 5 and 7 and row 1 is current, 5 is kept; when 5 and 7 remain, the current row
  // becomes 0. This must be read before the two lists are cleared.
  const int32_t remembered =
      selectedRow >= 0 && selectedRow < static_cast<int>(ShownExamples.size()) ? ShownExamples[selectedRow] : -1;
  CheckListBox1->clear();
  ShownExamples.clear();
  if (!Examples) return;
  for (size_t i = 0; i < Examples->size(); ++i) {
    const TExampleRecord& example = (*Examples)[i];
    // Examples without a title have nothing to show here, and the edited example is not offered as
    // similar to itself.
    if (example.Title.empty() || static_cast<int32_t>(i) == EditedIndex) continue;
    const std::string title = UpperExampleText(Utf8StrToUnicode(example.Title));
    bool match = true;
    // Empty words are skipped, so an empty filter lets every title through.
    for (const std::string& word : words)
      if (!word.empty() && title.find(word) == std::string::npos) match = false;
    if (!match) continue;
    auto* row = new QListWidgetItem(Utf8StrToUnicode(example.Title), CheckListBox1);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    const bool ticked =
        std::find(SeeAlso.begin(), SeeAlso.end(), MakeExampleReference(example)) != SeeAlso.end();
    row->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    // Added together with its row, so that entry n of ShownExamples is the example behind row n.
    // CheckListBox1ClickCheck depends on this.
    ShownExamples.push_back(static_cast<int32_t>(i));
  }
  const auto again = std::find(ShownExamples.begin(), ShownExamples.end(), remembered);
  CheckListBox1->setCurrentRow(remembered >= 0 && again != ShownExamples.end()
                                   ? static_cast<int>(again - ShownExamples.begin())
                                   : -1);
}

// Does not ask which row changed but brings SeeAlso in line with all shown rows. References of
// examples that the filter hides are not visited and stay. New ones go to the end, so the existing
// order is kept.
void TExampleEditForm::CheckListBox1ClickCheck() {
  if (Updating || !Examples) return;
  for (int row = 0; row < CheckListBox1->count() && row < static_cast<int>(ShownExamples.size()); ++row) {
    const std::string reference = MakeExampleReference((*Examples)[ShownExamples[row]]);
    const auto at = std::find(SeeAlso.begin(), SeeAlso.end(), reference);
    const bool ticked = CheckListBox1->item(row)->checkState() == Qt::Checked;
    if (ticked && at == SeeAlso.end()) SeeAlso.push_back(reference);
    // At most one of the two changes happens per row, so the iterator is not used after push_back
    // could have made it invalid.
    if (!ticked && at != SeeAlso.end()) SeeAlso.erase(at);
  }
}

void TExampleEditForm::Edit8Change() {
  if (Updating) return;
  FillSeeAlsoList();
  UpdateEditState();
}

void TExampleEditForm::B_ClearFilterClick() {
  {
    // Clearing the field would call Edit8Change and fill the list there. With the flag held for
    // this block, the list is filled once, by the call after it.
    TExampleEditUpdating updating(Updating);
    Edit8->clear();
  }
  FillSeeAlsoList();
}

void TExampleEditForm::M_ResetAllClick() {
  // Every similar example goes, also those the filter hides.
  SeeAlso.clear();
  FillSeeAlsoList();
}

// Takes a snapshot of the widgets, so that the check, the question and the save in Button1Click
// work on the same values. File names, identifier and title lose outer blanks; block, function,
// DLL and extra parameters are passed as typed.
TExampleEditInput TExampleEditForm::Input() const {
  TExampleEditInput input;
  input.Editing = Editing;
  // The old values are set by LoadExample, so they are empty for a new example.
  input.OldUiFileName = UiFileName;
  input.OldIdentifier = OldIdentifier;
  input.OldDescriptionPath = OldDescriptionPath;
  input.DescriptionChanged = DescriptionChanged;
  input.UiFile = ComboBox1->currentText().trimmed();
  input.Identifier = Edit9->text().trimmed().toUtf8().toStdString();
  input.Scheme = Edit3->text().trimmed();
  input.Title = Edit1->text().trimmed().toUtf8().toStdString();
  input.DescriptionName = Edit2->text().trimmed();
  input.DescriptionText = Memo1->toPlainText();
  input.Params.ByName = CB_SelectBlockByName->isChecked();
  input.Params.BlockName = Edit4->text().toUtf8().toStdString();
  input.Params.ByFunc = CB_SelectBlockByFunc->isChecked();
  input.Params.Function = Edit6->text().toUtf8().toStdString();
  input.Params.Dll = Edit5->text().toUtf8().toStdString();
  input.Params.Additional = CB_AdditionalKeys->isChecked();
  input.Params.AdditionalKeys = Edit7->text().toUtf8().toStdString();
  input.AutoRun = CB_AutoRun->isChecked();
  input.CategoryRows = CategoryRows();
  input.SeeAlso = SeeAlso;
  return input;
}

// Shows the message for one failed check and leads the user to the field concerned. The file page
// and ComboBox1 are the default target; cases about another field replace one or both.
void TExampleEditForm::ShowCheckFailure(int check, const QString& ui, const std::string& id) {
  constexpr int flags = kMbOk | kMbIconWarning;
  QWidget* page = Tab_FileTopic;
  QWidget* control = ComboBox1;
  switch (static_cast<TExampleEditCheck>(check)) {
    case TExampleEditCheck::BadUIPath:
      MessageBoxByKey("ExListEdit_BadUIPath",
                      u"Указанный файл UI не находится в стандартной папке примеров", nullptr, flags);
      break;
    case TExampleEditCheck::EmptyIdentifier:
      MessageBoxByKey("ExListEdit_EmptyIdentifier", u"Идентификатор примера не может быть пустым",
                      nullptr, flags);
      control = Edit9;
      break;
    case TExampleEditCheck::Duplicate: {
      const std::string name = ui.toUtf8().toStdString();
      // Pairs of placeholder and value, closed by a null pointer. The pointers refer to name and
      // id, which therefore have to live until the call returns.
      const char* placeholders[] = {"%NAME", name.c_str(), "%s", id.c_str(), nullptr};
      MessageBoxByKeyFmt(flags, "ExListEdit_Duplicate", u"В файле %NAME уже есть идентификатор %s",
                         placeholders);
      control = Edit9;
      const QList<QListWidgetItem*> files = ListBox1->findItems(ui, Qt::MatchFixedString);
      // Selecting the file makes ListBox1Click fill ListBox2. The identifier is looked up only
      // after that, and the user sees the entry that clashes.
      if (!files.isEmpty()) ListBox1->setCurrentItem(files.first());
      const QList<QListWidgetItem*> ids =
          ListBox2->findItems(Utf8StrToUnicode(id), Qt::MatchExactly);
      if (!ids.isEmpty()) ListBox2->setCurrentItem(ids.first());
      break;
    }
    case TExampleEditCheck::BadSchemePath:
      MessageBoxByKey("ExListEdit_BadSchemePath",
                      u"Указанный файл схемы не находится в стандартной папке примеров", nullptr,
                      flags);
      page = Tab_Scheme;
      control = Edit3;
      break;
    case TExampleEditCheck::SchemeNotFound:
      MessageBoxByKey("ExListEdit_SchemeNotFound", u"Указанный файл схемы не существует", nullptr,
                      flags);
      page = Tab_Scheme;
      control = Edit3;
      break;
    case TExampleEditCheck::EmptyTitle:
      MessageBoxByKey("ExListEdit_EmptyTitle", u"Название примера не может быть пустым", nullptr,
                      flags);
      page = Tab_Description;
      control = Edit1;
      break;
    case TExampleEditCheck::BadDescrPath:
      MessageBoxByKey("ExListEdit_BadDescrPath",
                      u"Указанный текстовый файл описания примера не находится в стандартной "
                      u"папке примеров",
                      nullptr, flags);
      page = Tab_Description;
      control = Edit2;
      break;
    // There is nothing to report, so the page and the focus stay where they are.
    case TExampleEditCheck::Ok: return;
  }
  // The page is switched first, since a field on a hidden page cannot take the focus.
  PageControl1->setCurrentWidget(page);
  control->setFocus();
}

void TExampleEditForm::Button1Click() {
  const TExampleEditInput input = Input();
  const TExampleEditCheck check = CheckExampleEdit(input);
  // A failed check leaves the dialog open with the input intact, so the user can correct it and
  // press OK again.
  if (check != TExampleEditCheck::Ok) {
    ShowCheckFailure(static_cast<int>(check), input.UiFile, input.Identifier);
    return;
  }
  // Asked only for an existing example whose file or identifier has changed; a new one has no
  // earlier key that a block model could refer to.
  if (Editing && !ExampleEditSameKey(input)) {
    const int answer = MessageBoxByKey(
        "ExListEdit_ChangeWarning",
        u"В параметрах примера изменено имя файла UI или идентификатор. Поскольку эти параметры "
        u"встраиваются в модель блока для вызова примера из контекстного меню, это изменение может "
        u"привести к невозможности вызывать пример непосредственно из схемы. Продолжать?",
        nullptr, kMbYesNo | kMbIconWarning);
    if (answer != kIdYes) {
      PageControl1->setCurrentWidget(Tab_FileTopic);
      // Leads to the part that was changed: from "motors.ui" to "drives.ui" the focus goes to
      // ComboBox1. If the file name is the same apart from case, it must be the identifier, so
      // Edit9 gets it.
      if (input.UiFile.compare(UiFileName, Qt::CaseInsensitive) != 0)
        ComboBox1->setFocus();
      else
        Edit9->setFocus();
      return;
    }
  }
  if (!SaveExampleEdit(input, ResultReference))
    MessageBoxByKey("ExListEdit_WriteError", u"Ошибка записи данных", nullptr, kMbOk | kMbIconError);
  done(kIdOk);
}
