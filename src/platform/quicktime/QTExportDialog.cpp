// The export dialog on Qt's save dialog.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/quicktime/QTImportExport.h"
#include "platform/win32/WinWindows.h"

// Asks for a save path, with one filter per export format; returns false when no format is offered
// or the dialog is cancelled. The selected filter picks the format, falling back to the first when
// it is not found, and a path without a suffix gets that format's extension.
bool QTRunExportDialog(std::string& nativePath, OSType& fileType) {
  PlatformInitialize(0, nullptr);
  const std::vector<QTExportFormat> formats = QTAvailableExportFormats();
  if (formats.empty()) return false;
  QStringList filters;
  for (const QTExportFormat& f : formats)
    filters << QString("%1 (*.%2)").arg(f.name, f.extension);
  QString selected = filters.front();
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), "Export Image",
                                              folder, filters.join(";;"), &selected);
  if (path.isEmpty()) return false;
  const qsizetype index = filters.indexOf(selected);
  const QTExportFormat& chosen = formats[size_t(index < 0 ? 0 : index)];
  if (QFileInfo(path).suffix().isEmpty()) path += QString(".") + chosen.extension;
  nativePath = path.toStdString();
  fileType = chosen.type;
  return true;
}
