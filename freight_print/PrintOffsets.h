#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/print/RDprint.h"

namespace kovra::freight_print {

// How far the print head stands off a pre-printed form on one printer, corrected: whole lines and columns, and for
// ESC/P a fine horizontal shift in 1/60 inch, each at most as far as its limit either way.
inline constexpr int kMaxOffsetLines = 99;
inline constexpr int kMaxOffsetColumns = 99;
inline constexpr int kMaxOffsetFine = 60;
struct TPrintOffset {
  int Lines = 0;
  int Columns = 0;
  int Fine = 0;
  friend bool operator==(const TPrintOffset&, const TPrintOffset&) = default;
};

// A settings file that cannot be read or written; the message says which file and why, in Portuguese.
class EPrintOffsetsError : public vcl::Exception {
 public:
  using Exception::Exception;
};

// The offsets of every layout on every printer port, as kept in the user's settings file: one line per layout and
// port, "layout<TAB>port<TAB>lines<TAB>columns<TAB>fine", lines starting with '#' being comments.
class TPrintOffsets {
 public:
  // No offset where none was kept.
  TPrintOffset Of(const std::string& layout, const std::string& port) const;
  void Set(const std::string& layout, const std::string& port, TPrintOffset offset);

  std::string Text() const;
  // Raises EPrintOffsetsError naming `file` and the line when the text is not what Text writes.
  static TPrintOffsets Parse(const std::string& text, const std::filesystem::path& file);

 private:
  std::map<std::pair<std::string, std::string>, TPrintOffset> offsets_;
};

// The settings file: kovra/deslocamentos-impressao.txt in $XDG_CONFIG_HOME, else in ~/.config.
std::filesystem::path PrintOffsetsFile();

// What the file keeps; a file that does not exist keeps nothing. Raises EPrintOffsetsError when it cannot be read
// or is not a file of offsets.
TPrintOffsets ReadPrintOffsets(const std::filesystem::path& file);

// Keeps one layout's offset on one port in the file, with what else it keeps: written whole into place or not at
// all, so that when it cannot be read or written (EPrintOffsetsError) the offsets it had stay as they were.
void StorePrintOffset(const std::filesystem::path& file, const std::string& layout, const std::string& port,
                      TPrintOffset offset);

// Gives the print component the offset, which it applies to every placement from its next report on.
void ApplyPrintOffset(vcl::TRDprint& report, TPrintOffset offset);
// Gives it the offset the user's settings file keeps for the layout on the component's port (none when none is
// kept); raises EPrintOffsetsError when the file cannot be read.
void ApplyKeptPrintOffset(vcl::TRDprint& report, const std::string& layout);

}  // namespace kovra::freight_print
