/*
 * Implements GetOpenFileNameA, GetSaveFileNameA and SHBrowseForFolderA by building a
 * PlatformFileDialogRequest from the caller's record, running it through PlatformRunFileDialog,
 * and writing the answer back. PlatformRunFileDialog uses the handler installed with
 * PlatformSetFileDialogHandler when there is one, and otherwise a toolkit QFileDialog. Names are
 * split at the last '/'. An extension can be added to a typed name, taken from the chosen filter
 * or the default extension. One global holds the last error: each file-dialog call clears it, and
 * CommDlgExtendedError reads it.
 */
#include "platform/win32/WinCommonDialogs.h"

#include <QFileDialog>
#include <QStringList>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "platform/win32/WinAnsiPath.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

// The path text is stored in place. The block is allocated with the path's length in extra bytes,
// which together with path[1] leaves room for the terminator.
struct ITEMIDLIST {
  BYTE hasPath;
  char path[1];  // NUL-terminated, as long as it needs
};

namespace {

// When empty, the toolkit dialog runs.
PlatformFileDialogHandler gHandler;
DWORD gLastError = 0;

QString ToQt(const std::string& text) {
  return PlatformFromWindows1252(text.c_str());
}

std::string FromQtPath(const QString& path) {
  return WinAnsiPath::FromNative(path.toUtf8().toStdString());
}

// "Orvane Files (*.qxf)" with "*.qxf" becomes the toolkit's "Orvane Files (*.qxf)"; a
// description without the patterns gets them appended.
QString ToolkitFilter(const PlatformFileFilter& filter) {
  QString label = ToQt(filter.description).trimmed();
  if (label.endsWith(')')) {
    const qsizetype open = label.lastIndexOf('(');
    if (open > 0) label = label.left(open).trimmed();
  }
  QString patterns = ToQt(filter.patterns);
  patterns.replace(';', ' ');
  return label + " (" + patterns.simplified() + ")";
}

QString DefaultTitle(PlatformFileDialogKind kind) {
  switch (kind) {
    case PlatformFileDialogKind::kSave:
      return QStringLiteral("Save As");
    case PlatformFileDialogKind::kFolder:
      return QStringLiteral("Browse For Folder");
    default:
      return QStringLiteral("Open");
  }
}

// The extension added to a name typed without one: the selected filter's, when its first
// pattern is "*.ext" without wildcards; else the default extension.
std::string ExtensionToAdd(const PlatformFileDialogRequest& request, int filterIndex) {
  if (request.defaultExtension.empty()) return std::string();
  if (filterIndex >= 1 && filterIndex <= int(request.filters.size())) {
    const std::string& patterns = request.filters[size_t(filterIndex - 1)].patterns;
    const std::string first = patterns.substr(0, patterns.find(';'));
    if (first.size() > 2 && first.compare(0, 2, "*.") == 0 &&
        first.find_first_of("*?", 2) == std::string::npos)
      return first.substr(2);
  }
  return request.defaultExtension;
}

// The owner becomes the parent only while visible. An initial filter index out of range selects
// the first filter. When the user switches filters the default suffix follows them. indexOf
// answers -1 for an unknown filter, which gives index 0 and so the default extension.
PlatformFileDialogAnswer RunWithToolkit(const PlatformFileDialogRequest& request) {
  PlatformInitialize(0, nullptr);
  QWidget* parent = request.owner ? PlatformWidget(request.owner) : nullptr;
  if (parent && !parent->isVisible()) parent = nullptr;
  QFileDialog dialog(parent);
  dialog.setWindowTitle(request.title.empty() ? DefaultTitle(request.kind) : ToQt(request.title));
  if (!request.initialFolder.empty()) dialog.setDirectory(ToQt(request.initialFolder));
  QStringList filters;
  if (request.kind == PlatformFileDialogKind::kFolder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    const bool save = request.kind == PlatformFileDialogKind::kSave;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Without OFN_OVERWRITEPROMPT the dialog does not confirm overwriting.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    for (const PlatformFileFilter& f : request.filters) filters << ToolkitFilter(f);
    if (!filters.isEmpty()) {
      dialog.setNameFilters(filters);
      const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                            ? request.filterIndex
                            : 1;
      dialog.selectNameFilter(filters[index - 1]);
    }
    const auto suffixFor = [&request](int index) { return ToQt(ExtensionToAdd(request, index)); };
    dialog.setDefaultSuffix(suffixFor(request.filterIndex));
    // The lambda captures dialog and filters by reference, which holds because exec returns within
    // this function.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, suffixFor](const QString& filter) {
                       dialog.setDefaultSuffix(suffixFor(int(filters.indexOf(filter)) + 1));
                     });
    if (!request.initialName.empty()) dialog.selectFile(ToQt(request.initialName));
  }
  PlatformFileDialogAnswer answer;
  // A cancelled dialog, or one with no selection, answers a default answer.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.confirmed = true;
  answer.path = FromQtPath(dialog.selectedFiles().first());
  if (!filters.isEmpty())
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return answer;
}

