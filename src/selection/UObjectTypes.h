// Object types: four-character codes, most significant first, whose first character names a
// broad class and each further one a finer division. The table names every code (string list
// 10200, second names from 10201); the type menu carries the codes a search can be restricted
// to, with their command numbers from 8500.
#pragma once

#include <set>

#include "framework/core/LComparator.h"
#include "framework/core/LString.h"
#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"

struct TObjectType {
  FourCharCode fCode;
  LStr255 fName;
};

struct TTypeMenuItem {
  LStr255 fName;
  FourCharCode fCode;
  SInt32 fCommand;
  bool fUsed = false;
};

// Items are TObjectType*; a key is a FourCharCode*.
class TObjectTypeIDComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  SInt32 CompareWithKey(const void* item, SInt32 size, const void* key) const override;
  LComparator* Duplicate() const override { return new TObjectTypeIDComparator; }
};

// Items are TObjectType*; a key is an LString*. Both texts upper-cased (C locale), compared
// byte by byte, the shorter first when equal.
class TObjectTypeNameComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  SInt32 CompareWithKey(const void* item, SInt32 size, const void* key) const override;
  LComparator* Duplicate() const override { return new TObjectTypeNameComparator; }
};

enum : SInt32 {
  kObjectTypeNames = 10200,
  kObjectTypeSecondNames = 10201,
  kFindTexts = 10004,
  kFirstTypeMenuCommand = 8500,
};

// The name index (the code index is filled with it); built once, on first use.
TArray<TObjectType*>* BuildObjectTypeTable();
// The code index, sorted by code.
TArray<TObjectType*>* GetObjectTypeCodeIndex();
// The name of exactly that code; (10200, 77) when the code is not in the table.
void GetObjectTypeName(FourCharCode code, LString& out);
// The code whose name equals the text ignoring case; 'xxxx' for an empty text or none.
FourCharCode GetObjectTypeFromName(const LString& name);

// The type menu, built once, on first use.
TArray<TTypeMenuItem*>* BuildTypeMenu();
// The first entry with exactly that code, or null.
TTypeMenuItem* FindTypeMenuItem(FourCharCode code);
// Marks the entry of the code as used and answers it; null (nothing marked) when absent.
TTypeMenuItem* MarkObjectTypeUsed(FourCharCode code);
// Clears the used flag of every entry (before a panel fills its Type pop-up).
void ClearObjectTypesUsed();
// The codes of the entries marked used.
std::set<FourCharCode> UsedObjectTypes();
// The code of the entry with the command; 'xxxx' when the command is not one of the menu's.
FourCharCode TypeCodeFromMenuCommand(SInt32 command);
// The four characters as a text; nothing when the text holds 4 characters or fewer.
void TypeCodeToText(FourCharCode code, LString& out);
