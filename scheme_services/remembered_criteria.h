#pragma once
// The criteria last used in this program run: every criteria dialog, search
// and batch run leaves its criteria here when it ends, and every new one
// starts from them. Nothing of them outlives the run (criteria files do).
// Main thread only.

class TSelectionCriteria;

void RememberCriteria(const TSelectionCriteria& criteria);
// Reads the remembered criteria into `criteria` (its lists as they stand,
// so positions in lists not filled yet select nothing); false when nothing
// is remembered yet.
bool RecallCriteria(TSelectionCriteria& criteria);
// Forgets them (tests, a new program state).
void ForgetRememberedCriteria();
