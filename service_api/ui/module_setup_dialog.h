#pragma once
// The main window's "Автокомпиляция..." and "Расширения..." commands: the
// module setup form over the description list of its kind; on OK the list
// takes the user's changes and its order file is written.

#include <QString>

#include <cstdint>

#include "service_api/ui/auto_comp_setup_form.h"

class QWidget;

// True when the form was confirmed. A failed write of the order file is
// reported naming the file (the list keeps the changes).
bool ExecModuleSetupForm(QWidget* owner, int32_t kind, TModulePropertiesFn properties,
                         const QString& orderFile);
