#pragma once
// The scheme templates' folder, for the tests: a folder of the test's own.
// Installed for the fake's life.

#include <QString>

#include "editor/scheme_templates.h"
#include "foundation/installed_slot.h"

class TFakeTemplateHost : public TSchemeTemplateHost {
 public:
  explicit TFakeTemplateHost(const QString& folder) : folder_(folder) {}
  QString TemplateFolder() override { return folder_; }

 private:
  QString folder_;
  const TInstallScope<TSchemeTemplateHost*> installed_{InstallSchemeTemplateHost, this};
};
