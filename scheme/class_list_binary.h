#pragma once
// The binary form of an object class list: int32 count, then the class
// numbers as int32.

class TBaseIO;
class TObjectClassList;

bool SaveClassListBin(const TObjectClassList& list, TBaseIO* stream);
// The list is replaced only on success; a count the stream cannot hold
// fails before anything is allocated.
bool LoadClassListBin(TObjectClassList& list, TBaseIO* stream);
