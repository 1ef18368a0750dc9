// Translation of texts through a per-language value list: the key is a category, "_" and the
// text, the value its translation. The list is read from a translation file in the data
// folder; without one, every text stays as it is.
#pragma once

#include "framework/core/LFile.h"
#include "utilities/TValueList.h"

class TLanguageTranslator : public TValueList {
 public:
  // Reads the translation file `name` (in the translations folder, with the text-file suffix)
  // when it exists; damaged text raises as the value-list reader does.
  explicit TLanguageTranslator(const LString& name);
  // Saves the list to the translation file when translations were added.
  ~TLanguageTranslator() override;

  // `out` = `input`; when active and the key category_input holds a non-empty value, `out`
  // becomes that value and the result is true.
  bool Translate(const LString& category, const LString& input, LString& out) const;
  // Sets the key category_input to `value`; works on an inactive translator too.
  bool AddTranslation(const LString& category, const LString& input, const LString& value);

  bool IsActive() const { return fActive; }
  bool IsModified() const { return fModified; }
  const LFile& GetFile() const { return fFile; }

 private:
  static LStr255 MakeKey(const LString& category, const LString& input);

  bool fActive = false;
  UInt8 fSpare = 0;
  bool fModified = false;
  LFile fFile;
};
