// The properties dialog of one library object.

#include "library/ui/lib_object_prop_form.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "foundation/ui/check_list_box.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/library_host.h"
#include "library/ui/icon_select_frame.h"
#include "platform/file_dialog_filters.h"
#include "platform/virtual_keys.h"

namespace {

// The box is created without a parent and gets one when it is placed in a layout that belongs to a
// widget.
QGroupBox* LibPropGroup(const char* name, const QString& title) {
  auto* box = new QGroupBox(title);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Returns the widget with its own type, so creating, naming and storing it fit in one expression.
template <typename T>
T* LibPropNamed(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The help or example fields of a group: file with a browse button, topic.
QWidget* LibPropLinkRows(QGroupBox* box, QLabel* fileLabel, QLineEdit* file, QPushButton* browse,
                         QLabel* topicLabel, QLineEdit* topic) {
  // Built on the box, the layout makes the box the parent of the widgets added to it, so they are
  // destroyed with it.
  auto* layout = new QFormLayout(box);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file, 1);
  fileRow->addWidget(browse);
  layout->addRow(fileLabel, fileRow);
  layout->addRow(topicLabel, topic);
  return box;
}

QString LibPropText(TInterfaceGroupHolder& holder, const char* key, int32_t kind,
                    const char16_t* fallback) {
  return QString::fromStdString(InterfaceText(holder, QString::fromLatin1(key), kind, fallback));
}

// The help dialog's file types: translated titles and fixed patterns.
QString LibPropHelpFilter(TInterfaceGroupHolder& holder) {
  // The leading dot is cut off because the pattern below supplies its own: ".abc" would give
  // "abc", and arg replaces both %1 marks to make " (*.abc)|*.abc".
  const QString scheme = SchemeExtensionWithDot().mid(1);
  const struct {
    QString Title;
    QString Pattern;
  } types[] = {
      {LibPropText(holder, "Filter_UI", kTextOther, u"Файлы справки ZPX"), QStringLiteral(" (*.ui)|*.ui")},
      {LibPropText(holder, "Filter_HTML", kTextOther, u"Файлы HTML"),
       QStringLiteral(" (*.htm,*.html)|*.htm;*.html")},
      {LibPropText(holder, "Filter_PDF", kTextOther, u"Файлы PDF"), QStringLiteral(" (*.pdf)|*.pdf")},
      {GeneralWord(gwTextFiles), QStringLiteral(" (*.txt)|*.txt")},
      {LibPropText(holder, "Filter_CHM_HLP", kTextOther, u"Файлы справки Windows"),
       QStringLiteral(" (*.chm,*.hlp)|*.chm;*.hlp")},
      {LibPropText(holder, "Filter_PNG", kTextOther, u"Растровые изображения PNG"),
       QStringLiteral(" (*.png)|*.png")},
      {LibPropText(holder, "Filter_ODT", kTextOther, u"Текстовые документы ODT"),
       QStringLiteral(" (*.odt)|*.odt")},
      {GeneralWord(gwBMPFiles), QStringLiteral(" (*.bmp)|*.bmp")},
      {GeneralWord(gwSystemFiles), QStringLiteral(" (*.%1)|*.%1").arg(scheme)},
  };
  // Titles and patterns alternate in one string, such as "Файлы PDF (*.pdf)|*.pdf|...". BrowseLink
  // converts this form for the file dialog.
  QStringList parts;
  for (const auto& type : types) parts << type.Title + type.Pattern;
  return parts.join(u'|');
}

}  // namespace

// Builds the dialog in a fixed order: open the properties, create the controls, translate them,
// fill them from Props, and connect the signals last. The three output pointers are kept for
// Button2Click and must stay valid while the dialog is open.
TLibObjectPropForm::TLibObjectPropForm(QWidget* owner, const QString& objectPath, QString* newPathOut,
                                       bool* changedOut, bool largePictureAllowed, bool panelPage,
                                       bool* displayNameChangedOut)
    : QDialog(owner), NewPathOut(newPathOut), ChangedOut(changedOut), DisplayNameChangedOut(displayNameChangedOut) {
  setObjectName(QStringLiteral("LibObjectPropForm"));
  CentreOnScreenWhenShown(this);
  // Cleared at once, so a cancelled dialog reports no change of the display name. The other two
  // outputs are written only when OK succeeds.
  if (DisplayNameChangedOut) *DisplayNameChangedOut = false;
  // Must precede the rest, since captions, visibility and field contents below are all read from
  // Props.
  Props.Open(objectPath, largePictureAllowed, panelPage);

  PageControl1 = LibPropNamed(new QTabWidget, "PageControl1");
  Tab_General = LibPropNamed(new QWidget, "Tab_General");
  Tab_Additional = LibPropNamed(new QWidget, "Tab_Additional");
  PageControl1->addTab(Tab_General, QStringLiteral("Общие"));
  PageControl1->addTab(Tab_Additional, QStringLiteral("Дополнительно"));

  L_Name = LibPropNamed(new QLabel(QStringLiteral("Имя:")), "L_Name");
  Edit1 = LibPropNamed(new QLineEdit, "Edit1");
  Button10 = LibPropNamed(new QPushButton(QStringLiteral("?")), "Button10");
  L_Folder = LibPropNamed(new QLabel(QStringLiteral("Папка:")), "L_Folder");
  Edit2 = LibPropNamed(new QLineEdit, "Edit2");
  // Read-only and frameless, the field looks like a label, yet its path can still be selected and
  // copied.
  Edit2->setReadOnly(true);
  Edit2->setFrame(false);
  L_Tab = LibPropNamed(new QLabel(QStringLiteral("Имя вкладки:")), "L_Tab");
  Edit3 = LibPropNamed(new QLineEdit, "Edit3");
  GB_Icon32 = LibPropGroup("GB_Icon32", QStringLiteral(" Значок 32x32 "));
  IconSelectFrame1 = LibPropNamed(new TIconSelectFrame, "IconSelectFrame1");
  (new QVBoxLayout(GB_Icon32))->addWidget(IconSelectFrame1);
  GB_Icon16 = LibPropGroup("GB_Icon16", QStringLiteral(" Значок 16x16 "));
  IconSelectFrame2 = LibPropNamed(new TIconSelectFrame, "IconSelectFrame2");
  (new QVBoxLayout(GB_Icon16))->addWidget(IconSelectFrame2);
  GB_Hint = LibPropGroup("GB_Hint", QStringLiteral(" Всплывающая подсказка "));
  Memo1 = LibPropNamed(new QPlainTextEdit, "Memo1");
  (new QVBoxLayout(GB_Hint))->addWidget(Memo1);

  auto* general = new QVBoxLayout(Tab_General);
  auto* names = new QFormLayout;
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Edit1, 1);
  nameRow->addWidget(Button10);
  names->addRow(L_Name, nameRow);
  names->addRow(L_Folder, Edit2);
  names->addRow(L_Tab, Edit3);
  general->addLayout(names);
  auto* pictures = new QHBoxLayout;
  pictures->addWidget(GB_Icon32);
  pictures->addWidget(GB_Icon16);
  general->addLayout(pictures);
  general->addWidget(GB_Hint, 1);

