#pragma once
// How a form of the program is written (every form follows this):
//
//   class TSetupForm : public QDialog {       // the class name is the form's
//    public:                                  // name for its interface texts,
//     explicit TSetupForm(QWidget* parent);   // saved states and help keys
//     QPushButton* Button1;                   // members keep their names ...
//     QComboBox* ComboBox1;
//     void Button1Click();                    // ... and so do handlers
//   };
//
//   TSetupForm::TSetupForm(QWidget* parent) : QDialog(parent) {
//     Button1 = Named(new QPushButton(this), "Button1");  // objectName = member name
//     connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
//     ...
//     TInterfaceGroupHolder holder;           // translate before showing
//     TranslateForm(holder, this, OKButton, HelpButton, CancelButton);
//     ... InterfaceText(holder, ...) for texts built at run time ...
//   }
//
// - Q_OBJECT only where the class declares signals of its own: the class
//   name comes from the C++ type (ClassNameOf).
// - Translate in the most-derived form's constructor: inside a base class's
//   constructor ClassNameOf still names the base, so its texts would come
//   from the base's group.
// - Every control, action and dialog a form's texts or saved states refer to
//   has its member name as objectName, and is a descendant of the form.
// - Modal results keep the classic numbers: a form ends with
//   done(kIdOk), done(kIdCancel), done(kIdYes) ... (message_box_flags.h);
//   closing by the title bar or Escape (QDialog::reject) reads as kIdCancel.
// - Forms are shown modally only through ShowModalForm, which holds the main
//   window's command queue while they are open.

#include <QFont>
#include <QLatin1String>
#include <QString>

// Sets the object's objectName to its member name and returns it.
template <class T>
T* Named(T* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}

// The forms' own font: Tahoma at 13 pixels (what fontconfig offers in its
// place where it is missing).
inline QFont FormFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  return font;
}
