#include "helper_objects/ui/helper_progress_bar_form.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <memory>

#include "foundation/ui/form_fonts.h"
#include "helper_objects/progress_bar_helper.h"
#include "helper_objects/progress_window_columns.h"

namespace {

std::vector<THelperProgressBarForm*>& OpenProgressBarForms() {
  static std::vector<THelperProgressBarForm*> forms;
  return forms;
}

class TProgressBarFormLink : public TProgressBarWindow {
 public:
  TProgressBarFormLink() : form_(std::make_unique<THelperProgressBarForm>()) {}
  void SetCaption(const std::string& caption) override {
    form_->Label1->setText(QString::fromUtf8(caption.c_str()));
    form_->update();
  }
  void SetRange(int32_t max) override {
    const int32_t position = form_->ProgressBar1->value();
    form_->ProgressBar1->setRange(0, std::max(max, 0));
    form_->ProgressBar1->setValue(std::clamp(position, 0, std::max(max, 0)));
    form_->update();
  }
  void SetPosition(int32_t position) override {
    form_->ProgressBar1->setValue(std::clamp(position, 0, form_->ProgressBar1->maximum()));
    form_->update();
  }
  void ShowWindow() override {
    form_->show();
  }

 private:
  std::unique_ptr<THelperProgressBarForm> form_;
};

}  // namespace

THelperProgressBarForm::THelperProgressBarForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("HelperProgressBarForm"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  QFont base(QStringLiteral("Tahoma"));
  base.setPixelSize(13);
  setFont(base);
  setFixedSize(289, 65);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(0, 0, 289, 65);
  Label1 = new QLabel(Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(9, 9, 272, 16);
  ProgressBar1 = new QProgressBar(Panel1);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(8, 32, 273, 20);
  ProgressBar1->setTextVisible(false);
  ApplyFormFonts(this, false);
  OpenProgressBarForms().push_back(this);
}

THelperProgressBarForm::~THelperProgressBarForm() {
  auto& forms = OpenProgressBarForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

const std::vector<THelperProgressBarForm*>& THelperProgressBarFormSet::Windows() {
  return OpenProgressBarForms();
}

void THelperProgressBarFormSet::Arrange() {
  const auto& forms = OpenProgressBarForms();
  if (forms.empty()) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const std::vector<QPoint> places = ProgressWindowPlaces(
      int32_t(forms.size()), forms.front()->width(), forms.front()->height(), screen->geometry());
  for (size_t i = 0; i < places.size(); ++i) {
    if (forms[i]->pos() == places[i]) continue;
    forms[i]->move(places[i]);
    forms[i]->update();
  }
}

void InstallProgressBarWindows() {
  TProgressBarWindowFunctions functions;
  functions.Create = []() -> std::unique_ptr<TProgressBarWindow> {
    return std::make_unique<TProgressBarFormLink>();
  };
  functions.ArrangeAll = &THelperProgressBarFormSet::Arrange;
  SetProgressBarWindowFunctions(std::move(functions));
}
