// The product, version and title texts, from the edition string list and the shared lists; a
// resource file of the test's own stands in front of the program's to give other templates.
#include <string>
#include <vector>

#include "EditionFixture.h"
#include "application/TCorvelProduct.h"
#include "platform/quicktime/QTResources.h"
#include "rc/RcCompiler.h"
#include "support/TestSupport.h"
#include "utilities/TStringListCache.h"

namespace {

// Lists are cached once read; the next read takes them from the resource files again.
void ForgetStringLists() {
  // Each popped cache is deleted until the array is empty, so the next read of any list goes back
  // to whichever resource files are open at that moment.
  TStringListCache* cache = nullptr;
  while (GetStringListCacheArray().PopLast(cache)) delete cache;
}

// While it lives, string lists 5012 (the reference edition's) and 5020 come from these items.
class OverridingTexts {
 public:
  // Writes two resource sources into a fresh temporary folder, compiles them into one resource
  // file and opens it so its lists 5012 and 5020 are read in place of the program's. List 5012
  // keeps items 2 and 5 next to the title template in item 7; list 5020 holds only item 2, the
  // long version template.
  OverridingTexts(const std::string& titleTemplate, const std::string& longTemplate) {
    const std::string dir = OrvaneTest::MakeTempDir("rc");
    OrvaneTest::WriteFile(dir + "/a.txt",
                          "resource 'STR#' 5012 \"E\"\nitem 2 \"Corvel \"\n"
                          "item 5 \"Orvane Corvel\"\nitem 7 \"" +
                              titleTemplate + "\"\n");
    OrvaneTest::WriteFile(dir + "/b.txt",
                          "resource 'STR#' 5020 \"V\"\nitem 2 \"" + longTemplate + "\"\n");
    const std::vector<UInt8> bytes = CompileResourceSources({dir + "/a.txt", dir + "/b.txt"});
    OrvaneTest::WriteFile(dir + "/texts.qtr", std::string(bytes.begin(), bytes.end()));
    // fRef stays -1 when the file does not open, and the expectation below reports that.
    fRef = OpenResFileAtPath(dir + "/texts.qtr");
    EXPECT_NE(fRef, -1);
    // This must come after the open: lists cached before it would otherwise keep hiding the new
    // items.
    ForgetStringLists();
  }
  // Closing and then forgetting the caches lets the next test read the program's own lists again.
  ~OverridingTexts() {
    CloseResFile(fRef);
    ForgetStringLists();
  }

 private:
  // Reference of the opened resource file, used only to close it.
  SInt16 fRef = -1;
};

// Gives gtest a std::string, so it can compare the counted string and print it when a check fails.
std::string Text(const LString& s) {
  return s.ToStdString();
}

using ProductTexts = EditionTest;

// For level 0 the code is "p639c-lx" and for levels 1 and 2 "p639e-lx"; the version text is the
// product name, a blank and that code.
TEST_F(ProductTexts, VersionCodeAndTextsOfTheShippedLists) {
  for (UInt8 level : {0, 1, 2}) {
    TCorvelProduct corvel(level);
    LStr255 code, version, name;
    corvel.BuildVersionCode(code);
    EXPECT_EQ(Text(code), level ? "p639e-lx" : "p639c-lx") << int(level);
    corvel.GetVersionText(version);
    EXPECT_EQ(Text(version), "Orvane Corvel " + Text(code));
    corvel.GetProductName(name);
    EXPECT_EQ(Text(name), "Orvane Corvel");
  }
  LStr255 text;
  // Read from the shipped list 5020, the long version text of level 1 takes its digits and letters
  // from the code "p639e-lx".
  TCorvelProduct(1).GetLongVersionText(text);
  EXPECT_EQ(Text(text), "Version 6.3.9 (pe-lx)");
  TCorvelProduct(0).GetPreferencesFolderName(text);
  EXPECT_EQ(Text(text), "Corvel");
  EXPECT_EQ(Text(TCorvelProduct(0).GetDataFolderName()), "data");
}

// Only the first @QX and the first @V are replaced. @QX becomes the product name and @V the whole
// version text. "@Q @X" is left as it is because the two halves are split by a blank, and an empty
// text stays empty.
TEST_F(ProductTexts, OnlyTheFirstPlaceholdersAreExpanded) {
  const TCorvelProduct corvel(0);
  struct Case {
    const char* text;
    const char* expanded;
  };
  for (const Case& c : {
           Case{"@QX and @QX", "Orvane Corvel and @QX"},
           Case{"@V, @V", "Orvane Corvel p639c-lx, @V"},
           Case{"About @QX (@V)", "About Orvane Corvel (Orvane Corvel p639c-lx)"},
           Case{"@Q @X", "@Q @X"},
           Case{"", ""},
       }) {
    LStr255 text(c.text);
    corvel.ExpandPlaceholders(text);
    EXPECT_EQ(Text(text), c.expanded) << c.text;
  }
}

// With level 0's code "p639c-lx", @1 to @3 become 6, 3 and 9, @4 and @5 become p and c, and @6 and
// @7 become l and x. A second @1 or @4 stays unexpanded.
TEST_F(ProductTexts, LongVersionTemplates) {
  struct Case {
    const char* templ;
    const char* expanded;
  };
  for (const Case& c : {
           Case{"Version @1.@2.@3 (@4@5-@6@7)", "Version 6.3.9 (pc-lx)"},
           Case{"@1@1 @4@4", "6@1 p@4"},  // the first of each only
           Case{"No placeholders here", "No placeholders here"},
       }) {
    // The title template passed here is the usual one. Only the long template varies.
    OverridingTexts texts("Orvane Corvel - *", c.templ);
    LStr255 text;
    TCorvelProduct(0).GetLongVersionText(text);
    EXPECT_EQ(Text(text), c.expanded) << c.templ;
  }
}

// The document name takes the place of the first '*' in the template from list 5012, item 7. A
// later '*' stays, and a template with no '*' is the title itself.
TEST_F(ProductTexts, WindowTitlesAndTheDocumentNamesInThem) {
  struct Case {
    const char* templ;
    const char* document;
    const char* title;
  };
  for (const Case& c : {
           Case{"Orvane Corvel - *", "Sky", "Orvane Corvel - Sky"},
           Case{"* (Corvel) *", "Sky", "Sky (Corvel) *"},
           Case{"Orvane Corvel", "Sky", "Orvane Corvel"},  // no '*': the template itself
       }) {
    OverridingTexts texts(c.templ, "");
    LStr255 title;
    TCorvelProduct(0).MakeWindowTitle(LStr255(c.document), title);
    EXPECT_EQ(Text(title), c.title) << c.templ;
  }

  // With the template prefix "… - ", the name is what follows that prefix. A title that is only
  // the prefix, or that lacks it, comes back whole.
  OverridingTexts texts("Orvane Corvel - *", "");
  struct Name {
    const char* title;
    const char* name;
  };
  for (const Name& n : {
           Name{"Orvane Corvel - Sky at Noon", "Sky at Noon"},
           Name{"Orvane Corvel - ", "Orvane Corvel - "},  // the prefix alone
           Name{"Sky at Noon", "Sky at Noon"},            // without the prefix
           Name{"Orvane Corvel", "Orvane Corvel"},
       }) {
    LStr255 name;
    TCorvelProduct(0).GetDocumentNameFromTitle(LStr255(n.title), name);
    EXPECT_EQ(Text(name), n.name) << n.title;
  }
}

}  // namespace