  GB_Help = LibPropGroup("GB_Help", QStringLiteral(" Справка по блоку "));
  Edit4 = LibPropNamed(new QLineEdit, "Edit4");
  B_BrowseHelp = LibPropNamed(new QPushButton(QStringLiteral("...")), "B_BrowseHelp");
  Edit5 = LibPropNamed(new QLineEdit, "Edit5");
  L_HelpFile = LibPropNamed(new QLabel(QStringLiteral("Файл:")), "L_HelpFile");
  L_HelpTopic = LibPropNamed(new QLabel(QStringLiteral("Тема:")), "L_HelpTopic");
  LibPropLinkRows(GB_Help, L_HelpFile, Edit4, B_BrowseHelp, L_HelpTopic, Edit5);
  GB_Example = LibPropGroup("GB_Example", QStringLiteral(" Пример схемы для блока "));
  Edit6 = LibPropNamed(new QLineEdit, "Edit6");
  B_BrowseExample = LibPropNamed(new QPushButton(QStringLiteral("...")), "B_BrowseExample");
  Edit7 = LibPropNamed(new QLineEdit, "Edit7");
  Label1 = LibPropNamed(new QLabel(QStringLiteral("Файл:")), "Label1");
  Label2 = LibPropNamed(new QLabel(QStringLiteral("Тема:")), "Label2");
  LibPropLinkRows(GB_Example, Label1, Edit6, B_BrowseExample, Label2, Edit7);
  GB_InConfigs = LibPropGroup("GB_InConfigs", QStringLiteral(" Показывать в конфигурациях библиотек "));
  CheckListBox1 = LibPropNamed(new TCheckListBox, "CheckListBox1");
  (new QVBoxLayout(GB_InConfigs))->addWidget(CheckListBox1);
  auto* additional = new QVBoxLayout(Tab_Additional);
  additional->addWidget(GB_Help);
  additional->addWidget(GB_InConfigs, 1);
  additional->addWidget(GB_Example);

