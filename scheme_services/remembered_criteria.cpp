/*
 * Keeps the criteria as text in one function-local static that all three functions reach through
 * the same accessor. An unset optional means nothing is remembered, and RecallCriteria then leaves
 * its argument untouched.
 */
#include "scheme_services/remembered_criteria.h"

#include <QString>

#include <optional>
#include <string>

#include "scheme_services/selection_criteria_text.h"

namespace {

std::optional<std::string>& RememberedCriteriaText() {
  static std::optional<std::string> text;
  return text;
}

}  // namespace

void RememberCriteria(const TSelectionCriteria& criteria) {
  RememberedCriteriaText() = WriteCriteriaText(criteria);
}

bool RecallCriteria(TSelectionCriteria& criteria) {
  const std::optional<std::string>& text = RememberedCriteriaText();
  if (!text) return false;
  ReadCriteriaText(criteria, *text, QString());
  return true;
}

void ForgetRememberedCriteria() { RememberedCriteriaText().reset(); }
