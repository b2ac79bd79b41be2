/*
 * Looks up a key by walking the list from its first entry, so among repeated keys the earliest
 * wins.
 */
#include "services/boleto/UDeDadosParaJSON.h"

#include "platform/core/StrUtils.h"

namespace kovra::services {

int TListaDeDadosParaJSON::IndexOf(const std::string& key) const {
  for (int i = 0; i < Count(); ++i)
    if (vcl::SameText(Strings(i), key)) return i;
  return -1;
}

}  // namespace kovra::services
