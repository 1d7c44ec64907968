#pragma once
// The editor windows of the variable-set editor object: the block variable
// editor and the structure type editor, opened modally on the object's
// structure. The program installs them once at start-up.

void InstallVarSetEditorDialogs();
