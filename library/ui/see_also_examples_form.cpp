/*
 * Offers the related examples in a list and opens the chosen one. The constructor fills Examples
 * and the list in the same order, so a row number is also an index into Examples. EnableControls
 * follows the selection, and B_LoadClick writes the id through ChosenId and closes the dialog.
 * ShowSeeAlsoExamples reads the related examples, runs the form and passes the id on to the help
 * opener.
 */
#include "library/ui/see_also_examples_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/see_also_examples.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"

TSeeAlsoExamplesForm::TSeeAlsoExamplesForm(QWidget* owner, std::string* chosenId,
                                           const QStringList& keys, const TExamplesList& examples)
    : QDialog(owner), ChosenId(chosenId) {
  setObjectName(QStringLiteral("TSeeAlsoExamplesForm"));
  setWindowTitle(QStringLiteral("Похожие примеры"));
  setFont(FormFont());
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  B_Load = Named(new QPushButton(QStringLiteral("Загрузить"), this), "B_Load");
  B_Load->setDefault(true);
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(B_Load);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(buttons);
  resize(400, 300);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, Button2);
  ApplyFormFonts(this, true);
  // Emptied at the start, so a cancelled dialog leaves no earlier id behind.
  if (ChosenId) ChosenId->clear();
  for (const QString& key : keys) {
    const TExampleItem* found = nullptr;
    // Keys that match no example are skipped; if none matches, the list stays empty and B_Load
    // disabled. A key given twice yields two rows.
    if (examples.Find(key.toStdString(), &found) < 0 || !found) continue;
    // Only these five fields are copied; any others keep what a new TExampleItem starts with.
    TExampleItem copy;
    copy.File = found->File;
    copy.FileUpper = found->FileUpper;
    copy.Topic = found->Topic;
    copy.Title = found->Title;
    copy.TitleUpper = found->TitleUpper;
    Examples.Examples.push_back(std::move(copy));
  }
  // Sorting must come before the list is filled, as B_LoadClick uses the row as an index.
  Examples.SortByTitle();
  for (const TExampleItem& example : Examples.Examples)
    ListBox1->addItem(QString::fromStdString(example.Title));
  ListBox1->setCurrentRow(-1);
  // Called directly because the selection signal is connected only below.
  EnableControls();

  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { EnableControls(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_LoadClick(); });
  connect(B_Load, &QPushButton::clicked, this, [this] { B_LoadClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    MoveFormByAltArrows(this, shift, key, handled);
  });
}

// The current item can be unselected, for instance after a Ctrl+click on it, so both are checked.
void TSeeAlsoExamplesForm::EnableControls() {
  const QListWidgetItem* item = ListBox1->currentItem();
  B_Load->setEnabled(ListBox1->count() > 0 && item && item->isSelected());
}

// A double click arrives here without passing through B_Load's enabled state, hence the repeated
// checks. When one fails, the dialog stays open and the id is not written.
void TSeeAlsoExamplesForm::B_LoadClick() {
  const QListWidgetItem* item = ListBox1->currentItem();
  const int row = ListBox1->currentRow();
  if (!ChosenId || !item || !item->isSelected() || row < 0 || row >= Examples.Count()) return;
  *ChosenId = Examples.IdAt(row);
  done(kIdOk);
}

bool ShowSeeAlsoExamples(const QString& file, const std::string& topic, int32_t openMode) {
  TExamplesList related;
  QStringList keys;
  if (!ReadSeeAlsoExamples(file, topic, related, keys)) return false;
  std::string chosen;
  {
    // The form writes into `chosen`, which therefore lives outside this block; the form itself is
    // destroyed before the topic is opened.
    TSeeAlsoExamplesForm form(QApplication::activeWindow(), &chosen, keys, related);
    if (ShowModalForm(&form) != kIdOk) return false;
  }
  QString chosenFile;
  std::string chosenTopic;
  if (!SplitExampleId(chosen, chosenFile, chosenTopic)) return false;
  // Success is reported as success: the opener gives 0 when it opened.
  return OpenExampleHelpTopic(ExampleTopicFilePath(chosenFile), chosenTopic, openMode) == 0;
}
