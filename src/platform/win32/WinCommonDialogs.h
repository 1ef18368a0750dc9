// The common file dialogs (Open, Save As) and the shell's folder browser, shown with the
// toolkit's file dialog. Texts and paths are Windows-1252, as everywhere in the program.
//
// Tests answer the dialogs without a person: PlatformSetFileDialogHandler replaces every
// dialog of this layer (and the media layer's open dialog) by a function that is told what
// the dialog would show and answers what the user would have chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/WinTypes.h"

// OPENFILENAMEA flags the program uses.
enum : DWORD {
  OFN_READONLY = 0x00000001,
  OFN_OVERWRITEPROMPT = 0x00000002,
  OFN_HIDEREADONLY = 0x00000004,
  OFN_NOCHANGEDIR = 0x00000008,
  OFN_PATHMUSTEXIST = 0x00000800,
  OFN_FILEMUSTEXIST = 0x00001000,
  OFN_NOREADONLYRETURN = 0x00008000,
  OFN_EXPLORER = 0x00080000,
};

// The record's size as the 32-bit system defines it.
inline constexpr DWORD kOpenFileNameSize = 88;

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // description, NUL, patterns (';' between), NUL, ..., a final NUL
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based; 0 counts as 1
  LPSTR lpstrFile;     // in: the initial name; out: the chosen path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;  // out: the chosen name with its extension
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;  // null: the dialog's own title
  DWORD Flags;
  WORD nFileOffset;     // out: where the name starts in lpstrFile
  WORD nFileExtension;  // out: where the extension starts (0: none)
  // Non-null: a name chosen without an extension gets the selected filter's ("*.qxf" gives
  // "qxf"), or this one when the filter has no single extension.
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};

// TRUE when the user chose a file; FALSE when cancelled or on an error (CommDlgExtendedError).
BOOL GetOpenFileNameA(OPENFILENAMEA* record);
BOOL GetSaveFileNameA(OPENFILENAMEA* record);

enum : DWORD {
  CDERR_INITIALIZATION = 0x0002,
  FNERR_BUFFERTOOSMALL = 0x3003,
};
// The error of the last file dialog; 0 after a confirmation or a plain cancel.
DWORD CommDlgExtendedError();
// The error the other common dialogs (printing) leave for CommDlgExtendedError.
void PlatformSetCommDlgError(DWORD error);

// The shell's folder browser. An item list stands for the chosen folder; a virtual folder
// (one without a file-system path) has an item list but no path.
struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef int (*BFFCALLBACK)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFOA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;  // null: the desktop
  LPSTR pszDisplayName;    // out, MAX_PATH characters, when given: the chosen folder's name
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};

// The chosen folder's item list (free it with the shell allocator), or null when cancelled.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info);
// Copies the folder's path (at most 260 characters with the NUL); FALSE for a virtual folder.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path);

// The shell's allocator: frees what the shell hands out.
class IMalloc {
 public:
  virtual void* Alloc(size_t size) = 0;
  virtual void Free(void* block) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IMalloc() = default;
};
HRESULT SHGetMalloc(IMalloc** allocator);

// What a dialog would show, for the test hook.
enum class PlatformFileDialogKind { kOpen, kSave, kFolder, kMediaOpen };

struct PlatformFileFilter {
  std::string description;
  std::string patterns;  // "*.qxf", or several joined with ';'
};

struct PlatformFileDialogRequest {
  PlatformFileDialogKind kind = PlatformFileDialogKind::kOpen;
  HWND owner = nullptr;
  std::string title;          // empty: the dialog's own
  std::string initialFolder;  // empty: none given
  std::string initialName;
  std::vector<PlatformFileFilter> filters;
  int filterIndex = 1;  // 1-based
  std::string defaultExtension;
  bool mustExist = false;
  bool overwritePrompt = false;
};

struct PlatformFileDialogAnswer {
  bool confirmed = false;
  // The chosen path; for a folder an empty path stands for a virtual folder.
  std::string path;
  int filterIndex = 0;  // 0: unchanged
};

using PlatformFileDialogHandler =
    std::function<PlatformFileDialogAnswer(const PlatformFileDialogRequest&)>;
// Replaces every file and folder dialog by the function; an empty function restores the real
// dialogs.
void PlatformSetFileDialogHandler(PlatformFileDialogHandler handler);

// Runs a dialog: through the handler when one is set, else with the toolkit. The media layer's
// open dialog goes through here too.
PlatformFileDialogAnswer PlatformRunFileDialog(const PlatformFileDialogRequest& request);
