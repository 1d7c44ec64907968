#pragma once
// THelperProgressBarForm: the borderless window of a model's progress bar,
// a caption line over a bar, and THelperProgressBarFormSet, every open one
// in opening order, arranged together in centred columns.

#include <QWidget>

#include <cstdint>
#include <vector>

class QFrame;
class QLabel;
class QProgressBar;

class THelperProgressBarForm : public QWidget {
 public:
  // Joins the set; owned by the application (no parent).
  THelperProgressBarForm();
  // Leaves the set (FormDestroy).
  ~THelperProgressBarForm() override;

  QFrame* Panel1;
  QLabel* Label1;
  QProgressBar* ProgressBar1;
};

class THelperProgressBarFormSet {
 public:
  // Places the windows column by column; each column holds as many as fit
  // the screen's height less one, the whole block centred. Only windows
  // whose place changes are moved.
  static void Arrange();
  static const std::vector<THelperProgressBarForm*>& Windows();
};

// Lets progress-bar objects make their windows here.
void InstallProgressBarWindows();
