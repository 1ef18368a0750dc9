// The object type table, its name index and the type menu.
#include <gtest/gtest.h>

#include <string>

#include "selection/UObjectTypes.h"
#include "support/TestRootView.h"
#include "support/TestSelection.h"

namespace {

// Converts a framework string to std::string so gtest can compare it and print it in failure
// messages.
std::string Text(const LString& s) {
  return s.ToStdString();
}

// Returns the entry at a 1-based index of a string resource list. Expected names are read from the
// same resources the code uses, so the tests do not depend on the wording of any name.
std::string Item(SInt16 list, SInt16 index) {
  return Text(LStr255(list, index));
}

class ObjectTypes : public ::testing::Test {
 protected:
  // The type table, its names and the menu all read string lists, so the resources are opened
  // before every test.
  void SetUp() override { OpenTestResources(); }
};

TEST_F(ObjectTypes, TheTableHas81EntriesAndTheMenu76) {
  EXPECT_EQ(BuildObjectTypeTable()->GetCount(), 81);
  EXPECT_EQ(GetObjectTypeCodeIndex()->GetCount(), 77);
  EXPECT_EQ(BuildTypeMenu()->GetCount(), 76);
  EXPECT_EQ(BuildObjectTypeTable(), BuildObjectTypeTable());  // built once

  // Both indexes are in order; every name is authored.
  TArray<TObjectType*>* byCode = GetObjectTypeCodeIndex();
  // TArray indices start at 1, so the loop compares each neighbouring pair. A strict less-than
  // means the codes are both ascending and unique.
  for (SInt32 i = 2; i <= byCode->GetCount(); ++i)
    EXPECT_LT(SInt32(byCode->ItemAt(i - 1)->fCode), SInt32(byCode->ItemAt(i)->fCode));
  TArray<TObjectType*>* byName = BuildObjectTypeTable();
  for (SInt32 i = 1; i <= byName->GetCount(); ++i) {
    EXPECT_GT(byName->ItemAt(i)->fName.GetLength(), 0) << i;
    if (i > 1) {
      // CompareItems takes pointers to the stored items. A strictly negative result for every
      // neighbouring pair means no two names compare equal under the table's own ordering.
      TObjectTypeNameComparator names;
      EXPECT_LT(names.CompareItems(byName->ItemPtr(i - 1), byName->ItemPtr(i), 0, 0), 0)
          << Text(byName->ItemAt(i)->fName);
    }
  }
}

TEST_F(ObjectTypes, NamesOfCodesAndCodesOfNames) {
  LStr255 name;
  GetObjectTypeName('SMxx', name);
  // Any code missing from the index, including 'xxxx', reads as item 77 of list 10200. A lookup
  // never falls through to a neighbouring entry.
  EXPECT_EQ(Text(name), Item(10200, 17));
  GetObjectTypeName('sZxx', name);  // absent: the unknown type, not the next code's name
  EXPECT_EQ(Text(name), Item(10200, 77));
  GetObjectTypeName('xxxx', name);
  EXPECT_EQ(Text(name), Item(10200, 77));
  GetObjectTypeName('Gxxx', name);  // the table's own name, not the second one
  EXPECT_EQ(Text(name), Item(10200, 24));

  // Item 3 of list 10201 is a second name for 'Gxxx'. The lower-case and upper-case copies check
  // that lookup by name ignores case, and the empty string checks that it maps to 'xxxx'.
  std::string second = Item(10201, 3), lower = second, upper = second;
  for (char& c : lower) c = char(std::tolower(c));
  for (char& c : upper) c = char(std::toupper(c));
  struct Case {
    std::string text;
    FourCharCode code;
  } cases[] = {
      {second, 'Gxxx'},
      {lower, 'Gxxx'},
      {upper, 'Gxxx'},
      {"", 'xxxx'},
      {Item(10200, 17), 'SMxx'},
      {Item(10201, 4), 'Sxxx'},
      {Item(10200, 79), 'Zxxx'},
      {Item(10200, 17) + " of some kind", 'xxxx'},  // a longer text is another name
      {"no such type", 'xxxx'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each text is matched as a whole name. Text that is not found, empty, or longer than a real
    // name gives 'xxxx'.
    EXPECT_EQ(GetObjectTypeFromName(LStr255(c.text.c_str())), c.code);
  }
}

TEST_F(ObjectTypes, ExtendedObjectsAreGalaxiesAndNebulae) {
  struct Case {
    FourCharCode type;
    bool extended;
  } cases[] = {{'GBab', true},  {'Ndxx', true},  {'Gxxx', true},
               {'Kxxx', false}, {'xxxx', false}, {'Sxxx', false}};
  // A fresh TTestSelection is made for each case, so only fType differs between cases.
  for (const Case& c : cases) {
    TTestSelection s;
    s.fType = c.type;
    EXPECT_EQ(s.IsExtendedObject(), c.extended) << std::hex << c.type;
  }
  TTestSelection galaxy;
  galaxy.fType = 'GSSb';
  LStr255 name;
  // GetTypeName looks up the selection's own fType in the type table.
  galaxy.GetTypeName(name);
  EXPECT_EQ(Text(name), Item(10200, 37));
}

TEST_F(ObjectTypes, TheMenuCommandsRunFrom8500) {
  struct Case {
    SInt32 command;
    FourCharCode code;
  } cases[] = {{8500, 'xxxx'}, {8501, 'Cxxx'}, {8520, 'SxEV'}, {8575, 'MMxx'},
               {8576, 'xxxx'}, {8499, 'xxxx'}, {0, 'xxxx'}};
  // The menu's 76 commands run from 8500 to 8575, one per item. Any command outside that range,
  // and 8500 itself, gives 'xxxx'.
  for (const Case& c : cases) EXPECT_EQ(TypeCodeFromMenuCommand(c.command), c.code) << c.command;

  // The 'xxxx' item is the first in the menu. Its name comes from list 10004 rather than from the
  // type table.
  TTypeMenuItem* any = FindTypeMenuItem('xxxx');
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(Text(any->fName), Item(10004, 2));
  EXPECT_EQ(any->fCommand, 8500);
  TTypeMenuItem* mission = FindTypeMenuItem('MMxx');
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(Text(mission->fName), Item(10200, 76));
  EXPECT_EQ(FindTypeMenuItem('Zxxx'), nullptr);  // spots are not searched for
  LStr255 text("old");
  // The text "old" is replaced entirely by the four characters of the code.
  TypeCodeToText(mission->fCode, text);
  EXPECT_EQ(Text(text), "MMxx");
}

TEST_F(ObjectTypes, RegisteringMarksMenuEntries) {
  // Used marks live on the shared menu items and outlast a single test, so they are cleared before
  // the checks start.
  ClearObjectTypesUsed();
  EXPECT_TRUE(UsedObjectTypes().empty());
  EXPECT_EQ(MarkObjectTypeUsed('Zxxx'), nullptr);
  EXPECT_TRUE(UsedObjectTypes().empty());  // a code the menu lacks marks nothing
  // MarkObjectTypeUsed sets fUsed on the menu item and returns that item. For a code the menu
  // lacks, it returns nullptr.
  TTypeMenuItem* stars = MarkObjectTypeUsed('Sxxx');
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->fUsed);
  MarkObjectTypeUsed('xxxx');
  EXPECT_EQ(UsedObjectTypes(), (std::set<FourCharCode>{'xxxx', 'Sxxx'}));
  ClearObjectTypesUsed();
  // ClearObjectTypesUsed resets the flags on the same item objects, so a pointer taken before the
  // clear sees the change.
  EXPECT_FALSE(stars->fUsed);
}

}  // namespace
