/*
 * Both searches walk the subsystem tree depth first with the same visiting order, testing a block
 * before descending into it, and differ only in the test. The text search prepares its pattern
 * once, folding case and building a mask, then compares it with each block's name, path or remark.
 * The criteria search hands each block to a matcher built from the caller's criteria. Invalid
 * input is turned away before the scheme lock is taken, and the lock then lasts until the walk has
 * ended.
 */
#include "scheme_services/block_search.h"

#include <memory>

#include "foundation/file_listing.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme_services/criteria_matcher.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria.h"

namespace {

// Scheme lock sites of the two walks.
constexpr int32_t kCriteriaSearchLockSite = 29;
constexpr int32_t kTextSearchLockSite = 30;

struct TTextSearch {
  explicit TTextSearch(const TBlockSearchOptions& options) : Options(options) {}
  const TBlockSearchOptions& Options;
  QString Pattern;
  std::unique_ptr<TFileMask> Mask;
  bool ByPath = false;
  QStringList Results;

  // Pattern has already been put in upper case for a search without case, so only the block's text
  // is converted here. Wildcards win over Strict when both are set.
  bool Matches(const QString& raw) const {
    const QString text = Options.CaseSensitive ? raw : raw.toUpper();
    if (Options.Wildcards) return Mask && Mask->Matches(text);
    if (Options.Strict) return text == Pattern;
    return text.contains(Pattern);
  }

  // The path ends with a colon at each level, so block B inside A is tested as ":A:B". The pattern
  // "a:b" finds it as a substring without case, while a strict search needs the leading colon too.
  void Walk(TMacroBlock* subsystem, const QString& path) {
    for (TBlock* block = subsystem->FirstChild; block; block = block->Next) {
      const QString name = block->NameUnicode();
      QString text;
      if (Options.Mode == bsmComments)
        text = block->Remark.IsEmpty() ? QString() : block->Remark.Unicode();
      else
        text = ByPath ? path + name : name;
      if (Matches(text)) Results << Utf8ToUStr(block->GetFullName());
      if (auto* nested = dynamic_cast<TMacroBlock*>(block))
        Walk(nested, path + name + QLatin1Char(':'));
    }
  }
};

void WalkByCriteria(TMacroBlock* subsystem, const TCriteriaMatcher& matcher,
                    QStringList& results) {
  for (TBlock* block = subsystem->FirstChild; block; block = block->Next) {
    if (matcher.MatchObject(block)) results << Utf8ToUStr(block->GetFullName());
    if (auto* nested = dynamic_cast<TMacroBlock*>(block)) WalkByCriteria(nested, matcher, results);
  }
}

}  // namespace

QStringList SearchBlocksByText(TMacroBlock* root, const TBlockSearchOptions& options) {
  if (!root || options.Pattern.isEmpty()) return {};
  TTextSearch search{options};
  search.Pattern = options.CaseSensitive ? options.Pattern : options.Pattern.toUpper();
  if (options.Wildcards) {
    search.Mask.reset(MakeFileMask(search.Pattern));
    if (!search.Mask) return {};
  }
  // Comments are never matched by path, even when the pattern holds a colon.
  search.ByPath = options.Mode == bsmNames && search.Pattern.contains(QLatin1Char(':'));
  TSchemeLockWhileRunning lock(kTextSearchLockSite);
  search.Walk(root, QStringLiteral(":"));
  return search.Results;
}

void PrepareSearchCriteria(TSelectionCriteria& criteria) {
  criteria.SearchMode = true;
  criteria.PrepareLists(nullptr);
  RecallCriteria(criteria);
}

QStringList SearchBlocksByCriteria(TMacroBlock* root, TSelectionCriteria& criteria) {
  QStringList results;
  // Set before CanApply, and left set in the caller's object even when the search ends here with
  // no results.
  criteria.SearchMode = true;
  if (!root || !criteria.CanApply()) return results;
  TCriteriaMatcher matcher(criteria);
  TSchemeLockWhileRunning lock(kCriteriaSearchLockSite);
  WalkByCriteria(root, matcher, results);
  return results;
}

TRememberedSearch& RememberedSearch() {
  static TRememberedSearch remembered;
  return remembered;
}
