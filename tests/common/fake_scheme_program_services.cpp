/*
 * Answers the scheme model's questions from fields, with the base class as fallback for the class
 * count.
 */
#include "tests/common/fake_scheme_program_services.h"

bool TFakeSchemeProgramServices::AlwaysRememberLayerConfigChanges() { return RememberChanges; }

bool TFakeSchemeProgramServices::ObjectClassesOn() { return ClassesOn; }

bool TFakeSchemeProgramServices::ClassFiltersOn() { return FiltersOn; }

int32_t TFakeSchemeProgramServices::SchemeClassCount() {
  // The test is whether the optional holds a value, so a ClassCount of 0 is returned as 0.
  return ClassCount ? *ClassCount : TSchemeProgramServices::SchemeClassCount();
}

void TFakeSchemeProgramServices::ScreenSize(int32_t& width, int32_t& height) {
  width = ScreenWidth;
  height = ScreenHeight;
}

int32_t TFakeSchemeProgramServices::TextHeight(const QFont&, const std::string&) {
  return TextHeightValue;
}
