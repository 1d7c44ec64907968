// The main window's example commands: "Загрузить пример..." chooses an
// example and opens it in a new copy of the program (this copy ends when it
// has no scheme open), "Редактирование списка примеров..." shows the chooser
// in its edit mode. The load command is offered only when the examples
// folder describes at least one example; the quick scan stops at the first.
#include <QAction>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "library/examples_list.h"
#include "library/ui/load_example_form.h"
#include "shell/ui/main_form.h"

void TMainForm::SetUpExampleCommands() {
  if (QAction* load = Item("M_LoadExample")) {
    connect(load, &QAction::triggered, this, [this] { M_LoadExampleClick(); });
    TExamplesList quick;
    BuildExamplesList(quick, true, false);
    load->setVisible(quick.Count() > 0);
  }
  if (QAction* edit = Item("M_ExamplesListEdit"))
    connect(edit, &QAction::triggered, this, [this] { M_ExamplesListEditClick(); });
}

void TMainForm::M_LoadExampleClick() {
  QString file;
  std::string topic;
  if (!ChooseExample(file, topic)) return;
  const int32_t result =
      OpenExampleHelpTopic(file, topic, kOpenDocShowMessages | kOpenDocHonourRun);
  // A copy without a scheme has served its purpose once the example runs
  // in the new one.
  if (result == kOpenDocOk && !SchemeRoot) M_QuitClick();
}

void TMainForm::M_ExamplesListEditClick() { EditExamplesList(); }
