#pragma once
// The program services the scheme model asks, as tests set them: each answer
// is a field. Installed for the fake's life. The text height and the screen
// are fixed so that layouts do not follow the machine's fonts.

#include <QFont>

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/installed_slot.h"
#include "scheme/scheme_program_services.h"

class TFakeSchemeProgramServices : public TSchemeProgramServices {
 public:
  // The switches a test starts with ({.ClassesOn = true}, say).
  struct TSwitches {
    bool ClassesOn = false;
    bool FiltersOn = false;
    bool RememberChanges = false;
  };
  TFakeSchemeProgramServices() = default;
  explicit TFakeSchemeProgramServices(const TSwitches& switches)
      : RememberChanges(switches.RememberChanges),
        ClassesOn(switches.ClassesOn),
        FiltersOn(switches.FiltersOn) {}

  bool AlwaysRememberLayerConfigChanges() override;
  bool ObjectClassesOn() override;
  bool ClassFiltersOn() override;
  // ClassCount, or without it the scheme's own classes.
  int32_t SchemeClassCount() override;
  void ScreenSize(int32_t& width, int32_t& height) override;
  int32_t TextHeight(const QFont& font, const std::string& text) override;
  TEditorDefaults& Defaults() { return defaults_; }

  bool RememberChanges = false;
  bool ClassesOn = false;
  bool FiltersOn = false;
  std::optional<int32_t> ClassCount;
  int32_t TextHeightValue = 10;
  int32_t ScreenWidth = 1600;
  int32_t ScreenHeight = 900;

 private:
  const TInstallScope<TSchemeProgramServices*> installed_{InstallSchemeProgramServices, this};
};
