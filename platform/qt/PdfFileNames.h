#pragma once

#include <QString>

namespace vcl::qt {

// The file a report's PDF is first offered under: its title as a file name in the user's documents folder.
// Characters that a file name cannot hold, or that would lead elsewhere (a slash, a leading dot), become '_'; a
// report without a title is "Relatório".
QString SuggestedPdfPath(const QString& title);

// The chosen name as the PDF is written: ".pdf" added when it has no extension.
QString WithPdfSuffix(const QString& path);

}  // namespace vcl::qt
