#pragma once
// The related examples of one example ("Похожие примеры"): their titles,
// sorted; OK puts the chosen example's id into the caller's text. Shown from
// the example chooser and for models through ShowSeeAlsoExamples.

#include <QDialog>
#include <QStringList>

#include <string>

#include "library/examples_list.h"

class QListWidget;
class QPushButton;

class TSeeAlsoExamplesForm : public QDialog {
 public:
  // `chosenId` (may be null) is emptied and receives the id on OK; the
  // examples of `keys` that `examples` holds are copied into the form.
  TSeeAlsoExamplesForm(QWidget* owner, std::string* chosenId, const QStringList& keys,
                       const TExamplesList& examples);

  QListWidget* ListBox1;
  QPushButton* B_Load;
  QPushButton* Button2;

  TExamplesList Examples;  // copies of the related examples, by title
  std::string* ChosenId;

  void EnableControls();
  void B_LoadClick();

};

// Shows the related examples of the example (topic file, topic) and opens
// the one chosen with OpenExampleHelpTopic in `openMode` (2: errors shown;
// 6: the topic's Run flag honoured as well). True only when an example was
// chosen and opened; false when there was nothing to show, the dialog was
// cancelled or opening failed.
bool ShowSeeAlsoExamples(const QString& file, const std::string& topic, int32_t openMode);
