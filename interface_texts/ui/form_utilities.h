#pragma once
// Small operations on forms and controls: keeping a form on the desktop,
// selecting list items by text, finding a control's form, clearing check
// boxes, and drawing a picture tiled. Main thread only.

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class QComboBox;
class QImage;
class QListWidget;
class QObject;
class QPainter;
class QWidget;

// Moves a form that lies (nearly) off the desktop (all monitors) back, so
// that at least 15 pixels of it stay on the desktop horizontally and its top
// never lies more than 10 pixels above it. Nothing when AllowFixFormPos is
// off or the form is maximised.
void KeepFormOnDesktop(QWidget* form);
// The position KeepFormOnDesktop gives a form `frame` on `desktop`.
QPoint KeptOnDesktopPosition(const QRect& desktop, const QRect& frame);

// The first item whose text equals `text` exactly becomes current; -1 when
// none does.
void SelectComboItemByText(QComboBox* combo, const char* text);
void SelectListItemByText(QListWidget* list, const QString& text);

// The nearest enclosing form (window) of a control, or null.
QWidget* FindParentForm(QWidget* control);
// Tells the control's form that a parameter changed (private message 6).
void PostToParentForm(QWidget* control);
// Unchecks every check box of the component, its frames included.
void UncheckAllCheckBoxes(QObject* component);

// Draws the picture once at (left, top), or tiled over the rectangle (tiles
// wholly left of or above the origin are skipped; the painter clips).
void DrawGraphicTiled(QPainter& painter, const QImage& graphic, int32_t left, int32_t top,
                      int32_t right, int32_t bottom, bool tiled);
