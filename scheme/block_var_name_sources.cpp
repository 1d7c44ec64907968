/*
 * Adapts a block, or a bare variable structure, to the name lists of the picture frames. The type
 * letter becomes a one-character type text, and both sources use the same bits and depth, so a
 * frame lists alike from either. A source built on a null pointer adds no names.
 */
#include "scheme/block_var_name_sources.h"

#include <string>

#include "scheme/block.h"
#include "scheme/chooser_lists.h"
#include "variables/struct_var.h"

namespace {

// Inputs, outputs and inner variables, the type text equal to the letter.
constexpr int32_t kPlacementListBits = 0x027;
constexpr int32_t kPlacementListDepth = 32;
// Dynamic variables of exactly that type.
constexpr int32_t kPlacementDynBits = 0x10;

}  // namespace

void TBlockVarNames::ListVarNames(QStringList& names, char typeLetter) {
  if (block_)
    block_->ListVariables(names, std::string(1, typeLetter), std::string(), kPlacementListBits,
                          kPlacementListDepth);
}

void TBlockVarNames::ListDynVarNames(QStringList& names, char typeLetter) {
  if (block_) block_->ListDynVars(names, std::string(1, typeLetter), kPlacementDynBits);
}

void TBlockVarNames::GetPictureBindings(std::string* x, std::string* y, std::string* angle,
                                        std::string* scale, std::string* visibility) {
  // The block takes visibility before scale and angle, unlike this method; all five are string
  // pointers, so a swapped pair would still compile.
  if (block_) block_->GetPictureBindings(x, y, visibility, scale, angle);
}

void TStructVarNames::ListVarNames(QStringList& names, char typeLetter) {
  if (!structure_) return;
  TVarChooserList list;
  for (int32_t i = 0; i < structure_->FieldCount(); ++i)
    ListToStrings(structure_->GetField(i), list, "", "", std::string(1, typeLetter), std::string(),
                  kPlacementListBits, kPlacementListDepth, "");
  for (const std::string& item : list.Items) names.append(QString::fromStdString(item));
}
