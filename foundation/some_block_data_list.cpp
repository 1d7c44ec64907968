#include "foundation/some_block_data_list.h"

TSomeBlockDataListElement* TSomeBlockDataList::Push() {
  auto element = std::make_unique<TSomeBlockDataListElement>();
  element->Next = std::move(top_);
  top_ = std::move(element);
  return top_.get();
}

std::unique_ptr<TSomeBlockDataListElement> TSomeBlockDataList::Pop() {
  if (!top_) return nullptr;
  std::unique_ptr<TSomeBlockDataListElement> element = std::move(top_);
  top_ = std::move(element->Next);
  return element;
}

void TSomeBlockDataList::Clear() {
  // One at a time: a long chain is never freed recursively.
  while (top_) top_ = std::move(top_->Next);
}
