/*
 * Builds a PDF path from a report title, in the documents folder or the home folder when there is
 * none. Unusable characters in the title are replaced, and an empty title gets a default name.
 * WithPdfSuffix adds ".pdf" only to a path without an extension.
 */
#include "platform/qt/PdfFileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vcl::qt {

namespace {

QString FileNameOf(const QString& title) {
  QString name = title.trimmed();
  for (QChar& c : name)
    if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  // Only the first character is replaced. Example: ".hidden" becomes "_hidden".
  if (name.startsWith(QLatin1Char('.'))) name[0] = QLatin1Char('_');
  // A title that is blank after trimming takes the default name.
  return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

}  // namespace

QString SuggestedPdfPath(const QString& title) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(FileNameOf(title) + QStringLiteral(".pdf"));
}

QString WithPdfSuffix(const QString& path) {
  // Example: "vendas" becomes "vendas.pdf", while "vendas.txt" is kept as it is.
  return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

}  // namespace vcl::qt