// Reads description and pattern pairs, each ending in a NUL, until an empty description. For
// example "Text", "*.txt", "All", "*.*" and a final empty string give two filters. A null text
// gives none.
std::vector<PlatformFileFilter> ParseFilter(LPCSTR text) {
  std::vector<PlatformFileFilter> filters;
  if (!text) return filters;
  while (*text) {
    PlatformFileFilter f;
    f.description = text;
    text += f.description.size() + 1;
    if (!*text) break;  // a description without patterns ends the list
    f.patterns = text;
    text += f.patterns.size() + 1;
    filters.push_back(f);
  }
  return filters;
}

// Where the name starts and where its extension starts (0: none).
void FindNameAndExtension(const std::string& path, size_t& name, size_t& extension) {
  const size_t slash = path.find_last_of('/');
  name = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  extension = dot != std::string::npos && dot >= name && dot + 1 < path.size() ? dot + 1 : 0;
}

// A missing record or buffer fails with CDERR_INITIALIZATION, while a cancelled dialog fails with
// error 0. The buffer's current contents, up to nMaxFile, become the initial name. A filter index
// of 0 means the first filter.
BOOL RunFileDialog(OPENFILENAMEA* record, bool save) {
  gLastError = 0;
  if (!record || !record->lpstrFile || record->nMaxFile == 0) {
    gLastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  PlatformFileDialogRequest request;
  request.kind = save ? PlatformFileDialogKind::kSave : PlatformFileDialogKind::kOpen;
  request.owner = record->hwndOwner;
  if (record->lpstrTitle) request.title = record->lpstrTitle;
  if (record->lpstrInitialDir) request.initialFolder = record->lpstrInitialDir;
  request.initialName.assign(record->lpstrFile, strnlen(record->lpstrFile, record->nMaxFile));
  request.filters = ParseFilter(record->lpstrFilter);
  request.filterIndex = record->nFilterIndex == 0 ? 1 : static_cast<int>(record->nFilterIndex);
  if (record->lpstrDefExt) request.defaultExtension = record->lpstrDefExt;
  request.mustExist = (record->Flags & OFN_FILEMUSTEXIST) != 0;
  request.overwritePrompt = (record->Flags & OFN_OVERWRITEPROMPT) != 0;

  const PlatformFileDialogAnswer answer = PlatformRunFileDialog(request);
  if (!answer.confirmed || answer.path.empty()) return FALSE;
  std::string path = answer.path;
  size_t name = 0, extension = 0;
  FindNameAndExtension(path, name, extension);
  // The filter the user ended on decides the extension; if the answer carries none, the one
  // requested does.
  const std::string added =
      ExtensionToAdd(request, answer.filterIndex > 0 ? answer.filterIndex : request.filterIndex);
  // The extension is added only to a name that is non-empty and has none; a path ending in '/' has
  // an empty name.
  if (extension == 0 && name < path.size() && !added.empty()) {
    path += "." + added;
    FindNameAndExtension(path, name, extension);
  }
  // A result that does not fit, terminator included, leaves the record unchanged and reports
  // FNERR_BUFFERTOOSMALL.
  if (path.size() + 1 > record->nMaxFile) {
    gLastError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(record->lpstrFile, path.c_str(), path.size() + 1);
  record->nFileOffset = static_cast<WORD>(name);
  record->nFileExtension = static_cast<WORD>(extension);
  if (record->lpstrFileTitle && record->nMaxFileTitle > 0) {
    // The file title is the name part, cut to nMaxFileTitle - 1 bytes.
    const std::string title = path.substr(name).substr(0, record->nMaxFileTitle - 1);
    std::memcpy(record->lpstrFileTitle, title.c_str(), title.size() + 1);
  }
  if (answer.filterIndex > 0) record->nFilterIndex = static_cast<DWORD>(answer.filterIndex);
  return TRUE;
}

// A single static instance whose reference counts do nothing. A request of 0 bytes still gets a
// 1-byte block.
class ShellAllocator : public IMalloc {
 public:
  void* Alloc(size_t size) override { return std::malloc(size ? size : 1); }
  void Free(void* block) override { std::free(block); }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

}  // namespace

void PlatformSetFileDialogHandler(PlatformFileDialogHandler handler) {
  gHandler = std::move(handler);
}

PlatformFileDialogAnswer PlatformRunFileDialog(const PlatformFileDialogRequest& request) {
  return gHandler ? gHandler(request) : RunWithToolkit(request);
}

BOOL GetOpenFileNameA(OPENFILENAMEA* record) {
  return RunFileDialog(record, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* record) {
  return RunFileDialog(record, true);
}

DWORD CommDlgExtendedError() {
  return gLastError;
}

// Sets the value the next CommDlgExtendedError reports, until the next file-dialog call clears it.
void PlatformSetCommDlgError(DWORD error) {
  gLastError = error;
}

// Returns null when cancelled. Trailing slashes are dropped, but a lone "/" is kept. The display
// name is the last part of the path, or the whole path for "/" or a path without slashes, cut to
// MAX_PATH - 1. The block comes from the shared allocator, whose Free releases it.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info) {
  PlatformFileDialogRequest request;
  request.kind = PlatformFileDialogKind::kFolder;
  if (info) {
    request.owner = info->hwndOwner;
    if (info->lpszTitle) request.title = info->lpszTitle;
  }
  const PlatformFileDialogAnswer answer = PlatformRunFileDialog(request);
  if (!answer.confirmed) return nullptr;
  std::string path = answer.path;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  IMalloc* allocator = nullptr;
  SHGetMalloc(&allocator);
  auto* list = static_cast<ITEMIDLIST*>(allocator->Alloc(sizeof(ITEMIDLIST) + path.size()));
  list->hasPath = path.empty() ? 0 : 1;
  std::memcpy(list->path, path.c_str(), path.size() + 1);
  if (info && info->pszDisplayName) {
    const size_t slash = path.find_last_of('/');
    std::string name =
        slash == std::string::npos || path.size() == 1 ? path : path.substr(slash + 1);
    name = name.substr(0, MAX_PATH - 1);
    std::memcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
  }
  return list;
}

// The buffer is emptied first, so each failure leaves it empty. Paths of MAX_PATH bytes or more
// fail.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path) {
  if (!path) return FALSE;
  path[0] = 0;
  if (!list || !list->hasPath) return FALSE;
  const size_t length = std::strlen(list->path);
  if (length + 1 > MAX_PATH) return FALSE;
  std::memcpy(path, list->path, length + 1);
  return TRUE;
}

// Each call hands out the same static allocator; a null out-pointer gets E_FAIL.
HRESULT SHGetMalloc(IMalloc** allocator) {
  static ShellAllocator shared;
  if (!allocator) return E_FAIL;
  *allocator = &shared;
  return S_OK;
}
