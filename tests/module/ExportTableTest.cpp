/*
 * Reads the built module file as a 64-bit ELF image and collects the dynamic symbols it defines
 * with global or weak binding. It then checks that this set equals the export table exactly, so an
 * extra visible name fails as surely as a missing export.
 */
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// The names of the functions and objects that a shared library defines in its dynamic symbol table: what a
// host can find with dlsym.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Rejects files shorter than an ELF header, files without the ELF magic, and 32-bit images.
  if (image.size() < sizeof(Elf64_Ehdr) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0 ||
      image[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error(path + " is not a 64-bit ELF file");
  const auto at = [&image](std::size_t offset) { return image.data() + offset; };
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(at(0));
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(at(header->e_shoff));
  std::set<std::string> names;
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // A dynamic symbol section's sh_link is the index of its string table; st_name is an offset
    // into that table.
    const char* strings = at(sections[sections[i].sh_link].sh_offset);
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(at(sections[i].sh_offset));
    const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    // Entry 0 of a symbol table is the reserved null symbol, so the scan starts at 1.
    for (std::size_t s = 1; s < count; ++s) {
      const unsigned binding = ELF64_ST_BIND(symbols[s].st_info);
      // Undefined entries are imports and local ones are not visible to dlsym, so both are left
      // out.
      if (symbols[s].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
        names.insert(strings + symbols[s].st_name);
    }
  }
  return names;
}

TEST(ExportTableTest, TheModuleExportsOnlyNamesOfItsExportTable) {
  const std::set<std::string> exportTable = {"DBSync", "LibExit", "ex_tipo_comissao",
                                             "ex_impressao_frete_ctrc_tolvesk", "ex_Impressao_Frete_CTRC_Quindara"};
  const std::set<std::string> exported = DefinedDynamicSymbols(KOVRA_MODULE_PATH);
  EXPECT_EQ(exported, exportTable);
}

}  // namespace