  Button2 = LibPropNamed(new QPushButton(QStringLiteral("OK")), "Button2");
  Button2->setDefault(true);
  Button1 = LibPropNamed(new QPushButton(QStringLiteral("Отмена")), "Button1");
  Button5 = LibPropNamed(new QPushButton(QStringLiteral("Справка")), "Button5");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  buttons->addWidget(Button5);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  resize(432, 398);

  // Translation needs the finished control tree. It also has to come before the caption changes
  // below, which replace or copy translated texts.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  HelpFileFilter = LibPropHelpFilter(holder);
  // The example group has the same two captions as the help group, so it takes them after
  // translation instead of having its own lookup.
  Label1->setText(L_HelpFile->text());
  Label2->setText(L_HelpTopic->text());
  // With a separate tab name on show, the plain "name" caption would be ambiguous, so the first
  // field is labelled as the name on disk.
  if (Props.TabNameShown)
    L_Name->setText(LibPropText(holder, "L_NameOnDisk", kTextCaption, u"Имя на диске:"));
  if (!Props.ObjectIsFolder) L_Folder->setText(LibPropText(holder, "L_File", kTextCaption, u"Файл:"));
  // Variants for a library and a block, with the matching "standard" remarks. Props.Caption builds
  // the window title from them further down.
  TLibObjectCaptionTexts captions;
  captions.Library = LibPropText(holder, "Title_Library", kTextMessage, u"Библиотека: %NAME");
  captions.Block = LibPropText(holder, "Title_Block", kTextMessage, u"Блок: %NAME");
  captions.LibraryStandard =
      LibPropText(holder, "Title_Lib_Standard", kTextMessage, u"(стандартная)");
  captions.BlockStandard =
      LibPropText(holder, "Title_Blk_Standard", kTextMessage, u"(стандартный)");
  Button5->setVisible(LibraryHost().HelpAvailable());
  // The sizes are set before the frames receive their pictures and are redrawn below.
  IconSelectFrame1->IconSize = 32;
  IconSelectFrame2->IconSize = 16;
  IconSelectFrame1->SetAvailable(largePictureAllowed);
  // A standard object's name cannot be edited, and the "?" button beside it appears in that case
  // to explain why.
  Edit1->setReadOnly(Props.ObjectIsStandard);
  Button10->setVisible(Props.ObjectIsStandard);
  // From here the fields are filled while no change handler is connected yet, so filling them does
  // not run Edit1Change or Edit3Change.
  Edit1->setText(Props.NameAtOpening);
  Edit2->setText(Props.ObjectPath);
  L_Tab->setVisible(Props.TabNameShown);
  Edit3->setVisible(Props.TabNameShown);
  Edit3->setText(Props.DisplayName);
  GB_Help->setVisible(Props.LinksShown);
  GB_Example->setVisible(Props.LinksShown);
  GB_InConfigs->setVisible(Props.ConfigsShown);
  // Index 1 is the additional page, the second tab added above.
  SetPageShown(PageControl1, 1, Props.AdditionalPageShown());
  for (int i = 0; i < Props.ConfigTitles.size(); ++i) {
    // Passing the list to the constructor also appends the item, so row i stays matched to
    // ConfigTitles[i], InitialChecks[i] and, on OK, Checks[i].
    auto* item = new QListWidgetItem(Props.ConfigTitles[i], CheckListBox1);
    // Without this flag Qt's standard item handling does not toggle the box on a click, while the
    // state set below is still drawn.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    item->setCheckState(Props.InitialChecks[i] ? Qt::Checked : Qt::Unchecked);
  }
  PageControl1->setCurrentIndex(0);
  setWindowTitle(Props.Caption(captions));
  Memo1->setPlainText(Props.Description);
  Edit4->setText(Props.HelpFile);
  Edit5->setText(Props.HelpTopic);
  Edit6->setText(Props.ExampleFile);
  Edit7->setText(Props.ExampleTopic);
  // The frames edit their own Picture members. Button2Click reads them back into Props.
  IconSelectFrame1->Picture = Props.Large;
  IconSelectFrame2->Picture = Props.Small;
  // "Загрузить..." starts at the file each picture was read from.
  IconSelectFrame1->SourceFile = Props.Large.SourceFile;
  IconSelectFrame2->SourceFile = Props.Small.SourceFile;
  IconSelectFrame1->Redraw();
  IconSelectFrame2->Redraw();
  // Filling the fields is not an edit by the user, so both flags are cleared just before the
  // handlers are connected.
  Props.TextChanged = false;
  Filling = false;

  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
  // Only the description and the link fields set TextChanged. The two names are handed to
  // Props.Apply as arguments instead.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Props.TextChanged = true; });
  for (QLineEdit* edit : {Edit4, Edit5, Edit6, Edit7})
    connect(edit, &QLineEdit::textChanged, this, [this] {
      // Hidden link fields never mark the text as changed.
      if (Props.LinksShown) Props.TextChanged = true;
    });
  connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  // Help files are looked for under one macro folder and example schemes under another. The rest
  // of the browsing is shared.
  connect(B_BrowseHelp, &QPushButton::clicked, this,
          [this] { BrowseLink(Edit4, QStringLiteral("$DOCLANG$\\")); });
  connect(B_BrowseExample, &QPushButton::clicked, this,
          [this] { BrowseLink(Edit6, QStringLiteral("$SAMPLESLANG$\\")); });
  // The icon buttons are refreshed by polling twice a second (every 500 ms). The timer is a child
  // of the dialog and is destroyed with it.
  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { EnableControls(); });
  Timer1->start();
  // A first call by hand, so the buttons are right before the first half second has passed.
  EnableControls();
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormShortCut(key, shift, handled);
  });
}

