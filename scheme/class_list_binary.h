#pragma once
// The binary form of an object class list: int32 count, then the class
// numbers as int32 (read back by scheme_files/class_records_form.h).

class TBaseIO;
class TObjectClassList;

bool SaveClassListBin(const TObjectClassList& list, TBaseIO* stream);
