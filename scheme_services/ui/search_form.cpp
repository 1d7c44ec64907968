/*
 * Runs a block search from a dialog and keeps its controls consistent with the chosen mode.
 * Changes of the pattern, mode, options and current row all lead to UpdateControls, which works
 * out from the widgets alone what is enabled and shown. SearchButtonClick fills ResultsListBox by
 * text or by criteria, and ShowButtonClick copies the current row into chosen_ and ends the
 * dialog. Settings pass from one instance to the next through RememberedSearch(), written in the
 * destructor and read in the constructor, while the criteria travel through their own remembered
 * store, shared with TSelectForm.
 */
#include "scheme_services/ui/search_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/sys_win_shell_host.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/typed_combo_text.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme_services/block_search.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/ui/select_form.h"

namespace {

// Lets the caller tell a request to show a block from a plain close, for which ExitButton returns
// kIdOk.
constexpr int kShowResult = 6;

}  // namespace

TSearchForm::TSearchForm(QWidget* owner, TMacroBlock* root) : QDialog(owner), root_(root) {
  setWindowTitle(QStringLiteral("Поиск"));
  SearchGroupBox = Named(new QGroupBox(QStringLiteral(" Найти текст "), this), "SearchGroupBox");
  L_Sample = Named(new QLabel(QStringLiteral("Образец:"), SearchGroupBox), "L_Sample");
  ComboBox1 = Named(new QComboBox(SearchGroupBox), "ComboBox1");
  KeepTypedComboText(ComboBox1);
  RB_SearchNames = Named(new QRadioButton(QStringLiteral("Искать в именах блоков"), SearchGroupBox),
                         "RB_SearchNames");
  RB_SearchNames->setChecked(true);
  RB_SearchComments = Named(
      new QRadioButton(QStringLiteral("Искать в комментариях"), SearchGroupBox), "RB_SearchComments");
  RB_UseCriteria = Named(
      new QRadioButton(QStringLiteral("Поиск по последней выборке"), SearchGroupBox), "RB_UseCriteria");
  CB_Strict = Named(new QCheckBox(QStringLiteral("Точное совпадение"), SearchGroupBox), "CB_Strict");
  CB_Wildcards = Named(new QCheckBox(QStringLiteral("Использовать метасимволы"), SearchGroupBox),
                       "CB_Wildcards");
  CB_CaseSensitive = Named(new QCheckBox(QStringLiteral("С учетом регистра"), SearchGroupBox),
                           "CB_CaseSensitive");
  B_Criteria = Named(new QPushButton(QStringLiteral("Выборка..."), SearchGroupBox), "B_Criteria");
  auto* pattern = new QHBoxLayout;
  pattern->addWidget(L_Sample);
  pattern->addWidget(ComboBox1, 1);
  auto* modes = new QVBoxLayout;
  modes->addWidget(RB_SearchNames);
  modes->addWidget(CB_Strict);
  modes->addWidget(RB_SearchComments);
  modes->addWidget(RB_UseCriteria);
  auto* options = new QVBoxLayout;
  options->addWidget(CB_Wildcards);
  options->addWidget(CB_CaseSensitive);
  options->addWidget(B_Criteria);
  options->addStretch();
  auto* row = new QHBoxLayout;
  row->addLayout(modes);
  row->addLayout(options);
  auto* searchLayout = new QVBoxLayout(SearchGroupBox);
  searchLayout->addLayout(pattern);
  searchLayout->addLayout(row);

  SearchButton = Named(new QPushButton(QStringLiteral("Найти..."), this), "SearchButton");
  SearchButton->setDefault(true);
  ExitButton = Named(new QPushButton(QStringLiteral("Отмена"), this), "ExitButton");
  HelpButton = Named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton");
  ShowButton = Named(new QPushButton(QStringLiteral("Показать"), this), "ShowButton");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {SearchButton, ExitButton, HelpButton, ShowButton}) buttons->addWidget(b);
  buttons->addStretch();

  ResultsGroupBox = Named(new QGroupBox(QStringLiteral(" Результаты "), this), "ResultsGroupBox");
  ResultsListBox = Named(new QListWidget(ResultsGroupBox), "ResultsListBox");
  (new QVBoxLayout(ResultsGroupBox))->addWidget(ResultsListBox);

  auto* top = new QHBoxLayout;
  top->addWidget(SearchGroupBox, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(ResultsGroupBox, 1);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, HelpButton, ExitButton);
  resultsFormat_ =
      Utf8ToUStr(InterfaceText(holder, QStringLiteral("_ResultsPanel"), 1, u"Найдено блоков: %d"));
  ApplyFormFonts(this, true);
  MoveFormByAltArrowsFromAnyControl(this);
  // The size comes first because the position is worked out from it: in an area of 1920 by 1040
  // the dialog moves to 654, 316.
  resize(612, 407);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }

  const TRememberedSearch& remembered = RememberedSearch();
  // Until a first form has been destroyed nothing is remembered, and the defaults stand: search in
  // names with no options.
  if (remembered.Set) {
    ComboBox1->addItems(remembered.History);
    // Set after the history, because adding items to an empty combo box makes the first one
    // current and puts it into the edit field.
    ComboBox1->setEditText(remembered.LastPattern);
    (remembered.Mode == bsmNames ? RB_SearchNames
     : remembered.Mode == bsmComments ? RB_SearchComments
                                      : RB_UseCriteria)
        ->setChecked(true);
    CB_Strict->setChecked(remembered.Strict);
    CB_Wildcards->setChecked(remembered.Wildcards);
    CB_CaseSensitive->setChecked(remembered.CaseSensitive);
  }

  // The signals are connected only after the settings are restored, so UpdateControls doesn't run
  // on a half-restored state. The call at the end of the constructor then settles everything once.
  connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { UpdateControls(); });
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           RB_SearchNames, RB_SearchComments, RB_UseCriteria, CB_Strict, CB_Wildcards, CB_CaseSensitive})
    connect(button, &QAbstractButton::toggled, this, [this] { UpdateControls(); });
  connect(ResultsListBox, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
  connect(ResultsListBox, &QListWidget::itemDoubleClicked, this, [this] { ShowButtonClick(); });
  connect(SearchButton, &QPushButton::clicked, this, [this] { SearchButtonClick(); });
  connect(ShowButton, &QPushButton::clicked, this, [this] { ShowButtonClick(); });
  connect(ExitButton, &QPushButton::clicked, this, [this] { done(kIdOk); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  connect(B_Criteria, &QPushButton::clicked, this, [this] { B_CriteriaClick(); });
  // The form watches the radio button for double-clicks and the list for the copy key; see
  // eventFilter.
  RB_UseCriteria->installEventFilter(this);
  ResultsListBox->installEventFilter(this);
  UpdateControls();
}

// The child widgets can still be read here, since the QWidget base deletes them only after this
// body has finished.
TSearchForm::~TSearchForm() {
  TRememberedSearch& remembered = RememberedSearch();
  remembered.History.clear();
  for (int i = 0; i < ComboBox1->count(); ++i) {
    const QString line = ComboBox1->itemText(i).trimmed();
    // History lines are trimmed and blank ones dropped, while the last pattern below is kept
    // exactly as typed.
    if (!line.isEmpty()) remembered.History << line;
  }
  remembered.LastPattern = ComboBox1->currentText();
  remembered.Mode = RB_SearchNames->isChecked()      ? bsmNames
                    : RB_SearchComments->isChecked() ? bsmComments
                                                     : bsmCriteria;
  remembered.Strict = CB_Strict->isChecked();
  remembered.Wildcards = CB_Wildcards->isChecked();
  remembered.CaseSensitive = CB_CaseSensitive->isChecked();
  remembered.Set = true;
}

void TSearchForm::Prepare() {
  HelpButton->setVisible(HelpTopicAvailable != 0);
  // Without this, ChosenResult would still give the name chosen in an earlier run of the same
  // dialog.
  chosen_.clear();
  ResultsListBox->clear();
  UpdateControls();
  // Without results the dialog ends below the search group.
  FitHeightToResults();
}

void TSearchForm::FitHeightToResults() {
  // Makes the layout take in a group that was just shown or hidden; otherwise sizeHint could still
  // give the old height.
  if (QLayout* box = layout()) box->activate();
  resize(width(), sizeHint().height());
}

// The order matters, as each option depends on the one before: strict matching rules out
// wildcards, and wildcards rule out case sensitivity. With names, Strict and Wildcards all
// checked, Wildcards is cleared first and CaseSensitive is then left enabled. Clearing a box emits
// toggled and enters this method again, which ends because the nested call finds that box already
// cleared.
void TSearchForm::UpdateControls() {
  const bool criteria = RB_UseCriteria->isChecked();
  const bool names = RB_SearchNames->isChecked();
  const bool results = ResultsListBox->count() > 0;
  // isHidden() tells the group's own state even while the dialog isn't on screen, where
  // isVisible() would be false in any case. Equal values mean that the group is in the wrong
  // state.
  if (ResultsGroupBox->isHidden() == results) {
    ResultsGroupBox->setVisible(results);
    if (isVisible()) FitHeightToResults();
  }
  CB_Strict->setEnabled(names);
  // In the other modes Strict is disabled but keeps its check mark, so a check mark counts only
  // while the box is enabled.
  const bool wildcards = !criteria && !(CB_Strict->isEnabled() && CB_Strict->isChecked());
  CB_Wildcards->setEnabled(wildcards);
  if (!wildcards) CB_Wildcards->setChecked(false);
  const bool caseSensitive = !criteria && !CB_Wildcards->isChecked();
  CB_CaseSensitive->setEnabled(caseSensitive);
  if (!caseSensitive) CB_CaseSensitive->setChecked(false);
  B_Criteria->setEnabled(criteria);
  L_Sample->setEnabled(!criteria);
  ComboBox1->setEnabled(!criteria);
  // A search by criteria needs no pattern; a text search needs a non-empty one.
  SearchButton->setEnabled(criteria || !ComboBox1->currentText().isEmpty());
  ShowButton->setVisible(results);
  ShowButton->setEnabled(ResultsListBox->currentRow() >= 0);
}

// In criteria mode the pattern box is disabled, and the focus goes to the search button instead.
void TSearchForm::FocusFirstEnabled() {
  if (ComboBox1->isEnabled())
    ComboBox1->setFocus();
  else if (SearchButton->isEnabled())
    SearchButton->setFocus();
  else
    ExitButton->setFocus();
}

void TSearchForm::SearchButtonClick() {
  const QString pattern = ComboBox1->currentText();
  // The old results go first, so a search that finds nothing leaves an empty list and not the
  // previous names.
  ResultsListBox->clear();
  QStringList found;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (RB_UseCriteria->isChecked()) {
    TSelectionCriteria criteria;
    PrepareSearchCriteria(criteria);
    found = SearchBlocksByCriteria(root_, criteria);
    // TSelectForm recalls the remembered criteria when it is created, so it will start from the
    // ones used here.
    RememberCriteria(criteria);
  } else if (!pattern.isEmpty()) {
    // MatchFixedString ignores case, so "Pump" is not added to the history when "pump" is already
    // there.
    if (ComboBox1->findText(pattern, Qt::MatchFixedString) < 0) ComboBox1->addItem(pattern);
    // Puts the user's own spelling back, whatever changing the list did to the edit field.
    ComboBox1->setEditText(pattern);
    TBlockSearchOptions options;
    options.Pattern = pattern;
    options.Mode = RB_SearchNames->isChecked() ? bsmNames : bsmComments;
    options.Strict = CB_Strict->isChecked();
    options.Wildcards = CB_Wildcards->isChecked();
    options.CaseSensitive = CB_CaseSensitive->isChecked();
    found = SearchBlocksByText(root_, options);
  }
  // Override cursors are stacked, so this must pair with the call above, and it comes before the
  // message box so that the user doesn't get a wait cursor there.
  QApplication::restoreOverrideCursor();
  ResultsListBox->addItems(found);
  // Shows the results group before the list is given the focus, which a hidden list couldn't take.
  UpdateControls();
  if (!found.isEmpty()) {
    QString caption = resultsFormat_;
    // The count goes into the text loaded in the constructor: with the default text, 12 blocks
    // give "Найдено блоков: 12".
    caption.replace(QStringLiteral("%d"), QString::number(found.size()));
    ResultsGroupBox->setTitle(QLatin1Char(' ') + caption + QLatin1Char(' '));
    ResultsListBox->setFocus();
    ResultsListBox->setCurrentRow(0);
    UpdateControls();
  } else {
    MessageBoxByKey("NoBlocksFound", u"В схеме нет блоков, удовлетворяющих заданному условию",
                    nullptr, 64);
    FocusFirstEnabled();
  }
}

void TSearchForm::ShowButtonClick() {
  QListWidgetItem* item = ResultsListBox->currentItem();
  // With no current row the name is empty but the result is still kShowResult, so a caller has to
  // check ChosenResult as well.
  chosen_ = item ? item->text() : QString();
  done(kShowResult);
}

void TSearchForm::B_CriteriaClick() {
  // The edited criteria are stored by the form's destructor, so they are remembered when this
  // scope ends. After a cancel the form has already put its earlier criteria back.
  TSelectForm form(this);
  form.EditSearchCriteria();
}

void TSearchForm::HelpButtonClick() {
  SysWinShellHost().OpenHelpTopic("m_Search");
  if (HelpButton->hasFocus()) ExitButton->setFocus();
}

bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
  // The first click of the pair has already selected the radio button, and UpdateControls has
  // enabled B_Criteria, so the check passes by the time the double-click arrives.
  if (watched == RB_UseCriteria && event->type() == QEvent::MouseButtonDblClick &&
      B_Criteria->isEnabled()) {
    B_CriteriaClick();
    return true;
  }
  if (watched == ResultsListBox && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Copies the current row's full name; with no current row the key goes on to the base class.
    if (key->matches(QKeySequence::Copy) && ResultsListBox->currentItem()) {
      QGuiApplication::clipboard()->setText(ResultsListBox->currentItem()->text());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TSearchForm::keyPressEvent(QKeyEvent* event) {
  if (FormKeyHelpButton(this, HelpButton, event)) return;
  QDialog::keyPressEvent(event);
}