// Shows the path the typed name would give and, as long as DisplayNameFollows holds, copies the
// name into the tab name field.
void TLibObjectPropForm::Edit1Change() {
  Edit2->setText(Props.NewPath(Edit1->text()));
  if (Props.DisplayNameFollows) {
    // setText emits textChanged before it returns, which runs Edit3Change. Without the flag,
    // typing "A" would look like an edit of the tab name, and following would stop before "Ab" was
    // reached.
    Filling = true;
    Edit3->setText(Edit1->text());
    Filling = false;
  }
}

void TLibObjectPropForm::Edit3Change() {
  // The first edit by the user ends the following, and no handler here turns it on again, so a tab
  // name typed by hand is not overwritten.
  if (!Filling) Props.DisplayNameFollows = false;
}

void TLibObjectPropForm::EnableControls() {
  IconSelectFrame1->UpdateButtons();
  IconSelectFrame2->UpdateButtons();
}

// Explains why the standard object's name is locked. Props picks the message key, and the key in
// turn picks the matching built-in text.
void TLibObjectPropForm::Button10Click() {
  // The name is the one read at opening, kept in a local string because the placeholder array only
  // points to it.
  const std::string name = Props.NameAtOpening.toUtf8().toStdString();
  const std::u16string caption = windowTitle().toStdU16String();
  const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
  const char* key = Props.StandardNameNoticeKey();
  // The comparison goes through string_view to compare characters, since == on two char pointers
  // would compare addresses. A key that matches none of the three gets the plain block text.
  const char16_t* text =
      std::string_view(key) == "Msg_StdTabNameWarning"
          ? u"Библиотека \"%NAME\" - стандартная. Изменять ее имя на диске нельзя, поскольку при следующем "
            u"обновлении ZPX она может быть восстановлена под старым именем. Имя вкладки панели блоков, "
            u"видимое пользователю, можно указать в отдельном поле ввода ниже."
      : std::string_view(key) == "Msg_StdLibNameWarning"
          ? u"Библиотека \"%NAME\" - стандартная. Изменять ее имя на диске нельзя, поскольку при следующем "
            u"обновлении ZPX она может быть восстановлена под старым именем."
      : std::string_view(key) == "Msg_StdBlockPanelNameWarning"
          ? u"Блок \"%NAME\" - стандартный. Изменять его имя на диске нельзя, поскольку при следующем "
            u"обновлении ZPX он может быть восстановлен под старым именем. Вместо переименования можно "
            u"скопировать его под новым именем, а блок со старым именем скрыть во всех конфигурациях "
            u"панели блоков."
          : u"Блок \"%NAME\" - стандартный. Изменять его имя на диске нельзя, поскольку при следующем "
            u"обновлении ZPX он может быть восстановлен под старым именем.";
  // 48 means a warning icon with a single OK button.
  MessageBoxByGroupKeyFmt(48, "TLibObjectPropForm", key, text, caption.c_str(), placeholders);
}

// Lets the user pick a file for the given field and stores it with path macros. Cancelling leaves
// the field as it was.
void TLibObjectPropForm::BrowseLink(QLineEdit* edit, const QString& folderMacro) {
  const QString folder = ExpandPath(folderMacro);
  // An empty field starts the dialog in the macro's folder. Otherwise the present entry is
  // expanded relative to that folder, so a short stored name leads back to its file.
  const QString start = edit->text().trimmed().isEmpty() ? folder
                                                         : ExpandFileNameRelative(edit->text().trimmed(), folder);
  // The stored filter is turned into Qt's form, where entries are separated by ";;".
  const QString chosen = AskOpenFileName(
      this, QStringLiteral("Файл справки"), start,
      StoredFilterToNameFilters(HelpFileFilter).join(QStringLiteral(";;")));
  if (chosen.isEmpty()) return;
  // Collapsed against the same folder that the entry is expanded from above, so the stored text
  // can be opened again. Setting it also fires textChanged, so a picked file counts as an edit
  // just like typing.
  edit->setText(CollapsePathMacros(chosen, true, folder, false));
}

// Copies every control back into Props, then lets Props.Apply do the work. The dialog closes only
// if that succeeds.
void TLibObjectPropForm::Button2Click() {
  Props.Description = Memo1->toPlainText();
  Props.HelpFile = Edit4->text();
  Props.HelpTopic = Edit5->text();
  Props.ExampleFile = Edit6->text();
  Props.ExampleTopic = Edit7->text();
  // The loop stops at the shorter of the list and Checks, so neither is indexed past its end.
  for (int i = 0; i < CheckListBox1->count() && i < Props.Checks.size(); ++i)
    Props.Checks[i] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  Props.Large = IconSelectFrame1->Picture;
  Props.Small = IconSelectFrame2->Picture;
  // The changed flags travel with the pictures, because the picture alone does not tell whether
  // the user replaced it.
  Props.LargeChanged = IconSelectFrame1->Changed;
  Props.SmallChanged = IconSelectFrame2->Changed;
  TLibObjectProperties::TResult result;
  // On failure the opening name is put back and the dialog stays open with the other fields as
  // typed. If the name differed, setText runs Edit1Change, which also corrects the path shown. No
  // output has been written at this point.
  if (!Props.Apply(Edit1->text(), Edit3->text(), &result)) {
    Edit1->setText(Props.NameAtOpening);
    return;
  }
  // Each output is optional, so each pointer is tested on its own.
  if (NewPathOut) *NewPathOut = result.Path;
  if (ChangedOut) *ChangedOut = result.Changed;
  if (DisplayNameChangedOut) *DisplayNameChangedOut = result.DisplayNameChanged;
  // 1 equals QDialog::Accepted, while the Cancel button's reject gives 0, so the caller can tell
  // the two apart from exec's result.
  done(1);
}

void TLibObjectPropForm::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_LibObjectProp", kOpenDocShowMessages);
  // Names Button1, the cancel button, as the other candidate for the focus once the help topic has
  // been requested.
  FocusButtonFallback(Button5, Button1);
}

void TLibObjectPropForm::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  // A hidden help button is passed as null, so the shortcut handler is not given a button the user
  // cannot see.
  FormKeyHelpButton(this, Button5->isVisible() ? Button5 : nullptr, key, handled, shiftState);
}
